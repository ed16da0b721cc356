/*
 * Reads or writes one property of a resolved target, turning script values into view state and
 * back. GetProperty and SetProperty branch on the kind of target: views go to getOfView and
 * setOfView, while menu items, table rows and cells are handled in place through the pop-up or
 * table that owns them. Rows and items count from 1 in a target and are shifted to indexes from 0
 * where the view calls want them. Setters convert and check a value before the first change, so a
 * refused value leaves the view as it was. Both entry points word their error message in one place
 * at the end, from the target and the property's script name.
 */
#include "platform/osa/ScriptProperties.h"

#include "platform/osa/Views.h"

#include <cmath>

namespace osa::script {
namespace {

// Gives the words a script uses for the property, for error messages. The switch has no default,
// so a compiler that checks enum switches can point out a new property that still lacks its words.
QString propertyName(Property property)
{
    switch (property) {
    case Property::Bounds:
        return QStringLiteral("bounds");
    case Property::Visible:
        return QStringLiteral("visible");
    case Property::Enabled:
        return QStringLiteral("enabled");
    case Property::Title:
        return QStringLiteral("title");
    case Property::Contents:
        return QStringLiteral("contents");
    case Property::State:
        return QStringLiteral("state");
    case Property::CurrentMenuItem:
        return QStringLiteral("current menu item");
    case Property::MinimumValue:
        return QStringLiteral("minimum value");
    case Property::MaximumValue:
        return QStringLiteral("maximum value");
    case Property::SelectedRow:
        return QStringLiteral("selected row");
    case Property::SelectedRows:
        return QStringLiteral("selected rows");
    case Property::Image:
        return QStringLiteral("image");
    }
    return QString();
}

// The item numbers, from 1, that a menu-items target counts.
std::pair<int, int> itemRange(const Target& target)
{
    // The count is taken now, so first and last are not read for such a target. An empty pop-up
    // gives { 1, 0 }, and the callers' loops, which run while number <= last, then do nothing.
    if (target.every)
        return { 1, static_cast<const PopUpButton*>(target.view)->itemCount() };
    return { target.first, target.last };
}

// Widens to std::int64_t before the Value is built, so a number read from a view has the very type
// that the runner's whole-number arithmetic looks for.
Value integer(std::int64_t value)
{
    return Value { value };
}

// The order left, top, right, bottom is the one boundsOf reads, so bounds got from one view can be
// set on another.
Value boundsValue(const Bounds& bounds)
{
    return Value { ValueList { integer(bounds.left), integer(bounds.top), integer(bounds.right),
        integer(bounds.bottom) } };
}

// Takes a list of exactly four numbers and gives nothing for other values. Reals are rounded to
// the nearest whole number, halves away from zero: { 10, 20, 110.5, 50 } gets a right edge of 111.
std::optional<Bounds> boundsOf(const Value& value)
{
    const auto* list = value.get<ValueList>();
    if (!list || list->size() != 4)
        return std::nullopt;
    int edges[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto edge = asReal((*list)[i]);
        // The limit of ten million either way keeps the rounded edge well inside int before the
        // cast below; the limit itself still passes.
        if (!edge || std::fabs(*edge) > 1e7)
            return std::nullopt;
        edges[i] = int(std::lround(*edge));
    }
    return Bounds { edges[0], edges[1], edges[2], edges[3] };
}

// Row numbers from 1 as the table's indexes from 0; nothing when one lies outside its rows.
std::optional<std::vector<int>> rowsOf(const Value& value, const TableView& table)
{
    const auto* list = value.get<ValueList>();
    // Lets one number be read as a list of one. It must be a named local, because the loop runs
    // over it by reference when the value is no list.
    const ValueList single { value };
    std::vector<int> rows;
    for (const Value& item : list ? *list : single) {
        const auto number = asInteger(item);
        // One bad number refuses the whole value, before a caller selects a row. With five rows, {
        // 1, 5 } becomes { 0, 4 }, while { 1, 6 } and 0 give nothing. An empty list is accepted
        // and gives an empty vector, which is not the same as nothing.
        if (!number || *number < 1 || *number > table.rowCount())
            return std::nullopt;
        rows.push_back(int(*number - 1));
    }
    return rows;
}

// The title of a window, a box or a button; null for other views.
const QString* titleOf(const View& view)
{
    // The pointer leads to the view's own text rather than a copy. Null means that this kind has
    // no title, which callers must tell apart from an empty title. The cast in each case relies on
    // kind() naming the real class.
    switch (view.kind()) {
    case ViewKind::Window:
        return &static_cast<const Window&>(view).title();
    case ViewKind::Box:
        return &static_cast<const Box&>(view).title();
    case ViewKind::Button:
        return &static_cast<const Button&>(view).title();
    default:
        return nullptr;
    }
}

// Tries the properties shared by all views first, then the title, then those of the view's own
// kind. The value is written just on the paths that return noErr.
OSErr getOfView(View& view, Property property, Value& value)
{
    switch (property) {
    case Property::Bounds:
        value = boundsValue(view.bounds());
        return noErr;
    case Property::Visible:
        value = Value { view.isVisible() };
        return noErr;
    case Property::Enabled:
        value = Value { view.isEnabled() };
        return noErr;
    default:
        break;
    }
    // Asked outside the switch below, so that the list of kinds with a title stays in titleOf
    // alone, which setOfView consults too.
    if (property == Property::Title) {
        const QString* title = titleOf(view);
        if (!title)
            return errAENoSuchObject;
        value = Value { *title };
        return noErr;
    }
    switch (view.kind()) {
    case ViewKind::Button:
        if (property == Property::State) {
            value = integer(static_cast<Button&>(view).state());
            return noErr;
        }
        break;
    case ViewKind::TextField:
        if (property == Property::Contents) {
            value = Value { static_cast<TextField&>(view).contents() };
            return noErr;
        }
        break;
    case ViewKind::ProgressIndicator: {
        const auto& indicator = static_cast<ProgressIndicator&>(view);
        if (property == Property::Contents || property == Property::MinimumValue
            || property == Property::MaximumValue) {
            // The contents of a progress indicator are its current value. The condition above
            // admits just three properties, so the last branch can only be the maximum.
            value = Value { property == Property::Contents ? indicator.value()
                    : property == Property::MinimumValue   ? indicator.minimum()
                                                           : indicator.maximum() };
            return noErr;
        }
        break;
    }
    case ViewKind::PopUpButton:
        if (property == Property::CurrentMenuItem) {
            auto& popUp = static_cast<PopUpButton&>(view);
            // With no item chosen the answer is an empty value and not an error, so a script can
            // still store it in a variable. Other numbers already count from 1 and go into the
            // target unshifted.
            if (popUp.currentItem() == 0) {
                value = Value();
            } else {
                // The answer is a reference to the item, not its title. A script can go on to read
                // its title or enabled state, or give it back to setOfView, which wants this same
                // form.
                Target item { Target::Kind::MenuItems, &popUp };
                item.first = item.last = popUp.currentItem();
                value = Value { item };
            }
            return noErr;
        }
        break;
    case ViewKind::TableView: {
        const auto& table = static_cast<TableView&>(view);
        if (property == Property::SelectedRow) {
            // The table's indexes start at 0, so adding 1 leaves 0 free to mean no selection. A
            // selection of { 2, 4 } reads as 3 here and as { 3, 5 } for the selected rows.
            value = integer(table.selection().empty() ? 0 : table.selection().front() + 1);
            return noErr;
        }
        if (property == Property::SelectedRows) {
            ValueList rows;
            rows.reserve(table.selection().size());
            for (const int row : table.selection())
                rows.push_back(integer(row + 1));
            value = Value { std::move(rows) };
            return noErr;
        }
        break;
    }
    default:
        break;
    }
    // Reached when the view's kind does not have the property asked for.
    return errAENoSuchObject;
}

// The counterpart of getOfView, in the same order of shared properties, title and kind. An unknown
// property and an unfit value give the same error, and neither reaches a setter.
OSErr setOfView(View& view, Property property, const Value& value)
{
    switch (property) {
    case Property::Bounds:
        if (const auto bounds = boundsOf(value)) {
            view.setBounds(*bounds);
            return noErr;
        }
        return errAEWriteDenied;
    case Property::Visible:
    case Property::Enabled:
        if (const auto flag = asBoolean(value)) {
            if (property == Property::Visible)
                view.setVisible(*flag);
            else
                view.setEnabled(*flag);
            return noErr;
        }
        return errAEWriteDenied;
    default:
        break;
    }
    if (property == Property::Title) {
        const auto text = asText(value);
        // titleOf serves here as the test of which kinds have a title. It lets through windows,
        // boxes and buttons, so the last else below may cast to Button; a kind added to titleOf
        // needs its own branch here.
        if (!text || !titleOf(view))
            return errAEWriteDenied;
        if (view.kind() == ViewKind::Window)
            static_cast<Window&>(view).setTitle(*text);
        else if (view.kind() == ViewKind::Box)
            static_cast<Box&>(view).setTitle(*text);
        else
            static_cast<Button&>(view).setTitle(*text);
        return noErr;
    }
    switch (view.kind()) {
    case ViewKind::Button:
        if (property == Property::State) {
            const auto flag = asBoolean(value);
            // A boolean is tried first and counts as 1 or 0, then a whole number. Numbers other
            // than 0 are stored as 1, so 5 and -1 both turn the button on.
            const auto number = flag ? std::optional<std::int64_t>(*flag) : asInteger(value);
            if (!number)
                return errAEWriteDenied;
            static_cast<Button&>(view).setState(*number != 0 ? 1 : 0);
            return noErr;
        }
        break;
    case ViewKind::TextField:
        if (property == Property::Contents) {
            const auto text = asText(value);
            if (!text)
                return errAEWriteDenied;
            static_cast<TextField&>(view).setContents(*text);
            return noErr;
        }
        break;
    case ViewKind::ProgressIndicator: {
        auto& indicator = static_cast<ProgressIndicator&>(view);
        // The value is converted before the property is looked at. That makes no difference to the
        // caller, since an unsupported property ends in the same error as a value that is no
        // number.
        const auto number = asReal(value);
        if (!number)
            return errAEWriteDenied;
        if (property == Property::Contents)
            indicator.setValue(*number);
        else if (property == Property::MinimumValue)
            indicator.setMinimum(*number);
        else if (property == Property::MaximumValue)
            indicator.setMaximum(*number);
        else
            return errAEWriteDenied;
        return noErr;
    }
    case ViewKind::PopUpButton:
        if (property == Property::CurrentMenuItem) {
            const auto* item = value.get<Target>();
            // The reference must name one item of this very pop-up. An item number of another
            // pop-up would count in a different list and choose the wrong entry here.
            if (!item || item->kind != Target::Kind::MenuItems || item->plural
                || item->view != &view)
                return errAEWriteDenied;
            // Handed on counting from 1, as currentItem() reports it, unlike the calls that change
            // an item's title or enabled state, which take an index from 0.
            static_cast<PopUpButton&>(view).setCurrentItem(item->first);
            return noErr;
        }
        break;
    case ViewKind::TableView: {
        auto& table = static_cast<TableView&>(view);
        if (property != Property::SelectedRow && property != Property::SelectedRows)
            break;
        // Zero clears the selection. It has to be caught before rowsOf, which refuses numbers
        // below 1. A value that is no whole number compares unequal to 0 and goes on to the next
        // test.
        if (property == Property::SelectedRow && asInteger(value) == 0) {
            table.select({}, false);
            return noErr;
        }
        // rowsOf accepts lists too, so without this test a list could select several rows through
        // the property meant for one.
        if (property == Property::SelectedRow && !asInteger(value))
            return errAEWriteDenied;
        auto rows = rowsOf(value, table);
        if (!rows)
            return errAEWriteDenied;
        table.select(std::move(*rows), false);
        return noErr;
    }
    default:
        break;
    }
    return errAEWriteDenied;
}

} // namespace

// The target must already have been checked against the windows, as the runner does: its numbers
// index items and rows below without another range test. The result starts as the error, so target
// kinds without a branch and unsupported properties need no code of their own.
OSErr GetProperty(const Target& target, Property property, Value& value, QString& message)
{
    OSErr result = errAENoSuchObject;
    switch (target.kind) {
    case Target::Kind::View:
        result = getOfView(*target.view, property, value);
        break;
    case Target::Kind::MenuItems:
        if (property == Property::Enabled || property == Property::Title) {
            const auto& items = static_cast<const PopUpButton*>(target.view)->items();
            const auto [first, last] = itemRange(target);
            ValueList values;
            for (int number = first; number <= last; ++number) {
                const MenuItem& item = items[std::size_t(number - 1)];
                values.push_back(
                    property == Property::Enabled ? Value { item.enabled } : Value { item.title });
            }
            // A plural reference answers with a list even when it counts one item or none. The
            // other branch needs at least one item, since front() on an empty list is undefined.
            value = target.plural ? Value { std::move(values) } : values.front();
            result = noErr;
        }
        break;
    case Target::Kind::DataRows:
        // Contents are read from one row at a time and come back as a list with one text for each
        // stored cell. A plural reference to rows is refused.
        if (property == Property::Contents && !target.plural) {
            ValueList cells;
            for (const QString& cell :
                static_cast<const TableView*>(target.view)->row(target.first - 1).cells)
                cells.push_back(Value { cell });
            value = Value { std::move(cells) };
            result = noErr;
        }
        break;
    case Target::Kind::DataCell:
        if (property == Property::Contents) {
            // A target keeps its row counting from 1 but its column as an index, so only the row
            // is shifted.
            value = Value { static_cast<const TableView*>(target.view)
                                ->row(target.first - 1)
                                .cells[target.column] };
            result = noErr;
        }
        break;
    case Target::Kind::HeaderCell:
        if (property == Property::Title) {
            value = Value { static_cast<const TableView*>(target.view)
                                ->columns()[std::size_t(target.column)]
                                .title };
            result = noErr;
        }
        break;
    default:
        break;
    }
    if (result != noErr)
        message = QStringLiteral("Can\u2019t get %1 of %2.")
                      .arg(propertyName(property), Describe(Value { target }));
    return result;
}

// Each branch leaves the error in place until its setters have run. As in GetProperty, the target
// must exist by now, because its numbers are not tested again.
OSErr SetProperty(const Target& target, Property property, const Value& value, QString& message)
{
    OSErr result = errAEWriteDenied;
    switch (target.kind) {
    case Target::Kind::View:
        result = setOfView(*target.view, property, value);
        break;
    case Target::Kind::MenuItems: {
        auto* popUp = static_cast<PopUpButton*>(target.view);
        // At most one of the two is set, because the property cannot be both. Neither is set for
        // another property or an unfit value, and the test below then leaves before an item
        // changes.
        const auto flag = property == Property::Enabled ? asBoolean(value) : std::nullopt;
        const auto text = property == Property::Title ? asText(value) : std::nullopt;
        if (!flag && !text)
            break;
        // One value goes to each counted item: items 2 to 4 are indexes 1, 2 and 3. Setting every
        // item of an empty pop-up succeeds and changes nothing.
        const auto [first, last] = itemRange(target);
        for (int number = first; number <= last; ++number) {
            if (flag)
                popUp->setItemEnabled(number - 1, *flag);
            else
                popUp->setItemTitle(number - 1, *text);
        }
        result = noErr;
        break;
    }
    case Target::Kind::DataRows: {
        auto* table = static_cast<TableView*>(target.view);
        const auto* list = value.get<ValueList>();
        // A list shorter than the number of columns is allowed, a longer one is not: with three
        // columns, two texts pass and four are refused.
        if (property != Property::Contents || target.plural || !list
            || int(list->size()) > table->columnCount())
            break;
        QStringList cells;
        cells.reserve(qsizetype(list->size()));
        for (const Value& item : *list) {
            auto text = asText(item);
            if (!text)
                break;
            cells.append(std::move(*text));
        }
        // The break in the loop above leaves the loop, not the switch. A shorter cells list is
        // therefore the sign that an item could not become text, and the row must stay untouched.
        if (cells.size() != qsizetype(list->size()))
            break;
        table->setRowCells(target.first - 1, cells);
        result = noErr;
        break;
    }
    case Target::Kind::DataCell:
        if (property == Property::Contents) {
            if (const auto text = asText(value)) {
                static_cast<TableView*>(target.view)
                    ->setCell(target.first - 1, target.column, *text);
                result = noErr;
            }
        }
        break;
    case Target::Kind::HeaderCell:
        if (property == Property::Title) {
            if (const auto text = asText(value)) {
                static_cast<TableView*>(target.view)->setColumnTitle(target.column, *text);
                result = noErr;
            }
        }
        break;
    default:
        break;
    }
    // The three texts go into one arg call on purpose. Chained calls would take a %1 or %2 inside
    // a described value for a place to fill.
    if (result != noErr)
        message = QStringLiteral("Can\u2019t set %1 of %2 to %3.")
                      .arg(propertyName(property), Describe(Value { target }), Describe(value));
    return result;
}

} // namespace osa::script
