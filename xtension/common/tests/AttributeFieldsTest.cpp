// The information panel's attribute fields: what they show for none, several or one picture
// (decided as plain values), and the panel in the XTension's window with the host's pictures.
#include "browser/core/BrowserGlobals.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/tools/info/InfoPanelView.h"
#include "browser/tools/info/LeftPanel.h"
#include "browser/tools/info/PictureInfoTable.h"
#include "browser/tools/info/XTAttributeFields.h"
#include "browser/tools/info/XTAttributeFieldsPanel.h"
#include "browser/tools/info/XTPathPullDown.h"
#include "browser/views/MainWindow.h"
#include "platform/filemanager/FileManagerState.h"
#include "sim/quarkxpress/host/tests/HostTestSupport.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"
#include "xtension/common/tests/HostedWindow.h"
#include "xtension/common/tests/HostedXTension.h"
#include "xtension/common/tests/LinkedProject.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace xtension {
namespace {

// The decision takes the status codes as an argument, so the tests name them through this profile
// instead of writing numbers.
constexpr PictureStatusProfile kCodes = kXTensionStatusProfile;

// The record the plain-value tests start from: a picture on disk with two fonts, one custom
// colour, a label and a known application. The flag for embedded fonts is not set, and the single
// picture test relies on that for its blank field.
picinfo epsPicture()
{
    picinfo record;
    record.status = kCodes.ok;
    record.hasDiskFile = 1;
    record.statusText = "✔ OK";
    record.pageText = "3";
    record.layer = "Pictures";
    record.details.edit().finderLabel = 6;
    record.details.edit().epsFontsRead = true;
    record.details.edit().epsFonts = { "Helvetica", "Times-Roman" };
    record.details.edit().epsCustomColorsRead = true;
    record.details.edit().epsCustomColors = { "PANTONE 185 C" };
    record.details.edit().defaultAppKnown = true;
    return record;
}

// Indexes by the enumerator's value, so the order of AttributeField has to match the order of
// texts.
QString text(const AttributeFieldsState& state, AttributeField field)
{
    return state.texts[std::size_t(field)];
}

TEST(AttributeFields, NoneOrSeveralPicturesLeaveEveryFieldBlank)
{
    // A full record is passed although none or several pictures are selected, so the blank fields
    // must come from the selection and not from an empty record.
    for (const int selection : { kNoSelection, kMultipleSelection }) {
        const AttributeFieldsState state
            = DecideAttributeFields(selection, epsPicture(), "10 × 20 mm", kCodes);
        for (const QString& field : state.texts)
            EXPECT_TRUE(field.isEmpty()) << qPrintable(field);
        EXPECT_TRUE(state.creatorIconGeneric);
        EXPECT_TRUE(state.finderIconGeneric);
        EXPECT_FALSE(state.labelSwatch);
        EXPECT_FALSE(state.noLabelMarkShown);
        EXPECT_FALSE(state.fullSizeThumbnailButtonEnabled);
        // A value-initialised array is three times false: no EPS pull-down is enabled.
        EXPECT_EQ(state.epsPullDownEnabled, (std::array<bool, 3> {}));
        // Several pictures' print setting can still be changed.
        EXPECT_EQ(state.suppressionPopUpEnabled, selection == kMultipleSelection);
    }
}

// Checks the full record first, then a table that sets status, disk file and label against the
// colour, swatch, mark and icon they lead to.
TEST(AttributeFields, OnePictureByStatusLabelAndEPSLists)
{
    const AttributeFieldsState eps
        = DecideAttributeFields(kSingleSelection, epsPicture(), "10 × 20 mm", kCodes);
    EXPECT_EQ(text(eps, AttributeField::page), "3");
    EXPECT_EQ(text(eps, AttributeField::layer), "Pictures");
    EXPECT_EQ(text(eps, AttributeField::dimensions), "10 × 20 mm");
    // The EPS fields show how many names a list holds: two fonts and one colour in epsPicture.
    EXPECT_EQ(text(eps, AttributeField::fonts), "2");
    EXPECT_EQ(text(eps, AttributeField::colors), "1");
    // Embedded fonts not read: no count, no pull-down.
    EXPECT_EQ(eps.epsCountShown, (std::array<bool, 3> { true, false, true }));
    // The three places stand for fonts, embedded fonts and colours, so the middle one alone is
    // off.
    EXPECT_EQ(eps.epsPullDownEnabled, (std::array<bool, 3> { true, false, true }));
    EXPECT_EQ(text(eps, AttributeField::embeddedFonts), "");
    EXPECT_EQ(eps.labelSwatch, QColor(Qt::red));
    // This follows defaultAppKnown, which epsPicture sets and the loop below clears.
    EXPECT_FALSE(eps.creatorIconGeneric);
    EXPECT_FALSE(eps.finderIconGeneric);
    EXPECT_TRUE(eps.suppressionPopUpEnabled);
    EXPECT_TRUE(eps.fullSizeThumbnailButtonEnabled);

    // In the rows below green goes with ok and no disk file, yellow with modified and embedded,
    // red with missing.
    const QColor green(0, 128, 0), red(204, 0, 0), yellow(204, 153, 0);
    const struct {
        qint64 status;
        qint64 hasDiskFile;
        qint64 label;
        QColor statusColor;
        // The last row keeps its swatch with hasDiskFile 0, so it is the status that takes the
        // swatch away from missing and embedded pictures, not the lack of a file.
        bool swatch;
        // Label 9 has no colour and counts as no label, so with an ok status it shows the mark
        // just as 0 does.
        bool noLabelMark;
        // True in the rows without a disk file, and also for a missing picture whose hasDiskFile
        // is still 1.
        bool finderIconGeneric;
    } cases[] = {
        { kCodes.ok, 1, 0, green, false, true, false }, // no label: the mark
        { kCodes.ok, 1, 9, green, false, true, false },
        { kCodes.modified, 1, 2, yellow, true, false, false },
        { kCodes.missing, 1, 2, red, false, false, true }, // neither swatch nor mark
        { kCodes.embedded, 0, 2, yellow, false, false, true },
        { kCodes.noDiskFile, 0, 0, green, false, false, true },
        { kCodes.ok, 0, 4, green, true, false, true },
    };
    for (const auto& c : cases) {
        picinfo record = epsPicture();
        record.status = c.status;
        record.hasDiskFile = c.hasDiskFile;
        record.details.edit().finderLabel = c.label;
        record.details.edit().defaultAppKnown = false;
        const AttributeFieldsState state
            = DecideAttributeFields(kSingleSelection, record, {}, kCodes);
        SCOPED_TRACE(c.status);
        EXPECT_EQ(state.statusColor, c.statusColor);
        EXPECT_EQ(state.labelSwatch.has_value(), c.swatch);
        EXPECT_EQ(state.noLabelMarkShown, c.noLabelMark);
        EXPECT_EQ(state.finderIconGeneric, c.finderIconGeneric);
        EXPECT_TRUE(state.creatorIconGeneric); // the application is not known
    }
    EXPECT_EQ(FinderLabelColor(4), QColor(Qt::blue));
    // Labels without a colour give an empty optional, so the panel can tell them from a label with
    // a swatch.
    EXPECT_EQ(FinderLabelColor(0), std::nullopt);
    EXPECT_EQ(FinderLabelColor(8), std::nullopt);
}

// Covers three functions as plain calls: the items made from a colon-separated path, what choosing
// one of them does, and the title that takes the path's place when there is no single path to
// show.
TEST(XTensionPathPullDown, FromTheVolumeDownAndWhatChoosingDoes)
{
    testsupport::FixtureTree tree;
    const QString jobs = tree.addFolder("Data/Jobs");
    // Maps the volume name Data to a folder of the fixture tree, so Data:Jobs:a.tif resolves below
    // it. No file a.tif is created there, and its item is enabled all the same.
    filemanager::setVolumeTable(
        filemanager::VolumeTable({ { "/", "Root" }, { tree.path("Data"), "Data" } }));
    const std::vector<PathPullDownItem> items = XTPicturePathItems("Data:Jobs:a.tif", false);
    // The table is global, so it is put back as soon as the items are built and later tests do not
    // see it.
    filemanager::resetVolumeTable();
    EXPECT_EQ(items,
        (std::vector<PathPullDownItem> { { "Data", tree.path("Data"), true },
            { "Jobs", jobs, true }, { "a.tif", jobs + "/a.tif", true } }));
    // With true as the second argument the same path has its first item disabled. The volume table
    // is already reset here, so just that flag is compared.
    EXPECT_FALSE(XTPicturePathItems("Data:Jobs:a.tif", true)[0].enabled);

    const QString file = jobs + "/a.tif";
    // The arguments are the file, the number of items and the item chosen. The last item is the
    // file itself and is revealed; each step up takes off one more part, so 2 opens Jobs and 1
    // opens Data.
    EXPECT_EQ(XTPathChoice(file, 3, 3), (PathChoice { PathChoice::Kind::revealFile, file }));
    EXPECT_EQ(XTPathChoice(file, 3, 2), (PathChoice { PathChoice::Kind::openFolder, jobs }));
    EXPECT_EQ(
        XTPathChoice(file, 3, 1), (PathChoice { PathChoice::Kind::openFolder, tree.path("Data") }));
    // An empty path, or an item past the last one, leads to no choice at all.
    EXPECT_EQ(XTPathChoice("", 3, 1), std::nullopt);
    EXPECT_EQ(XTPathChoice(file, 3, 4), std::nullopt);

    picinfo embedded;
    embedded.hasDiskFile = 0;
    EXPECT_EQ(XTPathPullDownItems(kSingleSelection, embedded, kCodes),
        (std::vector<PathPullDownItem> { { "No External Path", {}, false } }));
    // The same record gives another title once several pictures are selected, so the selection is
    // decided before the record is looked at.
    EXPECT_EQ(
        XTPathPullDownItems(kMultipleSelection, embedded, kCodes)[0].title, "Multiple Selection");
}

} // namespace

namespace test {
namespace {

using sim::quarkxpress::test::callNames;

// Selects the list rows showing the given picture ids. The index into the display records is used
// as the row number, so the table has to show them in the same order.
void selectBoxes(OrvellaNib& nib, std::initializer_list<qint64> boxes)
{
    QTableView& list = *nib.session().mainWindow().listTableView();
    // Select adds to what is already selected, so the old selection has to go first. With no ids
    // given, this alone leaves the list without a selection.
    list.clearSelection();
    const std::span<const picinfo> records = DisplayPictureListRecords();
    for (std::size_t row = 0; row < records.size(); ++row) {
        if (std::find(boxes.begin(), boxes.end(), records[row].pictureID) != boxes.end())
            list.selectionModel()->select(list.model()->index(int(row), 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// File, folder, font and colour names are shown as they are in the pull-downs made from them.
TEST(XTensionAttributeFields, AmpersandsInNamesAreShownInThePullDowns)
{
    test::LinkedProject project({ { 1, "Logos & Icons/Fish & Chips.png" } });
    // The project's picture is a PNG, so the EPS names are written straight into its display
    // record. The read flags are set as well, because a list not marked as read gets no pull-down.
    picinfo& record = G_DISPLAYPICLIST[std::size_t(GetIndexInDisplayPictureListByPictureID(1))];
    record.details.edit().epsFontsRead = record.details.edit().epsSubsetFontsRead
        = record.details.edit().epsCustomColorsRead = true;
    record.details.edit().epsFonts = { "Fish & Chips-Bold" };
    record.details.edit().epsSubsetFonts = { "R&D Sans" };
    record.details.edit().epsCustomColors = { "Salt & Pepper" };
    project.select({ 1 });
    RefreshLeftPanelAndButtons();
    XTAttributeFieldsPanel& panel = project.nib().attributeFields();

    // The menu is asked for its rows through aboutToShow, without being opened. iconText turns a
    // doubled ampersand into one and drops a single one, so a name put in without doubling would
    // come back as "Fish  Chips".
    const auto shownTitles = [](QMenu& menu) {
        emit menu.aboutToShow();
        QStringList titles;
        for (const QAction* action : menu.actions())
            titles << action->iconText(); // as drawn, mnemonic marks taken out
        return titles;
    };
    const struct {
        EPSList list;
        const char* title;
        const char* name;
    } lists[] = {
        { EPSList::fonts, "Fonts", "Fish & Chips-Bold" },
        { EPSList::embeddedFonts, "Embedded Fonts", "R&D Sans" },
        { EPSList::colors, "Colors", "Salt & Pepper" },
    };
    for (const auto& l : lists)
        EXPECT_EQ(shownTitles(*panel.epsPullDown(l.list)->menu()),
            (QStringList { l.title, QString::fromUtf8(l.name) }));
    const QStringList path = shownTitles(*project.nib().session().leftPanel().view().pathMenu());
    // The rows above the last two depend on where the fixture tree lies on the machine, so just
    // the folder and the file are compared.
    ASSERT_GE(path.size(), 2);
    EXPECT_EQ(path.mid(path.size() - 2), (QStringList { "Logos & Icons", "Fish & Chips.png" }));
}

// Takes the panel through one picture on disk, a missing one, two together and none, inside one
// running window, so each step also has to clear what the step before it left in the fields.
TEST(XTensionAttributeFields, FollowTheListsSelectionInTheWindow)
{
    HostedXTension hosted;
    // The example layout comes with a selection of its own, which is dropped here so that the test
    // makes all the selections it checks.
    hosted.current().selection.clear();
    runWindow([&](OrvellaNib& nib) {
        XTAttributeFieldsPanel& panel = nib.attributeFields();
        InfoPanelView& browserPanel = nib.session().leftPanel().view();
        EXPECT_FALSE(browserPanel.infoPanelTableView()->isVisible());
        EXPECT_FALSE(browserPanel.exportSingleImageInfoButton()->isVisible());
        EXPECT_EQ(panel.dimensionsPopUp()->currentIndex(), 1);

        selectBoxes(nib, { 109 }); // photo.eps
        EXPECT_EQ(panel.field(AttributeField::page)->text(), "B-1");
        EXPECT_EQ(panel.field(AttributeField::format)->text(), "EPS");
        EXPECT_EQ(panel.field(AttributeField::status)->text(), "✔ OK");
        EXPECT_TRUE(panel.suppressionPopUp()->isEnabled());
        // The path pull-down from the volume down to the file.
        emit browserPanel.pathMenu()->aboutToShow();
        const QList<QAction*> path = browserPanel.pathMenu()->actions();
        ASSERT_GT(path.size(), 2);
        EXPECT_EQ(path.last()->text(), "photo.eps");
        EXPECT_EQ(path.at(path.size() - 2)->text(), "pictures");
        const picinfo& photo
            = FullPictureListRecords()[std::size_t(GetIndexInFullPictureListByPictureID(109))];
        // The volume's name differs between machines, so it is taken from the record: the part of
        // the path before the first colon.
        EXPECT_EQ(path.first()->text(), photo.hfsPath.section(':', 0, 0));
        const QString shot = screenshotPath("information-panel");
        EXPECT_TRUE(nib.session().mainWindow().grab().save(shot));

        selectBoxes(nib, { 104 }); // boats.jpg, missing
        EXPECT_EQ(panel.field(AttributeField::status)->text(), "✖ Missing");
        // Its preview is the host's export of the box, asked on the main thread.
        QLabel& preview = *browserPanel.previewView();
        // The preview arrives while events are handled, so the test has to wait for it instead of
        // looking once.
        EXPECT_TRUE(testsupport::waitUntil([&] { return !preview.pixmap().isNull(); }));
        EXPECT_TRUE(callNames(*hosted.host).contains("xtfilter 6 export box"));
        EXPECT_TRUE(hosted.host->callLog().offMainThread().isEmpty());
        EXPECT_TRUE(XTAttributeFieldsPanel::showsGenericIcon(*panel.finderIcon()));
        // isVisibleTo asks whether the widget itself is hidden within the panel, whatever the
        // state of the windows around it. A missing picture shows neither swatch nor mark, as in
        // the table of plain values.
        EXPECT_FALSE(panel.finderLabelSwatch()->isVisibleTo(&panel));
        EXPECT_FALSE(panel.noneX()->isVisibleTo(&panel));

        selectBoxes(nib, { 101, 102 });
        EXPECT_EQ(panel.field(AttributeField::page)->text(), "");
        EXPECT_TRUE(XTAttributeFieldsPanel::showsGenericIcon(*panel.creatorIcon()));
        EXPECT_TRUE(panel.suppressionPopUp()->isEnabled());
        EXPECT_EQ(browserPanel.selectionLabel()->text(), "Multiple Selection");

        // The print setting of both reaches the host and is read back.
        panel.suppressionPopUp()->menu()->actions().at(1)->trigger();
        // Gives work queued by the trigger its turn before the records are read.
        QCoreApplication::processEvents();
        for (const qint64 box : { 101, 102 })
            EXPECT_TRUE(
                FullPictureListRecords()[std::size_t(GetIndexInFullPictureListByPictureID(box))]
                    .suppressed)
                << box;
        // Both boxes now agree, so the pull-down can tick one item for the pair.
        EXPECT_TRUE(panel.suppressionPopUp()->menu()->actions().at(1)->isChecked());

        selectBoxes(nib, {});
        EXPECT_FALSE(panel.suppressionPopUp()->isEnabled());
    });
}

} // namespace
} // namespace test
} // namespace xtension
