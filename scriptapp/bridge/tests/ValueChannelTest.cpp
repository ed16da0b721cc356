// The value channel as the script side uses it: what each id stores and answers.

#include "scriptapp/bridge/ValueChannel.h"

#include "platform/carbon/PascalString.h"
#include "scriptapp/bridge/ScriptBridge.h"
#include "scriptapp/engine/EngineState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace scriptapp {
namespace {

// The setters and getters work on global engine state, so it is reset on both sides of each test.
// Otherwise a value stored by one test could satisfy the next, and the filled record of the
// unlisted ids test would outlive it.
class ValueChannel : public ::testing::Test {
protected:
    void SetUp() override { ResetScriptEngineState(); }
    void TearDown() override { ResetScriptEngineState(); }
};

// Reads a cell of the record the setters fill, decoded from its Pascal string, so that tests
// compare characters and not Mac OS Roman bytes.
QString cellText(int cell)
{
    return PascalToQString(G_PICINFO_FROMINDESIGN.cells[std::size_t(cell)].text);
}

TEST_F(ValueChannel, SettersStoreIntoTheirFields)
{
    using B = ASKAOrvella;
    // Each row sets one id and reads the field behind it. Values above 16 bits tell the wide
    // fields from the narrow ones: key 119 keeps 70000 whole, while year 122 keeps 70000 - 65536 =
    // 4464 and units 130 keep 65543 - 65536 = 7.
    const struct {
        const char* what;
        std::function<void()> set;
        // Returning double lets one table cover integer, real and flag fields; the values used are
        // held exactly, so plain equality works.
        std::function<double()> stored;
        double expected;
    } numbers[] = {
        { "105 graphic count", [] { B::SetIntValueToCGlobal(105, 40000); },
            [] { return G_FULLPICCOUNT; }, 40000 },
        { "108 size", [] { B::SetIntValueToCGlobal(108, 123456); },
            [] { return G_PICINFO_FROMINDESIGN.fileSize; }, 123456 },
        { "110 status as a real", [] { B::SetIntValueToCGlobal(110, 2); },
            [] { return G_PICINFO_FROMINDESIGN.cells[kCellStatus].value; }, 2.0 },
        { "115 page", [] { B::SetIntValueToCGlobal(115, -7); },
            [] { return G_PICINFO_FROMINDESIGN.pageNumber; }, -7 },
        { "119 first key", [] { B::SetIntValueToCGlobal(119, 70000); },
            [] { return G_PICINFO_FROMINDESIGN.firstKeyID; }, 70000 },
        { "120 second key", [] { B::SetIntValueToCGlobal(120, -70000); },
            [] { return G_PICINFO_FROMINDESIGN.secondKeyID; }, -70000 },
        { "122 year, low 16 bits", [] { B::SetIntValueToCGlobal(122, 70000); },
            [] { return G_PICINFO_FROMINDESIGN.linkDate[kLinkYear]; }, 4464 },
        { "127 second", [] { B::SetIntValueToCGlobal(127, 59); },
            [] { return G_PICINFO_FROMINDESIGN.linkDate[kLinkSecond]; }, 59 },
        { "130 horizontal units, low 16 bits", [] { B::SetIntValueToCGlobal(130, 65543); },
            [] { return G_DOCSTATUS.horizontalUnits; }, 7 },
        { "131 vertical units", [] { B::SetIntValueToCGlobal(131, 1); },
            [] { return G_DOCSTATUS.verticalUnits; }, 1 },
        { "133 script value", [] { B::SetIntValueToCGlobal(133, 857); },
            [] { return G_CURDLGSETTINGS.scriptKeptValue1(); }, 857 },
        { "134 script value", [] { B::SetIntValueToCGlobal(134, 675); },
            [] { return G_CURDLGSETTINGS.scriptKeptValue2(); }, 675 },
        { "111 resolution", [] { B::SetFloatValueToCGlobal(111, 300.5f); },
            [] { return G_PICINFO_FROMINDESIGN.resolution; }, 300.5 },
        { "116 horizontal scale", [] { B::SetFloatValueToCGlobal(116, 50.f); },
            [] { return G_PICINFO_FROMINDESIGN.horizontalScale; }, 50 },
        { "117 vertical scale", [] { B::SetFloatValueToCGlobal(117, 75.f); },
            [] { return G_PICINFO_FROMINDESIGN.verticalScale; }, 75 },
        { "118 angle", [] { B::SetFloatValueToCGlobal(118, -90.f); },
            [] { return G_PICINFO_FROMINDESIGN.angle; }, -90 },
        { "128 effective resolution", [] { B::SetFloatValueToCGlobal(128, 150.f); },
            [] { return G_PICINFO_FROMINDESIGN.effectiveResolution; }, 150 },
        { "113 master page", [] { B::SetBoolValueToCGlobal(113, true); },
            [] { return G_PICINFO_FROMINDESIGN.masterPage; }, 1 },
        { "114 non-printing", [] { B::SetBoolValueToCGlobal(114, true); },
            [] { return G_PICINFO_FROMINDESIGN.nonPrinting; }, 1 },
        { "129 selected", [] { B::SetBoolValueToCGlobal(129, true); },
            [] { return G_PICINFO_FROMINDESIGN.selected; }, 1 },
        { "132 EPS", [] { B::SetBoolValueToCGlobal(132, true); },
            [] { return G_PICINFO_FROMINDESIGN.eps; }, 1 },
    };
    for (const auto& c : numbers) {
        c.set();
        EXPECT_EQ(c.stored(), c.expected) << c.what;
    }

    // 255 bytes is the most a Str255 holds. Id 1 drops the last of them and keeps 254; id 2 is
    // given 256 characters and drops the "g".
    const QString long255(255, QLatin1Char('f'));
    const struct {
        const char* what;
        SInt32 id;
        QString text;
        std::function<QString()> stored;
        QString expected;
    } texts[] = {
        { "1 find name keeps 254 bytes", 1, long255,
            [] { return PascalToQString(G_CURDLGSETTINGS.findName()); }, long255.left(254) },
        { "2 new name keeps 255", 2, long255 + QLatin1Char('g'),
            [] { return PascalToQString(G_CURDLGSETTINGS.newName()); }, long255 },
        { "106 name", 106, QStringLiteral("caf\u00e9 \"1\".tif"),
            [] { return cellText(kCellName); }, QStringLiteral("caf\u00e9 \"1\".tif") },
        { "107 format", 107, QStringLiteral("TIFF"), [] { return cellText(kCellFormat); },
            QStringLiteral("TIFF") },
        { "109 colour space", 109, QStringLiteral("CMYK"), [] { return cellText(kCellColorSpace); },
            QStringLiteral("CMYK") },
        { "112 page text", 112, QStringLiteral("A-3"), [] { return cellText(kCellPage); },
            QStringLiteral("A-3") },
        { "121 HFS path", 121, QStringLiteral("Disk:Fotos:a.tif"),
            [] { return PascalToQString(G_PICINFO_FROMINDESIGN.hfsPath); },
            QStringLiteral("Disk:Fotos:a.tif") },
        // An empty text empties the field, the name and the path too.
        { "106 emptied", 106, QString(), [] { return cellText(kCellName); }, QString() },
        { "121 emptied", 121, QString(),
            [] { return PascalToQString(G_PICINFO_FROMINDESIGN.hfsPath); }, QString() },
        { "1 emptied", 1, QString(), [] { return PascalToQString(G_CURDLGSETTINGS.findName()); },
            QString() },
    };
    for (const auto& c : texts) {
        // The order of the rows matters: the "emptied" ones come after the rows that filled the
        // same fields, so there is a text to remove.
        B::SetStringValueToCGlobal(c.id, c.text);
        EXPECT_EQ(c.stored(), c.expected) << c.what;
    }
    // The mark belongs to the last text set for an id. Id 2 lost one character of 256; the last
    // text of id 106 was the empty one, which counts as exact.
    EXPECT_FALSE(StringValueIsExact(2)) << "cut to its field";
    EXPECT_TRUE(StringValueIsExact(106));
}

// A text Mac OS Roman cannot hold is kept with "?" for display, and its readers are told.
TEST_F(ValueChannel, TextsWithoutAnExactFormAreMarked)
{
    // Two characters outside Mac OS Roman become one "?" each, and the rest of the name stays.
    ASKAOrvella::SetStringValueToCGlobal(106, QStringLiteral("\u6771\u4EAC.jpg"));
    EXPECT_EQ(cellText(kCellName), QStringLiteral("??.jpg"));
    EXPECT_FALSE(StringValueIsExact(106));
    ASKAOrvella::SetStringValueToCGlobal(106, QStringLiteral("Tokyo.jpg"));
    // A later text that fits clears the mark left by the one before.
    EXPECT_TRUE(StringValueIsExact(106));
}

// Ids a table does not list, and every long value, store nothing anywhere.
TEST_F(ValueChannel, UnlistedIdsStoreNothing)
{
    // A pattern other than zero makes a stray zero or an emptied field show up as a change too.
    std::memset(&G_PICINFO_FROMINDESIGN, 0x5A, sizeof(picinfo));
    // Copies the raw bytes of the globals into one vector, so a write to a field that no test
    // reads by name is noticed as well.
    auto snapshot = [] {
        std::vector<unsigned char> bytes;
        auto add = [&bytes](const void* p, std::size_t n) {
            const auto* b = static_cast<const unsigned char*>(p);
            bytes.insert(bytes.end(), b, b + n);
        };
        add(&G_PICINFO_FROMINDESIGN, sizeof(picinfo));
        add(&G_PICINFO_FROMCTOAPPLESCRIPT, sizeof(picinfo));
        add(&G_PICINFO_SINGLEROWSELECTED, sizeof(picinfo));
        add(&G_USERPREFS, sizeof G_USERPREFS);
        add(&G_CURDLGSETTINGS, sizeof G_CURDLGSETTINGS);
        add(&G_DOCSTATUS, sizeof G_DOCSTATUS);
        add(&G_FULLPICCOUNT, sizeof G_FULLPICCOUNT);
        return bytes;
    };
    const auto before = snapshot();
    // The ids lie around the listed groups: 0 and 3 beside the texts 1 and 2, 104 and 135 beside
    // 105 to 134, with a negative and a very large one. Each goes through four setters.
    for (const SInt32 id : { -1, 0, 3, 104, 135, 500, 70000 }) {
        ASKAOrvella::SetStringValueToCGlobal(id, QStringLiteral("x"));
        ASKAOrvella::SetIntValueToCGlobal(id, 1);
        ASKAOrvella::SetBoolValueToCGlobal(id, true);
        ASKAOrvella::SetFloatValueToCGlobal(id, 1.f);
    }
    // Each setter knows its own type's ids only.
    ASKAOrvella::SetIntValueToCGlobal(111, 1);
    // Ids 110, 105 and 119 belong to the integer setter, and 111 above to the real one; given to
    // another setter they must not be converted and stored.
    ASKAOrvella::SetFloatValueToCGlobal(110, 1.f);
    ASKAOrvella::SetBoolValueToCGlobal(105, true);
    ASKAOrvella::SetStringValueToCGlobal(119, QStringLiteral("1"));
    // These ids are taken by the integer or text setter, so it is the long setter that ignores
    // them, not the ids that are unknown.
    for (const SInt32 id : { 105, 106, 119, 122 })
        ASKAOrvella::SetLongValueToCGlobal(id, 1);
    // Compared inside EXPECT_TRUE so that a failure does not print the two long byte vectors.
    EXPECT_TRUE(snapshot() == before);
}

TEST_F(ValueChannel, GettersAnswerTheirValues)
{
    G_CURDLGSETTINGS.setSortOrder(2);
    G_CURDLGSETTINGS.setSortColumn(5);
    G_CURDLGSETTINGS.setScriptKeptValue1(857);
    G_CURDLGSETTINGS.setScriptKeptValue2(675);
    // The two records get opposite master page flags and different keys, so an answer taken from
    // the wrong record shows.
    G_PICINFO_SINGLEROWSELECTED.masterPage = 1;
    G_PICINFO_SINGLEROWSELECTED.firstKeyID = 301;
    G_PICINFO_SINGLEROWSELECTED.secondKeyID = 302;
    G_PICINFO_FROMCTOAPPLESCRIPT.masterPage = 0;
    G_PICINFO_FROMCTOAPPLESCRIPT.firstKeyID = 501;
    G_PICINFO_FROMCTOAPPLESCRIPT.secondKeyID = 502;
    G_FROMCTOAS_LISTROW = 17;
    G_SUPPRESSMAINLISTEVENTS = true;
    // The path is a C string in UTF-8, unlike the Pascal cells below. The literal is split because
    // "b" and "e" are hexadecimal digits and would be read as part of the \xBC escape.
    std::strcpy(G_PICINFO_FROMCTOAPPLESCRIPT.newPath,
        "Disk:Fotos:\xC3\xBC"
        "ber.jpg");
    // 0xA5 is the bullet in Mac OS Roman, expected back as U+2022; the carriage return between the
    // fonts must come through unchanged.
    SetPascalBytes(G_PICINFO_FROMCTOAPPLESCRIPT.cells[kCellEPSFonts].text, "Helvetica\rTimes \xA5");
    SetPascalBytes(G_PICINFO_FROMCTOAPPLESCRIPT.cells[kCellEPSColors].text, "");

    const std::pair<SInt32, SInt32> integers[] = { { 0, 2 }, { 5, 5 }, { 119, 301 }, { 120, 302 },
        { 133, 857 }, { 134, 675 }, { 501, 501 }, { 502, 502 }, { 504, 17 },
        // Not listed: 0.
        { 1, 0 }, { 113, 0 }, { 500, 0 }, { 503, 0 }, { -1, 0 } };
    // Id 113 answers 0 here although its flag is set to 1: it is a boolean id, and each getter
    // knows its own type's ids only.
    for (const auto& [id, value] : integers)
        EXPECT_EQ(ASKAOrvella::GetIntValueFromCGlobal(id), value) << id;
    const std::pair<SInt32, bool> booleans[]
        = { { 113, true }, { 500, false }, { 505, true }, { 119, false }, { 0, false } };
    for (const auto& [id, value] : booleans)
        EXPECT_EQ(ASKAOrvella::GetBoolValueFromCGlobal(id), value) << id;
    const std::pair<SInt32, QString> texts[] = {
        { 503, QStringLiteral("Disk:Fotos:\u00fcber.jpg") },
        { 506, QStringLiteral("Helvetica\rTimes \u2022") },
        { 507, QString() },
        { 1, QString() },
        { 106, QString() },
    };
    for (const auto& [id, value] : texts)
        EXPECT_EQ(ASKAOrvella::GetStringValueFromCGlobal(id), value) << id;

    // The new path's field is read to its terminator, and never past its 1000 bytes.
    std::memset(G_PICINFO_FROMCTOAPPLESCRIPT.newPath, 'p', kPathFieldSize);
    // The fill leaves no terminator in the field, so the reader has to stop by itself, at 999
    // bytes of the 1000.
    EXPECT_EQ(ASKAOrvella::GetStringValueFromCGlobal(503).size(), 999);
}

TEST_F(ValueChannel, FilePathsAreKeptWholeOrNotAtAll)
{
    // The limit is in bytes, not characters: 1 for the slash, 996 for the letters and 2 for the
    // accented letter in UTF-8 make 999 bytes from 998 characters.
    const QString fits
        = QLatin1Char('/') + QString(996, QLatin1Char('a')) + QStringLiteral("\u00e9");
    ASKAOrvella::CopyFullPathUsingFileSystemRepresentation(fits); // 999 bytes
    EXPECT_EQ(QString::fromUtf8(G_PICINFO_FROMINDESIGN.posixPath), fits);
    ASKAOrvella::CopyFullPathUsingFileSystemRepresentation(fits + QLatin1Char('b'));
    // One byte more and the field is emptied: neither a cut path, which could name another file,
    // nor the path of the previous call stays behind.
    EXPECT_STREQ(G_PICINFO_FROMINDESIGN.posixPath, "");
}

} // namespace
} // namespace scriptapp
