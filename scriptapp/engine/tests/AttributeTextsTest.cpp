// The texts the table and the information panel show of a record, in two locales, and the
// sort keys and order of the display rows.

#include "scriptapp/engine/AttributeTexts.h"

#include "browser/core/Sorting.h"
#include "platform/carbon/DateTimeUtils.h"
#include "scriptapp/engine/SortKeys.h"
#include "scriptapp/engine/tests/EngineTestRecords.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <tuple>

namespace scriptapp {
namespace {

using testing::EngineTest;
using testing::RecordWithID;

// The buffer starts out holding other text, so a case that expects an empty string passes only if
// GetPictureAttributeString clears it.
std::string attributeText(SInt16 attribute, const picinfo& record)
{
    Str255 text;
    SetPascalBytes(text, "left over");
    GetPictureAttributeString(attribute, record, text);
    return std::string(PascalBytes(text));
}

UInt32 localSeconds(SInt16 year, SInt16 month, SInt16 day, SInt16 hour, SInt16 minute)
{
    const DateTimeRec date { year, month, day, hour, minute, 0, 0 };
    UInt32 seconds = 0;
    DateToSeconds(&date, &seconds);
    return seconds;
}

using Change = std::function<void(picinfo&)>;

// Returns a change that overwrites value, second value and state together; leaving out the last
// two sets them to 0 and valid instead of keeping what the record had. The arguments are captured
// by value, so the change can run after this call has returned.
Change cell(int index, float value, float second = 0, SInt16 state = kAttributeValid)
{
    return [=](picinfo& r) {
        r.cells[std::size_t(index)].value = value;
        r.cells[std::size_t(index)].secondValue = second;
        r.cells[std::size_t(index)].state = state;
    };
}

// Changes the state alone and keeps the cell's values, for cases in which only the state should
// decide the text.
Change stateOf(int index, SInt16 state)
{
    return [=](picinfo& r) { r.cells[std::size_t(index)].state = state; };
}

class AttributeTexts : public EngineTest {
protected:
    void TearDown() override
    {
        // The default locale is shared by the whole process, so the one a test chose has to be
        // undone for the tests that follow.
        QLocale::setDefault(QLocale::system());
        EngineTest::TearDown();
    }
};

// Runs every case on a fresh record, in both locales. 10490880 bytes is 10245 * 1024 and still
// shows in kilobytes; one byte more switches to megabytes. A resolution of 70000 wraps at 16 bits
// to 70000 - 65536 = 4464. Scales of 33.333 and 33.3341 both show as 33.33, so the figure appears
// once. Dimensions are held in points, 72 to the inch and 12 to the pica: 720 points are 10 inches
// or 254 mm, and 100 points are 8.333 picas.
TEST_F(AttributeTexts, EachAttributeInTwoLocales)
{
    // 5 + 250 = 255 bytes, the most a Pascal string holds. At that length only the first 250 bytes
    // are expected back, while the path of 254 bytes, made by dropping the first character, is
    // expected complete.
    const std::string path255 = "Disk:" + std::string(250, 'f');
    const struct {
        const char* what;
        SInt16 attribute;
        Change change;
        SInt32 dimensionsUnit; // of the preferences
        std::string english; // Mac OS Roman, en_US
        std::string german; // de_DE
    } cases[] = {
        { "size at the kilobyte limit", kAttributeSize, cell(kCellSize, 10490880), 0, "10245K",
            "10245K" },
        { "one byte more", kAttributeSize, cell(kCellSize, 10490881), 0, "10M", "10M" },
        { "a negative size", kAttributeSize, cell(kCellSize, -4096), 0, "0K", "0K" },
        { "size not applicable", kAttributeSize, cell(kCellSize, 1, 0, 1), 0, " \xD0 ", " \xD0 " },
        { "size unknown", kAttributeSize, cell(kCellSize, 1, 0, 2), 0, " ? ", " ? " },
        { "size unreadable", kAttributeSize, cell(kCellSize, 1, 0, 3), 0, "Unknown", "Unknown" },
        { "no resolution", kAttributeResolution, cell(kCellResolution, 0.6f), 0, "\xD0", "\xD0" },
        { "a resolution", kAttributeResolution, cell(kCellResolution, 300.7f), 0, "300 dpi",
            "300 dpi" },
        { "past 16 bits", kAttributeEffectiveResolution, cell(kCellEffectiveResolution, 70000), 0,
            "4464 dpi", "4464 dpi" },
        { "one scale", kAttributeScaling, cell(kCellScaling, 100, 100), 0, "100%", "100%" },
        { "two scales", kAttributeScaling, cell(kCellScaling, 50, 75), 0, "50% x 75%",
            "50% x 75%" },
        { "scales equal as shown", kAttributeScaling, cell(kCellScaling, 33.333f, 33.3341f), 0,
            "33.33%", "33,33%" },
        { "millimetres: the unit once", kAttributeDimensions, cell(kCellDimensions, 720, 360), 3,
            "254 x 127 mm", "254 x 127 mm" },
        { "centimetres", kAttributeDimensions, cell(kCellDimensions, 100, 50), 4,
            "3.528 x 1.764 cm", "3,528 x 1,764 cm" },
        { "points", kAttributeDimensions, cell(kCellDimensions, 720, 360), 5, "720 x 360 pt",
            "720 x 360 pt" },
        { "inches", kAttributeDimensions, cell(kCellDimensions, 720, 360), 2, "10\xD3 x 5\xD3",
            "10\xD3 x 5\xD3" },
        { "picas", kAttributeDimensions, cell(kCellDimensions, 100, 50), 6, "8.333p x 4.167p",
            "8,333p x 4,167p" },
        // The document's units: inches across, millimetres down.
        { "document units per axis", kAttributeDimensions, cell(kCellDimensions, 100, 50), 0,
            "1.389\xD3 x 17.639 mm", "1,389\xD3 x 17,639 mm" },
        { "dimensions unknown", kAttributeDimensions, cell(kCellDimensions, 1, 1, 2), 3, " ? ",
            " ? " },
        { "angle", kAttributeAngle, cell(kCellAngle, 12.5f, 0, 2), 0, "12.5\xBC", "12,5\xBC" },
        { "print", kAttributePrintStatus, cell(kCellPrint, 0), 0, "Print", "Print" },
        { "suppressed", kAttributePrintStatus, cell(kCellPrint, 1), 0, "Suppress Printout",
            "Suppress Printout" },
        { "EPS fonts", kAttributeEPSFonts, cell(kCellEPSFonts, 3), 0, "3", "3" },
        { "no EPS", kAttributeEPSColors, stateOf(kCellEPSColors, 1), 0, " \xD0 ", " \xD0 " },
        { "application found", kAttributeApplication,
            [](picinfo& r) { SetPascalBytes(r.cells[kCellApplication].text, "Preview"); }, 0,
            "Preview", "Preview" },
        { "no application", kAttributeApplication, cell(kCellApplication, 1), 0, "Unknown",
            "Unknown" },
        { "application of another value", kAttributeApplication, cell(kCellApplication, 2), 0, "",
            "" },
        { "modified", kAttributeModified,
            [](picinfo& r) { r.modificationSeconds = localSeconds(2024, 3, 11, 8, 15); }, 0,
            "3/11/24 8:15 AM", "11.03.24 08:15" },
        { "modified unknown", kAttributeModified, stateOf(kCellModified, 2), 0, " ? ", " ? " },
        { "path of 255 bytes", kAttributeFullPath,
            [&](picinfo& r) { SetPascalBytes(r.hfsPath, path255); }, 0, path255.substr(0, 250),
            path255.substr(0, 250) },
        { "path of 254 bytes", kAttributeFullPath,
            [&](picinfo& r) { SetPascalBytes(r.hfsPath, path255.substr(1)); }, 0, path255.substr(1),
            path255.substr(1) },
        { "OK", kAttributeStatus, cell(kCellStatus, 0), 0, "OK", "OK" },
        { "missing", kAttributeStatus, cell(kCellStatus, 1), 0, "Missing", "Missing" },
        { "modified status", kAttributeStatus, cell(kCellStatus, 2), 0, "Modified", "Modified" },
        { "embedded", kAttributeStatus, cell(kCellStatus, 3), 0, "Embedded", "Embedded" },
        { "no disk file", kAttributeStatus, cell(kCellStatus, 4), 0, "OK", "OK" },
        { "name, whatever its state", kAttributeName,
            [](picinfo& r) {
                SetPascalBytes(r.cells[kCellName].text, "boats.jpg");
                // An error state makes the size show "Unknown", but the name's text is expected
                // unchanged.
                r.cells[kCellName].state = 3;
            },
            0, "boats.jpg", "boats.jpg" },
        { "another code", 18, cell(kCellStatus, 1), 0, "", "" },
    };
    for (const auto& c : cases) {
        picinfo record = RecordWithID(1);
        c.change(record);
        G_USERPREFS.setDimensionsUnit(c.dimensionsUnit);
        // Matters for the cases with unit 0, which take a unit for each axis from here.
        G_DOCSTATUS = { 0, 1 };
        // The locale is set before each call because the text is formatted with the default of
        // that moment; the record stays the same for both.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(attributeText(c.attribute, record), c.english) << c.what;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(attributeText(c.attribute, record), c.german) << c.what;
    }
}

TEST_F(AttributeTexts, DocumentUnitsWithoutAConversionShowPoints)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    picinfo record = RecordWithID(1);
    cell(kCellDimensions, 100, 50)(record);
    // Unit code 2 has no conversion, so the width stays 100 points, while code 7 gives
    // centimetres: 50 / 72 * 2.54 = 1.764. This needs a dimensions unit of 0, the document's
    // units, which the test does not set itself.
    G_DOCSTATUS = { 2, 7 };
    EXPECT_EQ(attributeText(kAttributeDimensions, record), "100 pt x 1.764 cm");
}

// The display list of the records, and each row's key for the column and custom option.
struct RowKey {
    bool isNumber = false;
    SInt32 number = 0;
    std::string text;
    bool operator==(const RowKey&) const = default;
};

// Marks number and text first, with 12345 and "untouched", so that the result tells which of them
// GetSortString wrote: a text key comes back with 12345 still in place, a number key with
// "untouched".
RowKey keyOfRow(SInt32 row)
{
    RowKey key;
    Str255 text;
    SetPascalBytes(text, "untouched");
    key.number = 12345;
    GetSortString(row, text, key.number, key.isNumber);
    key.text = std::string(PascalBytes(text));
    return key;
}

// Puts the records straight into the display list in the order given, so a test knows the order
// its sort starts from. ASSERT_EQ needs the void return type, and on failure it leaves only this
// function, not the calling test.
void showRecords(const std::vector<picinfo>& records)
{
    G_FULLPICCOUNT = SInt32(records.size());
    ASSERT_EQ(InitializePictureListsInMemory(G_FULLPICCOUNT), noErr);
    G_DISPLAYPICCOUNT = G_FULLPICCOUNT;
    for (std::size_t row = 0; row < records.size(); ++row)
        G_DISPLAYPICLIST.store(SInt32(row), records[row]);
}

using SortKeys = AttributeTexts;

// Reads the key of a single record for each column and option listed. Pairs are multiplied: 720 *
// 360 = 259200 for dimensions, 50 * 75 = 3750 for scaling. States 1, 2 and 3 give -99, -98 and
// -97. Fractions are dropped toward zero, 3.9 to 3 and -15.5 to -15. Column 8 lies past the last
// one, so both marks stay.
TEST_F(SortKeys, NumbersStatesAndTexts)
{
    const UInt32 seconds1980 = localSeconds(1980, 1, 1, 0, 0);
    const struct {
        const char* what;
        SInt32 column;
        // Read only for column 6; the cases of other columns pass 0.
        SInt32 option;
        Change change;
        RowKey key;
    } cases[] = {
        { "a page", 0, 0, cell(kCellPage, 3.9f), { true, 3, "untouched" } },
        { "a master page on page 2", 0, 0,
            [](picinfo& r) {
                r.masterPage = 1;
                r.cells[kCellPage].value = 2;
            },
            { true, -998, "untouched" } },
        { "a page past 16 bits", 0, 0, cell(kCellPage, 70000), { true, 4464, "untouched" } },
        { "a size", 2, 0, cell(kCellSize, 2048), { true, 2048, "untouched" } },
        { "a missing picture's size", 2, 0, cell(kCellSize, 2048, 0, 2),
            { true, -98, "untouched" } },
        { "a resolution", 5, 0, cell(kCellResolution, 300.7f), { true, 300, "untouched" } },
        { "no resolution applies", 5, 0, cell(kCellResolution, 72, 0, 1),
            { true, -99, "untouched" } },
        { "dimensions", 6, 0, cell(kCellDimensions, 720, 360), { true, 259200, "untouched" } },
        { "dimensions unread", 6, 0, cell(kCellDimensions, 720, 360, 3),
            { true, -97, "untouched" } },
        { "a date", 6, 1, [](picinfo& r) { r.modificationSeconds = 3000000000u; },
            { true, SInt32(3000000000u), "untouched" } },
        { "an unknown date", 6, 1,
            [](picinfo& r) {
                // The date is set although its state says unknown, which shows that the state wins
                // and the key is the start of 1980.
                r.modificationSeconds = 3000000000u;
                r.cells[kCellModified].state = 2;
            },
            { true, SInt32(seconds1980), "untouched" } },
        { "print status", 6, 2, cell(kCellPrint, 1), { false, 12345, "Suppress Printout" } },
        { "EPS fonts", 6, 4, cell(kCellEPSFonts, 3), { true, 3, "untouched" } },
        { "no EPS colours", 6, 5, cell(kCellEPSColors, 3, 0, 1), { true, -99, "untouched" } },
        { "effective resolution", 6, 6, cell(kCellEffectiveResolution, 150.2f),
            { true, 150, "untouched" } },
        { "scaling", 6, 7, cell(kCellScaling, 50, 75), { true, 3750, "untouched" } },
        { "angle", 6, 8, cell(kCellAngle, -15.5f), { true, -15, "untouched" } },
        { "status", 7, 0, cell(kCellStatus, 1), { false, 12345, "Missing" } },
        { "a column outside the table", 8, 0, cell(kCellStatus, 1), { false, 12345, "untouched" } },
    };
    for (const auto& c : cases) {
        picinfo record = RecordWithID(1);
        c.change(record);
        showRecords({ record });
        G_CURDLGSETTINGS.setSortColumn(c.column);
        G_CURDLGSETTINGS.setCustomColumnOption(c.option);
        EXPECT_EQ(keyOfRow(0), c.key) << c.what;
    }
}

// Ids travel with their records through a sort, so this list shows the order the rows ended in.
std::vector<SInt32> displayIDs()
{
    std::vector<SInt32> ids;
    for (SInt32 row = 0; row < G_DISPLAYPICCOUNT; ++row)
        ids.push_back(G_DISPLAYPICLIST.record(row).firstKeyID);
    return ids;
}

TEST_F(SortKeys, MasterPagesAndUnknownSizesComeFirst)
{
    std::vector<picinfo> records;
    // Each tuple is id, page and master flag, which give the keys 3, 2 - 1000 = -998, 1 and 5 -
    // 1000 = -995.
    for (const auto& [id, page, master] :
        { std::tuple(1, 3, 0), std::tuple(2, 2, 1), std::tuple(3, 1, 0), std::tuple(4, 5, 1) }) {
        picinfo record = RecordWithID(id);
        record.cells[kCellPage].value = float(page);
        record.masterPage = UInt8(master);
        records.push_back(record);
    }
    showRecords(records);
    G_CURDLGSETTINGS.setSortColumn(0);
    G_CURDLGSETTINGS.setSortOrder(kSortAscending);
    SortPictureList();
    EXPECT_EQ(displayIDs(), (std::vector<SInt32> { 2, 4, 3, 1 }));

    records.clear();
    // Each tuple is id, size and state. Record 2 has the largest size, 100000, but its state
    // replaces the value in the key, so it still comes before record 3 with its size of 0.
    for (const auto& [id, size, state] : { std::tuple(1, 10, 0), std::tuple(2, 100000, 2),
             std::tuple(3, 0, 0), std::tuple(4, 5, 3) }) {
        picinfo record = RecordWithID(id);
        record.cells[kCellSize].value = float(size);
        record.cells[kCellSize].state = SInt16(state);
        records.push_back(record);
    }
    showRecords(records);
    G_CURDLGSETTINGS.setSortColumn(2);
    SortPictureList();
    EXPECT_EQ(displayIDs(), (std::vector<SInt32> { 2, 4, 3, 1 })); // -98, -97, 0, 10
    G_CURDLGSETTINGS.setSortOrder(kSortDescending);
    SortPictureList();
    // No two keys are equal, so descending is the exact reverse, and the rows with an unknown or
    // unreadable size end up last.
    EXPECT_EQ(displayIDs(), (std::vector<SInt32> { 1, 3, 4, 2 }));
    // Each record moved whole, its id still naming its row.
    for (SInt32 row = 0; row < 4; ++row)
        EXPECT_EQ(G_DISPLAYPICLIST.firstRowWithID(displayIDs()[std::size_t(row)], 4), row);
}

// Sorts the same random records with SortPictureList and with the browser's QuickSortRecords and
// expects equal orders, ties included. A change to how either sort places equal keys, even one
// that still sorts correctly, can therefore fail here.
TEST_F(SortKeys, TiesEndAsTheBrowsersListLeavesThem)
{
    // A fixed seed gives the same sequence in every run, so a failing round can be repeated.
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round) {
        const int count = 2 + int(random() % 60);
        // At most 5 different pages among 2 to 61 records makes ties frequent; with 1, all keys
        // are equal.
        const int distinct = 1 + int(random() % 5);
        std::vector<picinfo> records;
        // The browser's own record type from the global namespace, not scriptapp::picinfo.
        std::vector<::picinfo> browserRecords;
        for (int k = 0; k < count; ++k) {
            const int page = int(random() % distinct) + 1;
            picinfo record = RecordWithID(k + 1);
            record.cells[kCellPage].value = float(page);
            // The name follows the page, 1 giving "b" and 5 giving "f", so both columns have the
            // same ties.
            SetPascalBytes(record.cells[kCellName].text, std::string(1, char('a' + page)));
            records.push_back(record);
            ::picinfo browserRecord;
            browserRecord.pictureID = k + 1;
            browserRecord.pageNumber = page;
            browserRecord.name = QString(QChar(u'a' + page));
            browserRecords.push_back(browserRecord);
        }
        for (const SInt32 order : { kSortAscending, kSortDescending }) {
            for (const auto& [column, option] :
                { std::pair(SInt32(0), columnOption::Page), std::pair(1, columnOption::Name) }) {
                // Stored anew for every combination: where ties end can depend on the starting
                // order, and the previous sort has rearranged the list. The browser's records are
                // copied for the same reason.
                showRecords(records);
                G_CURDLGSETTINGS.setSortColumn(column);
                G_CURDLGSETTINGS.setSortOrder(order);
                SortPictureList();
                std::vector<::picinfo> sorted = browserRecords;
                QuickSortRecords(sorted, option, order);
                std::vector<SInt32> expected;
                for (const ::picinfo& r : sorted)
                    expected.push_back(SInt32(r.pictureID));
                ASSERT_EQ(displayIDs(), expected)
                    << "round " << round << " column " << column << " order " << order;
            }
        }
    }
}

} // namespace
} // namespace scriptapp
