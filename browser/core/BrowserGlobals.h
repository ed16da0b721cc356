#pragma once

// The browser's process-wide state, kept in one place. Everything here is read and changed
// on the main thread; background readers of the picture lists are stopped before the lists
// are freed or rebuilt.

#include "browser/core/PictureStatus.h"
#include "browser/core/picinfo.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The four picture lists, allocated and freed together (PictureLists.h). Each holds as many
// records as were allocated; its count is the number of records in use. Readers never go
// past the allocation, whatever the count says.
extern std::vector<picinfo> G_FULLPICLIST; // every occurrence, in scan order
extern qint64 G_FULLPICCOUNT;
extern std::vector<picinfo> G_DISPLAYPICLIST; // filtered and sorted view; holds the selection
extern qint64 G_DISPLAYPICCOUNT;
extern std::vector<picinfo> G_RENAMEPICLIST; // rows of the rename preview
extern qint64 G_RENAMEPICCOUNT;
extern std::vector<picinfo> G_FULLPICLIST_FOR_RENAME; // full list sorted for the rename tool
extern qint64 G_FULLPICCOUNT_FOR_RENAME;

// The front document's measurement units (codes: 0 inches, 1 millimetres, 3 picas,
// 4 points, 7 centimetres) and name.
struct DocStatus {
    qint64 horizontalUnits = 0;
    qint64 verticalUnits = 0;
    QString documentName = QStringLiteral("[Document]");
};
extern DocStatus G_DOCSTATUS;

// Where each graphic of the front document lies, as the document load reports it.
struct PageInfoRec {
    qint64 pagePosition = 0; // 1-based
    qint64 graphicID = 0;
    QString pageName;
    QString sectionPrefix;
};

struct SpreadInfoRec {
    qint64 spreadPosition = 0; // 1-based
    qint64 graphicID = 0;
    qint64 firstPageNumber = 0;
};

struct MasterSpreadInfoRec {
    qint64 masterPosition = 0; // 1-based
    qint64 graphicID = 0;
    QString masterName;
};

// A page table stops taking entries after the 19999th; the excess graphics get no page.
template <typename Entry> class PageTable {
public:
    static constexpr std::size_t kMaximumEntries = 19999;

    // False, and nothing stored, once the table is full.
    bool append(Entry entry)
    {
        if (entries_.size() >= kMaximumEntries)
            return false;
        entries_.push_back(std::move(entry));
        return true;
    }
    void clear() { entries_.clear(); }
    qint64 size() const { return qint64(entries_.size()); }
    const Entry& operator[](qint64 index) const { return entries_[std::size_t(index)]; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    // A graphic that the host gives a new id keeps its place.
    void replaceGraphicID(qint64 oldID, qint64 newID)
    {
        for (Entry& entry : entries_) {
            if (entry.graphicID == oldID)
                entry.graphicID = newID;
        }
    }

private:
    std::vector<Entry> entries_;
};

extern PageTable<PageInfoRec> G_PAGEINFOREC;
extern PageTable<SpreadInfoRec> G_SPREADINFOREC;
extern PageTable<MasterSpreadInfoRec> G_MASTERSPREADINFOREC;

// List-selection change events are ignored while set (the selection is being restored).
extern bool G_SUPPRESSMAINLISTEVENTS;
// The selected pictures can be updated (UpdateButtonStatus).
extern bool G_UPDATESELECTED_ON;

// The status codes of the running deliverable; set once at start-up, not reset.
extern PictureStatusProfile gPictureStatusProfile;

// Operations of the views that the list routines call; the views set them, and a hook that
// is not set does nothing.
struct ListRoutineHooks {
    std::function<void()> displaySelectedRowInLeftPlacard; // refresh the information panel
    std::function<void(bool enable)> updateSelectPopUp; // enable the select-same items
};
extern ListRoutineHooks gListRoutineHooks;

// Back to the start-up state: lists freed and their counts 0, page tables empty, both flags
// off, the document status {0, 0, "[Document]"}. The profile and the hooks are kept.
void ResetBrowserGlobals();

// The load cycle's state: the InDesign in use, its documents and the flags that order the
// load, the re-check, the tools and the thumbnail export. Set back by LoadApplicationCGlobals
// except where noted.
extern std::optional<QString> gInDesignAppPath; // none when no InDesign is in use
extern qint64 gInDesignDocumentCount;
inline constexpr qint64 kMaximumDocumentPaths = 999;
extern QStringList G_DOCUMENTPATH; // open documents' POSIX paths, front first (kept by reloads)
extern qint64 G_NUMBEROFDOCUMENTS;
extern std::optional<QString> G_FRONTDOCUMENTPATH;
extern qint64 G_LOADINGERROR; // error the script reported while loading document globals
extern QString G_LOADINGERRORMESSAGE; // the script's text for G_LOADINGERROR
extern std::optional<QString> G_TEMPFOLDERPATH; // the thumbnail cache folder (start-up only)
extern bool firstTimeWindowShowing; // launch state only
extern bool gMustInitiateTraverseList; // launch state only
extern bool gApplicationInBackground;
extern bool updateOrvellaInProgress;
extern bool gInitializationProcessFinish;
extern bool gPauseThumbnailGeneration;
extern bool gMustCallCreateThumbnailsIfNeeded;
extern std::atomic_bool gThumbCreationCanceled; // read by the thumbnail thread
extern bool gIsContextMenu;
extern bool gRenamingInProgress;
extern bool gPreviewRenameWindowOpen;
extern bool gSearchInProgress;
extern bool gRelinkingSearchResultsInProgress;
extern qint64 G_SELECTEDFINDLISTROW;
extern qint64 G_GRIDVIEW_THUMBSPERROW;
extern qint64 G_GRIDVIEW_NUMBEROFROWS;
extern std::vector<qint64> G_SAVEDHILITEDROWS; // saved selection, picture ids in display order
extern qint64 G_HILITEDROWSCOUNTER;

// Back to the state every load starts from: ResetBrowserGlobals plus the load cycle's state
// (the InDesign path none, every count 0, the flags off, four thumbnails per grid row).
void LoadApplicationCGlobals();

// Operations of the tool panels, the sorting, the column headers and the thumbnails that the
// window and the list controller call. Each tool sets its own; a hook that is not set does
// nothing.
struct ToolHooks {
    std::function<void()> updateOpenWithPanel;
    std::function<void()> updateFindButtons;
    std::function<void()> updateLinkPanelControls;
    std::function<void()> disableSearchButton;
    std::function<void()> enableSearchButton;
    std::function<void()> clearSearchResultsList;
    std::function<void()> setRelinkingFailed; // the script could not relink a search result
    std::function<void()> reloadRelinkList;
    std::function<void()> updateRelinkListIfApplicable; // after a selection change
    std::function<void()> handleRenamePanelLoadControls;
    // The controls of the tool panels, the options, the columns and the information panel,
    // loaded once at start-up.
    std::function<void()> loadToolControls;
    std::function<void()> setInitialListColumnStatus; // shows the sort column in the header
    // Rebuilds the display list and sorts it by the header's column. Without it the display
    // list stays as built, in full-list order.
    std::function<void(qint64 headerItemID)> handleClickOnColumnHeader;
    // Rebuilds and re-sorts the display list; without it the list is rebuilt unsorted.
    std::function<void()> forceResortOfPictureList;
    std::function<void()> createThumbnailsIfNeeded;
    std::function<void()> clearCachedList; // empties the grid's image cache
    // Returns once the thumbnail thread, told to stop by gThumbCreationCanceled, has stopped
    // reading the picture lists.
    std::function<void()> waitForThumbnailCreationToStop;
};
extern ToolHooks gToolHooks;
