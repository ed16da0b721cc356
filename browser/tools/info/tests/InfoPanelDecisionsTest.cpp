// What the panel shows for the selection and what its actions decide from it.
#include "browser/core/ListRoutines.h"
#include "browser/tools/info/InfoPanelChoices.h"
#include "browser/tools/info/InfoPanelState.h"
#include "browser/tools/info/PathPullDown.h"
#include "tests/support/Printers.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// All cases below pass this one reference, so they are judged by the application's own status
// profile and not by a copy made for the tests.
const PictureStatusProfile& kProfile = kApplicationStatusProfile;

// The profile decides from the status whether there is a disk file. Without one the given path is
// dropped and the name is fixed, so a caller can't make a record whose path contradicts its
// status. The name is what follows the last slash: "/w/a.jpg" gives "a.jpg". A path with no slash
// would be taken whole, as lastIndexOf returns -1 and the cut starts at 0.
picinfo picture(qint64 status, const QString& path = "/Volumes/Data/Jobs/a.tif")
{
    picinfo r;
    r.status = status;
    r.hasDiskFile = PictureStatusHasDiskFile(status, kProfile);
    r.posixPath = r.hasDiskFile ? path : QString();
    r.name = r.hasDiskFile ? path.mid(path.lastIndexOf('/') + 1) : QStringLiteral("Pasted Graphic");
    return r;
}

// The example document's statuses, for one picture and for several.
TEST(InfoPanelState, ControlsFollowTheSelectionAndTheRenameSwitch)
{
    // Renaming off shows the plain label, on shows the edit field, and never both. The field is
    // usable for statuses 0 and 2 and merely visible for 1, 3 and 4. The name goes to the search
    // field for status 1 while no search runs, so the "missing while searching" row expects false.
    const struct {
        const char* what;
        int selectionType;
        qint64 status;
        bool allowRenaming;
        bool searchInProgress;
        bool nameEditableShown, nameEditableEnabled, nameNoEditShown, putNameIntoSearchField;
    } cases[] = {
        { "ok", kSingleSelection, 0, false, false, false, false, true, false },
        { "ok, renaming", kSingleSelection, 0, true, false, true, true, false, false },
        { "modified, renaming", kSingleSelection, 2, true, false, true, true, false, false },
        { "missing, renaming", kSingleSelection, 1, true, false, true, false, false, true },
        { "missing while searching", kSingleSelection, 1, false, true, false, false, true, false },
        { "embedded, renaming", kSingleSelection, 3, true, false, true, false, false, false },
        { "no disk file, renaming", kSingleSelection, 4, true, false, true, false, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const picinfo selected = picture(c.status);
        const InfoPanelState state = DecideInfoPanelState(
            c.selectionType, selected, c.allowRenaming, c.searchInProgress, kProfile);
        EXPECT_TRUE(state.singlePicture);
        EXPECT_FALSE(state.selectionLabelShown);
        EXPECT_EQ(state.name, selected.name);
        EXPECT_EQ(state.nameEditableShown, c.nameEditableShown);
        EXPECT_EQ(state.nameEditableEnabled, c.nameEditableEnabled);
        EXPECT_EQ(state.nameNoEditShown, c.nameNoEditShown);
        EXPECT_EQ(state.putNameIntoSearchField, c.putNameIntoSearchField);
        EXPECT_TRUE(state.fullSizeThumbnailButtonEnabled);
        EXPECT_TRUE(state.exportSingleImageInfoButtonEnabled);
        EXPECT_TRUE(state.documentControlsEnabled);
    }

    // These are the inputs of the "missing, renaming" row, which for a single selection show the
    // edit field and fill the search field. Here both must stay off, so the selection type has to
    // be looked at before the picture's status.
    for (const int type : { kNoSelection, kMultipleSelection }) {
        const InfoPanelState state = DecideInfoPanelState(type, picture(1), true, false, kProfile);
        EXPECT_FALSE(state.singlePicture);
        EXPECT_TRUE(state.selectionLabelShown);
        EXPECT_EQ(
            state.selectionLabel, type == kNoSelection ? "No Selection" : "Multiple Selection");
        EXPECT_EQ(state.name, "");
        EXPECT_FALSE(state.nameEditableShown);
        EXPECT_FALSE(state.nameNoEditShown);
        EXPECT_FALSE(state.fullSizeThumbnailButtonEnabled);
        EXPECT_FALSE(state.exportSingleImageInfoButtonEnabled);
        // The one control state in which the two types differ: several pictures can still be shown
        // or revealed, none can't.
        EXPECT_EQ(state.documentControlsEnabled, type == kMultipleSelection);
        EXPECT_FALSE(state.putNameIntoSearchField);
    }
}

TEST(PathPullDown, TheFileFirstThenItsFoldersUpToBelowTheRoot)
{
    const std::vector<PathPullDownItem> items
        = PathPullDownItems(kSingleSelection, picture(0), kProfile);
    // Each item is title, path and whether it can be chosen. The vectors are compared in order, so
    // the file must come first and each folder after its child.
    const std::vector<PathPullDownItem> expected {
        { "a.tif", "/Volumes/Data/Jobs/a.tif", true },
        { "Jobs", "/Volumes/Data/Jobs", true },
        { "Data", "/Volumes/Data", true },
        { "Volumes", "/Volumes", true },
    };
    EXPECT_EQ(items, expected);
    // The root itself gets no item: a file directly under it yields one entry, and "/" alone
    // yields an empty list.
    EXPECT_EQ(BuildPicturePath("/a.tif", false),
        std::vector<PathPullDownItem>({ { "a.tif", "/a.tif", true } }));
    EXPECT_TRUE(BuildPicturePath("/", false).empty());

    // A missing picture keeps its whole path, with each item disabled. The other rows give one
    // disabled placeholder with an empty path. The "Multiple Selection" row passes a picture that
    // does have a path, which must not show through.
    const struct {
        int selectionType;
        qint64 status;
        std::vector<PathPullDownItem> items;
    } others[] = {
        { kSingleSelection, 1,
            { { "a.tif", "/Volumes/Data/Jobs/a.tif", false },
                { "Jobs", "/Volumes/Data/Jobs", false }, { "Data", "/Volumes/Data", false },
                { "Volumes", "/Volumes", false } } },
        { kSingleSelection, 4, { { "No External Path", "", false } } },
        { kSingleSelection, 3, { { "No External Path", "", false } } },
        { kMultipleSelection, 0, { { "Multiple Selection", "", false } } },
        { kNoSelection, 0, { { "No Selection", "", false } } },
    };
    for (const auto& c : others)
        EXPECT_EQ(PathPullDownItems(c.selectionType, picture(c.status), kProfile), c.items)
            << c.selectionType << " " << c.status;
}

TEST(InfoPanelChoices, PrintMarkOnlyForASelectionThatAgrees)
{
    // Each pair is selected, then suppressed. The other fields keep their defaults.
    const auto records = [](std::initializer_list<std::pair<bool, bool>> selectedSuppressed) {
        std::vector<picinfo> list;
        for (const auto& [selected, suppressed] : selectedSuppressed) {
            picinfo r;
            r.selected = selected;
            r.suppressed = suppressed;
            list.push_back(r);
        }
        return list;
    };
    // The suppressed record is not selected, so it has no say and the mark stays on Print.
    EXPECT_EQ(PrintPopUpMark(records({ { true, false }, { false, true } })), PrintMark::Print);
    EXPECT_EQ(PrintPopUpMark(records({ { true, true }, { true, true } })), PrintMark::Suppress);
    // Two against one is still a disagreement: there is no majority rule.
    EXPECT_EQ(PrintPopUpMark(records({ { true, false }, { true, false }, { true, true } })),
        PrintMark::None);
    // Nothing selected gives None as well, whatever the records themselves say.
    EXPECT_EQ(PrintPopUpMark(records({ { false, false }, { false, true } })), PrintMark::None);
}

// The first selected picture decides whether reveal runs; only paths that still lead to a
// file reach the file manager, even when they belong to a missing picture further down.
TEST(InfoPanelChoices, RevealTakesTheFirstPictureRuleAndOnlyExistingPaths)
{
    // A made-up disk with two files. The check is passed into the function, so no real file is
    // needed.
    const QSet<QString> onDisk { "/w/a.jpg", "/w/c.jpg" };
    const PathExists exists = [&onDisk](const QString& path) { return onDisk.contains(path); };
    // Marks all records as selected except those whose name starts with "unselected". The list is
    // copied first because the elements of an initializer list are const.
    const auto selection = [](std::initializer_list<picinfo> records) {
        std::vector<picinfo> list(records);
        for (picinfo& r : list)
            r.selected = !r.name.startsWith("unselected");
        return list;
    };
    // Renamed after it is built, so its status and path stay those of a missing picture. Placed
    // first in its case, it would turn the reveal down if unselected records counted.
    picinfo unselectedMissing = picture(1, "/w/gone-too.jpg");
    unselectedMissing.name = "unselected";

    // The flag in the choice is true when the reveal is turned down, and the paths are then empty.
    // An ok picture whose file has gone gives false with no paths, because the flag follows the
    // status and not the disk. A file that occurs twice is listed once.
    const struct {
        const char* what;
        std::vector<picinfo> records;
        RevealChoice choice;
    } cases[] = {
        { "ok first, a missing one later",
            selection(
                { picture(0, "/w/a.jpg"), picture(1, "/w/gone.jpg"), picture(0, "/w/c.jpg") }),
            { false, { "/w/a.jpg", "/w/c.jpg" } } },
        { "the same file twice", selection({ picture(0, "/w/a.jpg"), picture(0, "/w/a.jpg") }),
            { false, { "/w/a.jpg" } } },
        { "unselected left out", selection({ unselectedMissing, picture(0, "/w/c.jpg") }),
            { false, { "/w/c.jpg" } } },
        { "an ok picture whose file went", selection({ picture(0, "/w/gone.jpg") }),
            { false, {} } },
        { "missing first", selection({ picture(1, "/w/gone.jpg"), picture(0, "/w/a.jpg") }),
            { true, {} } },
        { "embedded first", selection({ picture(3), picture(0, "/w/a.jpg") }), { true, {} } },
        { "no disk file first", selection({ picture(4), picture(0, "/w/a.jpg") }), { true, {} } },
        { "nothing selected", {}, { true, {} } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RevealPathsForSelection(c.records, kProfile, exists), c.choice) << c.what;
}

// A name that would take the file out of its folder, or that the file system refuses, is
// refused before the rename tool is asked.
TEST(InfoPanelChoices, RenameInPlaceRefusesNamesTheFileCannotTake)
{
    const QString old = QStringLiteral("harbour.jpg");
    // Length is counted in UTF-8 bytes: 255 letters "a" pass and 256 do not, while 128 "é" fail at
    // two bytes each. A non-ASCII letter is no ground for refusal in itself. The name with the NUL
    // is joined from a QChar, since a plain char string would end there.
    const struct {
        QString name;
        RenameInPlace expected;
    } cases[] = {
        { "harbour.jpg", RenameInPlace::Unchanged }, { "harbour-2.jpg", RenameInPlace::Rename },
        { "Hafen ö.jpg", RenameInPlace::Rename }, { QString(255, u'a'), RenameInPlace::Rename },
        { "", RenameInPlace::Refused }, { ".", RenameInPlace::Refused },
        { "..", RenameInPlace::Refused }, { ".hidden.jpg", RenameInPlace::Refused },
        { "a:b.jpg", RenameInPlace::Refused }, { "../harbour.jpg", RenameInPlace::Refused },
        { "sub/harbour.jpg", RenameInPlace::Refused },
        { QStringLiteral("a") + QChar(u'\0') + "b.jpg", RenameInPlace::Refused },
        { QString(256, u'a'), RenameInPlace::Refused },
        { QString(128, u'é'), RenameInPlace::Refused }, // 256 bytes in UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckRenameInPlace(old, c.name), c.expected) << c.name.toStdString();
}

} // namespace
