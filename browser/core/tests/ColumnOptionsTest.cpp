/*
 * Checks how a column option number leads to a title, an attribute and a sort key, and how the
 * list columns find their stored options. For sorting, the option first selects which member of
 * the key counts, then a key is made from each record, and the comparison looks at that member
 * alone. The tests therefore always pass the keys together with the member belonging to the
 * option. One test replaces the global preferences and puts them back at its end.
 */
#include "browser/core/ColumnOptions.h"

#include "browser/prefs/Globals.h"
#include "browser/prefs/PreferenceSchema.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// From 2 to 21 the attribute is the option less 2, so Angle 2 gives 0 and Status 21 gives 19.
// Thumbnail and Volume cross over: 22 gives 21 and 23 gives 20. Numbers outside the known options,
// here 24 and -1, come back unchanged and have no title.
TEST(ColumnOptions, EachOptionHasItsTitleAndAttribute)
{
    const struct {
        qint64 option;
        const char* title;
        qint64 attribute;
    } rows[] = {
        { 0, "", 22 },
        { 1, "", 0 },
        { 2, "Angle", 0 },
        { 3, "Profile", 1 },
        { 4, "Application", 2 },
        { 5, "Dimensions", 3 },
        { 6, "Eff Resolution", 4 },
        { 7, "EPS Colors", 5 },
        { 8, "EPS Fonts", 6 },
        { 9, "Folder", 7 },
        { 10, "Format", 8 },
        { 11, "Layer", 9 },
        { 12, "Name", 10 },
        { 13, "Model", 11 },
        { 14, "Modified", 12 },
        { 15, "Page", 13 },
        { 16, "Path", 14 },
        { 17, "Print Status", 15 },
        { 18, "Resolution", 16 },
        { 19, "Scaling", 17 },
        { 20, "Size", 18 },
        { 21, "Status", 19 },
        { 22, "Thumbnail", 21 },
        { 23, "Volume", 20 },
        { 24, "", 24 },
        { -1, "", -1 },
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ColumnTitleForOption(row.option), QString(row.title)) << row.option;
        EXPECT_EQ(ColumnAttributeForOption(row.option), row.attribute) << row.option;
    }
}

// Two records that differ only in the field an option sorts by must order by that field, and
// the field must leave every other option's key alone.
TEST(ColumnOptions, EachOptionSortsByItsOwnField)
{
    using Setter = std::function<void(picinfo&, int)>; // 0 low, 1 high
    // Several values are picked to catch a wrong kind of comparison. "archive" must come before
    // "Work", which a case-sensitive comparison would reverse. A size of 1 << 40 would become 0 if
    // cut to 32 bits and fall below 1023. Page key -999 belongs to a master page and must sort
    // before page 1, so the key has to be signed.
    const struct {
        qint64 option;
        Setter set;
    } rows[] = {
        { 2, [](picinfo& r, int v) { r.angle = v ? 90.5f : -45.0f; } },
        { 3, [](picinfo& r, int v) { r.colorProfile = v ? "sRGB" : "Adobe RGB"; } },
        { 4, [](picinfo& r, int v) { r.details.edit().defaultAppName = v ? "Viewer" : "Editor"; } },
        { 5,
            [](picinfo& r, int v) {
                // Without this flag the pixel sizes count as nothing and both records would
                // compare equal.
                r.pixelSizeKnown = true;
                // The areas are 10 x 100 = 1000 against 30 x 30 = 900, so a key made from the
                // width alone would order the two the wrong way round.
                r.pixelWidth = v ? 10 : 30; // 10 x 100 has the larger area
                r.pixelHeight = v ? 100 : 30;
            } },
        { 6, [](picinfo& r, int v) { r.effectiveResolution = v ? 300 : 72; } },
        { 7,
            [](picinfo& r, int v) {
                // The count enters the key only while its read flag is set, so the setter has to
                // set both.
                r.details.edit().epsCustomColorsRead = true;
                r.details.edit().epsCustomColorCount = v ? 3 : 1;
            } },
        { 8,
            [](picinfo& r, int v) {
                r.details.edit().epsFontsRead = r.details.edit().epsSubsetFontsRead = true;
                // The first count falls from 2 to 1 while the sum with the subset fonts rises from
                // 3 to 4, which shows that the key uses the sum.
                r.details.edit().epsFontCount = v ? 1 : 2; // totals 4 and 3
                r.details.edit().epsSubsetFontCount = v ? 3 : 1;
            } },
        { 9, [](picinfo& r, int v) { r.folder = v ? "Pictures" : "Art"; } },
        { 10, [](picinfo& r, int v) { r.format = v ? "TIFF" : "JPEG"; } },
        { 11, [](picinfo& r, int v) { r.layer = v ? "Top" : "Background"; } },
        { 12, [](picinfo& r, int v) { r.name = v ? "b.tif" : "A.tif"; } },
        { 13, [](picinfo& r, int v) { r.colorSpace = v ? "RGB" : "CMYK"; } },
        { 14,
            [](picinfo& r, int v) {
                // The low value is a null date, which must sort before any known one.
                r.modificationDate = v ? QDateTime::fromSecsSinceEpoch(1000) : QDateTime();
            } },
        { 15, [](picinfo& r, int v) { r.pageNumber = v ? 1 : -999; } },
        { 16, [](picinfo& r, int v) { r.hfsPath = v ? "Disk:b" : "disk:A"; } },
        { 17, [](picinfo& r, int v) { r.printStatusText = v ? "✖ Suppress" : "✔ Print"; } },
        { 18, [](picinfo& r, int v) { r.resolution = v ? 300 : 72; } },
        { 19,
            [](picinfo& r, int v) {
                // The products are 50 x 200 = 10000 and 90 x 90 = 8100, so the horizontal scale
                // alone would give the opposite order.
                r.scaleX = v ? 50 : 90; // 50 x 200 has the larger product
                r.scaleY = v ? 200 : 90;
            } },
        { 20, [](picinfo& r, int v) { r.fileSize = v ? (qint64(1) << 40) : 1023; } },
        { 21, [](picinfo& r, int v) { r.statusText = v ? "❢ Modified" : "✖ Missing"; } },
        { 22, [](picinfo& r, int v) { r.name = v ? "Z" : "y"; } },
        { 23, [](picinfo& r, int v) { r.volume = v ? "Work" : "archive"; } },
    };
    for (const auto& row : rows) {
        // Both records start from the same defaults, so after the setter they differ only in what
        // the option's own key reads.
        picinfo low;
        picinfo high;
        row.set(low, 0);
        row.set(high, 1);
        const SortMember member = SortMemberForOption(row.option);
        EXPECT_EQ(CompareSortKeys(SortKeyForOption(low, row.option),
                      SortKeyForOption(high, row.option), member),
            -1)
            << row.option;
        for (const auto& other : rows) {
            // Name and Thumbnail both sort by the record's name, so a change made for one rightly
            // shows in the other; this pair is left out of the check.
            if (other.option == row.option || (row.option == 12 && other.option == 22)
                || (row.option == 22 && other.option == 12))
                continue;
            EXPECT_EQ(CompareSortKeys(SortKeyForOption(low, other.option),
                          SortKeyForOption(high, other.option), SortMemberForOption(other.option)),
                0)
                << row.option << " leaks into " << other.option;
        }
    }
    // These options have no sort key. The quicksort of the display list exchanges records without
    // comparing them for such an option.
    for (const qint64 option : { 0, 1, 24 })
        EXPECT_EQ(SortMemberForOption(option), SortMember::None) << option;
}

TEST(ColumnOptions, KeysCompareTextsWithoutCaseAndOnlyWhatTheRecordKnows)
{
    picinfo upper;
    upper.name = "IMAGE.TIF";
    picinfo lower;
    lower.name = "image.tif";
    EXPECT_EQ(CompareSortKeys(SortKeyForOption(upper, columnOption::Name),
                  SortKeyForOption(lower, columnOption::Name), SortMember::Text),
        0);

    // Pixel sizes and EPS counts that were not read count as nothing, however stale.
    picinfo stale;
    // Two negative sides would multiply to an area of 1, so a key that ignored the missing flag
    // would differ from the empty record's 0.
    stale.pixelWidth = stale.pixelHeight = -1;
    stale.details.edit().epsFontCount = stale.details.edit().epsSubsetFontCount
        = stale.details.edit().epsCustomColorCount = 7;
    picinfo empty;
    for (const qint64 option :
        { columnOption::Dimensions, columnOption::EPSFonts, columnOption::EPSColors })
        EXPECT_EQ(CompareSortKeys(SortKeyForOption(stale, option), SortKeyForOption(empty, option),
                      SortMember::Number),
            0)
            << option;
    EXPECT_EQ(ReadEPSFontCount(stale), 0);

    // Only the list that was read counts in the font total.
    stale.details.edit().epsSubsetFontsRead = true;
    // Both counts hold 7, but the flag of the full font list is still clear, so the total is 7 and
    // not 14.
    EXPECT_EQ(ReadEPSFontCount(stale), 7);

    // An unknown date sorts before the earliest known one.
    picinfo known;
    // This is about 25 days before the epoch, so its milliseconds are negative. An unknown date
    // keyed as 0 would sort after it.
    known.modificationDate = QDateTime::fromMSecsSinceEpoch(std::numeric_limits<qint32>::min());
    EXPECT_EQ(CompareSortKeys(SortKeyForOption(empty, columnOption::Modified),
                  SortKeyForOption(known, columnOption::Modified), SortMember::Number),
        -1);
}

// Column indexes start at 0 and the names built from them at 1. An identifier that matches no
// column gives 13, the same result as "K_COLUMN_14", so 13 alone does not prove a match.
TEST(ColumnOptions, ColumnIdentifiersAndKeys)
{
    EXPECT_EQ(ListColumnIdentifier(0), "K_COLUMN_1");
    EXPECT_EQ(ListColumnIdentifier(13), "K_COLUMN_14");
    EXPECT_EQ(OptionsColumnKey(0), "optionsColumn1");
    EXPECT_EQ(WidthColumnKey(13), "widthColumn14");
    const struct {
        const char* identifier;
        qint64 column;
    } rows[] = {
        { "K_COLUMN_1", 0 },
        { "K_COLUMN_10", 9 },
        { "K_COLUMN_13", 12 },
        { "K_COLUMN_14", 13 },
        { "K_COLUMN_0", 13 },
        { "K_COLUMN_1 ", 13 },
        { "", 13 },
    };
    for (const auto& row : rows)
        EXPECT_EQ(ListColumnIndexFromIdentifier(row.identifier), row.column) << row.identifier;
}

TEST(ColumnOptions, ColumnsReadTheirStoredOptions)
{
    // The preferences are shared by the whole process. The test works on the defaults plus one
    // change, so that stored values from elsewhere cannot alter the expected lists.
    const QVariantMap saved = Globals::getPreferencesValue();
    QVariantMap preferences = PreferenceSchema::application().defaults();
    preferences.insert("optionsColumn14", qint64(0));
    Globals::setPreferencesValue(preferences);

    const ListColumnOptions options = CurrentColumnOptions();
    EXPECT_EQ(options, (ListColumnOptions { 15, 22, 12, 20, 10, 13, 18, 4, 21, 6, 11, 19, 23, 0 }));
    EXPECT_EQ(CurrentColumnWidths(),
        (ListColumnWidths { 50, 36, 150, 50, 65, 50, 60, 110, 80, 60, 60, 70, 60, 80 }));
    // Column 0 holds option 15, Page, and yields that option's attribute. Column 13 holds option 0
    // and yields None, as do the indexes 14 and -1 just outside the 14 columns.
    EXPECT_EQ(GetColumnAttributeIndex(0), columnAttribute::Page);
    EXPECT_EQ(GetColumnAttributeIndex(1), columnAttribute::Thumbnail);
    EXPECT_EQ(GetColumnAttributeIndex(12), columnAttribute::Volume);
    EXPECT_EQ(GetColumnAttributeIndex(13), columnAttribute::None);
    EXPECT_EQ(GetColumnAttributeIndex(14), columnAttribute::None);
    EXPECT_EQ(GetColumnAttributeIndex(-1), columnAttribute::None);

    // Reached even when a check above fails, since EXPECT macros let the test run on.
    Globals::setPreferencesValue(saved);
}

} // namespace
