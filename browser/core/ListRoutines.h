#pragma once

// The small plain routines every tool uses on the picture lists: the selection of the
// display list, the update switch, the user-cancel test, and string, path and column-id
// conversions.

#include "browser/core/PictureStatus.h"
#include "browser/core/picinfo.h"
#include "platform/carbon/MacTypes.h"
#include "platform/carbon/PascalString.h"

#include <QString>

#include <optional>
#include <span>

// The selection is the selected flag of the display records; the first selected record is
// the one with the lowest index. Both walk functions answer -1 when there is no (further)
// selected record and store their answer through outIndex as well (when given).
qint64 GetListFirstSelectionExtended(qint64* outIndex);
qint64 GetListNextSelectionExtended(qint64 index, qint64* outIndex);
// The first selected display record, copied, its row stored through displayRow (when given);
// none when nothing is selected.
std::optional<picinfo> FirstSelectedPicture(qint64* displayRow = nullptr);

enum : int {
    kNoSelection = 0,
    kMultipleSelection = 1,
    kSingleSelection = 2,
};
int GetListSelectionType();
bool IsMultipleSelection();
qint64 CountSelectedRows();

// More than one full-list record with a disk file links exactly this path (case-sensitive).
bool PictureHasOccurrences(const QString& posixPath);

// What the selection of the display list allows.
struct ButtonStatus {
    bool clearInformationPanel; // nothing is selected
    bool updateSelectedOn; // the update switch
    bool selectSameEnabled; // the select pop-up's select-same items
};
// None selected: panel cleared, update off. Exactly one: update on when its status is not
// OK, not embedded and it has a disk file; select-same enabled only here. Several: update on
// when any selected status is not OK.
ButtonStatus DecideButtonStatus(
    std::span<const picinfo> displayRecords, const PictureStatusProfile& profile);

// Applies DecideButtonStatus to the display list with gPictureStatusProfile: stores
// G_UPDATESELECTED_ON, clears the information panel when nothing is selected and passes the
// select-same enabling to the select pop-up (DisplaySelectedRowInLeftPlacard,
// UpdateSelectPopUp).
void UpdateButtonStatus();

// The information panel, the update switch, the open-with panel, the search buttons, the
// link panel and the picture count text refreshed, in this order (the installed actions).
void RefreshLeftPanelAndButtons();

// True when the user pressed Ctrl+. or Esc since the last test.
bool OperationHasBeenCanceled();

// The second string occurs in the first (bytes, case-sensitive); false when it is empty or
// longer than the first.
bool IsSubString(ConstStr255Param string, ConstStr255Param subString);

// The folder is the Trash of that volume; false on any error.
bool IsFileOnTrash(SInt16 vRefNum, SInt32 dirID);

// The colon-separated HFS form of a POSIX path; empty for an empty path or one that cannot
// be converted.
QString CopyMacHFSPathFromPosixPath(const QString& posixPath);

// Mac OS Roman text as a string; empty for nullptr.
QString CopyCFStringFromCString(const char* text);
QString PascalToCFString(ConstStr255Param text);

// List columns 0..13 have the header ids 601..614. Any other id gives column 0, any other
// column id 601.
qint64 GetColumnIndexByColumnHeaderItemID(qint64 headerItemID);
qint64 GetColumnHeaderItemIDByColumnIndex(qint64 columnIndex);
