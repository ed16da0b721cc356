/*
 * Hands the relinking to version 5: the walk below goes in as a function pointer, and that walk
 * passes version 5's the test that picks its rows.
 */
#include "carbon/v401/RelinkPicture.h"

#include "carbon/common/HostStrings.h"
#include "carbon/common/PictureCells.h"
#include "carbon/v5/Occurrences.h"
#include "carbon/v5/PictureRecord.h"
#include "carbon/v5/RelinkPicture.h"

namespace carbon::v401 {

void ChangePathsOfAllPictureOccurrencies(
    QXStringRef oldPath, FSRef reference, bool progress, bool retain, bool reimport)
{
    v5::ChangePathsOfMatchingOccurrencies(
        [oldPath](const v5::picinfo& record) {
            // The cell's state is tested first, so a row whose path is not applicable or unknown
            // is left out without its reference being compared.
            const std::int16_t path = record[v5::kPath].state;
            return path != kCellNotApplicable && path != kCellUnknown
                && QXStringsAreEqual(record.pathReference.get(), oldPath);
        },
        reference, progress, retain, reimport);
}

void HandleRelinkPicture(FSRef reference, bool retainAttributes, bool everyOccurrence)
{
    v5::RelinkSelectedPicture(
        reference, retainAttributes, everyOccurrence, &ChangePathsOfAllPictureOccurrencies);
}

} // namespace carbon::v401
