#pragma once

// The older link tool, the XTensions' and the version 6 application's, behind the older link
// panel: the action pop-up's replace, swap, move, copy and collect over the selected pictures,
// each ending with an alert, and embedding where the host embeds; the updates; the relink of
// one picture with its occurrences that the search panel uses too; and after each relink of a
// missing picture, the check for the document's other missing pictures near the new file.
// Every relink goes to the host through the deliverable's link requests and counts only once
// the picture, read again, links the new file. Main thread only.

#include "browser/core/SharedInstance.h"
#include "browser/core/picinfo.h"
#include "browser/prefs/GlobalsAccess.h"
#include "browser/tools/links/LinkRequests.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

struct BrowserActions;
class QWidget;

namespace xtension {

class XTLinkPanel;

class XTRelinkAndUpdate : public QObject, public GlobalsAccess {
    Q_OBJECT

public:
    XTRelinkAndUpdate(QWidget& mainWindow, const BrowserActions& actions, LinkRequests requests,
        QObject* parent = nullptr);
    ~XTRelinkAndUpdate() override;

    // Answers the link group of the actions in the XTensions' form.
    void registerActions(BrowserActions& actions);

    XTLinkPanel& panel() const;

    // The relink result of one picture (XTRelinkPicture).
    qint64 relinkPictureWithNewPath(
        const picinfo& record, const QString& newPath, bool showingErrors);
    // The other full-list records linking oldPath, without alerts, the list redrawn after each.
    void updateOccurrencies(const QString& oldPath, const QString& newPath, qint64 exceptPictureID);
    // A modified picture re-imported; a missing one relinked to a chosen file, its other
    // occurrences following, then the same-folder check. The relink result, else 0.
    qint64 updateOneLink(picinfo& record);
    void updateSelectedPicturesButtonAction();
    void updateAllModifiedButtonAction();
    // RelinkOnePicture: the picture, its other occurrences when replaceAll is set and it took,
    // then the same-folder check whatever it gave; the list re-sorted. The relink result; the
    // record is then the picture as read again.
    qint64 relinkOnePicture(
        picinfo& record, const QString& newPath, bool replaceAll, bool showingErrors);
    // The document's other missing pictures near the record's file (XTOtherMissingPictures.h),
    // as the search panel's options say, with the spinner, the count and a closing alert.
    void checkForMissingPicturesInSameFolder(picinfo record);

    // The folder actions over the selected pictures, each ending with its alert.
    void swapPicturesToFolder();
    void moveCopyCollectToFolder(qint64 action);
    // Each selected picture embedded and read again, in list order; one alert when some were
    // missing or had no disk file.
    void embedSelectedPictures();

    // The panel.
    void handleClickOnLinkButton();
    // Once at start; unlike the application's panel, the file and folder chosen in an earlier
    // run stay chosen while they exist.
    void loadRelinkPanelControls();
    // While "linkOn": the selection summary, the buttons and the path text.
    void updateLinkPanelControls();
    void setFolderPathTextField();
    void relinkPopUpAction();
    void selectFolderButtonAction();
    void matchTypeMatrixAction();
    void controlTextDidChange();
    void relinkButtonAction();
    void replaceAllOccurrencesButtonAction();
    void startSpinning();
    void stopSpinning();

private:
    void connectPanel();
    qint64 relinkAction() const;
    bool isFolderAction(qint64 action) const;
    void startProgress(qint64 total);
    void stopThumbnailExport() const;

    QWidget& mainWindow_;
    const BrowserActions& actions_;
    const LinkRequests requests_;
    QPointer<XTLinkPanel> panel_;
};

} // namespace xtension
