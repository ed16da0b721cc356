/*
 * Turns a project's JSON file into a Project, or into one message that names the file and the
 * problem. readProject checks size and syntax, then gives the root object to a ProjectParser,
 * whose methods share one JsonReader that holds any failure. After a failure they may go on with
 * fallback values, so what they return counts only while r_.ok() holds, and parse makes the last
 * check. Within a layout, layers, spreads and master spreads are read before the boxes that name
 * them, and the selection after the boxes it refers to. A parser serves one parse call, which
 * moves the project out.
 */
#include "sim/quarkxpress/model/ProjectJson.h"

#include "sim/common/JsonReader.h"
#include "sim/common/Quoted.h"
#include "sim/quarkxpress/model/CarbonPictureJson.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QSet>

#include <array>
#include <utility>

namespace sim::quarkxpress {

namespace {

// 33,554,432 bytes. The message in readProject spells the limit out as 32 MiB, so the two change
// together.
constexpr qint64 kMaxFileSize = 32 * 1024 * 1024;
// Page numbers from 2001 on stand for the pasteboard.
constexpr int kMaxPages = 2000;
constexpr int kMaxMasterSpreads = 1000;

// The unit codes have gaps, so a name's position here is not its code: "picas" is at position 2
// but has code 3. Readers must go through this table rather than cast the position.
const std::array<std::pair<MeasurementUnit, const char*>, 8> kUnitNames { {
    { MeasurementUnit::inches, "inches" },
    { MeasurementUnit::millimeters, "millimeters" },
    { MeasurementUnit::picas, "picas" },
    { MeasurementUnit::points, "points" },
    { MeasurementUnit::inchesDecimal, "inchesDecimal" },
    { MeasurementUnit::ciceros, "ciceros" },
    { MeasurementUnit::centimeters, "centimeters" },
    { MeasurementUnit::agates, "agates" },
} };
// In the order of BoxKind, because readBox casts the position to the enum: "picture" is at
// position 2, the value of BoxKind::picture.
const QStringList kKindNames { "text", "line", "picture", "group" };
// In the order of PictureSource, for the same kind of cast in readPicture.
const QStringList kSourceNames { "file", "embedded", "pasted" };

// Keeps the order of kUnitNames, so that a position found in this list can index that table.
QStringList unitNames()
{
    QStringList names;
    for (const auto& unit : kUnitNames)
        names << QLatin1String(unit.second);
    return names;
}

class ProjectParser {
public:
    // Relative picture paths are later resolved against the project file's own folder, not the
    // working directory.
    explicit ProjectParser(const QString& path)
        : folder_(QFileInfo(path).absolutePath())
    {
        project_.path = QFileInfo(path).absoluteFilePath();
    }

    std::variant<Project, ReadError> parse(const QJsonObject& root)
    {
        project_.name = nonEmptyString(member(root, {}, "name"));
        const Field layouts = member(root, {}, "layouts");
        const std::optional<QJsonArray> items = r_.array(layouts, Presence::required);
        // Stops at the first layout with an error, so later layouts are not read against
        // half-filled state.
        for (qsizetype i = 0; r_.ok() && items && i < items->size(); ++i)
            readLayout(item(*items, layouts.path, i));
        if (r_.ok() && project_.layouts.isEmpty())
            r_.fail(layouts.path, QStringLiteral("expected at least one layout"));
        // Looked up by name, so it has to follow the layouts. Without it currentLayout stays 0,
        // the first layout, which exists because an empty list has just been refused.
        const Field current = member(root, {}, "currentLayout");
        if (const auto name = r_.string(current, Presence::optional); name && r_.ok()) {
            project_.currentLayout = indexOfLayout(*name);
            if (project_.currentLayout < 0)
                r_.fail(current.path, QStringLiteral("there is no layout %1").arg(quoted(*name)));
        }
        if (!r_.ok())
            return ReadError { r_.error() };
        return std::move(project_);
    }

private:
    // After a failure the result is an empty string. The emptiness test is skipped then, so a
    // missing or mistyped field is not also reported as empty.
    QString nonEmptyString(const Field& field)
    {
        const QString text = r_.string(field, Presence::required).value_or(QString());
        if (r_.ok() && text.isEmpty())
            r_.fail(field.path, QStringLiteral("must not be empty"));
        return text;
    }

    int indexOfLayout(const QString& name) const { return layoutIndex_.value(name, -1); }

    // {"width": number, "height": number}, both above 0.
    QSizeF readSize(const Field& field, Presence presence, QSizeF fallback)
    {
        const std::optional<QJsonObject> size = r_.object(field, presence);
        // An absent page size thus keeps the layout's default of 612 by 792 points. Once a size is
        // given, both sides are required; there is no fallback for one of them.
        if (!size)
            return fallback;
        const double width
            = r_.number(member(*size, field.path, "width"), Presence::required).value_or(0);
        const double height
            = r_.number(member(*size, field.path, "height"), Presence::required).value_or(0);
        if (r_.ok() && (width <= 0 || height <= 0))
            r_.fail(field.path, QStringLiteral("width and height must be above 0"));
        return { width, height };
    }

    void readLayout(const Field& field)
    {
        const std::optional<QJsonObject> object = r_.object(field, Presence::required);
        if (!object)
            return;
        Layout layout;
        const Field name = member(*object, field.path, "name");
        layout.name = nonEmptyString(name);
        // Tested before the insert below, which would replace the earlier layout's entry and make
        // each name look taken.
        if (r_.ok() && indexOfLayout(layout.name) >= 0)
            r_.fail(name.path, QStringLiteral("%1 is used twice").arg(quoted(layout.name)));
        // The size before the append at the end is the position this layout will have: 0 for the
        // first, 1 for the second.
        layoutIndex_.insert(layout.name, int(project_.layouts.size()));
        // Layer and master spread names belong to one layout. Left in place, a name from the
        // layout before would be refused as used twice, or would give a box a wrong index.
        layerIndex_.clear();
        masterIndex_.clear();
        readUnits(member(*object, field.path, "units"), layout);
        layout.pageSize = readSize(
            member(*object, field.path, "pageSize"), Presence::optional, layout.pageSize);
        readLayers(member(*object, field.path, "layers"), layout);
        readSpreads(member(*object, field.path, "spreads"), layout);
        readMasterSpreads(member(*object, field.path, "masterSpreads"), layout);
        // Placements are checked against the page count and the master spread names, so boxes are
        // read only when everything before them was read without error.
        if (r_.ok())
            readBoxes(member(*object, field.path, "boxes"), layout);
        if (r_.ok())
            readSelection(member(*object, field.path, "selection"), layout);
        // Appended even after a failure, which does no harm to the result because parse then
        // returns the error instead of the project.
        project_.layouts << std::move(layout);
    }

    // Either direction may be left out and keeps its default of points.
    void readUnits(const Field& field, Layout& layout)
    {
        const std::optional<QJsonObject> units = r_.object(field, Presence::optional);
        if (!units)
            return;
        const QStringList names = unitNames();
        if (auto h = r_.name(member(*units, field.path, "horizontal"), Presence::optional, names))
            layout.horizontalUnits = kUnitNames[*h].first;
        if (auto v = r_.name(member(*units, field.path, "vertical"), Presence::optional, names))
            layout.verticalUnits = kUnitNames[*v].first;
    }

    // The objects of a required, non-empty array.
    QList<std::pair<QJsonObject, QString>> objects(const Field& field, Presence presence)
    {
        QList<std::pair<QJsonObject, QString>> result;
        const std::optional<QJsonArray> items = r_.array(field, presence);
        for (qsizetype i = 0; items && i < items->size(); ++i) {
            const Field entry = item(*items, field.path, i);
            if (const auto object = r_.object(entry, Presence::required))
                result.append({ *object, entry.path });
        }
        // An optional array may be absent or empty. A required one needs an entry, which gives
        // each accepted layout at least one layer and one spread, and each spread at least one
        // page.
        if (r_.ok() && presence == Presence::required && result.isEmpty())
            r_.fail(field.path, QStringLiteral("expected at least one entry"));
        return result;
    }

    // A box that names no layer stays on index 0, the first entry here.
    void readLayers(const Field& field, Layout& layout)
    {
        for (const auto& [object, path] : objects(field, Presence::required)) {
            Layer layer;
            const Field name = member(object, path, "name");
            layer.name = nonEmptyString(name);
            layer.visible
                = r_.boolean(member(object, path, "visible"), Presence::optional).value_or(true);
            if (r_.ok() && layerIndex_.contains(layer.name))
                r_.fail(name.path, QStringLiteral("%1 is used twice").arg(quoted(layer.name)));
            layerIndex_.insert(layer.name, int(layout.layers.size()));
            layout.layers << layer;
        }
    }

    void readSpreads(const Field& field, Layout& layout)
    {
        // Collected first and handed over in one go, since setSpreads rebuilds the whole index
        // each time it is called.
        QList<Spread> spreads;
        qsizetype pages = 0;
        for (const auto& [object, path] : objects(field, Presence::required)) {
            Spread spread;
            for (const auto& [page, pagePath] :
                objects(member(object, path, "pages"), Presence::required)) {
                const QString label = nonEmptyString(member(page, pagePath, "label"));
                spread.pages << Page { label };
            }
            pages += spread.pages.size();
            spreads << spread;
        }
        // The limit is on the pages of all spreads together. It keeps real page numbers at 2000 or
        // below, clear of the range that stands for the pasteboard.
        if (r_.ok() && pages > kMaxPages)
            r_.fail(field.path, QStringLiteral("at most %1 pages").arg(kMaxPages));
        if (r_.ok())
            layout.setSpreads(std::move(spreads));
    }

    void readMasterSpreads(const Field& field, Layout& layout)
    {
        for (const auto& [object, path] : objects(field, Presence::optional)) {
            MasterSpread master;
            const Field name = member(object, path, "name");
            master.name = nonEmptyString(name);
            // A master spread has one or two pages, and one when the file does not say.
            master.pageCount = int(
                r_.integer(member(object, path, "pages"), Presence::optional, 1, 2).value_or(1));
            if (r_.ok() && masterIndex_.contains(master.name))
                r_.fail(name.path, QStringLiteral("%1 is used twice").arg(quoted(master.name)));
            // The position in masterSpreads, taken before the append. readPlacement stores it as
            // the placement's index, so the list must keep this order.
            masterIndex_.insert(master.name, int(layout.masterSpreads.size()));
            layout.masterSpreads << master;
        }
        if (r_.ok() && layout.masterSpreads.size() > kMaxMasterSpreads)
            r_.fail(field.path, QStringLiteral("at most %1 master spreads").arg(kMaxMasterSpreads));
    }

    Placement readPlacement(const Field& field, const Layout& layout)
    {
        const std::optional<QJsonObject> object = r_.object(field, Presence::required);
        if (!object)
            return {};
        const Field page = member(*object, field.path, "page");
        const Field pasteboard = member(*object, field.path, "pasteboard");
        const Field master = member(*object, field.path, "masterSpread");
        const int given = int(object->contains(QLatin1String("page")))
            + int(object->contains(QLatin1String("pasteboard")))
            + int(object->contains(QLatin1String("masterSpread")));
        // Keys count by being there, whatever their value: page and pasteboard together make 2 and
        // an empty object makes 0, and both are refused.
        if (given != 1) {
            r_.fail(field.path,
                QStringLiteral("expected exactly one of page, pasteboard and "
                               "masterSpread"));
            return {};
        }
        if (const auto name = r_.string(master, Presence::optional)) {
            // An unknown name gives -1, but the failure recorded here keeps readBox from adding a
            // box with that index.
            const int index = masterIndex_.value(*name, -1);
            if (index < 0 && r_.ok())
                r_.fail(
                    master.path, QStringLiteral("there is no master spread %1").arg(quoted(*name)));
            return { PlacementKind::masterSpread, index };
        }
        const bool onPage = object->contains(QLatin1String("page"));
        const Field& number = onPage ? page : pasteboard;
        // The first check holds the number between 1 and 2000, the next one against the pages this
        // layout has. The fallback of 1 only matters after a failure, where it gives index 0.
        const qint64 position = r_.integer(number, Presence::required, 1, kMaxPages).value_or(1);
        if (r_.ok() && position > layout.pageCount())
            r_.fail(number.path,
                QStringLiteral("there is no page %1 (the layout has %2)")
                    .arg(position)
                    .arg(layout.pageCount()));
        // The file counts pages from 1 and the model from 0, over all spreads: page 3 becomes
        // index 2. A pasteboard position is the number of the page it lies beside.
        return { onPage ? PlacementKind::page : PlacementKind::pasteboard, int(position - 1) };
    }

    QRectF readBounds(const Field& field)
    {
        const std::optional<QJsonObject> bounds = r_.object(field, Presence::required);
        if (!bounds)
            return {};
        const double x
            = r_.number(member(*bounds, field.path, "x"), Presence::required).value_or(0);
        const double y
            = r_.number(member(*bounds, field.path, "y"), Presence::required).value_or(0);
        // Width and height sit in the same object as x and y, so the bounds field itself is passed
        // on. Only the size has to be above 0; x and y get no range check here.
        const QSizeF size = readSize(field, Presence::required, {});
        return { x, y, size.width(), size.height() };
    }

    std::optional<OSType> readFileType(const Field& field)
    {
        const std::optional<QString> text = r_.string(field, Presence::required);
        if (!text)
            return std::nullopt;
        const std::optional<FourCharCode> code = FourCCFromString(text->toLatin1().toStdString());
        // The length is tested on the text as well, so spaces count: "PDF " with its space has
        // four characters, while "PDF" has three and is refused.
        if (!code || text->size() != 4) {
            r_.fail(field.path, QStringLiteral("expected four characters, such as \"JPEG\""));
            return std::nullopt;
        }
        return *code;
    }

    Picture readPicture(const QJsonObject& object, const QString& path)
    {
        Picture picture;
        const Field source = member(object, path, "source");
        // Read first, because the source decides whether a path and a modification time are
        // required.
        picture.source = PictureSource(
            r_.name(source, Presence::optional, kSourceNames).value_or(int(PictureSource::file)));
        const Presence withFile
            = picture.source == PictureSource::pasted ? Presence::optional : Presence::required;
        // For a pasted picture the path is optional only so that one given by mistake can be named
        // in an error.
        if (auto file = r_.filePath(member(object, path, "path"), withFile); file && r_.ok()) {
            if (picture.source == PictureSource::pasted)
                r_.fail(
                    path + QStringLiteral(".path"), QStringLiteral("a pasted picture has no file"));
            // With the project in /jobs/may, "../links/a.tif" becomes /jobs/links/a.tif. An
            // absolute path keeps its place and is only tidied.
            picture.path = QDir::cleanPath(QDir(folder_).absoluteFilePath(*file));
        }
        if (auto modified = r_.date(member(object, path, "modified"), withFile))
            picture.modified = modified->toUTC();
        picture.fileType = readFileType(member(object, path, "type")).value_or(0);
        const Field space = member(object, path, "colorSpace");
        // Both calls list the names in the same order, so the position leads back to the name that
        // was matched. That name comes from the colour table itself, so its code is there to
        // dereference.
        if (auto name = r_.name(space, Presence::optional, colorSpaceNames()))
            picture.colorSpace = *colorSpaceCode(colorSpaceNames()[*name]);
        picture.resolution
            = r_.number(member(object, path, "resolution"), Presence::optional).value_or(0);
        if (r_.ok() && picture.resolution < 0)
            r_.fail(path + QStringLiteral(".resolution"), QStringLiteral("must not be negative"));
        picture.size = readSize(member(object, path, "size"), Presence::required, {});
        picture.importPending
            = r_.boolean(member(object, path, "importPending"), Presence::optional).value_or(false);
        // The facts are read from the picture's own object, not from a member of it, and through
        // the same reader.
        picture.carbon = readCarbonPictureFacts(r_, object, path);
        return picture;
    }

    // Reads one box and adds it in front of those before it, so the file lists boxes back to
    // front. Groups are only noted in groupFields, since a box may name a group that comes later
    // in the list.
    void readBox(const QJsonObject& object, const QString& path, Layout& layout,
        QHash<BoxId, QString>& groupFields)
    {
        Box box;
        const Field id = member(object, path, "id");
        box.id = BoxId(r_.integer(id, Presence::required, 1, kLargestWholeNumber).value_or(0));
        // Works because each box is added as soon as it is read. It also means the result of
        // addBox below needs no test: a taken id has already failed here.
        if (r_.ok() && layout.findBox(box.id))
            r_.fail(id.path, QStringLiteral("%1 is the id of another box").arg(box.id));
        box.kind = BoxKind(r_.name(member(object, path, "kind"), Presence::optional, kKindNames)
                               .value_or(int(BoxKind::picture)));
        box.placement = readPlacement(member(object, path, "placement"), layout);
        const Field layer = member(object, path, "layer");
        if (const auto name = r_.string(layer, Presence::optional); name && r_.ok()) {
            // The -1 for an unknown name comes with a failure, so it does not reach the layout.
            box.layer = layerIndex_.value(*name, -1);
            if (box.layer < 0)
                r_.fail(layer.path, QStringLiteral("there is no layer %1").arg(quoted(*name)));
        }
        const Field group = member(object, path, "group");
        box.group
            = BoxId(r_.integer(group, Presence::optional, 1, kLargestWholeNumber).value_or(0));
        // Keeps the field's path for checkGroups, which sees only finished boxes and could not
        // otherwise say where in the file the group was given.
        if (box.group != 0)
            groupFields.insert(box.id, group.path);
        box.bounds = readBounds(member(object, path, "bounds"));
        box.angle = r_.number(member(object, path, "angle"), Presence::optional).value_or(0);
        const Field scale = member(object, path, "scale");
        // Without a scale both factors stay at 100 percent; with one, both must be given. Only 0
        // is refused here.
        if (const auto factors = r_.object(scale, Presence::optional)) {
            box.scaleX
                = r_.number(member(*factors, scale.path, "x"), Presence::required).value_or(100);
            box.scaleY
                = r_.number(member(*factors, scale.path, "y"), Presence::required).value_or(100);
            if (r_.ok() && (box.scaleX == 0 || box.scaleY == 0))
                r_.fail(scale.path, QStringLiteral("must not be 0"));
        }
        box.suppressPrint
            = r_.boolean(member(object, path, "suppressPrint"), Presence::optional).value_or(false);
        box.shadowBox
            = r_.boolean(member(object, path, "shadowBox"), Presence::optional).value_or(false);
        const Field color = member(object, path, "colorProfile");
        // Without this object box.color stays unset, which differs from a profile whose names are
        // empty strings.
        if (const auto profile = r_.object(color, Presence::optional)) {
            ColorProfile c;
            c.profile = r_.string(member(*profile, color.path, "profile"), Presence::optional)
                            .value_or(QString());
            c.embeddedProfile
                = r_.string(member(*profile, color.path, "embeddedProfile"), Presence::optional)
                      .value_or(QString());
            c.useEmbedded
                = r_.boolean(member(*profile, color.path, "useEmbedded"), Presence::optional)
                      .value_or(false);
            box.color = c;
        }
        const Field picture = member(object, path, "picture");
        // A picture box without this member is valid and stays an empty box.
        if (const auto data = r_.object(picture, Presence::optional)) {
            if (box.kind != BoxKind::picture && r_.ok())
                r_.fail(picture.path, QStringLiteral("only a picture box holds a picture"));
            box.picture = readPicture(*data, picture.path);
        }
        if (r_.ok())
            layout.addBox(std::move(box));
    }

    void readBoxes(const Field& field, Layout& layout)
    {
        QHash<BoxId, QString> groupFields;
        for (const auto& [object, path] : objects(field, Presence::optional)) {
            readBox(object, path, layout, groupFields);
            // Stops at the first bad box. It was not added, so reading on could blame later boxes
            // for a problem that is not theirs, and checkGroups would see an incomplete list.
            if (!r_.ok())
                return;
        }
        checkGroups(layout, groupFields);
    }

    // Groups refer to boxes anywhere in the list; no group may hold itself, however deep the
    // chain. The first box in the list with a problem is named. Each box is followed once.
    void checkGroups(const Layout& layout, const QHash<BoxId, QString>& groupFields)
    {
        // unknown has to stay first: chains[id] creates a missing entry with value 0, which must
        // read as not yet looked at.
        enum class Chain : quint8 { unknown, following, ends, loops };
        QHash<BoxId, Chain> chains;
        chains.reserve(groupFields.size());
        std::vector<BoxId> followed;
        for (const Box& box : layout.boxes()) {
            if (box.group == 0)
                continue;
            // There is an entry for each box with a group, because readBox made one under the same
            // condition.
            const QString& path = groupFields[box.id];
            const Box* group = layout.findBox(box.group);
            if (!group || group->kind != BoxKind::group) {
                r_.fail(path, QStringLiteral("there is no group %1").arg(box.group));
                return;
            }
            // Up the chain to a box whose chain is known, one without a group or one met on
            // the way up (a loop); every box on the way then shares that answer.
            followed.clear();
            // With box 1 in group 2 and group 2 in group 3, the first climb marks 1, 2 and 3 as
            // ends, and the turn of box 2 stops at once. With 2 in 3 and 3 in 2, the climb from 2
            // meets 2 again while it is still following, so the answer is loops.
            Chain answer = Chain::ends;
            for (const Box* up = &box; up;) {
                // The reference is used up before the next chains[] call, which may grow the table
                // and move its entries.
                Chain& state = chains[up->id];
                if (state != Chain::unknown) {
                    answer = state == Chain::following ? Chain::loops : state;
                    break;
                }
                state = Chain::following;
                followed.push_back(up->id);
                // A missing group further up just ends the climb. The box that names it is
                // reported on its own turn in the outer loop.
                up = up->group != 0 ? layout.findBox(up->group) : nullptr;
            }
            // Boxes that only lead into a loop get its answer too: with 1 in 2, 2 in 3 and 3 in 2,
            // box 1 is refused although it is not part of the ring.
            for (const BoxId id : followed)
                chains[id] = answer;
            if (answer == Chain::loops) {
                r_.fail(path, QStringLiteral("groups hold each other"));
                return;
            }
        }
    }

    void readSelection(const Field& field, Layout& layout)
    {
        QSet<BoxId> selected;
        const std::optional<QJsonArray> items = r_.array(field, Presence::optional);
        for (qsizetype i = 0; items && i < items->size(); ++i) {
            const Field entry = item(*items, field.path, i);
            const BoxId id
                = BoxId(r_.integer(entry, Presence::required, 1, kLargestWholeNumber).value_or(0));
            if (!r_.ok())
                return;
            if (!layout.findBox(id)) {
                r_.fail(entry.path, QStringLiteral("there is no box %1").arg(id));
                return;
            }
            // A repeated id is dropped without an error and the first place counts: 5, 3, 5
            // selects 5, then 3.
            if (!selected.contains(id)) {
                selected.insert(id);
                layout.selection << id;
            }
        }
    }

    QString folder_;
    Project project_;
    JsonReader r_;
    // Positions by name: of the layouts read so far, and of the current layout's layers and
    // master spreads.
    QHash<QString, int> layoutIndex_;
    QHash<QString, int> layerIndex_;
    QHash<QString, int> masterIndex_;
};

} // namespace

// Each failure, from opening the file to the last field, passes through failed, so the messages
// share one form and show the file's name without its folder.
std::variant<Project, ReadError> readProject(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const auto failed = [&](const QString& problem) {
        return ReadError { QStringLiteral("Cannot open %1: %2.").arg(quoted(name), problem) };
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(file.errorString());
    // Checked before readAll, so that an oversized file is not loaded into memory.
    if (file.size() > kMaxFileSize)
        return failed(QStringLiteral("the file is larger than 32 MiB"));
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return failed(QStringLiteral("not valid JSON at byte %1 (%2)")
                          .arg(parseError.offset)
                          .arg(parseError.errorString()));
    // A document with an array at the top is valid JSON and gets this far, but the parser needs
    // named members.
    if (!json.isObject())
        return failed(QStringLiteral("expected a JSON object"));
    auto parsed = ProjectParser(path).parse(json.object());
    // The parser's message gives only the problem, so the file's name is put in front of it here.
    if (const auto* error = std::get_if<ReadError>(&parsed))
        return failed(error->message);
    return parsed;
}

} // namespace sim::quarkxpress
