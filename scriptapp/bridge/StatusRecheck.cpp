#include "scriptapp/bridge/StatusRecheck.h"

#include "platform/carbon/DateTimeUtils.h"
#include "scriptapp/bridge/PictureReload.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/window/ListViewRoutines.h"
#include "scriptapp/window/PictureTable.h"

#include <cstdint>
#include <sys/stat.h>
#include <vector>

namespace scriptapp {
namespace {

// A file at the record's path whose date differs from the record's, or equals it while the
// record is missing; no file while it is OK.
bool situationChanged(const picinfo& record, LocalDates& dates)
{
    const SInt32 status = SInt32(record.cells[kCellStatus].value);
    // The record's own path: a catalog lookup by the 63-byte name would miss a changed file
    // with a longer name, or read another file sharing the cut name.
    struct stat info { };
    if (::stat(record.posixPath, &info) != 0 || !S_ISREG(info.st_mode))
        return status == kStatusOK;
    if (dates.secondsSince1904(info.st_mtim.tv_sec) != record.fileModificationDate)
        return true;
    return status == kStatusMissing;
}

} // namespace

void CheckForPicStatusChange()
{
    CompleteFullListRows();
    LocalDates dates;
    std::vector<SInt32> changed;
    const SInt32 rows = FullListRowCount();
    for (SInt32 row = 0; row < rows; ++row) {
        const picinfo& held = G_FULLPICLIST.record(row);
        if (held.cells[kCellLinksAFile].value == 1 && situationChanged(held, dates))
            changed.push_back(row);
    }
    if (changed.empty())
        return;
    // Marked inside the bracket: a marked full record is stored over its display record,
    // whose selected flag the bracket must have saved first.
    KeepingTheSelection([&changed] {
        for (const SInt32 row : changed)
            SetRefreshRowFlagInFullList(row);
        RefreshMarkedRowsDataInFullList();
        HandleClickOnColumnHeader(kFirstColumnHeaderItemID + G_CURDLGSETTINGS.sortColumn());
    });
}

} // namespace scriptapp
