/*
 * Checks that three profiles, each with its own numbers for name components, link statuses and
 * rename statuses, lead to the same shared behaviour. A table holds the matching codes side by
 * side; rules and pictures are written in one profile's codes, and the resulting rows are compared
 * by their shared status values. Layout names and shadow boxes, which not every profile has, are
 * tested separately. Settings are made for one profile, so codes put into them must come from that
 * profile.
 */
#include "browser/tools/rename/RenameProfile.h"

#include "browser/tools/rename/RenamePreviewChecks.h"
#include "browser/tools/rename/tests/engine/RenameTestSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using enum RenameStatus;

// The same pictures in each deliverable's link status codes.
struct ProfileCodes {
    const RenameProfile* profile;
    // 3 in the application but 7 in both XTensions, so a link status means nothing without its
    // profile.
    qint64 embedded;
    qint64 noDiskFile;
    // Component codes of the items that every profile has, in the order of the items below.
    std::array<qint64, 9> items;
};
// Entry i here is the meaning of items[i] in ProfileCodes, so both lists must be reordered
// together.
constexpr NewNameItem sharedItems[] = {
    NewNameItem::DocumentName,
    NewNameItem::OldNameWithoutExtension,
    NewNameItem::OldExtension,
    NewNameItem::OldName,
    NewNameItem::StandardExtension,
    NewNameItem::PageSequence,
    NewNameItem::SectionPageNumber,
    NewNameItem::SerialNumber,
    NewNameItem::CustomText,
};
// The application stays first because the list comparison uses entry 0 as its reference. One item
// can have several numbers: the serial number is 12 here and 13 in both XTensions.
const ProfileCodes profiles[] = {
    { &kApplicationRenameProfile, 3, 4, { 2, 4, 5, 6, 8, 10, 11, 12, 14 } },
    { &kXTensionRenameProfile, 7, 20, { 3, 5, 6, 7, 9, 11, 12, 13, 15 } },
    { &kCarbonXTensionRenameProfile, 7, 10, { 2, 5, 6, 7, 9, 11, 12, 13, 15 } },
};

TEST(RenameProfile, ComponentCodesNameTheItems)
{
    for (const ProfileCodes& p : profiles) {
        for (std::size_t i = 0; i < std::size(sharedItems); ++i)
            EXPECT_EQ(p.profile->componentItem(p.items[i]), sharedItems[i]) << p.items[i];
    }
    // Codes 2 and 3 trade places between the XTensions: where one has the layout name, the other
    // has the document name.
    EXPECT_EQ(kXTensionRenameProfile.componentItem(2), NewNameItem::LayoutName);
    EXPECT_EQ(kCarbonXTensionRenameProfile.componentItem(3), NewNameItem::LayoutName);
    // Unassigned numbers give None. 3 is unused here although it names an item in both XTensions.
    for (qint64 code : { 1, 3, 7, 9, 13, 15 })
        EXPECT_EQ(kApplicationRenameProfile.componentItem(code), NewNameItem::None) << code;
    for (qint64 code : { 1, 4, 8, 10, 14, 16 })
        EXPECT_EQ(kXTensionRenameProfile.componentItem(code), NewNameItem::None) << code;
}

// The profile seam: rules written in each deliverable's codes, over pictures in its link
// status codes, give the same rows.
TEST(RenameProfile, EveryProfileBuildsTheSameRenameList)
{
    // first and second are positions in the items table, not codes, so the same arguments pick the
    // same items in each profile.
    const auto rowsFor = [](const ProfileCodes& p, std::size_t first, std::size_t second) {
        NewNameSettings settings = TestRenameSettings(*p.profile);
        // A component holds a code, a custom text, a serial start and a serial step, so the serial
        // here runs from 7 in steps of 2.
        settings.rules.components = { {
            { p.items[8], "x-", 1, 1 },
            { p.items[first], "", 1, 1 },
            { p.items[7], "", 7, 2 },
            { p.items[second], "", 1, 1 },
            { p.items[4], "", 1, 1 },
        } };
        std::vector<RenamePicture> pictures {
            ReachedPicture("/P/IMG_1.jpg", 3),
            ReachedPicture("/P/IMG_1.jpg", 3),
            ReachedPicture("/P/missing.jpg", 3),
            ReachedPicture("/P/embedded.jpg", 4),
            ReachedPicture("/P/nodisk.jpg", 4),
            ReachedPicture("/P/scan.tif", 5),
        };
        pictures[2].linkStatus = 1;
        pictures[3].linkStatus = p.embedded;
        pictures[3].hasDiskFile = 0;
        pictures[4].linkStatus = p.noDiskFile;
        pictures[4].hasDiskFile = 0;
        pictures[5].linkStatus = 2;
        return BuildRenamePictureList(pictures, settings, [](const QString&) {
            return false;
        }).rows;
    };
    // Positions 0 to 6 each come up once as first and once as second, never paired with
    // themselves: 0 goes with 3, and 4 with 0. Positions 7 and 8 are fixed parts, so each shared
    // item is used.
    for (std::size_t first = 0; first < 7; ++first) {
        const std::size_t second = (first + 3) % 7;
        const std::vector<RenameRow> application = rowsFor(profiles[0], first, second);
        ASSERT_EQ(application.size(), 6u);
        // Rows that match could still be wrong in the same way, so the reference is checked on its
        // own first.
        EXPECT_EQ(application[2].status, MissingLink);
        EXPECT_EQ(application[3].status, EmbeddedLink);
        EXPECT_EQ(application[4].status, NoDiskFile);
        EXPECT_EQ(application[5].status, OkToRename);
        EXPECT_EQ(rowsFor(profiles[1], first, second), application) << first;
        EXPECT_EQ(rowsFor(profiles[2], first, second), application) << first;
    }
    // The parts are "x-", Brochure, serial 007, section page number 3 and .jpeg.
    EXPECT_EQ(rowsFor(profiles[1], 0, 6)[0].newName, "x-Brochure0073.jpeg");
}

TEST(RenameProfile, XTensionsNameLayoutAndProject)
{
    // Component 0 names the layout in this profile, so the document name appears only once the
    // code becomes 3.
    NewNameSettings xtension = TestRenameSettings(kXTensionRenameProfile);
    xtension.documentName = "Catalogue.qxp";
    const RenamePicture picture = ReachedPicture("/P/a.jpg");
    EXPECT_EQ(ComposedNewName(picture, { 1, 1, 1, 1, 1 }, xtension), "Layout 1_001.jpeg");
    EXPECT_EQ(ComposedExampleTemplate(xtension), "Layout 1_001.jpeg");
    xtension.rules.components[0].code = 3;
    EXPECT_EQ(ComposedNewName(picture, { 1, 1, 1, 1, 1 }, xtension), "Catalogue_001.jpeg");
    // By default .qxp is cut from the document name; with the option off it stays inside the new
    // name.
    xtension.rules.removeDocumentExtension = false;
    EXPECT_EQ(ComposedNewName(picture, { 1, 1, 1, 1, 1 }, xtension), "Catalogue.qxp_001.jpeg");

    NewNameSettings carbon = TestRenameSettings(kCarbonXTensionRenameProfile);
    carbon.documentName = "Catalogue.qxp";
    EXPECT_EQ(ComposedExampleTemplate(carbon), "Catalogue_001.jpeg");
    carbon.rules.components[0].code = 3;
    carbon.rules.removeDocumentExtension = false; // the layout name never loses an extension
    carbon.layoutName = "Spread.v2";
    EXPECT_EQ(ComposedNewName(picture, { 1, 1, 1, 1, 1 }, carbon), "Spread.v2_001.jpeg");
}

TEST(RenameProfile, CarbonXTensionShadowBoxes)
{
    RenamePicture shadow = ReachedPicture("/P/a.jpg");
    // The Carbon profile reads link status 11 as a shadow box, which is listed without a new name.
    shadow.linkStatus = 11;
    const auto rows = BuildRenamePictureList(std::vector { shadow },
        TestRenameSettings(kCarbonXTensionRenameProfile), [](const QString&) {
            return false;
        }).rows;
    EXPECT_EQ(rows, (std::vector<RenameRow> { { 0, ShadowBox, "-" } }));
    // 11 is no link status of the application.
    EXPECT_EQ(BuildRenamePictureList(std::vector { shadow }, TestRenameSettings(),
                  [](const QString&) { return false; })
                  .rows[0]
                  .status,
        OkToRename);
}

TEST(RenameProfile, StatusCodesAndTexts)
{
    // ShadowBox takes 12 in the Carbon profile and moves each later status up by one: Canceled is
    // 14 in the application and 15 there. -1 means that the profile has no such status.
    const struct {
        RenameStatus status;
        qint64 application; // also the Cocoa-era XTension's
        qint64 carbon;
        const char* text;
    } cases[] = {
        { OkToRename, 0, 0, "OK to rename" },
        { NoDiskFile, 1, 1, "No disk file" },
        { EmbeddedLink, 2, 2, "Embedded link" },
        { MissingLink, 3, 3, "Missing link" },
        { RuledOut, 4, 4, "Ruled out" },
        { PictureOccurrence, 5, 5, "Picture occurrence" },
        { FileReadError, 6, 6, "File read error" },
        { LeftOut, 7, 7, "" },
        { EmptyName, 8, 8, "Empty name" },
        { DuplicateFileName, 9, 9, "Duplicate file name" },
        { NameStartsWithDot, 10, 10, "Name starts with '.'" },
        { IllegalColon, 11, 11, "Illegal ':' character" },
        { ShadowBox, -1, 12, "Shadow box" },
        { RenamedSuccessfully, 12, 13, "Renamed successfully" },
        { ErrorRenaming, 13, 14, "Error renaming: Permission denied (13)" },
        { Canceled, 14, 15, "Canceled" },
        { IllegalCharacter, 15, 16, "Illegal character" },
        { NameTooLong, 16, 17, "Name too long" },
        { NameUnchanged, 17, 18, "Name unchanged" },
        { RuleError, 18, 19, "Name rule error" },
    };
    const QString error = "Permission denied (13)";
    for (const auto& c : cases) {
        EXPECT_EQ(kApplicationRenameProfile.statusCode(c.status), c.application) << c.text;
        EXPECT_EQ(kXTensionRenameProfile.statusCode(c.status), c.application) << c.text;
        EXPECT_EQ(kCarbonXTensionRenameProfile.statusCode(c.status), c.carbon) << c.text;
        // The error text is passed for each status, but only ErrorRenaming may show it.
        EXPECT_EQ(RenameStatusText(kCarbonXTensionRenameProfile, c.carbon, error), c.text);
        if (c.application >= 0) {
            EXPECT_EQ(RenameStatusText(kApplicationRenameProfile, c.application, error), c.text);
        }
    }
    EXPECT_EQ(RenameStatusText(kApplicationRenameProfile, 13, ""), "");
    EXPECT_EQ(RenameStatusText(kCarbonXTensionRenameProfile, 14, ""), "");
    // 19 is one past the application's highest code, though it is the rule error in the Carbon
    // profile. Unknown codes give an empty text.
    EXPECT_EQ(RenameStatusText(kApplicationRenameProfile, 19, error), "");
    EXPECT_EQ(RenameStatusText(kApplicationRenameProfile, -1, error), "");
    // statusCode gives -1 for ShadowBox, but the reverse lookup must not turn -1 back into a
    // status.
    EXPECT_EQ(kApplicationRenameProfile.statusForCode(-1), std::nullopt);
}

} // namespace
