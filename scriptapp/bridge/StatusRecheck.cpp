#include "scriptapp/bridge/StatusRecheck.h"

#include "platform/carbon/DateTimeUtils.h"
#include "scriptapp/bridge/PictureReload.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/window/ListViewRoutines.h"
#include "scriptapp/window/PictureTable.h"

#include <cstdint>
#include <optional>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace scriptapp {
namespace {

// Local dates of many files at the cost of few time-zone conversions: within a UTC day whose
// two ends lie the day's length apart in local time no offset change falls, so every second
// of it converts by adding to the day's start.
class LocalDates {
public:
    UInt32 secondsSince1904(std::int64_t unixSeconds)
    {
        constexpr std::int64_t kDay = 86400;
        const std::int64_t start = unixSeconds - ((unixSeconds % kDay) + kDay) % kDay;
        auto found = days_.find(start);
        if (found == days_.end()) {
            const UInt32 first = LocalSecondsSince1904(start);
            const UInt32 last = LocalSecondsSince1904(start + kDay - 1);
            found = days_
                        .emplace(
                            start, last - first == kDay - 1 ? std::optional(first) : std::nullopt)
                        .first;
        }
        return found->second ? UInt32(*found->second + (unixSeconds - start))
                             : LocalSecondsSince1904(unixSeconds);
    }

private:
    std::unordered_map<std::int64_t, std::optional<UInt32>> days_;
};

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
