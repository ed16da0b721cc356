#pragma once

// InDesign's bulk answers read from their descriptors straight into the scan's typed columns,
// without a QVariant per item. Every item reads as ScanAnswers reads the value variantOf gives
// for it: the kinds InDesign answers with are read in place, any other through that value.

#include "indesign/common/BulkAnswers.h"
#include "platform/appleevents/AEDesc.h"

#include <QStringList>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace indesign {

// The graphics answer from its lists as they come, each list by its place in the answer (as
// graphicAnswersOf takes them); the ids first, as they tell how many graphics there are.
class GraphicColumnsReading {
public:
    void takeIDs(std::span<const AEDesc> ids);
    // A list missing from the answer is not taken.
    void take(qsizetype list, std::span<const AEDesc> items);
    // Nothing without ids, as graphicAnswersOf.
    std::optional<GraphicAnswers> answers();
    // Each id, nothing where the item is not a number.
    const std::vector<std::optional<qint64>>& ids() const { return ids_; }

private:
    GraphicAnswers answers_;
    std::vector<std::optional<qint64>> ids_;
};

// One list of the links answer by its place (paths, statuses, sizes, type names, dates).
void takeLinkList(LinkColumns& columns, qsizetype list, std::span<const AEDesc> items);

} // namespace indesign
