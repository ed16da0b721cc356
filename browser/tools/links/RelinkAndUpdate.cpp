/*
 * Carries out relinks and updates for the link tool and deals with what follows from them: alerts,
 * other pictures on the same file, and missing pictures in the same folder. Requests arrive
 * through the actions that registerActions fills and go to the host through requests_. The
 * single-picture relinks share one order: stop the thumbnail export, note the old path and whether
 * it has occurrences, relink, fetch the record again under the id that came back, then treat the
 * other occurrences.
 */
#include "browser/tools/links/RelinkAndUpdate.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/core/SelectionKeeping.h"
#include "browser/thumbnails/ThumbnailLabel.h"
#include "browser/tools/CocoaCommonMethods.h"
#include "browser/tools/links/LinkAlerts.h"
#include "browser/tools/links/LinkPanel.h"
#include "browser/tools/links/LinkUpdates.h"
#include "browser/tools/links/PictureRelinks.h"
#include "browser/tools/links/RelinkResultsView.h"
#include "platform/filemanager/FileNames.h"

#include <vector>

RelinkAndUpdate::RelinkAndUpdate(
    QWidget& mainWindow, const BrowserActions& actions, LinkRequests requests, QObject* parent)
    : QObject(parent)
    , mainWindow_(mainWindow)
    , actions_(actions)
    , requests_(std::move(requests))
    , panel_(new LinkPanel)
    , results_(std::make_unique<RelinkResultsModel>())
{
    connectPanel();
}

RelinkAndUpdate::~RelinkAndUpdate()
{
    // Reset by hand because members are destroyed only after this body, when the panel would
    // already be gone.
    replacePreview_.reset();
    // The panel's page owns it once it is placed; one never placed goes with the controller.
    delete panel_;
}

LinkPanel& RelinkAndUpdate::panel() const
{
    return *panel_;
}

// The functions stored here capture this, so they may be called only while the controller lives.
void RelinkAndUpdate::registerActions(BrowserActions& actions)
{
    LinkToolActions& links = actions.tools.links;
    // The display row is not needed: the picture is found by its id.
    links.relinkOneFoundPicture = [this](picinfo& record, qint64, const QString& newPath) {
        return relinkOneFoundPicture(record, newPath);
    };
    links.relinkOnePicture = [this](picinfo& record, qint64, const QString& newPath,
                                 bool replaceAll, bool showingErrors) {
        // Only the result code goes out through the action; the count of failed occurrences stays
        // with direct callers of relinkOnePicture.
        return relinkOnePicture(record, newPath, replaceAll, showingErrors).result;
    };
    links.updateSelectedPictures = [this] { updateSelectedPicturesButtonAction(); };
    links.updateAllModifiedPictures = [this] { updateAllModifiedButtonAction(); };
    // Needs no controller: it raises a flag that RelinkPicture clears before its request and reads
    // right after, so a call counts only while that request runs.
    links.setRelinkingFailed = [] { NoteRelinkingFailed(); };
    links.updateLinkPanelControls = [this] { updateLinkPanelControls(); };
    links.loadRelinkPanelControls = [this] { loadRelinkPanelControls(); };
    links.reloadRelinkList = [this] { reloadRelinkList(); };
    links.updateRelinkListIfApplicable = [this] { updateRelinkListIfApplicable(); };
}

void RelinkAndUpdate::stopThumbnailExport() const
{
    // The flag goes up before the wait, so that running work has been told to stop by the time it
    // is waited for.
    gThumbCreationCanceled = true;
    actions_.thumbnails.waitForThumbnailCreationToStop();
}

qint64 RelinkAndUpdate::relinkPictureWithNewPath(
    const picinfo& record, const QString& newPath, bool showingErrors)
{
    return relink(record, newPath, showingErrors).result;
}

// Adds alerts to RelinkPicture, one text for each way it can fail, and none for success or when
// showingErrors is false. The flag also goes to the host, which may show an error of its own. The
// table is not reloaded here; relinkOnePicture does that after the call.
PictureRelink RelinkAndUpdate::relink(
    const picinfo& record, const QString& newPath, bool showingErrors)
{
    const PictureRelink done = RelinkPicture(requests_, record, newPath, showingErrors);
    const qint64 result = done.result;
    if (!showingErrors)
        return done;
    if (result == kRelinkNoNewPath)
        TellLinkAlert(QStringLiteral("Cannot relink '%1'.").arg(record.name),
            QStringLiteral("Unknown error (-3)"), true);
    else if (result == kRelinkNoDiskFile)
        TellLinkAlert(QStringLiteral("Cannot relink this picture: "), record.name, true);
    else if (result == kRelinkNotTaken)
        TellLinkAlert(QStringLiteral("Cannot relink '%1'.").arg(record.name),
            QStringLiteral("The picture was not relinked to the chosen file."), true);
    return done;
}

// Drops the counts of relinked and failed pictures; relinkOnePicture calls RelinkOtherOccurrences
// directly because it needs the failures.
void RelinkAndUpdate::updateOccurrencies(
    const QString& oldPath, const QString& newPath, qint64 exceptPictureID, bool reloadTable)
{
    RelinkOtherOccurrences(requests_, oldPath, newPath, exceptPictureID, reloadTable);
}

void RelinkAndUpdate::checkForMissingPicturesInSameFolder(picinfo record)
{
    if (!record.hasDiskFile)
        return;
    startSpinning();
    // Redraws before the loop starts, since the relinks then run on this same thread.
    RedisplayWindow();
    const qint64 relinked = RelinkMissingPicturesInFolder(
        requests_, filemanager::folderOfPath(record.posixPath), [](const QString& firstName) {
            return AskLinkAlert(
                QStringLiteral("Other missing pictures are located in this folder. Update their "
                               "links as well?"),
                QStringLiteral("First missing picture: %1").arg(firstName),
                QStringLiteral("Update Links"));
        });
    stopSpinning();
    if (relinked > 0)
        TellLinkAlert(
            QStringLiteral("%1 additional picture(s) were relinked.").arg(relinked), {}, false);
}

// A modified picture is updated without a question, a missing one gets a file chooser, and other
// pictures are left alone. The answer is 0 wherever no relink was tried, otherwise RelinkPicture's
// result. The caller's record is refreshed after a relink.
qint64 RelinkAndUpdate::updateOneLink(picinfo& record)
{
    stopThumbnailExport();
    if (UpdateModifiedPicture(requests_, record) || record.status != gPictureStatusProfile.missing)
        return 0;

    const std::optional<QString> chosen = CocoaCommonMethods().chooseFileWithMessage(
        QStringLiteral("Choose a file to replace \"%1\"").arg(record.name));
    if (!chosen || chosen->isEmpty())
        return 0;
    // Both values are taken before the relink: afterwards this picture no longer counts under the
    // old path, and record is overwritten with the new state.
    const bool hadOccurrences = PictureHasOccurrences(record.posixPath);
    const QString oldPath = record.posixPath;
    const PictureRelink relink = RelinkPicture(requests_, record, *chosen, false);
    ReloadPictureTable();
    // The relink may have changed the id, so the lookup uses the returned one. If no list holds
    // it, record stays as it was.
    record = CurrentPictureRecord(relink.pictureID, record);

    if (relink.result == kRelinkDone && hadOccurrences
        && AskLinkAlert(QStringLiteral("Update all picture occurrences as well?"), {},
            QStringLiteral("Update All Occurrences"))) {
        startSpinning();
        // The fresh id keeps the picture just relinked out of the run, which looks for records
        // still on oldPath.
        updateOccurrencies(oldPath, *chosen, record.pictureID, true);
        stopSpinning();
    }
    checkForMissingPicturesInSameFolder(record);
    return relink.result;
}

// The export is not stopped here because updateOneLink does so for each picture.
void RelinkAndUpdate::updateSelectedPicturesButtonAction()
{
    UpdateSelectedPictures(
        [this](picinfo& record) { return updateOneLink(record) != kRelinkUserCanceled; });
}

void RelinkAndUpdate::updateAllModifiedButtonAction()
{
    // Stopped once for the whole run, as UpdateAllModifiedPictures does not do it.
    stopThumbnailExport();
    UpdateAllModifiedPictures(requests_);
}

// The quiet form, which shows no alerts and neither reloads the table nor resorts the list.
// Whether other occurrences follow is decided by the stored kSearchReplaceAll setting instead of a
// question.
qint64 RelinkAndUpdate::relinkOneFoundPicture(picinfo& record, const QString& newPath)
{
    stopThumbnailExport();
    const bool hadOccurrences = PictureHasOccurrences(record.posixPath);
    const QString oldPath = record.posixPath;
    const PictureRelink relink = RelinkPicture(requests_, record, newPath, false);
    record = CurrentPictureRecord(relink.pictureID, record);
    if (relink.result == kRelinkDone && hadOccurrences
        && getGlobal(linkKeys::kSearchReplaceAll).toBool())
        updateOccurrencies(oldPath, newPath, relink.pictureID, false);
    return relink.result;
}

// Relinks one picture and, when replaceAll is set and the relink took, the others on its old file.
// With four pictures on one file and one of the other three refused, the outcome is kRelinkDone
// with occurrencesFailed 1. That count stays 0 when the others were not tried.
RelinkAndUpdate::OnePictureRelink RelinkAndUpdate::relinkOnePicture(
    picinfo& record, const QString& newPath, bool replaceAll, bool showingErrors)
{
    stopThumbnailExport();
    const bool hadOccurrences = PictureHasOccurrences(record.posixPath);
    const QString oldPath = record.posixPath;
    const PictureRelink relinked = relink(record, newPath, showingErrors);
    OnePictureRelink outcome { relinked.result, 0 };
    ReloadPictureTable();
    record = CurrentPictureRecord(relinked.pictureID, record);
    if (outcome.result == kRelinkDone && hadOccurrences && replaceAll)
        outcome.occurrencesFailed
            = RelinkOtherOccurrences(requests_, oldPath, newPath, record.pictureID, true).failed;
    // Comes after the last relink and runs even when the relink failed, since the picture was read
    // again in that case too.
    actions_.sorting.forceResortOfPictureList();
    return outcome;
}
