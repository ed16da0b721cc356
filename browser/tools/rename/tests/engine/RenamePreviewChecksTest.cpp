/*
 * Checks how a list of pictures becomes rename rows: each usable picture gets a composed name, the
 * name is checked, and the outcome decides whether a serial is used up. Most tests start from
 * shared settings, change a few components or rules, and compare rows made of the picture's index,
 * a status and a name. Serials run on from picture to picture, so input order matters and an early
 * row can change later names. File existence comes in as a callback, which lets a test declare
 * chosen paths taken.
 */
#include "browser/tools/rename/RenamePreviewChecks.h"

#include "browser/tools/rename/tests/engine/RenameTestSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using enum RenameStatus;

const RenameItemExists nothingExists = [](const QString&) { return false; };

// Drops the rule error flag of the result; tests that need showRuleErrorAlert call
// BuildRenamePictureList themselves.
std::vector<RenameRow> rowsOf(const std::vector<RenamePicture>& pictures,
    const NewNameSettings& settings, const RenameItemExists& itemExists = nothingExists)
{
    return BuildRenamePictureList(pictures, settings, itemExists).rows;
}

TEST(RenamePreviewChecks, NewNameChecks)
{
    // The limit is 255 bytes of UTF-8, not 255 characters, so accented names reach it sooner.
    const QString longest(255, QLatin1Char('a'));
    const QString twoByteLongest(127, QChar(u'é')); // 254 bytes
    // A leading dot is refused even with text behind it. The name with a null character is joined
    // from pieces because a plain C string would end at that character.
    const struct {
        QString newName;
        RenameStatus status;
    } cases[] = {
        { "Brochure_001.jpeg", OkToRename },
        { "", EmptyName },
        { "a.jpg", NameUnchanged },
        { "A.jpg", OkToRename }, // letter case is a change
        { ".", NameStartsWithDot },
        { "..", NameStartsWithDot },
        { ".jpeg", NameStartsWithDot },
        { "a:b.jpg", IllegalColon },
        { "a/b.jpg", IllegalCharacter },
        { "/", IllegalCharacter },
        { QString("a") + QChar(u'\0') + "b.jpg", IllegalCharacter },
        { longest, OkToRename },
        { longest + "a", NameTooLong },
        { twoByteLongest + "a", OkToRename },
        { twoByteLongest + QChar(u'é'), NameTooLong }, // 128 characters, 256 bytes
        { QString::fromUtf8("Bild_ü.jpeg"), OkToRename },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckNewName("a.jpg", c.newName), c.status) << c.newName.toStdString();
}

TEST(RenamePreviewChecks, NewPathIsInTheFilesFolder)
{
    // Everything after the last slash is replaced. A file in the root keeps its slash, and a path
    // without one becomes the bare new name.
    EXPECT_EQ(NewPathForName("/Pictures/Scans/a.jpg", "b.jpg"), "/Pictures/Scans/b.jpg");
    EXPECT_EQ(NewPathForName("/a.jpg", "b.jpg"), "/b.jpg");
    EXPECT_EQ(NewPathForName("a.jpg", "b.jpg"), "b.jpg");
}

TEST(RenamePreviewChecks, PicturesKeptOutOfTheRenamingAndOccurrences)
{
    // /P/a.jpg comes back both directly after itself and at the end, so occurrences must be found
    // across the whole list.
    std::vector<RenamePicture> pictures {
        ReachedPicture("/P/a.jpg"),
        ReachedPicture("/P/a.jpg"),
        ReachedPicture("/P/missing.jpg"),
        ReachedPicture("/P/embedded.jpg"),
        ReachedPicture("/P/nodisk.jpg"),
        ReachedPicture("/P/unreadable.jpg"),
        ReachedPicture("/P/c.jpg"),
        ReachedPicture("/P/a.jpg"),
    };
    pictures[2].linkStatus = 1;
    // This picture and the next both have a cleared disk flag; the link status decides which
    // reason is reported.
    pictures[3].linkStatus = 3;
    pictures[3].hasDiskFile = 0;
    pictures[4].linkStatus = 4;
    pictures[4].hasDiskFile = 0;
    pictures[5].hasDiskFile = 2;
    pictures[6].linkStatus = 2; // modified: renamed like an OK one
    // c.jpg gets serial 2 since the excluded and repeated pictures took none. The last a.jpg still
    // shows serial 1, the name given to its first occurrence.
    const std::vector<RenameRow> expected {
        { 0, OkToRename, "Brochure_001.jpeg" },
        { 1, PictureOccurrence, "Brochure_001.jpeg" },
        { 2, MissingLink, "-" },
        { 3, EmbeddedLink, "-" },
        { 4, NoDiskFile, "-" },
        { 5, FileReadError, "-" },
        { 6, OkToRename, "Brochure_002.jpeg" },
        { 7, PictureOccurrence, "Brochure_001.jpeg" },
    };
    EXPECT_EQ(rowsOf(pictures, TestRenameSettings()), expected);
}

TEST(RenamePreviewChecks, DuplicatesAndExistingFiles)
{
    // Code 0 switches a component off, which leaves the custom text and the extension: each
    // picture is to become Same.jpeg.
    NewNameSettings sameName = TestRenameSettings();
    sameName.rules.components[0].code = 0;
    sameName.rules.components[1].customText = "Same";
    sameName.rules.components[2].code = 0;
    // a.jpg and b.jpg collide inside /P. c.jpg is alone in /Q and clashes only with the file that
    // the callback reports there.
    const std::vector<RenamePicture> clashing {
        ReachedPicture("/P/a.jpg"),
        ReachedPicture("/P/b.jpg"),
        ReachedPicture("/Q/c.jpg"),
    };
    EXPECT_EQ(
        rowsOf(clashing, sameName, [](const QString& path) { return path == "/Q/Same.jpeg"; }),
        (std::vector<RenameRow> {
            { 0, OkToRename, "Same.jpeg" },
            { 1, DuplicateFileName, "Same.jpeg" },
            { 2, DuplicateFileName, "Same.jpeg" },
        }));

    // A name clash takes no serial; a file keeping its name takes its serial and its path.
    const std::vector<RenamePicture> pictures {
        ReachedPicture("/P/a.jpg"),
        ReachedPicture("/Q/b.jpg"),
        ReachedPicture("/Q/Brochure_002.jpeg"),
        ReachedPicture("/Q/c.jpg"),
        ReachedPicture("/R/d.jpg"),
    };
    // The folder /R is on a volume that ignores letter case.
    const RenameItemExists onDisk = [](const QString& path) {
        // /Q/Brochure_002.jpeg is itself one of the pictures, so finding it on disk must not count
        // as a clash with its own name.
        return path == "/P/Brochure_001.jpeg" || path == "/Q/Brochure_002.jpeg"
            || path.compare("/R/brochure_004.JPEG", Qt::CaseInsensitive) == 0;
    };
    // Serial 1 clashes in /P and passes to b.jpg in /Q, where it is free. The unchanged file uses
    // 2, c.jpg gets 3, and d.jpg tries 4 and clashes.
    EXPECT_EQ(rowsOf(pictures, TestRenameSettings(), onDisk),
        (std::vector<RenameRow> {
            { 0, DuplicateFileName, "Brochure_001.jpeg" },
            { 1, OkToRename, "Brochure_001.jpeg" },
            { 2, NameUnchanged, "Brochure_002.jpeg" },
            { 3, OkToRename, "Brochure_003.jpeg" },
            { 4, DuplicateFileName, "Brochure_004.jpeg" },
        }));
}

TEST(RenamePreviewChecks, NamesTheBatchMustSkipTakeNoSerial)
{
    NewNameSettings settings = TestRenameSettings();
    settings.rules.components[3].code = 14; // a custom text in place of the extension
    // The third text is é in UTF-8, an allowed character that serves as the control case.
    const struct {
        const char* customText;
        RenameStatus status;
    } cases[] = {
        { "/x", IllegalCharacter },
        { ":x", IllegalColon },
        { "\xC3\xA9", OkToRename },
    };
    for (const auto& c : cases) {
        settings.rules.components[3].customText = QString::fromUtf8(c.customText);
        const std::vector<RenameRow> rows
            = rowsOf({ ReachedPicture("/P/a.jpg"), ReachedPicture("/P/b.jpg") }, settings);
        EXPECT_EQ(rows[0].status, c.status) << c.customText;
        // The second picture gets serial 1 again unless the first one kept it.
        const QString second = QString("Brochure_00%1").arg(c.status == OkToRename ? 2 : 1)
            + QString::fromUtf8(c.customText);
        // For "/x" the second name is Brochure_001/x, for é it is Brochure_002é.
        EXPECT_EQ(rows[1].newName, second) << c.customText;
    }

    // Only the extension: ".jpeg"; nothing at all: empty; a name past 255 bytes.
    NewNameSettings onlyExtension = TestRenameSettings();
    onlyExtension.rules.components[0].code = 0;
    onlyExtension.rules.components[1].code = 0;
    onlyExtension.rules.components[2].code = 0;
    EXPECT_EQ(rowsOf({ ReachedPicture("/P/a.jpg") }, onlyExtension)[0].status, NameStartsWithDot);
    onlyExtension.rules.components[3].code = 0;
    EXPECT_EQ(rowsOf({ ReachedPicture("/P/a.jpg") }, onlyExtension)[0].status, EmptyName);
    NewNameSettings tooLong = TestRenameSettings();
    // 250 letters plus "_001.jpeg" make 259 bytes, 4 over the limit.
    tooLong.documentName = QString(250, QLatin1Char('d'));
    EXPECT_EQ(rowsOf({ ReachedPicture("/P/a.jpg") }, tooLong)[0].status, NameTooLong);
}

TEST(RenamePreviewChecks, SerialsRestartOnANewPage)
{
    const std::vector<RenamePicture> pictures {
        ReachedPicture("/P/a.jpg", 1),
        ReachedPicture("/P/b.jpg", 1),
        ReachedPicture("/P/c.jpg", 2),
        ReachedPicture("/P/d.jpg", 2),
    };
    NewNameSettings settings = TestRenameSettings();
    settings.rules.components[0].code = 10; // the page sequence keeps the names apart
    // A start other than 1 shows that a reset goes back to the configured start.
    settings.rules.components[2].serialStart = 5;
    settings.rules.components[2].serialStep = 10;
    // Captures settings by reference, so the second call sees the reset rule switched on in
    // between.
    const auto names = [&] {
        std::vector<QString> names;
        for (const RenameRow& row : rowsOf(pictures, settings))
            names.push_back(row.newName);
        return names;
    };
    // Without the reset, counting continues across the page change: 5, 15, 25, 35.
    EXPECT_EQ(names(),
        (std::vector<QString> { "001_005.jpeg", "001_015.jpeg", "002_025.jpeg", "002_035.jpeg" }));
    settings.rules.serialReset = true;
    EXPECT_EQ(names(),
        (std::vector<QString> { "001_005.jpeg", "001_015.jpeg", "002_005.jpeg", "002_015.jpeg" }));
}

TEST(RenamePreviewChecks, ConditionalRenameRulesOutAndTakesNoSerial)
{
    NewNameSettings settings = TestRenameSettings();
    settings.rules.conditionalRename = true;
    settings.rules.condition = kConditionContains;
    settings.rules.phrase = "IMG";
    settings.rules.action = kActionReplacePhrase;
    // The replacement is composed from the components: the text "Cover", then code 12, the
    // application's serial number.
    settings.rules.components[0].code = 14;
    settings.rules.components[0].customText = "Cover";
    settings.rules.components[1].code = 12;
    for (std::size_t i = 2; i < 5; ++i)
        settings.rules.components[i].code = 0;
    const std::vector<RenamePicture> pictures {
        ReachedPicture("/P/IMG_0042.jpg"),
        ReachedPicture("/P/scan.jpg"),
        ReachedPicture("/P/img_7.jpg"),
    };
    const RenamePictureList list = BuildRenamePictureList(pictures, settings, nothingExists);
    // Only the phrase is replaced, so IMG_0042.jpg becomes Cover001 followed by _0042.jpg.
    // scan.jpg lacks the phrase and uses no serial, which leaves 002 for img_7.jpg.
    EXPECT_EQ(list.rows,
        (std::vector<RenameRow> {
            { 0, OkToRename, "Cover001_0042.jpg" },
            { 1, RuledOut, "-" },
            { 2, OkToRename, "Cover002_7.jpg" },
        }));
    EXPECT_FALSE(list.showRuleErrorAlert);

    settings.rules.caseSensitive = true;
    EXPECT_EQ(rowsOf(pictures, settings)[2].status, RuledOut);
}

TEST(RenamePreviewChecks, RestrictedToSelectedPictures)
{
    NewNameSettings settings = TestRenameSettings();
    settings.rules.conditionalRename = true;
    settings.rules.subject = kRenameSubjectSelected;
    // With the reset on, a wrongly counted page change would give the third picture 001 in place
    // of 002.
    settings.rules.serialReset = true;
    std::vector<RenamePicture> pictures {
        ReachedPicture("/P/a.jpg", 1),
        ReachedPicture("/P/b.jpg", 2),
        ReachedPicture("/P/c.jpg", 1),
    };
    // Unselected pictures get no row at all, whereas pictures failing a phrase condition stay
    // listed as RuledOut.
    EXPECT_TRUE(rowsOf(pictures, settings).empty());

    pictures[0].selected = true;
    pictures[2].selected = true;
    // The left-out picture on page 2 does not count as a change of page.
    EXPECT_EQ(rowsOf(pictures, settings),
        (std::vector<RenameRow> {
            { 0, OkToRename, "Brochure_001.jpeg" },
            { 2, OkToRename, "Brochure_002.jpeg" },
        }));
}

TEST(RenamePreviewChecks, RuleErrorsAreReportedOncePerBuild)
{
    NewNameSettings settings = TestRenameSettings();
    settings.rules.conditionalRename = true;
    // A phrase that is absent, not merely empty, is what raises the alert.
    settings.rules.phrase.reset();
    const std::vector<RenamePicture> pictures {
        ReachedPicture("/P/a.jpg"),
        ReachedPicture("/P/b.jpg"),
    };
    const RenamePictureList list = BuildRenamePictureList(pictures, settings, nothingExists);
    EXPECT_TRUE(list.showRuleErrorAlert);
    // The rows keep their composed names.
    EXPECT_EQ(list.rows,
        (std::vector<RenameRow> {
            { 0, OkToRename, "Brochure_001.jpeg" },
            { 1, OkToRename, "Brochure_002.jpeg" },
        }));

    // An action without meaning is shown as such and never renamed.
    settings.rules.phrase = "";
    settings.rules.condition = kConditionIsNot;
    settings.rules.action = 7;
    const RenamePictureList undefined = BuildRenamePictureList(pictures, settings, nothingExists);
    // The phrase is set again, so the alert stays off and the error shows only in the rows.
    EXPECT_FALSE(undefined.showRuleErrorAlert);
    EXPECT_EQ(undefined.rows,
        (std::vector<RenameRow> {
            { 0, RuleError, "*Error*" },
            { 1, RuleError, "*Error*" },
        }));
}

} // namespace
