// The rename tool against the simulated InDesign hosted in the test's process, through the
// panel, the preview sheet and the program's script object: files renamed on disk, every
// occurrence relinked, the document saved and reloaded, and what happens when InDesign does
// not take a relink, when the user cancels, and when the document changes under the batch.
#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/Globals.h"
#include "browser/tools/Panels.h"
#include "browser/tools/rename/RenamePanel.h"
#include "browser/tools/rename/RenameSheet.h"
#include "browser/tools/rename/RenameTable.h"
#include "browser/window/TableController.h"
#include "indesign/v7/tests/HostedInDesignFixture.h"
#include "platform/filemanager/tests/FaultInjectingFileCalls.h"
#include "sim/indesign/events/DocumentOrder.h"
#include "sim/indesign/model/DocumentJson.h"
#include "tests/support/Printers.h"
#include "tests/support/ScriptedAlerts.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace e2e {
namespace {

using sim::indesign::LinkFault;
using sim::indesign::LinkRequest;

// Serves both as the saved sort preference and as the index from which the clicked header's id is
// found.
constexpr qint64 kNameColumn = 2;
// The status cell puts "Error renaming: " before the reason; the rename of a single picture shows
// the same reason without that prefix.
const QString kNotTaken
    = "Error renaming: The document did not take the new link; the file has its old name "
      "again (-2)";

void choose(QComboBox* popUp, int index)
{
    // Setting the index alone would change only what the pop-up shows. Qt emits activated for a
    // user's choice but not for a change from code, so it is sent here.
    popUp->setCurrentIndex(index);
    emit popUp->activated(index);
}

// A row of the preview table as the user reads it.
struct ShownRow {
    // The fields follow the model's columns 0 to 3, and shown() fills them by position.
    QString page;
    QString oldName;
    QString newName;
    QString status;
    // Lets whole tables be compared in one expectation, including the order and number of rows.
    bool operator==(const ShownRow&) const = default;
};

// GoogleTest finds this by its name and argument type, and so prints rows as text in a failure
// instead of raw bytes.
void PrintTo(const ShownRow& row, std::ostream* os)
{
    *os << "{ " << row.page.toStdString() << " | " << row.oldName.toStdString() << " | "
        << row.newName.toStdString() << " | " << row.status.toStdString() << " }";
}

class RenameEndToEnd : public ::testing::Test {
protected:
    // Each test starts with an open sample, a known order and a recorder of relinks. The order
    // matters for the expected names, because the running number follows the rows: badge.eps comes
    // first and gets _001.
    RenameEndToEnd()
    {
        f.start();
        // The main list by name, which the rename list follows.
        Globals::setPreferenceValue(QStringLiteral("sortColumn"), kNameColumn);
        HandleClickOnColumnHeader(GetColumnHeaderItemIDByColumnIndex(kNameColumn));
        // Sees the link requests InDesign receives, but records relinks only. The faults function
        // is looked up at the time of a request, so a test can set or change it after this
        // constructor; while it is empty nothing fails.
        f.app().setLinkFaultRule([this](LinkRequest request, qint64 id, const QString& path) {
            if (request == LinkRequest::relink)
                relinks.push_back({ id, path });
            return faults ? faults(id, path) : LinkFault::none;
        });
    }

    RenameTable& rename() { return *f.session.renameTable(); }
    RenameSheet& sheet() { return rename().renameWindow(); }
    RenamePanel& panel() { return rename().panel(); }

    // Reads the table through its model, as displayed text, so the expectations cover what the
    // user sees and not the rename list behind it.
    std::vector<ShownRow> shown()
    {
        const QAbstractItemModel& model = *sheet().renameListModel();
        std::vector<ShownRow> rows;
        for (int r = 0; r < model.rowCount(); ++r) {
            const auto cell = [&](int column) { return model.index(r, column).data().toString(); };
            rows.push_back({ cell(0), cell(1), cell(2), cell(3) });
        }
        return rows;
    }
    QString statusOf(const QString& oldName)
    {
        // The first row with the name decides. For harbour.jpg, which is placed three times, that
        // is the row carrying the rename's result, not one of the "Picture occurrence" rows.
        for (const ShownRow& row : shown()) {
            if (row.oldName == oldName)
                return row.status;
        }
        // A text no status uses, so a row missing from the table fails the comparison with a clear
        // reason.
        return "not listed";
    }

    // The user confirms the batch and waits for it.
    void renameAndWait()
    {
        // The answer has to be queued before the click, since the confirmation comes up in
        // response to it.
        alerts.buttons.push_back(0);
        sheet().renameAndSaveButton()->click();
        // The batch goes on after the click returns, so the test waits for it to end, up to a
        // limit. Both conditions must hold, the table's own state and the global flag.
        ASSERT_TRUE(
            waitUntil([&] { return !rename().isBatchRunning() && !gRenamingInProgress; }, 10000));
        // Holds however the batch ended: the tests that cancel it or close its document go through
        // here too. The button that cancelled now closes the sheet, and a second batch cannot be
        // started from it.
        EXPECT_EQ(sheet().cancelButton()->text(), "Done");
        EXPECT_FALSE(sheet().renameAndSaveButton()->isEnabled());
    }

    QString picture(const QString& name) const { return f.picture(name); }
    bool exists(const QString& name) const { return QFile::exists(picture(name)); }
    // The link of the graphic as the open sample holds it.
    QString hostLink(qint64 id)
    {
        // A graphic that is not there and one without a link both give an empty path, so a
        // comparison with a real path fails without a crash.
        const sim::indesign::Graphic* graphic = f.sample().document.findGraphic(id);
        return graphic && graphic->link ? graphic->link->path : QString();
    }
    // The link of the graphic as the document's file holds it.
    static QString savedLink(const QString& documentPath, qint64 id)
    {
        // Read from disk on each call and independent of the open document, so it shows whether a
        // change was really saved.
        const auto document = sim::indesign::readDocument(documentPath);
        const sim::indesign::Graphic* graphic
            = document ? document.value().findGraphic(id) : nullptr;
        return graphic && graphic->link ? graphic->link->path : QString();
    }
    // A custom text as the only component of the new name, typed in the panel.
    void useOnlyCustomText(const QString& text)
    {
        // All five parts of the name are set, because a part left from the defaults would add its
        // text to the custom one.
        for (int component = 0; component < 5; ++component) {
            choose(panel().newNamePopUp(component), component == 0 ? 14 : 0);
        }
        // setText does not emit textEdited, which stands for typing, so the signal is sent to let
        // the panel take over the text.
        panel().newNameCustomTextField(0)->setText(text);
        emit panel().newNameCustomTextField(0)->textEdited(text);
    }

    HostedInDesignFixture f;
    testsupport::ScriptedAlerts alerts;
    std::vector<std::pair<qint64, QString>> relinks; // every relink InDesign was asked for
    std::function<LinkFault(qint64 id, const QString& path)> faults;
};

TEST_F(RenameEndToEnd, ABatchRenamesTheFilesRelinksEveryOccurrenceSavesAndReloads)
{
    // The untouched bytes of the other document, compared after the batch.
    const QByteArray secondBefore = [&] {
        QFile file(f.secondPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    rename().previewAndRenameButtonAction();
    ASSERT_TRUE(sheet().isVisible());
    EXPECT_TRUE(gPreviewRenameWindowOpen);
    // The number advances only for files that will be renamed. boats.jpg is missing and takes
    // none, so brochure.pdf gets _002 after badge.eps. harbour.jpg gets _004 once, and its two
    // other rows repeat it. The extension is written out in the new name: .jpg becomes .jpeg and
    // .tif becomes .tiff.
    const std::vector<ShownRow> preview {
        { "B-2", "badge.eps", "Sample Layout_001.eps", "OK to rename" },
        { "2", "boats.jpg", "-", "Missing link" },
        { "B-2", "brochure.pdf", "Sample Layout_002.pdf", "OK to rename" },
        { "B-2", "clip.mp4", "-", "No disk file" },
        { "2", "forest.jpg", "Sample Layout_003.jpeg", "OK to rename" },
        { "1", "harbour.jpg", "Sample Layout_004.jpeg", "OK to rename" },
        { "3", "harbour.jpg", "Sample Layout_004.jpeg", "Picture occurrence" },
        { "PB (4)", "harbour.jpg", "Sample Layout_004.jpeg", "Picture occurrence" },
        { "B-Master", "icon.gif", "Sample Layout_005.gif", "OK to rename" },
        { "A-Master", "logo.png", "Sample Layout_006.png", "OK to rename" },
        { "B-1", "map-lzw.tif", "Sample Layout_007.tiff", "OK to rename" },
        { "3", "No Disk File", "-", "No disk file" },
        { "B-1", "photo.eps", "Sample Layout_008.eps", "OK to rename" },
        { "3", "poster.tif", "Sample Layout_009.tiff", "OK to rename" },
        { "1", "stamp.png", "-", "Embedded link" },
        { "PB (2)", "texture.psd", "Sample Layout_010.psd", "OK to rename" },
    };
    EXPECT_EQ(shown(), preview);

    renameAndWait();

    // The expected table after the batch is the preview with only the "OK to rename" rows changed.
    // Occurrence rows and rows that could not be renamed keep their status, and the new names stay
    // as they were previewed.
    std::vector<ShownRow> renamed = preview;
    for (ShownRow& row : renamed) {
        if (row.status == "OK to rename")
            row.status = "Renamed successfully";
    }
    EXPECT_EQ(shown(), renamed);
    EXPECT_EQ(alerts.messages(), QStringList { "Are you sure you want to proceed?" });
    EXPECT_FALSE(exists("harbour.jpg"));
    EXPECT_TRUE(exists("Sample Layout_004.jpeg"));
    EXPECT_TRUE(exists("boats.jpg") == false && exists("stamp.png")); // left as they were
    // Every occurrence, in InDesign and in the saved file, links the new name.
    for (qint64 id : { 241, 245, 310 }) {
        EXPECT_EQ(hostLink(id), picture("Sample Layout_004.jpeg"));
        EXPECT_EQ(savedLink(f.samplePath, id), picture("Sample Layout_004.jpeg"));
    }
    EXPECT_EQ(savedLink(f.samplePath, 260), picture("Sample Layout_009.tiff"));
    EXPECT_EQ(relinks.size(), 12u); // ten files, one of them placed three times
    // The other document was neither relinked nor saved.
    QFile second(f.secondPath);
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    // Compared byte for byte, so even a save without any change of links would be noticed if it
    // altered the file.
    EXPECT_EQ(second.readAll(), secondBefore);

    // Done: the whole document is loaded again, sorted as before.
    sheet().cancelButton()->click();
    EXPECT_FALSE(sheet().isVisible());
    EXPECT_FALSE(gPreviewRenameWindowOpen);
    QStringList names;
    for (const picinfo& record : DisplayPictureListRecords())
        names << record.name;
    // Sorted without regard to case: "No Disk File" stands between "clip.mp4" and "Sample
    // Layout_001.eps", and "stamp.png" comes last. The three equal names are the occurrences of
    // harbour.jpg.
    EXPECT_EQ(names,
        (QStringList { "boats.jpg", "clip.mp4", "No Disk File", "Sample Layout_001.eps",
            "Sample Layout_002.pdf", "Sample Layout_003.jpeg", "Sample Layout_004.jpeg",
            "Sample Layout_004.jpeg", "Sample Layout_004.jpeg", "Sample Layout_005.gif",
            "Sample Layout_006.png", "Sample Layout_007.tiff", "Sample Layout_008.eps",
            "Sample Layout_009.tiff", "Sample Layout_010.psd", "stamp.png" }));
    picinfo harbour;
    // Looked up by its id in the full list, to show that the reloaded record has the new path and
    // counts as OK.
    ASSERT_TRUE(GetPictureRowDataFromFullList(GetIndexInFullPictureListByPictureID(245), &harbour));
    EXPECT_EQ(harbour.posixPath, picture("Sample Layout_004.jpeg"));
    EXPECT_EQ(harbour.status, gPictureStatusProfile.ok);
}

TEST_F(RenameEndToEnd, OnlyTheSelectedPicturesAreRenamedAndEveryOccurrenceFollows)
{
    panel().renameTypeMatrix()->button(1)->click();
    choose(panel().ifPopUp1(), 1); // the selected pictures
    rename().previewAndRenameButtonAction();
    // Nothing is selected yet, so the condition matches no picture: the sheet still opens, but
    // there is no batch to start.
    EXPECT_EQ(sheet().countTextField()->text(), "No images to rename");
    EXPECT_FALSE(sheet().renameAndSaveButton()->isEnabled());
    sheet().cancelButton()->click();

    // One of harbour.jpg's three occurrences, and the poster.
    for (qint64 id : { 245, 260 })
        f.session.tableController().setListMultiSelectionExtended(
            GetIndexInDisplayPictureListByPictureID(id), 1);
    rename().previewAndRenameButtonAction();
    // The preview lists only the selected pictures and numbers them from 001. The two unselected
    // occurrences of harbour.jpg have no row here, yet they must follow, as the links below show.
    EXPECT_EQ(shown(),
        (std::vector<ShownRow> { { "3", "harbour.jpg", "Sample Layout_001.jpeg", "OK to rename" },
            { "3", "poster.tif", "Sample Layout_002.tiff", "OK to rename" } }));
    renameAndWait();
    // Renaming the file breaks the link of any graphic still pointing at the old name, so all
    // three must be relinked, selected or not.
    for (qint64 id : { 241, 245, 310 })
        EXPECT_EQ(savedLink(f.samplePath, id), picture("Sample Layout_001.jpeg"));
    EXPECT_TRUE(exists("forest.jpg"));
}

TEST_F(RenameEndToEnd, ThePreviewMarksEveryNameThatCannotBeRenamedAndTheBatchLeavesThem)
{
    // The custom text is the whole new name for every file, so the first file in the list may get
    // it and the next one meets a name already given away. With "same.jpg", badge.eps is OK and
    // brochure.pdf is a duplicate. With "forest.jpg" even the first fails.
    const struct {
        QString custom;
        QString firstStatus; // of badge.eps, the first file
        QString secondStatus; // of brochure.pdf, the next
    } cases[] = {
        { "same.jpg", "OK to rename", "Duplicate file name" },
        { "forest.jpg", "Duplicate file name", "Duplicate file name" }, // a file has it
        { "a/b.jpg", "Illegal character", "Illegal character" },
        { "x:y", "Illegal ':' character", "Illegal ':' character" },
        { "..", "Name starts with '.'", "Name starts with '.'" },
        { ".hidden", "Name starts with '.'", "Name starts with '.'" },
        { QString(256, 'a'), "Name too long", "Name too long" },
        { "", "Empty name", "Empty name" },
    };
    for (const auto& c : cases) {
        // Shortened so that the name of 256 characters does not flood a failure message.
        SCOPED_TRACE(c.custom.left(20).toStdString());
        useOnlyCustomText(c.custom);
        rename().previewAndRenameButtonAction();
        EXPECT_EQ(statusOf("badge.eps"), c.firstStatus);
        EXPECT_EQ(statusOf("brochure.pdf"), c.secondStatus);
        // Closed after each case, so the next preview is built from the new text.
        sheet().cancelButton()->click();
        EXPECT_FALSE(sheet().isVisible());
    }

    // The batch renames the one row at OK and nothing else.
    useOnlyCustomText("same.jpg");
    rename().previewAndRenameButtonAction();
    renameAndWait();
    // badge.eps becomes "same.jpg" with no extension added: the typed text is the complete name.
    EXPECT_EQ(statusOf("badge.eps"), "Renamed successfully");
    EXPECT_EQ(statusOf("brochure.pdf"), "Duplicate file name");
    EXPECT_TRUE(exists("same.jpg"));
    EXPECT_TRUE(exists("brochure.pdf"));
    // A single relink, for badge.eps; a duplicate row must not reach InDesign at all.
    EXPECT_EQ(relinks.size(), 1u);
}

TEST_F(RenameEndToEnd, ANameThatDoesNotChangeIsNoRenameAndNoRelink)
{
    choose(panel().newNamePopUp(0), 6); // the old name
    // The other four parts are emptied, otherwise the new name would be the old one with something
    // added and no longer unchanged.
    for (int component = 1; component < 5; ++component)
        choose(panel().newNamePopUp(component), 0);
    // The panel's example uses a sample old name, not the name of a picture in the list.
    EXPECT_EQ(panel().newNameExampleTextField()->text(), "OldName.jpg");
    rename().previewAndRenameButtonAction();
    EXPECT_EQ(statusOf("harbour.jpg"), "Name unchanged");
    EXPECT_EQ(statusOf("poster.tif"), "Name unchanged");

    // The batch can be started although no file gets a new name; it leaves the rows at "Name
    // unchanged" and still saves the document.
    renameAndWait();
    EXPECT_EQ(statusOf("harbour.jpg"), "Name unchanged");
    EXPECT_TRUE(relinks.empty());
    EXPECT_TRUE(exists("harbour.jpg"));
    EXPECT_EQ(savedLink(f.samplePath, 241), picture("harbour.jpg")); // saved all the same
}

TEST_F(RenameEndToEnd, TheRuleErrorAlertComesOncePerBuild)
{
    // Turns on the conditional rename with a phrase setting that the name rules cannot apply, so
    // building the preview runs into the error.
    Globals::setPreferenceValue(QStringLiteral("renameConditionalRename"), true);
    Globals::setPreferenceValue(QStringLiteral("renameConditionalPhraseString"), qint64(7));
    rename().previewAndRenameButtonAction();
    // One alert and one beep for the whole build, although the rules are applied to a list of many
    // pictures.
    EXPECT_EQ(alerts.messages(), QStringList { "Error applying name rules (-10102)." });
    EXPECT_EQ(alerts.beeps, 1);
    // Changing the sort order builds the list again, so the same error is reported a second time.
    sheet().sortingSegmentedControl()->button(0)->click(); // a new build: a new alert
    EXPECT_EQ(alerts.alerts.size(), 2u);
}

TEST_F(RenameEndToEnd, ARenameInDesignDoesNotTakeIsUndone)
{
    // The two faults are chosen differently on purpose. forest.jpg fails by its new path, so a
    // relink back to the old path would go through. harbour.jpg fails by id, so only one of its
    // three occurrences refuses while the others have already taken the new name or could take it.
    faults = [&](qint64 id, const QString& path) {
        if (path == picture("Sample Layout_003.jpeg"))
            return LinkFault::ignored; // forest.jpg: answered as done, nothing done
        if (id == 245)
            return LinkFault::refused; // one of harbour.jpg's three occurrences
        return LinkFault::none;
    };
    rename().previewAndRenameButtonAction();
    renameAndWait();

    // A relink answered as done but not carried out ends with the same status as a refused one, so
    // the answer alone is not believed.
    EXPECT_EQ(statusOf("forest.jpg"), kNotTaken);
    EXPECT_EQ(statusOf("harbour.jpg"), kNotTaken);
    // A failed file does not stop the batch. poster.tif still becomes _009, because the numbers
    // were fixed in the preview and are not closed up after a failure.
    EXPECT_EQ(statusOf("poster.tif"), "Renamed successfully");
    // The file on disk was renamed before the relink was tried, so the undo has to give it the old
    // name again and leave nothing under the new one.
    EXPECT_TRUE(exists("forest.jpg"));
    EXPECT_FALSE(exists("Sample Layout_003.jpeg"));
    EXPECT_TRUE(exists("harbour.jpg"));
    EXPECT_FALSE(exists("Sample Layout_004.jpeg"));
    EXPECT_EQ(hostLink(250), picture("forest.jpg"));
    // The two occurrences that took the new name were relinked back.
    for (qint64 id : { 241, 245, 310 }) {
        EXPECT_EQ(hostLink(id), picture("harbour.jpg"));
        // The saved document agrees with the disk as well: it must not keep the new name for an
        // occurrence that was relinked for a moment.
        EXPECT_EQ(savedLink(f.samplePath, id), picture("harbour.jpg"));
    }
    EXPECT_EQ(hostLink(260), picture("Sample Layout_009.tiff"));
}

TEST_F(RenameEndToEnd, AFileThatTookTheNameAfterThePreviewIsNeverReplaced)
{
    rename().previewAndRenameButtonAction();
    ASSERT_EQ(statusOf("poster.tif"), "OK to rename");
    // Created after the preview has marked the name as free, so the preview's check cannot catch
    // it and the rename itself has to refuse. A plain POSIX rename would silently replace this
    // file.
    f.tree.add("work/pictures/Sample Layout_009.tiff", "another file");
    renameAndWait();

    // The system's own error text and number: 17 is EEXIST.
    EXPECT_EQ(statusOf("poster.tif"), "Error renaming: File exists (17)");
    // texture.psd comes after poster.tif in the list, so this shows that the batch went on.
    EXPECT_EQ(statusOf("texture.psd"), "Renamed successfully");
    EXPECT_TRUE(exists("poster.tif"));
    QFile other(picture("Sample Layout_009.tiff"));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    // The content is compared, since the existence of the file would not tell whether it had been
    // overwritten.
    EXPECT_EQ(other.readAll(), "another file");
    EXPECT_EQ(savedLink(f.samplePath, 260), picture("poster.tif"));
}

TEST_F(RenameEndToEnd, ACancelInTheMiddleKeepsWhatWasDone)
{
    // With one file per group the batch can stop right after the file in hand, which makes the
    // point where the cancel takes effect exact.
    rename().setBatchGroupSize(1);
    int renames = 0;
    // The user presses Cancel while the second file is being renamed.
    testsupport::FaultInjectingFileCalls calls([&](const testsupport::Call& call) {
        if (call.kind == testsupport::CallKind::rename && ++renames == 2)
            QMetaObject::invokeMethod(
                sheet().cancelButton(), [&] { sheet().cancelButton()->click(); },
                Qt::BlockingQueuedConnection);
        return 0;
    });
    rename().previewAndRenameButtonAction();
    renameAndWait();

    EXPECT_EQ(statusOf("badge.eps"), "Renamed successfully");
    // The file being renamed when the cancel came is completed, relink included, and not left
    // halfway.
    EXPECT_EQ(statusOf("brochure.pdf"), "Renamed successfully");
    // Files not yet reached are marked and keep their old names on disk.
    for (const char* name : { "forest.jpg", "harbour.jpg", "poster.tif", "texture.psd" }) {
        EXPECT_EQ(statusOf(name), "Canceled") << name;
        EXPECT_TRUE(exists(name)) << name;
    }
    // A row that was never going to be renamed keeps its reason and is not turned into "Canceled".
    EXPECT_EQ(statusOf("boats.jpg"), "Missing link");
    // The document is saved after a cancel too. Without that, its file would still link the two
    // old names, which no longer exist on disk.
    EXPECT_EQ(savedLink(f.samplePath, 272), picture("Sample Layout_001.eps"));
    EXPECT_EQ(savedLink(f.samplePath, 280), picture("Sample Layout_002.pdf"));
    EXPECT_EQ(savedLink(f.samplePath, 241), picture("harbour.jpg"));
    EXPECT_EQ(relinks.size(), 2u);
}

TEST_F(RenameEndToEnd, RelinksAndTheSaveGoToTheDocumentTheListCameFrom)
{
    rename().previewAndRenameButtonAction();
    // The user brings the other document to the front while the preview is up.
    ASSERT_TRUE(f.app().bringToFront(QStringLiteral("Second Layout.indd")));
    renameAndWait();

    EXPECT_EQ(statusOf("harbour.jpg"), "Renamed successfully");
    // Read from the sample's file, which shows that the save followed the list's document and not
    // the one in front.
    EXPECT_EQ(savedLink(f.samplePath, 241), picture("Sample Layout_004.jpeg"));
    // The second document places harbour.jpg too: it keeps its link, and nothing saved it.
    EXPECT_EQ(savedLink(f.secondPath, 401), picture("harbour.jpg"));
    // The open document is checked beside its file, because a relink that was never saved would
    // not show on disk.
    auto second = f.app().documentNamed(QStringLiteral("Second Layout.indd"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second.value()->document.findGraphic(401)->link->path, picture("harbour.jpg"));
}

TEST_F(RenameEndToEnd, ADocumentClosedBeforeTheBatchStopsItAndSaysSo)
{
    rename().previewAndRenameButtonAction();
    // Closed while the preview still lists its pictures, so the batch starts with rows but without
    // a document to relink.
    ASSERT_TRUE(sim::indesign::closeDocument(f.app(), &f.sample()));
    renameAndWait();

    // The second message comes after the confirmation: the closed document is noticed when the
    // batch starts, not while the sheet waits.
    EXPECT_EQ(alerts.messages(),
        (QStringList { "Are you sure you want to proceed?",
            "The document “Sample Layout.indd” is no longer open." }));
    // The batch stops before the first file. Had it renamed anything, the new name could not have
    // been put into a document that is no longer open.
    EXPECT_EQ(statusOf("harbour.jpg"), "Canceled");
    EXPECT_TRUE(exists("harbour.jpg"));
    EXPECT_TRUE(relinks.empty());
}

TEST_F(RenameEndToEnd, RenameInPlaceFromTheInformationPanel)
{
    // The record is fetched by id for each call, because an earlier rename changes the name and
    // path it holds.
    const auto renameSingle = [&](qint64 id, const QString& newName) {
        picinfo record;
        EXPECT_TRUE(
            GetPictureRowDataFromFullList(GetIndexInFullPictureListByPictureID(id), &record));
        return InstalledBrowserActions().tools.rename.renameSinglePicture(record, newName);
    };

    // Giving a picture its own name counts as success and returns before the check for an existing
    // file, which would otherwise find the picture itself.
    EXPECT_TRUE(renameSingle(241, "harbour.jpg")); // its own name: nothing done
    EXPECT_FALSE(renameSingle(241, "forest.jpg")); // taken
    EXPECT_FALSE(renameSingle(241, "a:b.jpg"));
    EXPECT_TRUE(relinks.empty());
    // Two equal messages, one for each refused name; the unchanged name raised none. The reasons
    // differ and stand in the informative text.
    EXPECT_EQ(alerts.messages(), (QStringList(2, "Error renaming picture.")));
    EXPECT_EQ(alerts.alerts[0].informativeText, "File exists (17)");
    EXPECT_EQ(alerts.alerts[1].informativeText, "Illegal ':' character");
    EXPECT_TRUE(exists("harbour.jpg") && exists("forest.jpg"));

    // Started from the second of the three graphics: the other two link the same file and must
    // follow, which makes three relinks.
    EXPECT_TRUE(renameSingle(245, "Aerial Harbour.jpg"));
    EXPECT_EQ(relinks.size(), 3u);
    for (qint64 id : { 241, 245, 310 }) {
        EXPECT_EQ(hostLink(id), picture("Aerial Harbour.jpg"));
        // The lists are checked beside InDesign's links, since a single rename has to update the
        // records itself; no sheet is closed here that would reload the document.
        picinfo record;
        ASSERT_TRUE(
            GetPictureRowDataFromFullList(GetIndexInFullPictureListByPictureID(id), &record));
        EXPECT_EQ(record.name, "Aerial Harbour.jpg");
        EXPECT_EQ(record.status, gPictureStatusProfile.ok);
    }
    // Re-sorted by name: the renamed pictures come first now.
    ASSERT_GE(DisplayPictureListRecords().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(DisplayPictureListRecords()[i].name, "Aerial Harbour.jpg");

    // Refuses all further relinks, so the file has to get its old name back after it was renamed
    // on disk.
    faults = [](qint64, const QString&) { return LinkFault::refused; };
    EXPECT_FALSE(renameSingle(250, "Forest Path.jpg"));
    // The latest alert, since the two from the refused names above are still in the list.
    EXPECT_EQ(alerts.alerts.back().informativeText,
        "The document did not take the new link; the file has its old name again (-2)");
    EXPECT_TRUE(exists("forest.jpg"));
    EXPECT_EQ(hostLink(250), picture("forest.jpg"));
}

TEST_F(RenameEndToEnd, ScreenshotsOfThePanelAndTheSheet)
{
    f.mainWindow.resize(1280, 860);
    // Set before the panels are put into their initial state, so that the tools area is part of
    // the window when it is drawn.
    Globals::setPreferenceValue(QStringLiteral("showTools"), true);
    f.session.panels().setInitialPanelStatus();
    HandleClickOnRenameButton();
    f.mainWindow.show();
    const QString folder = QCoreApplication::applicationDirPath() + "/../screenshots";
    // mkpath also succeeds when the folder exists already, so repeated runs work.
    ASSERT_TRUE(QDir().mkpath(folder));
    // Pending layout and paint events are handled first, so the pictures show the finished window.
    QApplication::processEvents();
    EXPECT_FALSE(panel().isHidden());
    // The panel's example is built from the open document's name and the first number, in the same
    // form as the names in the preview.
    EXPECT_EQ(panel().newNameExampleTextField()->text(), "Sample Layout_001.jpeg");
    EXPECT_TRUE(f.mainWindow.grab().save(folder + "/rename-panel.png"));
    EXPECT_TRUE(panel().grab().save(folder + "/rename-panel-controls.png"));

    // One refused relink, for forest.jpg, so the last picture shows a failed row among the renamed
    // ones.
    faults = [&](qint64, const QString& path) {
        return path == picture("Sample Layout_003.jpeg") ? LinkFault::refused : LinkFault::none;
    };
    rename().previewAndRenameButtonAction();
    QApplication::processEvents();
    // Taken before the batch starts; afterwards the same sheet shows the results in place of the
    // preview.
    EXPECT_TRUE(sheet().grab().save(folder + "/rename-preview.png"));
    renameAndWait();
    QApplication::processEvents();
    EXPECT_TRUE(sheet().grab().save(folder + "/rename-done.png"));
}

} // namespace
} // namespace e2e
