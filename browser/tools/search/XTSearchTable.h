#pragma once

// The older search panel (the XTensions' and the version 6 application's): one typed name
// searched for on all volumes, one volume or below a chosen root folder, up to the stop-after
// limit; the matches form the find list, and the one selected picture is relinked to the one
// selected found file (the link tool's relink, which runs the same-folder follow-up). What
// differs between the deliverables is the profile's. The search runs on its own thread; the
// find table, the row count and every view belong to the main thread, which fills them from
// the matches in the order the search found them.

#include "browser/prefs/GlobalsAccess.h"
#include "browser/tools/search/XTBackgroundSearch.h"
#include "browser/tools/search/XTFindList.h"
#include "browser/tools/search/XTSearchProfile.h"

#include <QObject>

#include <vector>

struct BrowserActions;
class Panels;

namespace xtension {

class XTSearchPanel;

inline const QString kInvalidFolderAlert = QStringLiteral("Invalid folder (-1204).");
inline const QString kSearchNameTooLongAlert
    = QStringLiteral("The name is too long to search volumes for (-37).");
inline const QString kSearchNameTooLongInfo
    = QStringLiteral("Volumes can be searched for names of up to 127 characters. Choose a "
                     "root folder to search for a longer name.");
inline const QString kConvertingSearchStringAlert
    = QStringLiteral("Error converting search string (-1205).");
inline const QString kUseRootFolderInfo
    = QStringLiteral("Please use a Root Folder (instead of a volume) to start the search.");

class XTSearchTable : public QObject, public GlobalsAccess {
    Q_OBJECT

public:
    XTSearchTable(XTSearchPanel& panel, const BrowserActions& actions,
        const XTSearchProfile& profile, QObject* parent = nullptr);

    // The search group of the actions, answered by this panel.
    void registerActions(BrowserActions& actions);
    // In the place of the browser's search panel: this panel on the search tool's page, its
    // actions registered, its controls loaded with the other tools'.
    void installAsSearchTool(Panels& panels, BrowserActions& actions);

    // The volumes read, then the controls set from the preferences.
    void loadSearchPanelControls();
    // The scope pop-up rebuilt with the stored row selected (the volumes read anew first when
    // the profile says so).
    void loadVolumesPopUp();
    // A volume or the folder item stored; the last item chooses the root folder first.
    void volumePopUpAction(int row);
    void stopSearchPopUpAction(int item);
    void otherMissingImagesPopUpAction(int item);
    void updateFindButtons();

    // Starts a search, or asks the running one to stop.
    void searchButtonAction();
    void emptyList();
    void tableViewSelectionDidChange();
    void relinkButtonAction();
    void revealButtonAction();
    void openButtonAction();

    XTSearchPanel& panel() const { return panel_; }
    const FindInfoTable& findInfo() const { return findInfo_; }
    qint64 selectedFindListRow() const { return selectedFindListRow_; }
    const std::vector<XTSearchVolume>& volumes() const { return volumes_; }
    bool isSearchInProgress() const;

private:
    void connectControls();
    void getMountedVolumes();
    void initiateSearch();
    void foundMatch(const findinfo& match);
    void searchFinished(const XTSearchOutcome& outcome);
    void endSearch();
    int popUpLastRow() const;
    // The found file's path: one item per component of its HFS path, volume first.
    void loadPicturePathPopUp(const QString& posixPath);
    void setVolumeColumnTitle();
    void displayIcons();
    const findinfo* selectedMatch() const;

    XTSearchPanel& panel_;
    const BrowserActions& actions_;
    const XTSearchProfile profile_;
    FindInfoTable findInfo_; // G_FINDINFO
    XTFindListModel model_;
    qint64 selectedFindListRow_ = -1; // G_SELECTEDFINDLISTROW
    std::vector<XTSearchVolume> volumes_; // G_VOLUMES
    XTBackgroundSearch search_;
};

} // namespace xtension
