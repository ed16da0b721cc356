#pragma once

// The search panel's controller (SearchTable): the scope pop-up and its volumes, the mode and
// the options, the Search button that starts the background search or cancels it, the
// results list with the found file and the picture it would replace, and the relinks from
// results through the link tool's actions. Main thread; the search itself runs on its own
// thread and reaches this controller only through BackgroundSearch's hand-offs.

#include "browser/core/SharedInstance.h"
#include "browser/files/MetadataItemReads.h"
#include "browser/prefs/GlobalsAccess.h"
#include "browser/thumbnails/ThumbnailLabel.h"
#include "browser/tools/search/BackgroundSearch.h"
#include "browser/tools/search/SearchScope.h"
#include "browser/tools/search/SearchSettings.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct BrowserActions;
class MainWindow;
class QLabel;
class QPoint;
class SearchPanel;
class SearchResultNameDelegate;
class SearchResultsModel;

class SearchTable final : public QObject, public GlobalsAccess {
    Q_OBJECT

public:
    // Builds the panel into the tools area's search page.
    SearchTable(QWidget& panelPage, MainWindow& window, const BrowserActions& actions);
    ~SearchTable() override;

    // The one the session installed; nullptr while there is none.
    static SearchTable* sharedSearchTableInstance() { return SharedInstance<SearchTable>::get(); }

    // Answers the tools.search group of the actions.
    void registerActions(BrowserActions& actions);

    SearchPanel& panel();
    const std::vector<SearchResultEntry>& searchResults() const { return searchResults_; }
    const std::vector<SearchRoot>& volumes() const { return volumes_; }
    // What the last search did not find, in order.
    const std::vector<MissingImageEntry>& missingImages() const { return missingImages_; }

    // The panel.
    void loadSearchPanelControls();
    // Recomputes the panel from the mode, the picture selection and the result selection;
    // nothing unless the search panel is the open one ("searchOn").
    void updateFindButtons();
    void getMountedVolumes();
    void loadVolumesPopUp();
    void reloadVolumePopUpAction();
    void volumePopUpAction(int index);
    void setVolumeColumnTitle();
    void searchModeMatrixAction();
    void matchFileAndFolderButtonAction();
    void ignoreFileExtensionsButtonAction();
    void otherMissingImagesIncludeSubfoldersButtonAction();
    void replaceAllOccurrencesButtonAction();
    void setSearchButtonEnabled(bool enabled);
    void startSpinningControl();
    void stopSpinningControl();
    void displayFoundPicturePreview();

    // The search: starts one, or asks the running one to stop.
    void searchButtonAction();
    bool isSearchInProgress() const;

    // The results.
    void clearSearchResultsList();
    void tableViewSelectionDidChange();
    void relinkButtonAction();
    void relinkSelectedButtonAction();
    void relinkAllButtonAction();
    void relinkSearchResults(bool all);
    // The host could not relink: the relink running now failed.
    void setRelinkingFailed() { relinkingFailed_ = true; }
    void revealButtonAction();
    void openButtonAction();
    void showSelectedFilesInFinder();
    void openSelectedFilesInFinder();
    void pathControlAction(const QByteArray& encodedURL);
    void originalImageShowInListButtonAction();
    // The results list's context menu at the position (in the table's viewport) is opened.
    void menuNeedsUpdate(const QPoint& position);

private:
    void connectControls();
    void initiateSearch();
    void searchingRoot(const SearchRoot& root);
    void foundMatch(const SearchResultEntry& result);
    void searchFinished(const SearchOutcome& outcome);
    void endSearch();
    // The stored row resolved against the volumes and what the user chose; a row that no
    // longer names the choice is stored as row 0 (all volumes).
    ResolvedScope reconcileScope(const std::optional<SearchRoot>& folder);
    std::optional<SearchRoot> chosenFolder() const;
    std::vector<int> selectedResultRows() const;
    void reloadResultsTable();
    void selectResultRow(int row);
    void showFoundFile(const QString& path);
    void showOriginalImage(
        const QString& path, const std::optional<picinfo>& record, const QString& title);
    void hideResultDetails();
    qint64 relinkFoundPicture(picinfo& record, qint64 displayRow, const QString& newPath);
    void setInfoText(const QString& text);
    void redrawWindow();

    QPointer<SearchPanel> panel_; // the window's: it may go first
    MainWindow& window_;
    const BrowserActions& actions_;
    std::unique_ptr<SearchResultsModel> model_;
    std::unique_ptr<SearchResultNameDelegate> nameDelegate_;
    BackgroundSearch search_;
    ThumbnailLabel foundPreview_; // newPictureIcon
    ThumbnailLabel originalPreview_; // originalImageIcon
    MetadataItemReads metadataReads_; // the found file's colour space

    std::vector<SearchRoot> volumes_; // G_VOLUMES
    bool volumesRead_ = false;
    ScopeChoice chosenScope_; // what the user chose, which the stored row may no longer name
    std::vector<SearchResultEntry> searchResults_; // gSearchResultsArray
    std::vector<MissingImageEntry> missingImages_; // gMissingImagesArray
    qint64 totalNumberOfMissingImages_ = 0; // gTotalNumberOfMissingImages
    SearchMode runningMode_ = SearchMode::missingPictures;
    QString scopeRemark_; // the running search's note on a scope that fell back
    bool relinkingFailed_ = false; // gRelinkingFailed
};
