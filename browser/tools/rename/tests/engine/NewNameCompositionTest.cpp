/*
 * Checks how a picture's new name is put together, from the smallest step up: writing a serial,
 * padding it, the text of one component, and then five components joined in order. The functions
 * take settings, a picture and one serial per component and return a string; the tests create no
 * files, so the paths are only text. Each test changes its own copy of the common test settings.
 * The example template is checked last, since it follows the same rules with sample texts in place
 * of a picture.
 */
#include "browser/tools/rename/NewNameComposition.h"

#include "browser/tools/rename/tests/engine/RenameTestSettings.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Format 0 is decimal, 1 capitals and 2 small letters. Letters count without a zero digit: 52 is 1
// × 26 + 26, so "AZ", and 703 is 676 + 26 + 1, so "AAA". A serial below 1 has no letters and gives
// an empty text, as does an unknown format.
TEST(NewNameComposition, SerialNumberFormats)
{
    const struct {
        qint64 serial;
        qint64 format;
        const char* text;
    } cases[] = {
        { 1, 0, "1" },
        { 0, 0, "0" },
        { -3, 0, "-3" },
        { 1234567, 0, "1234567" },
        { 1, 1, "A" },
        { 26, 1, "Z" },
        { 27, 1, "AA" },
        { 52, 1, "AZ" },
        { 53, 1, "BA" },
        { 702, 1, "ZZ" },
        { 703, 1, "AAA" },
        { 27, 2, "aa" },
        { 0, 1, "" },
        { -1, 2, "" },
        { 5, 3, "" },
        { 5, -1, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SerialNumberWithFormat(c.serial, c.format), c.text)
            << c.serial << " in format " << c.format;
}

TEST(NewNameComposition, LeadingZeros)
{
    // The width is a minimum: longer text is not cut, and letters are padded like digits. An empty
    // text becomes "00" here, yet a serial 0 in letters stays empty in the composed name below, so
    // padding must not be applied to it there.
    const struct {
        const char* text;
        qint64 width;
        const char* padded;
    } cases[] = {
        { "7", 3, "007" },
        { "A", 3, "00A" },
        { "123", 3, "123" },
        { "1234", 3, "1234" },
        { "", 2, "00" },
        { "5", 0, "5" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringAddingLeadingZeros(c.text, c.width), c.padded) << c.text << " " << c.width;
}

// Each item's text for one picture, with the rules left at their defaults but for the tweak;
// the component under test is the only one.
TEST(NewNameComposition, ComponentTextsOfAPicture)
{
    using Tweak = std::function<void(NewNameSettings&, RenamePicture&)>;
    const Tweak none = [](NewNameSettings&, RenamePicture&) {};
    // Separators have codes of their own and must add nothing to the name, like codes outside the
    // list. The old name comes from the picture's name and the standard extension from its path,
    // so the tweaks change one or the other.
    const struct {
        const char* what;
        qint64 code;
        qint64 serial;
        Tweak tweak;
        const char* text;
    } cases[] = {
        { "none", 0, 1, none, "" },
        { "separator 1", 1, 1, none, "" },
        { "separator 3", 3, 1, none, "" },
        { "separator 7", 7, 1, none, "" },
        { "separator 9", 9, 1, none, "" },
        { "separator 13", 13, 1, none, "" },
        { "past the last code", 15, 1, none, "" },
        { "negative code", -1, 1, none, "" },
        { "document name", 2, 1, none, "Brochure" },
        { "document name with its extension", 2, 1,
            [](NewNameSettings& s, RenamePicture&) { s.rules.removeDocumentExtension = false; },
            "Brochure.indd" },
        { "document name loses its last extension only", 2, 1,
            [](NewNameSettings& s, RenamePicture&) { s.documentName = "Archive.v2.indd"; },
            "Archive.v2" },
        { "old name without extension", 4, 1, none, "IMG_0042" },
        { "old extension", 5, 1, none, ".jpg" },
        { "old name", 6, 1, none, "IMG_0042.jpg" },
        { "old name without any extension", 4, 1,
            [](NewNameSettings&, RenamePicture& p) { p.name = "README"; }, "README" },
        { "no old extension", 5, 1, [](NewNameSettings&, RenamePicture& p) { p.name = "README"; },
            "." },
        { "last of several extensions", 5, 1,
            [](NewNameSettings&, RenamePicture& p) { p.name = "a.b.c"; }, ".c" },
        { "a hidden name has no extension", 4, 1,
            [](NewNameSettings&, RenamePicture& p) { p.name = ".profile"; }, ".profile" },
        { "standard extension", 8, 1, none, ".jpeg" },
        { "a type without extension", 8, 1,
            [](NewNameSettings&, RenamePicture& p) { p.posixPath = "/Pictures/scan.xyz"; }, "." },
        { "page sequence", 10, 1, none, "007" },
        { "page sequence without leading zeros", 10, 1,
            [](NewNameSettings& s, RenamePicture&) { s.rules.leadingZeros = false; }, "7" },
        { "page sequence longer than the width", 10, 1,
            [](NewNameSettings&, RenamePicture& p) { p.pageNumber = 1234; }, "1234" },
        { "page sequence on a master page is its text, unpadded", 10, 1,
            [](NewNameSettings&, RenamePicture& p) {
                // On a master page the text stands for the page and the number is ignored. Padding
                // to the default width 3 would give "00A", and using the number would bring in
                // -999.
                p.onMasterPage = true;
                p.pageNumber = -999;
                p.pageText = "A";
            },
            "A" },
        { "section page number", 11, 1,
            [](NewNameSettings&, RenamePicture& p) { p.pageText = "iv"; }, "iv" },
        { "serial", 12, 1, none, "001" },
        { "serial 0 in decimal", 12, 0, none, "000" },
        { "serial in capitals without leading zeros", 12, 27,
            [](NewNameSettings& s, RenamePicture&) {
                s.rules.serialFormat = 1;
                s.rules.leadingZeros = false;
            },
            "AA" },
        { "serial in small letters, width 4", 12, 27,
            [](NewNameSettings& s, RenamePicture&) {
                // Serial 27 is "aa" in small letters, and the width of 4 puts two zeros before it.
                s.rules.serialFormat = 2;
                s.rules.leadingZerosDigits = 4;
            },
            "00aa" },
        { "serial 1 in capitals padded", 12, 1,
            [](NewNameSettings& s, RenamePicture&) { s.rules.serialFormat = 1; }, "00A" },
        { "serial 0 in letters stays empty", 12, 0,
            [](NewNameSettings& s, RenamePicture&) { s.rules.serialFormat = 1; }, "" },
        { "serial in an unknown format", 12, 5,
            [](NewNameSettings& s, RenamePicture&) { s.rules.serialFormat = 3; }, "" },
        { "custom text", 14, 1,
            [](NewNameSettings& s, RenamePicture&) { s.rules.components[0].customText = "Cover"; },
            "Cover" },
    };
    for (const auto& c : cases) {
        NewNameSettings settings = TestRenameSettings();
        // Code 0 yields no text, so with all components cleared the whole name is the text of the
        // first one.
        for (NewNameComponent& component : settings.rules.components)
            component.code = 0;
        settings.rules.components[0].code = c.code;
        RenamePicture picture = ReachedPicture("/Pictures/IMG_0042.jpg", 7);
        // The tweak comes last so that it can override both the default rules and the picture's
        // fields.
        c.tweak(settings, picture);
        EXPECT_EQ(ComposedNewName(picture, { c.serial, 0, 0, 0, 0 }, settings), c.text) << c.what;
    }
}

TEST(NewNameComposition, EachComponentTakesItsOwnSerialAndText)
{
    NewNameSettings settings = TestRenameSettings();
    settings.rules.components = { {
        { 12, "", 1, 1 },
        { 14, "-", 1, 1 },
        { 12, "", 1, 1 },
        { 14, "~", 1, 1 },
        { 10, "", 1, 1 },
    } };
    // Serials are matched by position: the first component takes 3 and the third 9, while the
    // zeros belong to components that use no serial. The start of 1 in the settings plays no part,
    // since the caller passes the current serial. The page number 4 is padded to "004".
    EXPECT_EQ(
        ComposedNewName(ReachedPicture("/P/a.jpg", 4), { 3, 0, 9, 0, 0 }, settings), "003-009~004");
}

TEST(NewNameComposition, DefaultsGiveDocumentUnderscoreSerialStandardExtension)
{
    const NewNameSettings settings = TestRenameSettings();
    const RenamePicture picture = ReachedPicture("/Pictures/IMG_0042.jpg");
    EXPECT_EQ(ComposedNewName(picture, { 1, 1, 1, 1, 1 }, settings), "Brochure_001.jpeg");
    EXPECT_EQ(ComposedNewName(picture, { 2, 2, 2, 2, 2 }, settings), "Brochure_002.jpeg");
    // With the start at 1 the example equals the first picture's name, as the default components
    // take nothing from the old name.
    EXPECT_EQ(ComposedExampleTemplate(settings), "Brochure_001.jpeg");
}

TEST(NewNameComposition, ExampleShowsSampleTextsAndTheSerialStarts)
{
    NewNameSettings settings = TestRenameSettings();
    settings.rules.components = { {
        { 4, "", 1, 1 },
        { 5, "", 1, 1 },
        { 6, "", 1, 1 },
        { 8, "", 1, 1 },
        { 11, "", 1, 1 },
    } };
    // In order: "OldName", ".jpg", "OldName.jpg", ".jpeg" and the section page "1", which is not
    // padded.
    EXPECT_EQ(ComposedExampleTemplate(settings), "OldName.jpgOldName.jpg.jpeg1");

    settings.rules.components = { {
        { 10, "", 1, 1 },
        { 14, "+", 1, 1 },
        { 12, "", 42, 1 },
        { 2, "", 1, 1 },
        { 0, "", 1, 1 },
    } };
    // The page sequence is padded to "001", unlike the section page above, and the serial shows
    // its start, 42, as "042".
    EXPECT_EQ(ComposedExampleTemplate(settings), "001+042Brochure");
}

} // namespace
