/*
 * Finds the listed pictures whose files changed and reads their rows again. The two steps meet in
 * the refresh flag of a row: CheckForPicStatusChange sets it and then calls `refresh`, by default
 * RefreshMarkedRowsDataInFullList, which reads the flagged rows. Without a marked row the callback
 * is not called.
 */
#include "carbon/v5/StatusRecheck.h"

#include "carbon/v5/DocumentScan.h"
#include "carbon/v5/PictureInfo.h"

#include <vector>

namespace carbon::v5 {

namespace {

using xtkit::XTOp;

constexpr std::int32_t kMissing = 1;
constexpr std::int32_t kOK = 0;

// Whether the row's file changed since it was read; false when the host cannot tell.
bool fileChanged(const picinfo& record)
{
    XTPictureRef picture = nullptr;
    std::uint8_t noFile = 0;
    if (Host<XTOp::pictureOfBox32>(record.header.boxID, &picture, &noFile) != XT_NOERR || !picture
        || noFile)
        return false;
    XTFileRef file = nullptr;
    if (Host<XTOp::pictureFile>(picture, &file) != XT_NOERR || !file)
        return false;
    const std::int32_t status = record[kLinkStatus].value[0];
    bool changed = false;
    std::uint8_t exists = 0;
    std::uint8_t canOpen = 0;
    if (Host<XTOp::fileExists>(file, &exists) == XT_NOERR && exists
        && Host<XTOp::fileCanOpen>(file, &canOpen) == XT_NOERR) {
        std::uint32_t stamp = 0;
        std::uint32_t type = 0;
        std::int64_t size = 0;
        // A file that cannot be opened counts as a change only for a row still shown as OK; a row
        // that already has another status is not marked again at every check.
        if (!canOpen)
            changed = status == kOK;
        else if (Host<XTOp::fileInfo>(file, &stamp, &type, &size) == XT_NOERR)
            changed = stamp != record.fileStamp || status == kMissing;
    }
    // The returns above happen before a file object is held, so this one release serves all the
    // paths from here.
    Host<XTOp::fileRelease>(file);
    return changed;
}

} // namespace

void CheckForPicStatusChange(void (*refresh)())
{
    PictureList<picinfo>& full = Lists().full;
    bool marked = false;
    for (std::int32_t row = 0; row < full.count(); ++row) {
        // The cell is tested first, which spares the host calls for a picture without a reached
        // disk file.
        if (full[row][kDiskFile].value[0] == kFileReached && fileChanged(full[row])) {
            SetRefreshRowFlagInFullList<picinfo>(row);
            marked = true;
        }
    }
    if (marked)
        refresh();
}

void RefreshMarkedRowsDataInFullList()
{
    PictureList<picinfo>& full = Lists().full;
    PictureInfoFiller filler;
    std::vector<std::pair<std::int32_t, PictureInfoFiller::Pending>> begun;
    for (std::int32_t row = 0; row < full.count(); ++row) {
        if (full[row].header.refresh) {
            g_selectionchanged = 1;
            begun.emplace_back(row, filler.beginPictureInfo(full[row]));
        }
    }
    // The reading goes in three steps: begun for each marked row, flushed once for all, then
    // completed. Rows are remembered by number, so the list must not gain or lose rows in between.
    filler.flush();
    for (const auto& [row, pending] : begun) {
        filler.completePictureInfo(full[row], pending);
        SetPictureRowDataInFullList(row, full[row]);
    }
}

} // namespace carbon::v5
