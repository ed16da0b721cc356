#pragma once

// The information panel beside the picture list. It always describes the list's selection:
// for one picture its preview, its name (editable in place when renaming is allowed), the
// path pull-down and the information table; for none or several a selection label and the
// table without values. From it the user switches printing, shows the picture in the
// document, reveals the files in the file manager, renames the file, chooses the unit of the
// dimensions, points at the preview button for a large preview and exports the picture's
// information.
//
// It keeps no picture state: every refresh (DisplaySelectedRowInLeftPlacard, run first by
// RefreshLeftPanelAndButtons) reads the selection from the display list and copies the
// first selected record. Previews are made off the main thread and shown only while their
// request is the current one.

#include "browser/core/SharedInstance.h"
#include "browser/core/picinfo.h"
#include "browser/prefs/GlobalsAccess.h"
#include "browser/tools/info/InfoPanelProfile.h"
#include "browser/tools/info/PictureInfoRows.h"
#include "platform/quicklook/ThumbnailRequests.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

struct BrowserActions;
class InfoPanelHost;
class InfoPanelView;
class MainWindow;
class MetadataItemReads;
class PicturePreviews;
class QImage;
class QLabel;
class QMenu;
class ThumbHover;
class ThumbnailExports;

class LeftPanel : public QObject, public GlobalsAccess {
    Q_OBJECT

public:
    // Fills the window's picture information side with its panel. programName signs the
    // exported information; host may be null (printing and show in document do nothing).
    LeftPanel(MainWindow& window, const BrowserActions& actions, const InfoPanelProfile& profile,
        const QString& programName, ThumbnailExports& exports, std::shared_ptr<InfoPanelHost> host,
        QObject* parent = nullptr);
    ~LeftPanel() override;

    // The one the session installed; nullptr while there is none.
    static LeftPanel* sharedInstance() { return SharedInstance<LeftPanel>::get(); }

    void registerActions(BrowserActions& actions);

    // Start-up: the rename switch as "allowRenaming" says, the selection label hidden.
    void leftPanelLoadControls();
    // The panel shows the list's selection.
    void displaySelectedRowInLeftPlacard();

    // The preview of the record in the panel.
    void displayThumbnail(const picinfo& record);
    // The large preview of the first selected picture, made off the main thread.
    void displayFullSizeThumbnail();

    void showInDocumentAction();
    void revealInFolderAction();
    // The rename switch: "allowRenaming" flipped, the panel refreshed.
    void renameAction();
    // Editing of the name field ended: the file renamed, or the old name back.
    void controlTextDidEndEditing();
    // The path pull-down's menu filled for the selection; an item chosen (1 is the first).
    void menuNeedsUpdate();
    void pathPopUpAction(int item);
    // 1 print, 2 suppress printout, for every selected picture.
    void suppressionPopUpAction(int item);
    // 1 document units, 3 inches, 4 millimetres, 5 centimetres, 6 points, 7 picas.
    void dimensionsPopUpAction(qint64 unit);
    // Marks the print pull-down by the selection.
    void updatePrintPopUp();
    // A click on a title row of the table: its section opened or closed.
    void titleRowClicked(int row);
    void exportSingleImageInfoButtonAction();

    InfoPanelView& view() const { return *view_; }
    ThumbHover& thumbHover() const { return *hover_; }
    // The rows the table shows (gPictureInfoArray).
    const std::vector<PictureInfoRow>& pictureInfoRows() const { return rows_; }
    // The pull-downs the table made last; null until it shows their row.
    QMenu* dimensionsPullDown() const { return dimensionsPullDown_; }
    QMenu* suppressionPullDown() const { return suppressionPullDown_; }
    QMenu* epsPullDown(InfoRowType type) const;
    // Where reveal asks the file manager; the session bus unless set.
    void setFileManagerBus(const QDBusConnection& bus) { fileManagerBus_ = bus; }

private:
    // What a shown or pending panel preview is of: the same picture again keeps it.
    struct PreviewSubject {
        qint64 pictureID = 0;
        qint64 status = 0;
        QString posixPath;
        QDateTime modificationDate;

        bool operator==(const PreviewSubject&) const = default;
    };

    void connectControls();
    void setNoneAndMultipleSelectionLeftPanelControls();
    void setSingleSelectionLeftPanelControls(const picinfo& record);
    std::vector<PictureInfoRow> singlePictureRows(const picinfo& record);
    void metadataItemRead(const QString& posixPath);
    void showRows(std::vector<PictureInfoRow> rows, bool singlePicture, const picinfo& record);
    QMenu* makeDimensionsPullDown();
    QMenu* makeSuppressionPullDown();
    QMenu* makeNamesPullDown(const QStringList& names);
    void clearPreview();
    void requestExportedPreview(const picinfo& record);
    void quickLookThumbnailReady(const quicklook::ThumbnailRequest& request, const QImage& image);
    void showPreview(QLabel& view, const QImage& image);
    void revealPaths(const QStringList& paths);

    MainWindow& window_;
    const BrowserActions& actions_;
    const InfoPanelProfile profile_;
    const QString programName_;
    const std::shared_ptr<InfoPanelHost> host_;
    InfoPanelView* view_ = nullptr;
    std::unique_ptr<ThumbHover> hover_;
    std::unique_ptr<PicturePreviews> panelPreviews_;
    std::unique_ptr<PicturePreviews> fullSizePreviews_;
    std::unique_ptr<MetadataItemReads> metadataReads_; // the metadata section's
    std::optional<QDBusConnection> fileManagerBus_; // none: the session bus, when revealing
    std::vector<PictureInfoRow> rows_;
    QMenu* dimensionsPullDown_ = nullptr;
    QMenu* suppressionPullDown_ = nullptr;
    std::map<InfoRowType, QMenu*> epsPullDowns_; // the fonts, embedded fonts and colours
    std::optional<PreviewSubject> previewSubject_;
    std::optional<quicklook::ThumbnailRequest> pendingQuickLook_;
    picinfo pendingQuickLookRecord_;
    qint64 fullSizePictureID_ = 0; // the picture the large preview is asked for; 0 for none
    bool endingNameEditing_ = false;
};
