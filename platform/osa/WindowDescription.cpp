/*
 * Turns the JSON text of a window description into a tree of Window and View objects, or into one
 * error message that says where the text is wrong. LoadWindowDescription reads the file and hands
 * its bytes to ReadWindowDescription, which parses them and gives the root object to a new Reader.
 * The Reader walks the object from the top: each view is built by the function for its kind, and a
 * box goes back through the same list reader for the views inside it. Every step reports failure
 * by a false or null result, which its callers pass straight up, so the first error ends the
 * reading and the half-built tree is destroyed with its owners.
 */
#include "platform/osa/WindowDescription.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <initializer_list>
#include <optional>

namespace osa {
namespace {

// Descriptions are a few kilobytes; a larger file is not one.
constexpr qint64 kLargestDescription = 4 * 1024 * 1024;

// Reads one description. The path and the error stay as they were when a reading fails, so a
// Reader is not to be used again: a second description would start with the old path, and its own
// error would be dropped in favour of the old one.
class Reader {
public:
    std::unique_ptr<Window> window(const QJsonObject& object)
    {
        // Keys are checked before any value is read, so a misspelt key is reported as such and not
        // taken for an absent one.
        if (!onlyKeys(object, { "window", "title", "size", "views" }))
            return nullptr;
        const QString name = object.value(QLatin1StringView("window")).toString();
        const QJsonArray size = object.value(QLatin1StringView("size")).toArray();
        if (name.isEmpty())
            return failed(QStringLiteral("\u201Cwindow\u201D: a name is needed"));
        // toInt() gives 0 for a number that is not whole, so [300.5, 200] is refused here just as
        // [0, 200] is. The length is tested first, as the elements are then read by position.
        if (size.size() != 2 || !size[0].isDouble() || !size[1].isDouble() || size[0].toInt() < 1
            || size[1].toInt() < 1)
            return failed(QStringLiteral("\u201Csize\u201D: two positive numbers are needed"));
        auto window = std::make_unique<Window>(name,
            object.value(QLatin1StringView("title")).toString(), size[0].toInt(), size[1].toInt());
        if (!views(object.value(QLatin1StringView("views")), *window))
            return nullptr;
        return window;
    }

    // Empty until something has failed; meaningful once window() has returned null.
    const QString& error() const { return error_; }

private:
    // Reads the list of child views into the container, in list order. It serves both the window
    // and a box, which makes the two recursive: view() calls box(), and box() calls this again
    // with itself as the container.
    bool views(const QJsonValue& value, View& container)
    {
        // Without the key the container simply has no children. A null is not an absent key and is
        // refused below as no list.
        if (value.isUndefined())
            return true;
        if (!value.isArray())
            return fail(QStringLiteral("\u201Cviews\u201D: a list is needed"));
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            // An element that is no object becomes an empty one here; it then has no kind, and
            // view() refuses it.
            const QJsonObject object = array[i].toObject();
            // The place is put on the path before the view is read, so that errors from inside it
            // carry it. The second view, named ok, gives: views[1] (“ok”). The name is added only
            // when the key is there.
            where_.append(QStringLiteral("views[%1]%2")
                              .arg(i)
                              .arg(object.contains(QLatin1StringView("name"))
                                      ? QStringLiteral(" (\u201C%1\u201D)")
                                            .arg(object.value(QLatin1StringView("name")).toString())
                                      : QString()));
            std::unique_ptr<View> made = view(object);
            if (!made)
                return false;
            // Copied now because add() takes the view away, and the message below still needs the
            // name.
            const QString name = made->name();
            if (!container.add(std::move(made)))
                return fail(QStringLiteral("another view is named \u201C%1\u201D").arg(name));
            // Reached only on success. On failure the entry stays on the path, which does no harm:
            // the message has been composed by then and nothing more is read.
            where_.removeLast();
        }
        return true;
    }

    // Picks the builder by the exact, case-sensitive kind. A new kind needs a branch here and a
    // builder that calls common() with the view's own keys.
    std::unique_ptr<View> view(const QJsonObject& object)
    {
        const QString kind = object.value(QLatin1StringView("kind")).toString();
        const QString name = object.value(QLatin1StringView("name")).toString();
        std::unique_ptr<View> made;
        if (kind == QLatin1StringView("box"))
            made = box(object, name);
        else if (kind == QLatin1StringView("text field"))
            made = textField(object, name);
        else if (kind == QLatin1StringView("button"))
            made = button(object, name);
        else if (kind == QLatin1StringView("popup button"))
            made = popUpButton(object, name);
        else if (kind == QLatin1StringView("progress indicator"))
            made = progressIndicator(object, name);
        else if (kind == QLatin1StringView("image view"))
            made = imageView(object, name);
        else if (kind == QLatin1StringView("scroll view"))
            made = scrollView(object, name);
        else
            return failed(
                QStringLiteral("\u201Ckind\u201D: \u201C%1\u201D is no kind of view").arg(kind));
        return made;
    }

    // The keys every view may have and those of its kind.
    bool common(const QJsonObject& object, View& view, std::initializer_list<const char*> own)
    {
        for (auto key = object.begin(); key != object.end(); ++key) {
            const QString k = key.key();
            bool known = k == QLatin1StringView("kind") || k == QLatin1StringView("name")
                || k == QLatin1StringView("frame") || k == QLatin1StringView("visible")
                || k == QLatin1StringView("enabled") || k == QLatin1StringView("autoresize");
            // The builder passes the keys that only its kind reads. A key it reads but leaves out
            // of this list would be refused in every description that uses it.
            for (const char* allowed : own)
                known = known || k == QLatin1StringView(allowed);
            if (!known)
                return fail(QStringLiteral("\u201C%1\u201D is no key of this kind of view").arg(k));
        }
        const QJsonArray frame = object.value(QLatin1StringView("frame")).toArray();
        // The frame is required: an absent one reads as an empty array and fails the length test,
        // which also guards the indexing after it. A width or height of 0 is allowed, a negative
        // one is not; left and top may be negative.
        if (frame.size() != 4
            || !std::all_of(
                frame.begin(), frame.end(), [](const QJsonValue& v) { return v.isDouble(); })
            || frame[2].toInt() < 0 || frame[3].toInt() < 0)
            return fail(QStringLiteral("\u201Cframe\u201D: [left, top, width, height] is needed"));
        const int left = frame[0].toInt();
        const int top = frame[1].toInt();
        // The description gives a size, but Bounds holds edges: [10, 20, 300, 150] becomes left
        // 10, top 20, right 310, bottom 170.
        view.setBounds(Bounds { left, top, left + frame[2].toInt(), top + frame[3].toInt() });
        bool visible = true;
        bool enabled = true;
        if (!flag(object, "visible", visible) || !flag(object, "enabled", enabled))
            return false;
        view.setVisible(visible);
        view.setEnabled(enabled);
        Autoresize autoresize;
        const QJsonValue edges = object.value(QLatin1StringView("autoresize"));
        // toArray() of anything but a list is empty, so a wrong type passes this loop untouched
        // and is caught by the test after it.
        for (const QJsonValue& edge : edges.toArray()) {
            const QString e = edge.toString();
            if (e == QLatin1StringView("width"))
                autoresize.width = true;
            else if (e == QLatin1StringView("height"))
                autoresize.height = true;
            else if (e == QLatin1StringView("left"))
                autoresize.left = true;
            else if (e == QLatin1StringView("top"))
                autoresize.top = true;
            else
                return fail(QStringLiteral("\u201Cautoresize\u201D: width, height, left or top"));
        }
        if (!edges.isUndefined() && !edges.isArray())
            return fail(QStringLiteral("\u201Cautoresize\u201D: a list is needed"));
        view.setAutoresize(autoresize);
        return true;
    }

    // An optional key: its value when it has the type, the value unchanged when it is absent.
    template <typename T>
    bool optional(const QJsonObject& object, const char* key, T& value,
        bool (QJsonValue::*isType)() const, const char* what)
    {
        // Absent and null differ: an absent key leaves the caller's default in place, while a null
        // is a value of the wrong type and is refused.
        const QJsonValue held = object.value(QLatin1StringView(key));
        if (held.isUndefined())
            return true;
        if (!(held.*isType)())
            return fail(QStringLiteral("\u201C%1\u201D: %2")
                            .arg(QLatin1StringView(key), QLatin1StringView(what)));
        // The variant may hold a whole number as an integer; value<T>() converts it to the double
        // that number() asks for.
        value = held.toVariant().value<T>();
        return true;
    }

    bool flag(const QJsonObject& object, const char* key, bool& value)
    {
        return optional(object, key, value, &QJsonValue::isBool, "true or false");
    }

    bool number(const QJsonObject& object, const char* key, double& value)
    {
        return optional(object, key, value, &QJsonValue::isDouble, "a number");
    }

    bool text(const QJsonObject& object, const char* key, QString& value)
    {
        return optional(object, key, value, &QJsonValue::isString, "a text");
    }

    // common() comes first, so the box has its frame and flags before its children are read into
    // it.
    std::unique_ptr<View> box(const QJsonObject& object, const QString& name)
    {
        auto box = std::make_unique<Box>(name);
        QString title;
        if (!common(object, *box, { "title", "views" }) || !text(object, "title", title))
            return nullptr;
        box->setTitle(title);
        if (!views(object.value(QLatin1StringView("views")), *box))
            return nullptr;
        return box;
    }

    std::unique_ptr<View> textField(const QJsonObject& object, const QString& name)
    {
        // These keys are read before common() because the constructor needs them. So a wrong value
        // among them is reported ahead of an unknown key or a bad frame.
        bool editable = false;
        QString alignment = QStringLiteral("left");
        QString contents;
        if (!flag(object, "editable", editable) || !text(object, "alignment", alignment)
            || !text(object, "contents", contents))
            return nullptr;
        // Empty for any other word, so that a misspelt alignment is an error and does not fall
        // back to left.
        const std::optional<TextAlignment> aligned = alignment == QLatin1StringView("left")
            ? std::optional(TextAlignment::Left)
            : alignment == QLatin1StringView("center") ? std::optional(TextAlignment::Center)
            : alignment == QLatin1StringView("right")  ? std::optional(TextAlignment::Right)
                                                       : std::nullopt;
        if (!aligned)
            return failed(QStringLiteral("\u201Calignment\u201D: left, center or right"));
        auto field = std::make_unique<TextField>(name, editable, *aligned);
        if (!common(object, *field, { "editable", "alignment", "contents" }))
            return nullptr;
        field->setContents(contents);
        return field;
    }

    std::unique_ptr<View> button(const QJsonObject& object, const QString& name)
    {
        bool checkBox = false;
        QString title;
        double state = 0;
        if (!flag(object, "check box", checkBox) || !text(object, "title", title)
            || !number(object, "state", state))
            return nullptr;
        auto button
            = std::make_unique<Button>(name, checkBox ? ButtonStyle::CheckBox : ButtonStyle::Push);
        if (!common(object, *button, { "check box", "title", "state" }))
            return nullptr;
        button->setTitle(title);
        button->setState(int(state));
        return button;
    }

    std::unique_ptr<View> popUpButton(const QJsonObject& object, const QString& name)
    {
        bool pullsDown = false;
        if (!flag(object, "pulls down", pullsDown))
            return nullptr;
        auto popUp = std::make_unique<PopUpButton>(name, pullsDown);
        if (!common(object, *popUp, { "pulls down", "items", "current" }))
            return nullptr;
        const QJsonValue items = object.value(QLatin1StringView("items"));
        if (!items.isUndefined() && !items.isArray())
            return failed(QStringLiteral("\u201Citems\u201D: a list is needed"));
        // Each item goes in at the current count, that is after the last, which keeps the order of
        // the list. An item is a plain title, a dash for a separator, or an object when it has to
        // say whether it is enabled; without that key it is enabled.
        for (const QJsonValue& item : items.toArray()) {
            if (item.toString() == QLatin1StringView("-")) {
                popUp->addSeparatorItem();
            } else if (item.isString()) {
                popUp->insertItem(popUp->itemCount(), item.toString(), true);
            } else if (item.isObject()
                && item.toObject().value(QLatin1StringView("title")).isString()) {
                const QJsonObject entry = item.toObject();
                popUp->insertItem(popUp->itemCount(),
                    entry.value(QLatin1StringView("title")).toString(),
                    entry.value(QLatin1StringView("enabled")).toBool(true));
            } else {
                return failed(QStringLiteral("\u201Citems\u201D: a title, \u201C-\u201D or "
                                             "{\u201Ctitle\u201D, \u201Cenabled\u201D}")),
                       nullptr;
            }
        }
        // Read after the items, since the range depends on how many there are. The default is
        // whatever the pop-up has as current once they are in, so an absent key keeps that choice.
        double current = popUp->currentItem();
        if (!number(object, "current", current))
            return nullptr;
        // Items count from 1 and 0 means none: with three items, 0 to 3 pass and 4 is refused.
        // WindowWidget subtracts 1 to get the combo box's index, so 0 becomes -1, no choice.
        if (current < 0 || current > popUp->itemCount())
            return failed(QStringLiteral("\u201Ccurrent\u201D: an item number or 0"));
        popUp->setCurrentItem(int(current));
        return popUp;
    }

    std::unique_ptr<View> progressIndicator(const QJsonObject& object, const QString& name)
    {
        bool indeterminate = false;
        double minimum = 0;
        double maximum = 100;
        double value = 0;
        if (!flag(object, "indeterminate", indeterminate) || !number(object, "minimum", minimum)
            || !number(object, "maximum", maximum) || !number(object, "value", value))
            return nullptr;
        auto indicator = std::make_unique<ProgressIndicator>(name, indeterminate);
        if (!common(object, *indicator, { "indeterminate", "minimum", "maximum", "value" }))
            return nullptr;
        indicator->setMinimum(minimum);
        indicator->setMaximum(maximum);
        indicator->setValue(value);
        return indicator;
    }

    std::unique_ptr<View> imageView(const QJsonObject& object, const QString& name)
    {
        auto image = std::make_unique<ImageView>(name);
        // No keys beyond the common ones: the image itself cannot be given in a description.
        if (!common(object, *image, {}))
            return nullptr;
        return image;
    }

    // Holds exactly one table, described by an object under its own key and not by a list of
    // views; a list of views here is refused as an unknown key.
    std::unique_ptr<View> scrollView(const QJsonObject& object, const QString& name)
    {
        auto scroll = std::make_unique<ScrollView>(name);
        if (!common(object, *scroll, { "table" }))
            return nullptr;
        // A missing table reads as an empty object and is refused further down for having no name.
        const QJsonObject table = object.value(QLatin1StringView("table")).toObject();
        where_.append(QStringLiteral("table"));
        if (!onlyKeys(table, { "name", "columns", "multiple selection" }))
            return nullptr;
        std::vector<TableColumn> columns;
        for (const QJsonValue& column : table.value(QLatin1StringView("columns")).toArray()) {
            const QJsonObject c = column.toObject();
            // When onlyKeys() has failed, its message is already recorded and the one given here
            // is dropped; this one shows only when the name is missing or no text.
            if (!onlyKeys(c, { "name", "title", "width" })
                || !c.value(QLatin1StringView("name")).isString())
                return failed(QStringLiteral("a column needs a name"));
            columns.push_back(TableColumn { c.value(QLatin1StringView("name")).toString(),
                c.value(QLatin1StringView("title")).toString(),
                c.value(QLatin1StringView("width")).toInt(100) });
        }
        bool multiple = false;
        if (!flag(table, "multiple selection", multiple))
            return nullptr;
        const QString tableName = table.value(QLatin1StringView("name")).toString();
        // Has to come before the columns are moved into the table view, after which the vector can
        // no longer be relied on.
        if (tableName.isEmpty() || columns.empty())
            return failed(QStringLiteral("a table needs a name and columns"));
        auto tableView = std::make_unique<TableView>(tableName, std::move(columns), multiple);
        const Bounds& outer = scroll->bounds();
        // The table fills the scroll view, in coordinates that start at the scroll view's own
        // corner. It needs the frame set by common() above: a frame of [10, 20, 300, 150] gives
        // the table 0, 0, 300, 150.
        tableView->setBounds(Bounds { 0, 0, outer.width(), outer.height() });
        tableView->setAutoresize(Autoresize { true, true, false, false });
        scroll->add(std::move(tableView));
        where_.removeLast();
        return scroll;
    }

    // The key check for objects that are not views: the window, a table and a column. Views go
    // through common(), which adds the shared keys.
    bool onlyKeys(const QJsonObject& object, std::initializer_list<const char*> allowed)
    {
        for (auto key = object.begin(); key != object.end(); ++key) {
            bool known = false;
            for (const char* name : allowed)
                known = known || key.key() == QLatin1StringView(name);
            if (!known)
                return fail(QStringLiteral("\u201C%1\u201D is no key here").arg(key.key()));
        }
        return true;
    }

    // fail() for functions that return a pointer: the null converts to an owner of a Window or of
    // a View, so one statement can both report and return.
    std::nullptr_t failed(const QString& what)
    {
        fail(what);
        return nullptr;
    }

    // Keeps the first message only, as it is the one nearest the cause. The path is joined in at
    // this moment, outermost first, for example: views[0] (“main”) > table: a column needs a name.
    // An error of the window itself has no path and no prefix.
    bool fail(const QString& what)
    {
        if (error_.isEmpty())
            error_
                = (where_.isEmpty() ? QString()
                                    : where_.join(QLatin1StringView(" > ")) + QStringLiteral(": "))
                + what;
        return false;
    }

    // The way from the window down to the object being read, one entry per level. Whoever appends
    // an entry removes it again on success.
    QStringList where_;
    QString error_;
};

} // namespace

// The error is written only on failure; after a success it still holds what the caller had in it.
std::unique_ptr<Window> ReadWindowDescription(const QByteArray& json, QString& error)
{
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject()) {
        error = QStringLiteral("Not a window description: %1 at byte %2.")
                    .arg(parse.errorString())
                    .arg(parse.offset);
        return nullptr;
    }
    Reader reader;
    std::unique_ptr<Window> window = reader.window(document.object());
    if (!window)
        error = reader.error();
    return window;
}

std::unique_ptr<Window> LoadWindowDescription(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return nullptr;
    }
    // Tested before readAll(), so that an oversized file is never taken into memory.
    if (file.size() > kLargestDescription) {
        error = QStringLiteral("%1 is too large for a window description.").arg(path);
        return nullptr;
    }
    std::unique_ptr<Window> window = ReadWindowDescription(file.readAll(), error);
    // The reader knows only the place within the text, so the path of the file is put in front
    // here.
    if (!window)
        error = path + QStringLiteral(": ") + error;
    return window;
}

} // namespace osa
