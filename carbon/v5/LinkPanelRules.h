#pragma once

// The link panel's rules as plain values: the controls each relink action shows, the
// selection's summary, the names a swap looks for, the results texts and the chooser's custom
// area asked of the get-file dialog.

#include "platform/xtkit/xtcarbon.h"

#include <QString>

#include <cstdint>

namespace carbon::v5 {

// The rows of the relink pop-up (1 and 3 are separators).
enum RelinkAction : std::int32_t {
    kReplaceOneLink = 0,
    kAutoSwap = 2,
    kMoveLinks = 4,
    kCopyLinks = 5,
    kCollectLinks = 6,
};

// The swap's folder options.
enum SwapOption : std::int32_t {
    kSameBaseName = 0,
    kSameWholeName = 1,
    kCustomExtension = 2,
};

struct LinkPanelLayout {
    QString pictureLabel; // item 6
    QString chooseButton; // item 7
    QString optionsLabel; // item 9
    bool folderOptions = false; // items 10 to 12
    bool attributeBoxes = false; // items 15 and 16
    bool remark = false; // item 17
};
LinkPanelLayout LayoutForAction(std::int32_t action);
// Item 17's text for the move, copy and collect actions; empty for the others.
QString RemarkForAction(std::int32_t action);
bool ActsOnFolder(std::int32_t action);

struct SelectionTotals {
    std::int32_t total = 0;
    std::int32_t ok = 0;
    std::int32_t noDiskFile = 0;
    std::int32_t missing = 0;
    std::int32_t modified = 0;
    std::int32_t other = 0;
};
// Counts a selected row: without a disk file it is that, whatever its status.
void CountSelectedRow(SelectionTotals& totals, std::int32_t diskFile, std::int32_t status);
QString SelectionSummaryText(const SelectionTotals& totals);

struct FileNameParts {
    QString base;
    QString extension;
};
// Split at the last dot at position 2 or later (a name whose only dot is first is all base).
FileNameParts GetFileNameComponents(const QString& name);
// The name a swap looks for in the folder by the option.
QString ParseStringForProperSwapName(
    const QString& name, std::int32_t option, const QString& customExtension);
// A name a file can have in a folder: not empty, no '/' or NUL, at most 255 UTF-8 bytes.
bool IsUsableFileName(const QString& name);

// "Pictures successfully <verb>: n", two returns, "Pictures with errors: m".
QString ResultsText(const QString& verb, std::int32_t done, std::int32_t errors);

// The chooser's custom area: 350 by 30 from the offered corner; of an offered area, a right
// or bottom edge short of that is raised unless it is the one asked for last time.
struct CustomAreaRequest {
    xtrect offered;
    std::int16_t lastRight = 0;
    std::int16_t lastBottom = 0;
};
xtrect CustomAreaAsked(CustomAreaRequest& request);

} // namespace carbon::v5
