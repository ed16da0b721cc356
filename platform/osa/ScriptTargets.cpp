/*
 * Turns one step of a reference into a Target, and later tests whether the element numbers in it
 * are there. ResolveElement takes a container that is already resolved and yields the element
 * inside it, so a nested reference is resolved from the outside in, each result being the
 * container of the next step. Views and table columns are looked up at once, while numbers of menu
 * items and data rows are only stored. CheckExists compares those with the counts the pop-up or
 * table has at the moment of the call.
 */
#include "platform/osa/ScriptTargets.h"

#include "platform/osa/WindowModel.h"

namespace osa::script {
namespace {

// Both tables are indexed by enum value, so their order must follow ViewKind and ElementClass. The
// first entry of the second is empty because ElementClass::View takes its word from the first.
QString className(ElementClass cls, ViewKind kind)
{
    static const QString views[] = {
        QStringLiteral("window"),
        QStringLiteral("box"),
        QStringLiteral("text field"),
        QStringLiteral("button"),
        QStringLiteral("popup button"),
        QStringLiteral("progress indicator"),
        QStringLiteral("image view"),
        QStringLiteral("scroll view"),
        QStringLiteral("table view"),
    };
    static const QString others[] = {
        QString(),
        QStringLiteral("control"),
        QStringLiteral("table column"),
        QStringLiteral("header cell"),
        QStringLiteral("data source"),
        QStringLiteral("data row"),
        QStringLiteral("data cell"),
        QStringLiteral("menu"),
        QStringLiteral("menu item"),
    };
    return cls == ElementClass::View ? views[std::size_t(kind)] : others[std::size_t(cls)];
}

bool holdsViews(const Target& target)
{
    if (target.kind != Target::Kind::View)
        return false;
    const ViewKind kind = target.view->kind();
    return kind == ViewKind::Window || kind == ViewKind::Box || kind == ViewKind::ScrollView;
}

bool isView(const Target& target, ViewKind kind)
{
    return target.kind == Target::Kind::View && target.view->kind() == kind;
}

// The element numbers of a keyed or ranged reference; false when a key is no whole number.
bool numbers(ElementForm form, const Value* key, const Value* lastKey, Target& element)
{
    // The numbers stay 0 here; CheckExists passes such a target before it looks at them.
    if (form == ElementForm::Every) {
        element.plural = element.every = true;
        return true;
    }
    // Without a key there is no first number, and the reference is refused. Outside a range the
    // last number equals the first, so "menu item 3" becomes 3 to 3.
    const auto first = key ? asInteger(*key) : std::nullopt;
    const auto last = form == ElementForm::Range && lastKey ? asInteger(*lastKey) : first;
    // Target keeps its numbers as int, so anything wider is refused before the casts below could
    // change it.
    if (!first || !last || *first < INT32_MIN || *first > INT32_MAX || *last < INT32_MIN
        || *last > INT32_MAX)
        return false;
    element.first = int(*first);
    element.last = int(*last);
    // The form decides, not the numbers: "2 thru 2" is still plural.
    element.plural = form == ElementForm::Range;
    return true;
}

} // namespace

// The element is cleared before the container is read, so the two must be different objects. After
// an error the element may be partly filled and means nothing.
OSErr ResolveElement(const WindowModel& windows, const Target& container, ElementClass cls,
    ViewKind kind, ElementForm form, const Value* key, const Value* lastKey, Target& element,
    QString& message)
{
    // The message is made only on failure. The three parts go into one arg call, so a "%1" inside
    // a key or a view's name is not taken for a place to fill.
    const auto noSuch = [&] {
        message
            = QStringLiteral("Can\u2019t get %1%2 of %3.")
                  .arg(className(cls, kind), key ? QLatin1Char(' ') + Describe(*key) : QString(),
                      Describe(Value { container }));
        return OSErr(errAENoSuchObject);
    };
    element = Target();
    // A window is found only from the application and only by a text key; a number is refused, as
    // the key is not coerced.
    if (cls == ElementClass::View && kind == ViewKind::Window) {
        const auto name = key ? key->get<QString>() : nullptr;
        if (container.kind != Target::Kind::Application || form != ElementForm::Keyed || !name)
            return noSuch();
        Window* window = windows.window(*name);
        if (!window)
            return noSuch();
        element.kind = Target::Kind::View;
        element.view = window;
        return noErr;
    }
    if (cls == ElementClass::View || cls == ElementClass::Control) {
        const auto name = key ? key->get<QString>() : nullptr;
        if (!holdsViews(container) || form != ElementForm::Keyed || !name)
            return noSuch();
        View* view = container.view->child(*name);
        // The name is looked up first and the kind compared afterwards, so button "A" fails when
        // "A" is a box, while control "A" accepts it.
        if (!view || (cls == ElementClass::View && view->kind() != kind))
            return noSuch();
        element.kind = Target::Kind::View;
        element.view = view;
        return noErr;
    }
    // The remaining elements have no View of their own and carry that of the pop-up or table they
    // lie in. From the application this is null, and each case below refuses that container.
    element.view = container.view;
    switch (cls) {
    case ElementClass::Menu:
        if (!isView(container, ViewKind::PopUpButton))
            return noSuch();
        element.kind = Target::Kind::Menu;
        return noErr;
    case ElementClass::MenuItem:
        // "menu item 2 of popup button" and "menu item 2 of menu of popup button" give the same
        // target.
        if (!isView(container, ViewKind::PopUpButton) && container.kind != Target::Kind::Menu)
            return noSuch();
        element.kind = Target::Kind::MenuItems;
        if (!numbers(form, key, lastKey, element))
            return noSuch();
        return noErr;
    case ElementClass::DataSource:
        if (!isView(container, ViewKind::TableView))
            return noSuch();
        element.kind = Target::Kind::DataSource;
        return noErr;
    case ElementClass::DataRow:
        if (container.kind != Target::Kind::DataSource)
            return noSuch();
        element.kind = Target::Kind::DataRows;
        if (!numbers(form, key, lastKey, element))
            return noSuch();
        return noErr;
    case ElementClass::TableColumn: {
        // A key that is no whole number becomes 0 and fails the test for at least 1. The upper
        // bound is tested here because CheckExists lets columns pass; "table column 2" is stored
        // as column 1.
        const std::int64_t number = key ? asInteger(*key).value_or(0) : 0;
        if (!isView(container, ViewKind::TableView) || form != ElementForm::Keyed || number < 1
            || number > static_cast<const TableView*>(container.view)->columnCount())
            return noSuch();
        element.kind = Target::Kind::TableColumn;
        element.column = int(number - 1);
        return noErr;
    }
    case ElementClass::HeaderCell:
        if (container.kind != Target::Kind::TableColumn)
            return noSuch();
        element.kind = Target::Kind::HeaderCell;
        element.column = container.column;
        return noErr;
    case ElementClass::DataCell: {
        // A cell lies in exactly one row, so a range of rows or every row is refused as its
        // container.
        if (container.kind != Target::Kind::DataRows || container.plural
            || form != ElementForm::Keyed || !key)
            return noSuch();
        const auto* table = static_cast<const TableView*>(container.view);
        int column = -1;
        // A text key is always a column name, even when it spells a number: "2" looks for a column
        // of that name, the number 2 takes the second column.
        if (const auto* name = key->get<QString>())
            column = table->columnNamed(*name);
        else if (const auto number = asInteger(*key);
                 number && *number >= 1 && *number <= table->columnCount())
            column = int(*number - 1);
        if (column < 0)
            return noSuch();
        element.kind = Target::Kind::DataCell;
        // The row number is copied as it stands and may still lie outside the table until
        // CheckExists has seen it.
        element.first = element.last = container.first;
        element.column = column;
        return noErr;
    }
    default:
        return noSuch();
    }
}

// The casts below rely on ResolveElement, which gives these kinds only with a pop-up or a table as
// their view.
OSErr CheckExists(const Target& target, bool allowNoItem, QString& message)
{
    int count = 0;
    QString what;
    if (target.kind == Target::Kind::MenuItems) {
        count = static_cast<const PopUpButton*>(target.view)->itemCount();
        what = QStringLiteral("menu item");
    } else if (target.kind == Target::Kind::DataRows || target.kind == Target::Kind::DataCell) {
        // Of a data cell only the row is tested, its column having been settled when it was
        // resolved.
        count = static_cast<const TableView*>(target.view)->rowCount();
        what = QStringLiteral("data row");
    } else {
        return noErr;
    }
    // Every element of an empty menu or table is no error.
    if (target.every)
        return noErr;
    const bool noItem = allowNoItem && target.kind == Target::Kind::MenuItems && !target.plural
        && target.first == 0;
    // With five items, 2 thru 5 passes, while 2 thru 6 and the reversed 3 thru 2 fail.
    if (noItem || (target.first >= 1 && target.first <= target.last && target.last <= count))
        return noErr;
    message = target.plural ? QStringLiteral("Can\u2019t get %1s %2 thru %3 of \u201C%4\u201D.")
                                  .arg(what)
                                  .arg(target.first)
                                  .arg(target.last)
                                  .arg(target.view->name())
                            : QStringLiteral("Can\u2019t get %1 %2 of \u201C%3\u201D.")
                                  .arg(what)
                                  .arg(target.first)
                                  .arg(target.view->name());
    return errAENoSuchObject;
}

} // namespace osa::script
