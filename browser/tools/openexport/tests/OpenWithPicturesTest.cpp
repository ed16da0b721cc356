/*
 * Checks the decisions behind opening pictures without any window or process: which selected
 * pictures go into an open plan, and what the panel and its context menu show for a given
 * selection and mode. Plans are built from records made here, and panel states come from tables of
 * input and expected state. The current and the older form of the panel are tested separately
 * because they enable their buttons by different rules.
 */
#include "browser/tools/openexport/OpenWithPictures.h"

#include "browser/core/tests/PictureListFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::makeRecord;

// A selected picture of that status, its default application known unless told.
picinfo selected(
    qint64 id, qint64 status, const PictureStatusProfile& profile, bool defaultAppKnown = true)
{
    picinfo record = makeRecord(id, status, true, QStringLiteral("/pics/%1.jpg").arg(id), profile);
    // The path is filled only when the application is known, so the flag and the path always
    // agree. The id in it lets a test tell which picture's application was used.
    record.details.edit().defaultAppKnown = defaultAppKnown;
    record.details.edit().defaultAppPath
        = defaultAppKnown ? QStringLiteral("/apps/default-%1.desktop").arg(id) : QString();
    return record;
}

// Gets the ids back from the file names: /pics/3.jpg gives 3.jpg, then 3. This works only for
// paths built the way selected() builds them.
std::vector<qint64> openedIDs(const OpenPlan& plan)
{
    std::vector<qint64> ids;
    for (const OpenRequest& open : plan.opens)
        ids.push_back(open.filePath.section(u'/', -1).section(u'.', 0, 0).toLongLong());
    return ids;
}

} // namespace

TEST(OpenWithPictures, EachModeOpensTheSelectedPicturesItCan)
{
    const struct {
        const char* what;
        PictureStatusProfile profile;
    } profiles[] = {
        { "application codes", kApplicationStatusProfile },
        { "XTension codes", kXTensionStatusProfile },
    };
    // Status codes are read through the profile and never written as numbers, so the same
    // expectations must hold for both sets of codes.
    for (const auto& p : profiles) {
        SCOPED_TRACE(p.what);
        const PictureStatusProfile& s = p.profile;
        std::vector<picinfo> display {
            selected(1, s.ok, s), selected(2, s.missing, s), selected(3, s.modified, s),
            selected(4, s.embedded, s), selected(5, s.noDiskFile, s),
            selected(6, s.ok, s, false), // no default application
            makeRecord(7, s.ok, false, QStringLiteral("/pics/7.jpg"), s), // not selected
        };

        const OpenPlan byDefault = DefaultApplicationOpenPlan(display, s);
        // Of the selected pictures, 2, 4 and 5 have no file that can be opened and 6 has no known
        // application. Picture 7 is not selected and plays no part.
        EXPECT_EQ(openedIDs(byDefault), (std::vector<qint64> { 1, 3 }));
        EXPECT_EQ(byDefault.opens.front(),
            (OpenRequest {
                QStringLiteral("/pics/1.jpg"), QStringLiteral("/apps/default-1.desktop") }));
        EXPECT_TRUE(byDefault.anySkipped);

        const OpenPlan byList = ListApplicationOpenPlan(display, QStringLiteral("/apps/x.app"), s);
        // The chosen application replaces each picture's own, so picture 6 can now be opened; 2, 4
        // and 5 are still skipped.
        EXPECT_EQ(openedIDs(byList), (std::vector<qint64> { 1, 3, 6 }));
        EXPECT_EQ(byList.opens.back().applicationPath, QStringLiteral("/apps/x.app"));
        EXPECT_TRUE(byList.anySkipped);

        // Nothing skipped, nothing to say; nothing selected, nothing at all.
        const std::vector<picinfo> openable { selected(1, s.ok, s), selected(3, s.modified, s) };
        EXPECT_FALSE(DefaultApplicationOpenPlan(openable, s).anySkipped);
        EXPECT_FALSE(ListApplicationOpenPlan(openable, "/apps/x.app", s).anySkipped);
        // The last record is picture 7, the one not selected. It must not count as skipped, or a
        // warning would appear with nothing selected.
        const std::vector<picinfo> unselected { display.back() };
        EXPECT_TRUE(DefaultApplicationOpenPlan(unselected, s).opens.empty());
        EXPECT_FALSE(DefaultApplicationOpenPlan(unselected, s).anySkipped);
    }
}

TEST(OpenWithPictures, PanelFollowsTheSelectionAndTheMode)
{
    // Name and path are both set here because the panel shows the one and carries the other; the
    // unknown picture has neither.
    picinfo known = selected(1, 0, kApplicationStatusProfile);
    known.details.edit().defaultAppName = QStringLiteral("Viewer");
    const picinfo unknown = selected(2, 0, kApplicationStatusProfile, false);
    const QString viewer = known.details->defaultAppPath;

    // Each input ends with the mode (0 default, 1 list), the length of the list and whether a row
    // is chosen. The state begins with whether Open is enabled and ends with whether removal is.
    // In list mode Open needs both an entry and a row, which is why the empty list disables it
    // even with the row flag set. The third value, for adding the default application, is true
    // only in default mode with one picture whose application is known.
    const struct {
        const char* what;
        OpenWithPanelInput input;
        OpenWithPanelState state;
    } cases[] = {
        { "one picture, default mode", { 2, 1, known, 0, 0, false },
            { true, "Open 1 Picture", true, "Viewer", viewer, false } },
        { "one picture, list mode with a row", { 2, 1, known, 1, 3, true },
            { true, "Open 1 Picture", false, "Viewer", viewer, true } },
        { "one picture, list mode without a row", { 2, 1, known, 1, 3, false },
            { false, "Open 1 Picture", false, "Viewer", viewer, false } },
        { "one picture, empty list", { 2, 1, known, 1, 0, true },
            { false, "Open 1 Picture", false, "Viewer", viewer, false } },
        { "unknown application", { 2, 1, unknown, 0, 2, true },
            { true, "Open 1 Picture", false, "[Unknown Application]", "", true } },
        { "several", { 1, 12, known, 0, 2, false },
            { true, "Open 12 Pictures", false, "[Multiple selection]", "", false } },
        { "none", { 0, 0, std::nullopt, 0, 2, true },
            { false, "Open", false, "[No selection]", "", true } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecideOpenWithPanelState(c.input), c.state);
    }

    // The arguments are the length of the list and whether a row is chosen: removing all needs an
    // entry, removing one needs a row.
    EXPECT_FALSE(DecideOpenWithContextMenuState(0, false).removeAllEnabled);
    EXPECT_TRUE(DecideOpenWithContextMenuState(2, false).removeAllEnabled);
    EXPECT_FALSE(DecideOpenWithContextMenuState(2, false).removeEnabled);
    EXPECT_TRUE(DecideOpenWithContextMenuState(2, true).removeEnabled);
}

// Here Open depends on the selected pictures alone, so list mode without a row, or with an empty
// list, leaves it enabled. Adding the default application also stays enabled in list mode, as long
// as one picture with a known application is selected. Removal follows the row flag, even when no
// picture is selected.
TEST(OpenWithPictures, OlderPanelLeavesOpenEnabledAndRemovalToTheRow)
{
    picinfo known = selected(1, 0, kApplicationStatusProfile);
    known.details.edit().defaultAppName = QStringLiteral("Viewer");
    const picinfo unknown = selected(2, 0, kApplicationStatusProfile, false);
    const QString viewer = known.details->defaultAppPath;
    constexpr OpenWithForm older = OpenWithForm::Older;

    const struct {
        const char* what;
        OpenWithPanelInput input;
        OpenWithPanelState state;
    } cases[] = {
        { "one picture, list mode with a row", { 2, 1, known, 1, 3, true, older },
            { true, "Open 1 Picture", true, "Viewer", viewer, true } },
        { "one picture, list mode without a row", { 2, 1, known, 1, 3, false, older },
            { true, "Open 1 Picture", true, "Viewer", viewer, false } },
        { "one picture, empty list", { 2, 1, known, 1, 0, false, older },
            { true, "Open 1 Picture", true, "Viewer", viewer, false } },
        { "unknown application", { 2, 1, unknown, 0, 2, true, older },
            { true, "Open 1 Picture", false, "[Unknown Application]", "", true } },
        { "several, list mode without a row", { 1, 12, known, 1, 2, false, older },
            { true, "Open 12 Pictures", false, "[Multiple selection]", "", false } },
        { "none, a row", { 0, 0, std::nullopt, 1, 2, true, older },
            { false, "Open", false, "[No selection]", "", true } },
    };
    // The name of the case is traced so that a failure in the shared comparison tells which row of
    // the table it came from.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecideOpenWithPanelState(c.input), c.state);
    }
}
