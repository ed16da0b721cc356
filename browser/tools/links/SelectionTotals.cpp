/*
 * Counts the selected records of a picture list by link state. One function does the counting over
 * whatever records and status profile it is given; the other runs it on the display list with the
 * global profile and spreads the result over six output pointers.
 */
#include "browser/tools/links/SelectionTotals.h"

#include "browser/core/BrowserGlobals.h"

SelectionTotals SelectedRowsTotals(
    std::span<const picinfo> displayRecords, const PictureStatusProfile& profile)
{
    SelectionTotals totals;
    for (const picinfo& record : displayRecords) {
        if (!record.selected)
            continue;
        ++totals.total;
        // The disk file test comes first, so a record without one counts there whatever its
        // status. Each selected record lands in exactly one group, which makes the five groups add
        // up to total.
        if (!record.hasDiskFile)
            ++totals.noDiskFile;
        else if (record.status == profile.ok)
            ++totals.ok;
        else if (record.status == profile.missing)
            ++totals.missing;
        else if (record.status == profile.modified)
            ++totals.modified;
        else
            ++totals.otherStatus;
    }
    return totals;
}

void GetSelectedRowsTotals(qint64* total, qint64* ok, qint64* missing, qint64* modified,
    qint64* noDiskFile, qint64* otherStatus)
{
    // The results are written without a null test, so the caller must pass six valid pointers.
    const SelectionTotals totals
        = SelectedRowsTotals(DisplayPictureListRecords(), gPictureStatusProfile);
    *total = totals.total;
    *ok = totals.ok;
    *missing = totals.missing;
    *modified = totals.modified;
    *noDiskFile = totals.noDiskFile;
    *otherStatus = totals.otherStatus;
}
