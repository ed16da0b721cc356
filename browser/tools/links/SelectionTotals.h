#pragma once

// The selection summary of the link panel's older forms: the selected display records counted
// by what they link.

#include "browser/core/PictureStatus.h"
#include "browser/core/picinfo.h"

#include <span>

struct SelectionTotals {
    qint64 total = 0;
    qint64 ok = 0;
    qint64 missing = 0;
    qint64 modified = 0;
    qint64 noDiskFile = 0; // embedded pictures too: a record without a disk file counts here
    qint64 otherStatus = 0;
    bool operator==(const SelectionTotals&) const = default;
};

SelectionTotals SelectedRowsTotals(
    std::span<const picinfo> displayRecords, const PictureStatusProfile& profile);

// The same over the display list, into the six counts in that order.
void GetSelectedRowsTotals(qint64* total, qint64* ok, qint64* missing, qint64* modified,
    qint64* noDiskFile, qint64* otherStatus);
