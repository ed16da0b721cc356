/*
 * Turns the JSON files of a bundle's Contents/Resources into an XDResourceSet keyed by 16-bit ids.
 * readResources takes the strings files first and the nibs after them, and gives each file its own
 * parser and scratch set, so that its contents reach the shared result only when the whole file
 * was good. ResourceParser reports faults through one JsonReader: its methods fill in defaults and
 * often carry on after a failure, and the r_.ok() tests decide what is kept. resourcesOf reads a
 * spec on first use and keeps the set in the spec.
 */
#include "sim/quarkxpress/host/xd/XDResources.h"

#include "sim/common/JsonReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <limits>

namespace sim::quarkxpress {

namespace {

constexpr qint64 kMaxResourceFileSize = 4 * 1024 * 1024;
// Bounds a dialog's width and height (1 to 8000) and each side of an item's rectangle (-8000 to
// 8000).
constexpr int kMaxDialogSide = 8000;

// Parses one file into a set the caller owns, which must outlive the parser. One failure spoils
// the whole file, so a parser is not reused for the next.
class ResourceParser {
public:
    ResourceParser(XDResourceSet& set, QString folder)
        : set_(set)
        , folder_(std::move(folder))
    {
    }

    // Each key of the root is a list's id, as in {"128": ["Open", "Close"]}. The loop runs on
    // after a failure, but the test of r_.ok() stops further inserts.
    void readStrings(const QJsonObject& root)
    {
        for (auto it = root.begin(); it != root.end(); ++it) {
            const Field list { it.value(), it.key() };
            const std::optional<std::int16_t> id = resourceID(list);
            const std::optional<QJsonArray> strings = r_.array(list, Presence::required);
            QStringList texts;
            for (qsizetype i = 0; strings && i < strings->size(); ++i)
                texts << r_.string(item(*strings, list.path, i), Presence::required)
                             .value_or(QString());
            if (id && r_.ok())
                set_.stringLists.insert(*id, texts);
        }
    }

    // The sections run in turn even when an earlier one failed, yet forEach tests r_.ok() before
    // every entry, so none of their entries is read then.
    void readNib(const QJsonObject& root)
    {
        forEach(root, "dialogs", [this](std::int16_t id, const Field& field) {
            if (const auto dialog = readDialog(field))
                set_.dialogs.insert(id, *dialog);
        });
        forEach(root, "itemLists", [this](std::int16_t id, const Field& field) {
            if (const auto list = readDialog(field))
                set_.itemLists.insert(id, *list);
        });
        forEach(root, "menus", [this](std::int16_t id, const Field& field) {
            const std::optional<QJsonArray> rows = r_.array(field, Presence::required);
            QStringList texts;
            for (qsizetype i = 0; rows && i < rows->size(); ++i)
                texts << r_.string(item(*rows, field.path, i), Presence::required)
                             .value_or(QString());
            if (r_.ok())
                set_.menus.insert(id, texts);
        });
        forEach(root, "alerts", [this](std::int16_t id, const Field& field) {
            if (const auto alert = readAlert(field))
                set_.alerts.insert(id, *alert);
        });
        forEach(root, "pictures",
            [this](std::int16_t id, const Field& field) { readImage(set_.pictures, id, field); });
        forEach(root, "icons",
            [this](std::int16_t id, const Field& field) { readImage(set_.icons, id, field); });
    }

    bool ok() const { return r_.ok(); }
    const QString& error() const { return r_.error(); }

private:
    // Calls read with the id and value of each entry of a section. An absent section gives no
    // entries and no failure, and the first failure ends the walk; read is not called for a key
    // that is no valid id.
    template <class Read> void forEach(const QJsonObject& root, const char* key, Read read)
    {
        const Field section = member(root, {}, key);
        const std::optional<QJsonObject> entries = r_.object(section, Presence::optional);
        if (!entries)
            return;
        for (auto it = entries->begin(); r_.ok() && it != entries->end(); ++it) {
            const Field field { it.value(), section.path + u'.' + it.key() };
            if (const std::optional<std::int16_t> id = resourceID(field))
                read(*id, field);
        }
    }

    // A resource's id is its key: a whole number that fits 16 bits.
    std::optional<std::int16_t> resourceID(const Field& field)
    {
        // Only the part after the last dot counts, so "128" from a strings file and "dialogs.128"
        // from a nib both give 128. "40000" is a number but lies above 32767 and fails; negative
        // ids down to -32768 pass.
        bool number = false;
        const int id = field.path.section(u'.', -1).toInt(&number);
        if (!number || id < std::numeric_limits<std::int16_t>::min()
            || id > std::numeric_limits<std::int16_t>::max()) {
            r_.fail(field.path, QStringLiteral("a resource's id must be a 16-bit number"));
            return std::nullopt;
        }
        return std::int16_t(id);
    }

    // Reads top, left, bottom, right and returns Qt's left, top, width, height: [10, 20, 30, 100]
    // becomes a rectangle at x 20, y 10, 80 wide and 20 high. After a bad side it still returns a
    // rectangle, so the caller must look at r_.ok() and not at the result alone.
    std::optional<QRect> rect(const Field& field)
    {
        const std::optional<QJsonArray> sides = r_.array(field, Presence::required);
        if (!sides)
            return std::nullopt;
        if (sides->size() != 4) {
            r_.fail(field.path, QStringLiteral("expected top, left, bottom and right"));
            return std::nullopt;
        }
        int v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = int(r_.integer(item(*sides, field.path, i), Presence::required, -kMaxDialogSide,
                             kMaxDialogSide)
                           .value_or(0));
        // Equal sides pass, so an item may have no width or no height. The order is judged only
        // when all four were read, since a failed side counts as 0.
        if (r_.ok() && (v[2] < v[0] || v[3] < v[1]))
            r_.fail(field.path, QStringLiteral("bottom and right must not lie above or left"));
        // Built from a size because QRect's own right and bottom lie one less than left plus width
        // and top plus height.
        return QRect(QPoint(v[1], v[0]), QSize(v[3] - v[1], v[2] - v[0]));
    }

    // Serves dialogs and item lists alike. Failed parts get filler values on the way, and the test
    // of r_.ok() at the end throws the dialog away.
    std::optional<XDDialogResource> readDialog(const Field& field)
    {
        const std::optional<QJsonObject> object = r_.object(field, Presence::required);
        if (!object)
            return std::nullopt;
        XDDialogResource dialog;
        dialog.title = r_.string(member(*object, field.path, "title"), Presence::optional)
                           .value_or(QString());
        const Field size = member(*object, field.path, "size");
        if (const auto sides = r_.array(size, Presence::required); sides && sides->size() == 2) {
            dialog.size = QSize(
                int(r_.integer(item(*sides, size.path, 0), Presence::required, 1, kMaxDialogSide)
                        .value_or(1)),
                int(r_.integer(item(*sides, size.path, 1), Presence::required, 1, kMaxDialogSide)
                        .value_or(1)));
        } else if (sides) {
            r_.fail(size.path, QStringLiteral("expected the width and the height"));
        }
        dialog.resizable = r_.boolean(member(*object, field.path, "resizable"), Presence::optional)
                               .value_or(false);
        const Field items = member(*object, field.path, "items");
        const std::optional<QJsonArray> list = r_.array(items, Presence::required);
        for (qsizetype i = 0; list && r_.ok() && i < list->size(); ++i) {
            const Field entry = item(*list, items.path, i);
            const std::optional<QJsonObject> one = r_.object(entry, Presence::required);
            if (!one)
                break;
            XDItemResource resource;
            resource.id
                = std::int16_t(r_.integer(member(*one, entry.path, "id"), Presence::required, 1,
                                     std::numeric_limits<std::int16_t>::max())
                                   .value_or(0));
            resource.rect = rect(member(*one, entry.path, "rect")).value_or(QRect());
            resource.text = r_.string(member(*one, entry.path, "text"), Presence::optional)
                                .value_or(QString());
            resource.picture
                = std::int16_t(r_.integer(member(*one, entry.path, "picture"), Presence::optional,
                                     std::numeric_limits<std::int16_t>::min(),
                                     std::numeric_limits<std::int16_t>::max())
                                   .value_or(0));
            // Tested before the item is appended, as it would otherwise find itself. item()
            // returns the first match, so a second item with the same id could not be reached
            // through it.
            if (r_.ok() && dialog.item(resource.id))
                r_.fail(entry.path, QStringLiteral("item %1 is there twice").arg(resource.id));
            dialog.items << resource;
        }
        if (!r_.ok())
            return std::nullopt;
        return dialog;
    }

    std::optional<XDAlertResource> readAlert(const Field& field)
    {
        const std::optional<QJsonObject> object = r_.object(field, Presence::required);
        if (!object)
            return std::nullopt;
        XDAlertResource alert;
        const QStringList styles { "note", "caution", "stop" };
        // name gives the position in styles, so an alert without a style takes position 0, "note".
        alert.style = styles.value(
            r_.name(member(*object, field.path, "style"), Presence::optional, styles).value_or(0));
        alert.message = r_.string(member(*object, field.path, "message"), Presence::required)
                            .value_or(QString());
        alert.explanation
            = r_.string(member(*object, field.path, "explanation"), Presence::optional)
                  .value_or(QString());
        const Field buttons = member(*object, field.path, "buttons");
        if (const auto titles = r_.array(buttons, Presence::optional)) {
            for (qsizetype i = 0; i < titles->size(); ++i)
                alert.buttons << r_.string(item(*titles, buttons.path, i), Presence::required)
                                     .value_or(QString());
        }
        if (!r_.ok())
            return std::nullopt;
        return alert;
    }

    // An image is a file of the folder; a name that climbs out of it is refused.
    void readImage(QHash<std::int16_t, QString>& images, std::int16_t id, const Field& field)
    {
        const QString name = r_.string(field, Presence::required).value_or(QString());
        if (!r_.ok())
            return;
        // Refusing every slash also refuses absolute paths, which QDir::filePath would return
        // unchanged instead of placing them in the folder. Whether the image exists is not looked
        // at here.
        if (name.isEmpty() || name.contains(u'/') || name == QLatin1String("..")
            || name == QLatin1String(".")) {
            r_.fail(field.path, QStringLiteral("an image is named by a file name of the bundle"));
            return;
        }
        images.insert(id, QDir(folder_).filePath(name));
    }

    XDResourceSet& set_;
    QString folder_;
    JsonReader r_;
};

// Returns the root object of a JSON file, or nothing with the reason in problem; problem is left
// alone on success, which readResources relies on.
std::optional<QJsonObject> readObject(const QString& path, QString* problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = file.errorString();
        return std::nullopt;
    }
    if (file.size() > kMaxResourceFileSize) {
        *problem = QStringLiteral("the file is too large");
        return std::nullopt;
    }
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Valid JSON whose root is an array parses without an error, so errorString would have nothing
    // to tell; it gets its own message.
    if (!document.isObject()) {
        *problem = error.error != QJsonParseError::NoError ? error.errorString()
                                                           : QStringLiteral("expected an object");
        return std::nullopt;
    }
    return document.object();
}

} // namespace

// Linear search; returns null for an unknown id. The pointer goes into items and is good only
// while that list is neither changed nor destroyed.
const XDItemResource* XDDialogResource::item(std::int16_t id) const
{
    for (const XDItemResource& resource : items) {
        if (resource.id == id)
            return &resource;
    }
    return nullptr;
}

// The result is never null: a bundle with no path gives an empty set without problems, and files
// that fail are listed in problems while the rest are still read.
std::shared_ptr<const XDResourceSet> readResources(const ResourceSpec& spec)
{
    auto set = std::make_shared<XDResourceSet>();
    if (spec.bundlePath.isEmpty())
        return set;
    const QString folder = QDir(spec.bundlePath).filePath(QStringLiteral("Contents/Resources"));
    const auto readEach = [&](const QStringList& names, bool nib) {
        for (const QString& name : names) {
            QString problem;
            const QString path = QDir(folder).filePath(name);
            std::optional<QJsonObject> root;
            if (name.contains(u'/') || name == QLatin1String(".."))
                problem = QStringLiteral("not a file of the bundle");
            else
                root = readObject(path, &problem);
            // A file that fails part way adds nothing of itself.
            XDResourceSet read;
            ResourceParser parser(read, folder);
            if (root) {
                if (nib)
                    parser.readNib(*root);
                else
                    parser.readStrings(*root);
                if (!parser.ok())
                    problem = parser.error();
            }
            if (!problem.isEmpty()) {
                set->problems << QStringLiteral("%1: %2").arg(name, problem);
                continue;
            }
            // Inserting a hash replaces entries with the same id: if two nibs both hold dialog
            // 128, the one named later in the spec wins.
            set->stringLists.insert(read.stringLists);
            set->dialogs.insert(read.dialogs);
            set->itemLists.insert(read.itemLists);
            set->menus.insert(read.menus);
            set->alerts.insert(read.alerts);
            set->pictures.insert(read.pictures);
            set->icons.insert(read.icons);
        }
    };
    readEach(spec.stringsFiles, false);
    readEach(spec.nibs, true);
    return set;
}

const XDResourceSet& resourcesOf(ResourceSpec& spec)
{
    // The set is kept even when it lists problems, so a file that failed is not tried again while
    // spec.read is held. The reference returned lasts as long as that set does.
    if (!spec.read)
        spec.read = readResources(spec);
    return *spec.read;
}

} // namespace sim::quarkxpress
