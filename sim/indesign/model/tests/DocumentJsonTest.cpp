// Reading and writing document files: round trips, paths, and bad input.
#include "sim/indesign/model/DocumentJson.h"

#include "sim/indesign/model/Errors.h"
#include "sim/indesign/model/tests/TestSupport.h"

#include <QFileInfo>
#include <QJsonArray>

#include <functional>

namespace sim::indesign::test {
namespace {

TEST(DocumentJson, SavedDocumentReadsBackEqual)
{
    PreparedExample example;
    Document document = example.sample->document;
    // Values the example does not hold: milliseconds, a negative scale, units of each axis.
    document.findGraphic(241)->link->modified = utc("2024-05-06T07:08:09.123Z");
    document.findGraphic(262)->scaleX = -75;
    document.verticalUnits = MeasurementUnit::picas;
    // writeDocument takes its target from document.path, so changing the path here keeps the
    // example's own file as it was.
    document.path = example.tree.path("copy/Copy.indd");
    QDir().mkpath(example.tree.path("copy"));
    ASSERT_TRUE(writeDocument(document));

    const Result<Document> read = readDocument(document.path);
    // The streamed message is evaluated only when the assertion fails. That matters because
    // error() itself asserts that the result is not ok.
    ASSERT_TRUE(read) << read.error().message.toStdString();
    EXPECT_EQ(read.value(), document);

    // Saving over the document keeps it equal too, in either layout.
    ASSERT_TRUE(writeDocument(read.value()));
    EXPECT_EQ(readDocument(document.path).value(), document);
    // Measured before the compact save writes over the same file.
    const qint64 indented = QFileInfo(document.path).size();
    ASSERT_TRUE(writeDocument(read.value(), JsonLayout::compact));
    EXPECT_EQ(readDocument(document.path).value(), document);
    // Compact output has to save more than a quarter: for 1000 bytes indented, at most 749 compact
    // ones pass.
    EXPECT_LT(QFileInfo(document.path).size(), indented * 3 / 4);
}

TEST(DocumentJson, LinkPathsAreResolvedAgainstTheDocumentFolder)
{
    testsupport::FixtureTree tree;
    const struct {
        const char* given;
        // The test creates none of these pictures, so a path has to be resolved from its text
        // alone. An absolute path comes back unchanged.
        QString resolved;
    } cases[] = {
        { "a.png", tree.path("docs/a.png") },
        { "pictures/../b.png", tree.path("docs/b.png") },
        { "../shared/c.png", tree.path("shared/c.png") },
        { "/srv/pictures/d.png", "/srv/pictures/d.png" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        QJsonObject json = minimalDocumentJson();
        // toArray() and toObject() give copies, so each changed level is put back into its parent
        // from the inside out. If one step were left out, the document would keep its old link
        // path.
        QJsonArray graphics = json["graphics"].toArray();
        QJsonObject graphic = graphics[0].toObject();
        QJsonObject link = graphic["link"].toObject();
        link["path"] = c.given;
        graphic["link"] = link;
        graphics[0] = graphic;
        json["graphics"] = graphics;
        // The document lies in docs/, the folder that relative paths start from; "../shared/c.png"
        // therefore ends up beside docs/, not in it.
        const QString path = tree.add("docs/Small.indd", jsonBytes(json));
        const Result<Document> read = readDocument(path);
        ASSERT_TRUE(read) << read.error().message.toStdString();
        EXPECT_EQ(read.value().graphics[0].link->path, c.resolved);
    }
}

TEST(DocumentJson, OptionalFieldsTakeTheirDefaultsAndUnknownFieldsAreIgnored)
{
    QJsonObject json = minimalDocumentJson();
    // A field the reader does not know must not stop it, whatever its type.
    json["comment"] = 12;
    // The path is only handed on to the document here; the contents come from the bytes, so no
    // such file has to exist.
    const Result<Document> read = parseDocument(jsonBytes(json), "/docs/Small.indd");
    ASSERT_TRUE(read) << read.error().message.toStdString();
    const Document& document = read.value();
    EXPECT_EQ(document.path, "/docs/Small.indd");
    EXPECT_EQ(document.horizontalUnits, MeasurementUnit::points);
    EXPECT_FALSE(document.newIdOnRelink);
    const Graphic& graphic = document.graphics[0];
    EXPECT_EQ(graphic.kind, GraphicKind::image);
    // Scales are percentages, so the default of 100 means placed at native size.
    EXPECT_EQ(graphic.scaleX, 100);
    EXPECT_EQ(graphic.scaleY, 100);
    EXPECT_FALSE(graphic.colorSpace.has_value());
    EXPECT_FALSE(graphic.link->embedded);
    EXPECT_EQ(graphic.link->modified, utc("2024-01-02T03:04:05Z"));
}

TEST(DocumentJson, LinkDatesAtTheEndsOfTheYearRangeSurviveASave)
{
    // Both dates stay inside the years 1 to 9999 once moved to UTC: 00:30 at -01:00 is 01:30 on
    // the same day, and 23:30 at +01:00 is 22:30. The opposite offsets are among the refused cases
    // further down.
    for (const char* given : { "0001-01-01T00:30:00-01:00", "9999-12-31T23:30:00+01:00" }) {
        SCOPED_TRACE(given);
        QJsonObject json = minimalDocumentJson();
        QJsonArray graphics = json["graphics"].toArray();
        QJsonObject graphic = graphics[0].toObject();
        QJsonObject link = graphic["link"].toObject();
        link["modified"] = given;
        graphic["link"] = link;
        graphics[0] = graphic;
        json["graphics"] = graphics;
        const Result<Document> read = parseDocument(jsonBytes(json), "/docs/Small.indd");
        ASSERT_TRUE(read) << read.error().message.toStdString();
        // The second parse reads what the first one led to, so a date that is accepted but written
        // in a form the reader refuses would show here.
        const Result<Document> again
            = parseDocument(serializeDocument(read.value()), "/docs/Small.indd");
        ASSERT_TRUE(again) << again.error().message.toStdString();
        // QDateTime compares moments in time, so the saved text may use another offset as long as
        // it means the same instant.
        EXPECT_EQ(again.value().graphics[0].link->modified,
            QDateTime::fromString(QString::fromLatin1(given), Qt::ISODate));
    }
}

using Edit = std::function<void(QJsonObject&)>;

// Changes graphics[index] of the document.
Edit onGraphic(int index, std::function<void(QJsonObject&)> change)
{
    // Captured by value, because the edit runs long after onGraphic has returned.
    return [index, change](QJsonObject& json) {
        QJsonArray graphics = json["graphics"].toArray();
        // Missing entries are filled with copies of graphics[0], id included. The duplicate id
        // case rests on this: index 1 with an empty change turns one graphic into two with the
        // same id.
        while (graphics.size() <= index)
            graphics.append(graphics[0]);
        QJsonObject graphic = graphics[index].toObject();
        change(graphic);
        // The change was made to a copy, so both the graphic and the array have to be stored
        // again.
        graphics[index] = graphic;
        json["graphics"] = graphics;
    };
}

// Sets a field of an object inside graphics[0] ("link", "placement" …).
Edit onGraphicPart(const QString& part, const QString& key, const QJsonValue& value)
{
    return onGraphic(0, [=](QJsonObject& graphic) {
        // A part that the graphic lacks gives an empty object, so the edit can also add a part
        // that holds nothing but this key.
        QJsonObject object = graphic[part].toObject();
        if (value.isUndefined())
            object.remove(key);
        else
            object[key] = value;
        graphic[part] = object;
    });
}

TEST(DocumentJson, BadDocumentsAreRefusedNamingTheField)
{
    // Each case breaks one thing and expects the path of that field, with indexes from 0. The
    // large id is 2^53 + 1 = 9007199254740993, which a double would round to 9007199254740992; the
    // greatest id accepted is one less than that.
    const struct {
        const char* what;
        // The NUL case passes its length of 3 to fromLatin1, since the text would otherwise end at
        // the NUL and become the valid path "a".
        Edit edit;
        // How the message has to begin; more text may follow.
        const char* message;
    } cases[] = {
        { "no name", [](QJsonObject& j) { j.remove("name"); },
            "name: missing (expected a string)" },
        { "name of the wrong type", [](QJsonObject& j) { j["name"] = 3; },
            "name: expected a string" },
        { "units not a name",
            [](QJsonObject& j) {
                // Only one axis is given, so the message has to name that axis and not just the
                // units.
                j["units"] = QJsonObject { { "vertical", "furlongs" } };
            },
            "units.vertical: expected one of inches, millimeters, picas, points, centimeters" },
        { "no layers", [](QJsonObject& j) { j["layers"] = QJsonArray(); },
            "layers: a document has at least one layer" },
        { "layer named twice",
            [](QJsonObject& j) {
                // The repetition is reported at the later of the two layers, hence index 1.
                j["layers"] = QJsonArray { QJsonObject { { "name", "A" } },
                    QJsonObject { { "name", "A" } } };
            },
            "layers[1].name: \u201CA\u201D is used twice" },
        { "spreads not an array", [](QJsonObject& j) { j["spreads"] = "two"; },
            "spreads: expected an array" },
        { "page without a name",
            [](QJsonObject& j) {
                // The page is an empty object inside two nested arrays, and the message has to
                // give the index in both.
                j["spreads"]
                    = QJsonArray { QJsonObject { { "pages", QJsonArray { QJsonObject {} } } } };
            },
            "spreads[0].pages[0].name: missing" },
        { "scale of the wrong type", onGraphicPart("scale", "x", "50%"),
            "graphics[0].scale.x: expected a number" },
        { "scale of zero", onGraphicPart("scale", "y", 0),
            "graphics[0].scale.y: a scale of 0 % is not possible" },
        { "placed size of zero", onGraphicPart("placedSize", "height", 0),
            "graphics[0].placedSize.height: expected a size above 0 points" },
        { "fractional id", onGraphic(0, [](QJsonObject& g) { g["id"] = 1.5; }),
            "graphics[0].id: expected a whole number" },
        { "id above 2^53, which would be rounded",
            onGraphic(0, [](QJsonObject& g) { g["id"] = (qint64(1) << 53) + 1; }),
            "graphics[0].id: expected a whole number from 1 to 9007199254740991" },
        { "duplicate id", onGraphic(1, [](QJsonObject&) {}),
            "graphics[1].id: 7 is also the id of graphics[0]" },
        { "graphic not an object", [](QJsonObject& j) { j["graphics"] = QJsonArray { 7 }; },
            "graphics[0]: expected an object" },
        { "no such page", onGraphicPart("placement", "page", 3),
            "graphics[0].placement.page: there is no page 3 (the document has 2)" },
        { "no such spread",
            onGraphic(0,
                [](QJsonObject& g) {
                    // The whole placement is replaced. Adding a pasteboard to the page already
                    // there would give the error about two placements instead.
                    g["placement"] = QJsonObject { { "pasteboard", 2 }, { "layer", "Layer 1" } };
                }),
            "graphics[0].placement.pasteboard: there is no spread 2 (the document has 1)" },
        { "no such master spread",
            onGraphic(0,
                [](QJsonObject& g) {
                    // Replaced whole here too, so that masterSpread is the only place given.
                    // Master spreads are looked up by name, pages and spreads by number.
                    g["placement"]
                        = QJsonObject { { "masterSpread", "Z-Master" }, { "layer", "Layer 1" } };
                }),
            "graphics[0].placement.masterSpread: there is no master spread \u201CZ-Master\u201D" },
        { "no such layer", onGraphicPart("placement", "layer", "Text"),
            "graphics[0].placement.layer: there is no layer \u201CText\u201D" },
        { "two placements", onGraphicPart("placement", "pasteboard", 1),
            "graphics[0].placement: expected exactly one of page, pasteboard, masterSpread" },
        { "link date not a date", onGraphicPart("link", "modified", "yesterday"),
            "graphics[0].link.modified: expected a date" },
        { "link date without a zone", onGraphicPart("link", "modified", "2024-01-02T03:04:05"),
            "graphics[0].link.modified: expected a date and time with a time zone" },
        { "link date moved past 9999 by its offset",
            onGraphicPart("link", "modified", "9999-12-31T23:30:00-01:00"),
            "graphics[0].link.modified: 9999-12-31T23:30:00-01:00 falls outside the years 1 to "
            "9999 in UTC" },
        { "link date moved before year 1 by its offset",
            onGraphicPart("link", "modified", "0001-01-01T00:30:00+01:00"),
            "graphics[0].link.modified: 0001-01-01T00:30:00+01:00 falls outside the years 1 to "
            "9999 in UTC" },
        { "empty link path", onGraphicPart("link", "path", ""),
            "graphics[0].link.path: expected a file path" },
        { "link path with NUL", onGraphicPart("link", "path", QString::fromLatin1("a\0b", 3)),
            "graphics[0].link.path: a file path cannot hold U+0000" },
        { "negative link size", onGraphicPart("link", "size", -1),
            "graphics[0].link.size: expected a whole number from 0" },
        { "embedded flag of the wrong type", onGraphicPart("link", "embedded", "yes"),
            "graphics[0].link.embedded: expected true or false" },
        { "unknown kind", onGraphic(0, [](QJsonObject& g) { g["kind"] = "vector"; }),
            "graphics[0].kind: expected one of image" },
    };
    // The two link dates with an offset leave the range only in UTC: 23:30 at -01:00 on the last
    // day of 9999 is 00:30 in the year 10000, and 00:30 at +01:00 on the first day of year 1 falls
    // on the day before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh document for each case, since edits change it in place and would otherwise pile
        // up.
        QJsonObject json = minimalDocumentJson();
        c.edit(json);
        const Result<Document> read = parseDocument(jsonBytes(json), "/docs/Small.indd");
        // This has to end the test when the document is accepted, because error() below may only
        // be called on a failed result.
        ASSERT_FALSE(read);
        EXPECT_EQ(read.code(), kCorruptDocumentErr);
        // The expected texts hold curly quotes, which take several bytes each, so they are decoded
        // as UTF-8.
        EXPECT_TRUE(read.error().message.startsWith(QString::fromUtf8(c.message)))
            << read.error().message.toStdString();
    }
}

TEST(DocumentJson, FilesThatAreNotDocumentsGiveAClearError)
{
    testsupport::FixtureTree tree;
    const struct {
        const char* what;
        // A byte array and not a C string, because the binary case contains NUL bytes and gives
        // its length of 10 explicitly.
        QByteArray contents;
        int code;
        const char* message;
    } cases[] = {
        { "empty file", "", kCorruptDocumentErr,
            "Cannot open \u201CBad.indd\u201D: not valid JSON" },
        { "broken JSON", "{\n  \"name\": \"A\",\n  oops\n}", kCorruptDocumentErr,
            "Cannot open \u201CBad.indd\u201D: not valid JSON: " },
        { "not an object", "[1, 2]", kCorruptDocumentErr,
            "Cannot open \u201CBad.indd\u201D: expected a JSON object." },
        { "binary", QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), kCorruptDocumentErr,
            "Cannot open \u201CBad.indd\u201D: not valid JSON" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one file name, so the messages can all name "Bad.indd"; they give the
        // name without its folder.
        const Result<Document> read = readDocument(tree.add("Bad.indd", c.contents));
        ASSERT_FALSE(read);
        EXPECT_EQ(read.code(), c.code);
        EXPECT_TRUE(read.error().message.startsWith(QString::fromUtf8(c.message)))
            << read.error().message.toStdString();
    }
    // A file beyond the limit is refused (a sparse one, so that the test writes little).
    QFile large(tree.add("Large.indd", "{}"));
    // One byte over the limit, so that a check off by one would show. The file now holds "{}"
    // followed by zero bytes, and the exact message below proves that its size was refused, not
    // its syntax.
    ASSERT_TRUE(large.resize(kMaxDocumentFileSize + 1));
    EXPECT_EQ(readDocument(large.fileName()).error().message,
        QString::fromUtf8("Cannot open \u201CLarge.indd\u201D: the file is larger than 128 MiB."));

    // The place of a syntax error is given by line and column.
    const Result<Document> broken
        = readDocument(tree.add("Bad.indd", "{\n  \"name\": \"A\",\n  oops\n}"));
    EXPECT_TRUE(broken.error().message.contains("at line 3, column "))
        << broken.error().message.toStdString();

    // A file that is absent and a folder in its place are told apart by their codes, and neither
    // counts as a corrupt document.
    EXPECT_EQ(readDocument(tree.path("Absent.indd")).code(), kFileNotFoundErr);
    EXPECT_EQ(readDocument(tree.addFolder("Folder.indd")).code(), kParamErr);
}

} // namespace
} // namespace sim::indesign::test
