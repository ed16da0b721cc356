#pragma once

// The display list made from the full list: pictures of master spreads only with the
// show-master-pages setting, and with show-duplicates off only the first row of each file
// (by its host path; a row without a disk file is never a duplicate). Record as in
// PictureLists.h, with the cell of its path (kPathCell).

#include "carbon/common/PictureLists.h"

#include <QSet>

namespace carbon {

template <class Record>
void BuildDisplayPictureList(PictureLists<Record>& lists, bool showMasters, bool showDuplicates)
{
    constexpr std::int32_t kFileReached = 1;
    lists.display.clear();
    // The host paths of the display rows with a file: one look-up per row, not a walk.
    QSet<QString> shownPaths;
    if (!showDuplicates)
        shownPaths.reserve(lists.full.count());
    for (std::int32_t row = 0; row < lists.full.count(); ++row) {
        const Record& record = lists.full[row];
        if (!showMasters && record.header.masterSpread > 0)
            continue;
        const std::int32_t diskFile = record.cells[Record::kDiskFileCell].value[0];
        // A reached file's path cell may stay unread: the path is known when the record holds
        // its host string and the cell does not tell it unknown or not applicable.
        const std::int16_t pathState = record.cells[Record::kPathCell].state;
        const bool hasPath
            = record.pathReference && pathState != kCellUnknown && pathState != kCellNotApplicable;
        const QString& path = record.pathReference.text();
        if (!showDuplicates && diskFile == kFileReached && hasPath && shownPaths.contains(path))
            continue;
        if (!lists.display.append(record))
            break;
        if (diskFile != 0 && hasPath)
            shownPaths.insert(path);
    }
}

} // namespace carbon
