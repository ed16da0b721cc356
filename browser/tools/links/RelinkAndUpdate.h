#pragma once

// The link tool's controller, behind the link panel: relinking a picture to a chosen file with
// its other occurrences and the missing pictures of the same folder following, updating
// modified pictures one at a time or all at once, the relinks the search results ask for,
// replace, and the destination folder's swap, move, copy and collect with their results list.
// Every relink and update goes to the host through LinkRequests and is believed only once the
// picture, read again, shows it. Main thread only.
//
// Its members are defined by concern: RelinkAndUpdate.cpp (relinks and updates),
// RelinkAndUpdatePanel.cpp (the panel's controls and buttons), RelinkAndUpdateResults.cpp (the
// results list and the folder actions).

#include "browser/core/SharedInstance.h"
#include "browser/core/picinfo.h"
#include "browser/prefs/GlobalsAccess.h"
#include "browser/tools/links/LinkKeys.h"
#include "browser/tools/links/LinkRequests.h"
#include "browser/tools/links/PictureRelinks.h"
#include "browser/tools/links/RelinkResults.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct BrowserActions;
class LinkPanel;
class QWidget;
class RelinkResultsModel;
class ThumbnailLabel;

class RelinkAndUpdate : public QObject, public GlobalsAccess {
    Q_OBJECT

public:
    // The panel is made here; the session places it among the tool panels. mainWindow is
    // redrawn before long scans.
    RelinkAndUpdate(QWidget& mainWindow, const BrowserActions& actions, LinkRequests requests,
        QObject* parent = nullptr);
    ~RelinkAndUpdate() override;

    // The one the session installed; nullptr while there is none.
    static RelinkAndUpdate* sharedRelinkAndUpdateInstance()
    {
        return SharedInstance<RelinkAndUpdate>::get();
    }

    void registerActions(BrowserActions& actions);

    // The relink result (kRelinkDone …, BrowserActions.h). With showingErrors a failure is told in
    // an alert.
    qint64 relinkPictureWithNewPath(
        const picinfo& record, const QString& newPath, bool showingErrors);
    // The other full-list records that link oldPath follow to newPath.
    void updateOccurrencies(
        const QString& oldPath, const QString& newPath, qint64 exceptPictureID, bool reloadTable);
    // Asks to relink the missing pictures whose files lie in the folder of the record's file.
    void checkForMissingPicturesInSameFolder(picinfo record);
    // A modified picture updated, a missing one relinked to a file the user chooses (its other
    // occurrences and same-folder pictures following when the user says so). The relink result
    // for a missing picture, else 0.
    // The record is then the picture as re-read.
    qint64 updateOneLink(picinfo& record);
    void updateSelectedPicturesButtonAction();
    void updateAllModifiedButtonAction();

    // The search results' relink of a found file: its other occurrences follow when
    // "searchReplaceAll" says so. The relink result; the record is then the picture as re-read.
    qint64 relinkOneFoundPicture(picinfo& record, const QString& newPath);

    struct OnePictureRelink {
        qint64 result = 0; // of the picture itself
        qint64 occurrencesFailed = 0;
    };
    // One picture, and its other occurrences when replaceAll is set; the list re-sorted.
    OnePictureRelink relinkOnePicture(
        picinfo& record, const QString& newPath, bool replaceAll, bool showingErrors);

    // The panel.
    LinkPanel& panel() const;
    RelinkResultsModel& results() const { return *results_; }
    // Once at start: the choices of an earlier run forgotten, the options shown as stored.
    void loadRelinkPanelControls();
    // The controls' states from the preferences, the selection and the disk (while the panel is
    // the open one).
    void updateLinkPanelControls();
    void relinkActionMatrixAction();
    void batchActionSegmentedControlAction();
    void includeSubfoldersButtonAction();
    void ignoreFileExtensionsButtonAction();
    void showAllFilesButtonAction();
    void replaceAllOccurrencesButtonAction();
    void replacePictureChooseFileButtonAction();
    void selectFolderButtonAction();
    // A path control's component (its file URL) revealed in the file manager.
    void pathControlAction(const QByteArray& encodedURL);
    // The chosen folder action over the scope.
    void relinkButtonAction();
    // The selected picture (and its other occurrences when "linkReplaceAll" says so) relinked
    // to the chosen file; "Replaced" only when every one of them was.
    void replacePictureButtonAction();
    void startSpinning();
    void stopSpinning();

    // The results list.
    void clearRelinkResultsList();
    void reloadRelinkList();
    void updateRelinkListIfApplicable();
    void traverseFolder(const QString& folder);
    void swapPictures();
    void moveCopyCollectToFolder(RelinkAction action);
    // A right click at the table's point: the selection and the commands' states set.
    void menuNeedsUpdate(QPoint position);
    void openSelectedFilesInFinder();
    void showSelectedFilesInFinder();
    void showInListAction();

private:
    void connectPanel();
    std::optional<RelinkAction> relinkAction() const;
    bool scopeIsSelection() const;
    // The display records of the scope, in list order.
    std::vector<picinfo> scopeRecords() const;
    // The entries of the selected rows of the results list, in ascending order.
    std::vector<RelinkResultEntry> selectedResultEntries() const;
    void showInfoText(const QString& text);
    void showMidListText(const QString& text);
    void setOptionAndReload(const QString& key, const QVariant& value);
    // The relink with its alerts.
    PictureRelink relink(const picinfo& record, const QString& newPath, bool showingErrors);
    void stopThumbnailExport() const;

    QWidget& mainWindow_;
    const BrowserActions& actions_;
    const LinkRequests requests_;
    QPointer<LinkPanel> panel_;
    std::unique_ptr<RelinkResultsModel> results_;
    std::unique_ptr<ThumbnailLabel> replacePreview_; // the chosen replace file's
};
