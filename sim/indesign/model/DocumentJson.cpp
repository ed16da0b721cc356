/*
 * Reads a document from its JSON file and writes it back. Reading goes from readDocument, which
 * checks the file and its size, through parseDocument, which checks the JSON syntax, to
 * DocumentParser, which checks the contents and fills in the document; each stage answers an error
 * instead of a partly read document. Writing goes from writeDocument through serializeDocument and
 * graphicObject. The two directions share the name tables for units and kinds, and both convert
 * between the 1-based page and spread numbers of the file and the 0-based indexes in memory, so a
 * change to one side needs its counterpart in the other.
 */
#include "sim/indesign/model/DocumentJson.h"

#include "platform/cfprefs/WholeFile.h"
#include "sim/common/JsonReader.h"
#include "sim/indesign/model/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>

#include <array>
#include <optional>
#include <utility>

namespace sim::indesign {

using namespace Qt::StringLiterals;

namespace {

// Used in both directions: reading picks a row by the position of its name, writing searches for
// the value. The underlying numbers of the units have gaps and cannot serve as row positions.
const std::array<std::pair<MeasurementUnit, const char*>, 5> kUnitNames { {
    { MeasurementUnit::inches, "inches" },
    { MeasurementUnit::millimeters, "millimeters" },
    { MeasurementUnit::picas, "picas" },
    { MeasurementUnit::points, "points" },
    { MeasurementUnit::centimeters, "centimeters" },
} };

const std::array<std::pair<GraphicKind, const char*>, 5> kKindNames { {
    { GraphicKind::image, "image" },
    { GraphicKind::eps, "eps" },
    { GraphicKind::pdf, "pdf" },
    { GraphicKind::pict, "pict" },
    { GraphicKind::movie, "movie" },
} };

// Keeps the order of the table, because readUnits and readGraphic use the position of the matched
// name to index the same table.
template <class Table> QStringList namesOf(const Table& table)
{
    QStringList names;
    for (const auto& entry : table)
        names << QLatin1String(entry.second);
    return names;
}

// A value without a row gives an empty text, which would then be written to the file; a new
// enumerator therefore needs a row in its table.
template <class Table, class Value> QString nameOf(const Table& table, Value value)
{
    for (const auto& entry : table) {
        if (entry.first == value)
            return QLatin1String(entry.second);
    }
    return {};
}

// Line and column (from 1) of a byte offset, for parse errors.
std::pair<int, int> lineAndColumn(const QByteArray& json, int offset)
{
    int line = 1;
    int column = 1;
    for (int i = 0; i < offset && i < json.size(); ++i) {
        if (json[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return { line, column };
}

// Serves for one document: the lookup sets, the recorded error and the document itself build up
// during parse and are not reset. The read methods put a default in place of a value they could
// not read and go on, so what they return means something only while r_.ok() holds.
class DocumentParser {
public:
    explicit DocumentParser(const QString& documentPath)
        : folder_(QFileInfo(documentPath).absolutePath())
    {
        document_.path = QFileInfo(documentPath).absoluteFilePath();
    }

    // Reads the parts in the order they depend on each other and looks at the reader's error state
    // at the end. A failure in any part therefore discards the whole document, whatever has been
    // filled in by then.
    Result<Document> parse(const QJsonObject& root)
    {
        const Field name = member(root, {}, "name");
        document_.name = r_.string(name, Presence::required).value_or(QString());
        if (r_.ok() && document_.name.isEmpty())
            r_.fail(name.path, QStringLiteral("must not be empty"));
        readUnits(member(root, {}, "units"));
        document_.newIdOnRelink
            = r_.boolean(member(root, {}, "newIdOnRelink"), Presence::optional).value_or(false);
        readLayers(member(root, {}, "layers"));
        readSpreads(member(root, {}, "spreads"));
        // Counted once here, after the spreads are complete, since pageCount() walks all spreads
        // and every graphic on a page is checked against the number.
        pageCount_ = document_.pageCount();
        readMasterSpreads(member(root, {}, "masterSpreads"));
        // Placements refer to the pages, spreads, masters and layers read above.
        if (r_.ok())
            readGraphics(member(root, {}, "graphics"));
        if (!r_.ok())
            return Error { kCorruptDocumentErr, r_.error() };
        // A member is not moved implicitly on return; without the move the whole document would be
        // copied. The parser holds nothing usable afterwards.
        return std::move(document_);
    }

private:
    // Without a units object both directions stay in points, the default of Document; with one,
    // either direction may still be left out and keeps points.
    void readUnits(const Field& field)
    {
        const std::optional<QJsonObject> units = r_.object(field, Presence::optional);
        if (!units)
            return;
        const QStringList names = namesOf(kUnitNames);
        if (auto h = r_.name(member(*units, field.path, "horizontal"), Presence::optional, names))
            document_.horizontalUnits = kUnitNames[*h].first;
        if (auto v = r_.name(member(*units, field.path, "vertical"), Presence::optional, names))
            document_.verticalUnits = kUnitNames[*v].first;
    }

    // A list of {"name": …} objects with unique, non-empty names.
    QStringList readNames(const Field& field, Presence presence)
    {
        QStringList names;
        QSet<QString> seen;
        const std::optional<QJsonArray> items = r_.array(field, presence);
        for (qsizetype i = 0; items && i < items->size(); ++i) {
            const Field entry = item(*items, field.path, i);
            const std::optional<QJsonObject> object = r_.object(entry, Presence::required);
            if (!object)
                continue;
            const Field nameField = member(*object, entry.path, "name");
            const QString name = r_.string(nameField, Presence::required).value_or(QString());
            // After an error nothing more is collected; the remaining entries are still visited
            // but add no names.
            if (!r_.ok())
                continue;
            if (name.isEmpty())
                r_.fail(nameField.path, QStringLiteral("must not be empty"));
            else if (seen.contains(name))
                r_.fail(nameField.path, QStringLiteral("%1 is used twice").arg(quoted(name)));
            // A name that has just failed as empty or repeated is added all the same. That does no
            // harm, since parse answers the error and drops the lists.
            seen.insert(name);
            names << name;
        }
        return names;
    }

    // Fills the ordered list for the document and, beside it, a set of the names, so that the
    // layer of each graphic is checked by a lookup instead of a walk.
    void readLayers(const Field& field)
    {
        for (const QString& name : readNames(field, Presence::required)) {
            layerNames_.insert(name);
            document_.layers << Layer { name };
        }
        // Asked only while no error is recorded, so that a list that could not be read is not also
        // reported as empty.
        if (r_.ok() && document_.layers.isEmpty())
            r_.fail(field.path, QStringLiteral("a document has at least one layer"));
    }

    void readMasterSpreads(const Field& field)
    {
        for (const QString& name : readNames(field, Presence::optional)) {
            // The size before appending is the index the master is about to get: 0 for the first,
            // 1 for the second. Placements name a master in the file, and this map turns the name
            // into that index.
            masterIndex_.insert(name, int(document_.masterSpreads.size()));
            document_.masterSpreads << MasterSpread { name };
        }
    }

    // Spreads and pages keep the order of the file, which is what gives them their positions. Page
    // names are not checked for repeats, unlike the names of layers and master spreads.
    void readSpreads(const Field& field)
    {
        const std::optional<QJsonArray> spreads = r_.array(field, Presence::required);
        if (!spreads)
            return;
        if (spreads->isEmpty())
            r_.fail(field.path, QStringLiteral("a document has at least one spread"));
        for (qsizetype i = 0; i < spreads->size(); ++i) {
            const Field spreadField = item(*spreads, field.path, i);
            const std::optional<QJsonObject> spread = r_.object(spreadField, Presence::required);
            if (!spread)
                continue;
            const Field pagesField = member(*spread, spreadField.path, "pages");
            const std::optional<QJsonArray> pages = r_.array(pagesField, Presence::required);
            if (!pages)
                continue;
            if (pages->isEmpty())
                r_.fail(pagesField.path, QStringLiteral("a spread has at least one page"));
            Spread readSpread;
            for (qsizetype p = 0; p < pages->size(); ++p) {
                const Field pageField = item(*pages, pagesField.path, p);
                const std::optional<QJsonObject> page = r_.object(pageField, Presence::required);
                if (!page)
                    continue;
                Page readPage;
                readPage.name = r_.string(member(*page, pageField.path, "name"), Presence::required)
                                    .value_or(QString());
                readPage.sectionPrefix
                    = r_.string(member(*page, pageField.path, "sectionPrefix"), Presence::optional)
                          .value_or(QString());
                readSpread.pages << readPage;
            }
            document_.spreads << readSpread;
        }
    }

    void readGraphics(const Field& field)
    {
        const std::optional<QJsonArray> graphics = r_.array(field, Presence::optional);
        // Maps each id to its place in the array, so that the error for a repeated id can point to
        // both graphics.
        QHash<GraphicId, qsizetype> firstUse;
        // Stops at the first error, so one bad graphic ends the reading however many follow.
        for (qsizetype i = 0; graphics && i < graphics->size() && r_.ok(); ++i) {
            const Field graphicField = item(*graphics, field.path, i);
            const std::optional<QJsonObject> object = r_.object(graphicField, Presence::required);
            if (!object)
                break;
            Graphic graphic = readGraphic(*object, graphicField.path);
            if (!r_.ok())
                break;
            if (firstUse.contains(graphic.id)) {
                r_.fail(member(*object, graphicField.path, "id").path,
                    QStringLiteral("%1 is also the id of %2")
                        .arg(graphic.id)
                        .arg(item(*graphics, field.path, firstUse.value(graphic.id)).path));
                break;
            }
            firstUse.insert(graphic.id, i);
            document_.graphics << graphic;
        }
    }

    // Reads one graphic, using the tables of pages, masters and layers that parse has filled
    // before. Optional members that are absent take the same values as the defaults in Graphic,
    // such as kind image, rotation 0 and both nonprinting flags false.
    Graphic readGraphic(const QJsonObject& object, const QString& path)
    {
        Graphic graphic;
        // Valid ids start at 1, so the 0 put in for an unreadable id cannot be mistaken for one.
        graphic.id
            = r_.integer(member(object, path, "id"), Presence::required, 1, kLargestWholeNumber)
                  .value_or(0);
        if (auto kind
            = r_.name(member(object, path, "kind"), Presence::optional, namesOf(kKindNames)))
            graphic.kind = kKindNames[*kind].first;
        graphic.name
            = r_.string(member(object, path, "name"), Presence::optional).value_or(QString());
        graphic.placement = readPlacement(member(object, path, "placement"));
        graphic.placedSize = readPlacedSize(member(object, path, "placedSize"));
        readScale(member(object, path, "scale"), graphic);
        graphic.rotation
            = r_.number(member(object, path, "rotation"), Presence::optional).value_or(0.0);
        graphic.nonprinting
            = r_.boolean(member(object, path, "nonprinting"), Presence::optional).value_or(false);
        const Field frameField = member(object, path, "frame");
        if (auto frame = r_.object(frameField, Presence::optional))
            graphic.frameNonprinting
                = r_.boolean(member(*frame, frameField.path, "nonprinting"), Presence::optional)
                      .value_or(false);
        // An absent color space or profile stays without a value, distinct from an empty text;
        // graphicObject leaves the former out and writes the latter.
        graphic.colorSpace
            = shared(r_.string(member(object, path, "colorSpace"), Presence::optional));
        graphic.profile = shared(r_.string(member(object, path, "profile"), Presence::optional));
        graphic.link = readLink(member(object, path, "link"));
        return graphic;
    }

    // A position counted from 1 that must name one of count things.
    int readPosition(const Field& field, qsizetype count, const char* things)
    {
        const qint64 position
            = r_.integer(field, Presence::required, 1, kLargestWholeNumber).value_or(0);
        // With 3 pages, position 3 passes and becomes index 2, while position 4 fails.
        if (r_.ok() && position > count)
            r_.fail(field.path,
                QStringLiteral("there is no %1 %2 (the document has %3)")
                    .arg(QLatin1String(things))
                    .arg(position)
                    .arg(count));
        // A position that passed is at most the number of things, so it fits an int. After a
        // failure the result can be -1 or out of range, but then the graphic is never added to the
        // document.
        return int(position - 1);
    }

    // The member that is present decides the kind of the placement: page and pasteboard hold a
    // number, masterSpread holds a name. The layer is needed in each case.
    Placement readPlacement(const Field& field)
    {
        Placement placement;
        const std::optional<QJsonObject> object = r_.object(field, Presence::required);
        if (!object)
            return placement;
        const bool onPage = object->contains(u"page");
        const bool onPasteboard = object->contains(u"pasteboard");
        const bool onMaster = object->contains(u"masterSpread");
        // Adding up the flags catches both none and several: a page together with a pasteboard
        // gives 2 and fails like 0 does.
        if (int(onPage) + int(onPasteboard) + int(onMaster) != 1) {
            r_.fail(field.path,
                QStringLiteral("expected exactly one of page, pasteboard, masterSpread"));
            return placement;
        }
        if (onPage) {
            placement.kind = PlacementKind::page;
            placement.index = readPosition(member(*object, field.path, "page"), pageCount_, "page");
        } else if (onPasteboard) {
            placement.kind = PlacementKind::pasteboard;
            placement.index = readPosition(
                member(*object, field.path, "pasteboard"), document_.spreads.size(), "spread");
        } else {
            const Field masterField = member(*object, field.path, "masterSpread");
            const QString name = r_.string(masterField, Presence::required).value_or(QString());
            placement.kind = PlacementKind::masterSpread;
            // Names are matched exactly; an unknown one gives -1, which the next check turns into
            // an error.
            placement.index = masterIndex_.value(name, -1);
            if (r_.ok() && placement.index < 0)
                r_.fail(masterField.path,
                    QStringLiteral("there is no master spread %1").arg(quoted(name)));
        }
        const Field layerField = member(*object, field.path, "layer");
        placement.layer = shared(r_.string(layerField, Presence::required).value_or(QString()));
        // The check for an earlier error keeps a layer that could not be read from being reported
        // a second time as an unknown one.
        if (r_.ok() && !layerNames_.contains(placement.layer))
            r_.fail(layerField.path,
                QStringLiteral("there is no layer %1").arg(quoted(placement.layer)));
        return placement;
    }

    // Both sides are required and must be above 0, so a graphic in a document that was read has an
    // area.
    QSizeF readPlacedSize(const Field& field)
    {
        const std::optional<QJsonObject> size = r_.object(field, Presence::required);
        if (!size)
            return {};
        const auto side = [&](const char* key) {
            const Field sideField = member(*size, field.path, key);
            const double points = r_.number(sideField, Presence::required).value_or(0.0);
            if (r_.ok() && points <= 0)
                r_.fail(sideField.path, QStringLiteral("expected a size above 0 points"));
            return points;
        };
        // Read into variables to fix the order: the evaluation order of constructor arguments
        // written with parentheses is unspecified, and with it which of two bad sides would be
        // checked first.
        const double width = side("width");
        const double height = side("height");
        return QSizeF(width, height);
    }

    // Without a scale object the graphic keeps its 100 percent in both directions. In an object
    // with x alone, y becomes 100. The check here turns away 0 and lets negative percentages pass.
    void readScale(const Field& field, Graphic& graphic)
    {
        const std::optional<QJsonObject> scale = r_.object(field, Presence::optional);
        if (!scale)
            return;
        const auto factor = [&](const char* key) {
            const Field factorField = member(*scale, field.path, key);
            const double percent = r_.number(factorField, Presence::optional).value_or(100.0);
            if (r_.ok() && percent == 0)
                r_.fail(factorField.path, QStringLiteral("a scale of 0 % is not possible"));
            return percent;
        };
        graphic.scaleX = factor("x");
        graphic.scaleY = factor("y");
    }

    // No link member means a graphic without a disk file. When there is one, its path and
    // modification date are required, while a missing size becomes 0, a missing type an empty text
    // and a missing embedded flag false.
    std::optional<Link> readLink(const Field& field)
    {
        const std::optional<QJsonObject> object = r_.object(field, Presence::optional);
        if (!object)
            return std::nullopt;
        Link link;
        const Field pathField = member(*object, field.path, "path");
        const QString given = r_.filePath(pathField, Presence::required).value_or(QString());
        // A relative path counts from the folder of the document: ../img/a.tif for a document in
        // /jobs/x becomes /jobs/img/a.tif, and an absolute path keeps its place. Cleaning gives
        // different spellings of a path one text, so that shared and Document::currentLinkedFiles
        // take them for one file.
        link.path = shared(QDir::cleanPath(QDir(folder_).absoluteFilePath(given)));
        link.modified = r_.date(member(*object, field.path, "modified"), Presence::required)
                            .value_or(QDateTime());
        link.size = r_.integer(member(*object, field.path, "size"), Presence::optional, 0,
                          kLargestWholeNumber)
                        .value_or(0);
        link.type = shared(
            r_.string(member(*object, field.path, "type"), Presence::optional).value_or(QString()));
        link.embedded = r_.boolean(member(*object, field.path, "embedded"), Presence::optional)
                            .value_or(false);
        return link;
    }

    // One string for each text the graphics repeat (files, types, spaces, profiles, layers):
    // a request over every graphic then touches a few strings, not one per graphic, and finds
    // each file by its string.
    QString shared(const QString& text)
    {
        // A QString copy shares its characters with the original until one of them is changed.
        // Handing out the stored string therefore gives equal texts the same data pointer, which
        // currentLinkedFiles compares before it compares the texts.
        const auto known = texts_.constFind(text);
        if (known != texts_.cend())
            return *known;
        texts_.insert(text);
        return text;
    }
    // Passes a missing value through, so that absent does not turn into an empty text.
    std::optional<QString> shared(const std::optional<QString>& text)
    {
        return text ? std::optional<QString>(shared(*text)) : std::nullopt;
    }

    // Absolute even when the document was named by a relative path, so resolved link paths are
    // absolute too.
    QString folder_;
    Document document_;
    JsonReader r_;
    // What the placements of the graphics are checked against.
    int pageCount_ = 0;
    QSet<QString> layerNames_;
    QHash<QString, int> masterIndex_;
    // Needed only while reading: the strings in the document keep their shared data alive after
    // the parser is gone.
    QSet<QString> texts_;
};

// Written in UTC, so the text does not depend on the time zone of the date. Milliseconds appear
// only when there are some: Qt::ISODate alone would drop the 250 of 12:00:00.250, and the date
// read back would differ from the one held.
QString dateText(const QDateTime& date)
{
    const QDateTime utc = date.toUTC();
    return utc.toString(utc.time().msec() == 0 ? Qt::ISODate : Qt::ISODateWithMs);
}

// The counterpart of readGraphic: what is written here must be accepted there, including the rule
// that a placement has exactly one of page, pasteboard and masterSpread.
QJsonObject graphicObject(const Document& document, const Graphic& graphic)
{
    QJsonObject placement { { u"layer"_s, graphic.placement.layer } };
    switch (graphic.placement.kind) {
    case PlacementKind::page:
        placement.insert(u"page"_s, graphic.placement.index + 1);
        break;
    case PlacementKind::pasteboard:
        placement.insert(u"pasteboard"_s, graphic.placement.index + 1);
        break;
    case PlacementKind::masterSpread:
        // value() answers an unnamed master for an index out of range, where at() or the index
        // operator would assert or read outside the list.
        placement.insert(
            u"masterSpread"_s, document.masterSpreads.value(graphic.placement.index).name);
        break;
    }
    // JSON numbers are doubles, hence the conversion of id and size. Whole numbers up to 2^53
    // survive it exactly.
    QJsonObject object {
        { u"id"_s, double(graphic.id) },
        { u"kind"_s, nameOf(kKindNames, graphic.kind) },
        { u"placement"_s, placement },
        { u"placedSize"_s,
            QJsonObject { { u"width"_s, graphic.placedSize.width() },
                { u"height"_s, graphic.placedSize.height() } } },
        { u"scale"_s, QJsonObject { { u"x"_s, graphic.scaleX }, { u"y"_s, graphic.scaleY } } },
        { u"rotation"_s, graphic.rotation },
        { u"nonprinting"_s, graphic.nonprinting },
        { u"frame"_s, QJsonObject { { u"nonprinting"_s, graphic.frameNonprinting } } },
    };
    // Left out when empty, which reads back the same, since a missing name becomes an empty one.
    if (!graphic.name.isEmpty())
        object.insert(u"name"_s, graphic.name);
    if (graphic.colorSpace)
        object.insert(u"colorSpace"_s, *graphic.colorSpace);
    if (graphic.profile)
        object.insert(u"profile"_s, *graphic.profile);
    // The path is written as held. For a document that was read this is the absolute path, so a
    // relative path in the original file is not restored by saving.
    if (graphic.link) {
        object.insert(u"link"_s,
            QJsonObject {
                { u"path"_s, graphic.link->path },
                { u"modified"_s, dateText(graphic.link->modified) },
                { u"size"_s, double(graphic.link->size) },
                { u"type"_s, graphic.link->type },
                { u"embedded"_s, graphic.link->embedded },
            });
    }
    return object;
}

} // namespace

// Does not open documentPath; the path is stored in the document and gives the folder for relative
// link paths. Syntax errors are reported by line and column, errors in the contents by the path of
// the member.
Result<Document> parseDocument(const QByteArray& json, const QString& documentPath)
{
    QJsonParseError parseError;
    const QJsonDocument parsed = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        const auto [line, column] = lineAndColumn(json, parseError.offset);
        return Error { kCorruptDocumentErr,
            QStringLiteral("not valid JSON: %1 at line %2, column %3")
                .arg(parseError.errorString())
                .arg(line)
                .arg(column) };
    }
    if (!parsed.isObject())
        return Error { kCorruptDocumentErr, QStringLiteral("expected a JSON object") };
    return DocumentParser(documentPath).parse(parsed.object());
}

Result<Document> readDocument(const QString& path)
{
    // Messages show the file name alone, without its folder.
    const QString name = quoted(QFileInfo(path).fileName());
    const QFileInfo info(path);
    if (!info.exists())
        return Error { kFileNotFoundErr,
            QStringLiteral("Cannot open %1: no such file.").arg(name) };
    if (!info.isFile())
        return Error { kParamErr, QStringLiteral("Cannot open %1: not a file.").arg(name) };
    // Made ahead because two places answer it: the check before the read, and the one after a read
    // that failed.
    const Error tooLarge { kCorruptDocumentErr,
        QStringLiteral("Cannot open %1: the file is larger than %2 MiB.")
            .arg(name)
            .arg(kMaxDocumentFileSize / (1024 * 1024)) };
    if (info.size() > kMaxDocumentFileSize)
        return tooLarge;
    QString readError;
    // The limit is passed on to the read as well, because the size checked above may be out of
    // date by now.
    const std::optional<QByteArray> json
        = cfprefs::readWholeFile(path, kMaxDocumentFileSize, &readError);
    if (!json && QFileInfo(path).size() > kMaxDocumentFileSize) // it may have grown
        return tooLarge;
    if (!json)
        return Error { kIOErr, QStringLiteral("Cannot open %1: %2.").arg(name, readError) };
    Result<Document> document = parseDocument(*json, path);
    // Keeps the code of the parser's error and puts its message into the sentence used for the
    // other failures.
    if (!document)
        return Error { document.code(),
            QStringLiteral("Cannot open %1: %2.").arg(name, document.error().message) };
    return document;
}

// The document's path and its caches are not written: the path comes from where the file is read,
// and the caches are made again on demand.
QByteArray serializeDocument(const Document& document, JsonLayout layout)
{
    QJsonArray layers;
    for (const Layer& layer : document.layers)
        layers << QJsonObject { { u"name"_s, layer.name } };
    QJsonArray spreads;
    for (const Spread& spread : document.spreads) {
        QJsonArray pages;
        for (const Page& page : spread.pages)
            pages << QJsonObject { { u"name"_s, page.name },
                { u"sectionPrefix"_s, page.sectionPrefix } };
        spreads << QJsonObject { { u"pages"_s, pages } };
    }
    QJsonArray masters;
    for (const MasterSpread& master : document.masterSpreads)
        masters << QJsonObject { { u"name"_s, master.name } };
    QJsonArray graphics;
    for (const Graphic& graphic : document.graphics)
        graphics << graphicObject(document, graphic);
    // QJsonObject keeps its keys sorted, so the order here does not set the order in the file. The
    // arrays keep theirs, and page and spread numbers depend on it.
    const QJsonObject root {
        { u"name"_s, document.name },
        { u"units"_s,
            QJsonObject { { u"horizontal"_s, nameOf(kUnitNames, document.horizontalUnits) },
                { u"vertical"_s, nameOf(kUnitNames, document.verticalUnits) } } },
        { u"newIdOnRelink"_s, document.newIdOnRelink },
        { u"layers"_s, layers },
        { u"spreads"_s, spreads },
        { u"masterSpreads"_s, masters },
        { u"graphics"_s, graphics },
    };
    return QJsonDocument(root).toJson(
        layout == JsonLayout::compact ? QJsonDocument::Compact : QJsonDocument::Indented);
}

// Saves to the path held in the document, replacing the file there.
Status writeDocument(const Document& document, JsonLayout layout)
{
    const QString name = quoted(QFileInfo(document.path).fileName());
    // QSaveFile writes to a temporary file and puts it in place of the target in commit(). If
    // opening, writing or committing fails, the earlier file stays as it was, and the unfinished
    // one is dropped when the object goes out of scope.
    QSaveFile file(document.path);
    const QByteArray contents = serializeDocument(document, layout);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()
        || !file.commit())
        return Error { kIOErr,
            QStringLiteral("Cannot save %1: %2.").arg(name, file.errorString()) };
    return {};
}

} // namespace sim::indesign
