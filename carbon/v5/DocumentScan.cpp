#include "carbon/v5/DocumentScan.h"

#include "carbon/common/DocumentWalk.h"
#include "carbon/common/HostBoxes.h"
#include "carbon/common/ProgressBar.h"
#include "carbon/v5/PictureInfo.h"

#include <QSet>

#include <deque>

namespace carbon::v5 {

namespace {

using xtkit::XTOp;

constexpr std::int16_t kProgressBar = 4;
constexpr std::int32_t kProgressEvery = 20;
// How many records are begun through the host ahead of the one completed from its file.
constexpr std::size_t kLookahead = 1024;

struct Begun {
    picinfo record;
    PictureInfoFiller::Pending pending;
};

void noteShadowBox(boxid32 box)
{
    std::uint8_t shadow = 0;
    boxid32 shadowBox = 0;
    if (Host<XTOp::shadowOfBox32>(box, &shadow, &shadowBox) == XT_NOERR && shadow)
        G_SHADOWPICLIST.push_back(shadowBox);
}

// Leaves out the rows of shadow boxes whose picture has no disk file.
void removeShadowRows(PictureList<picinfo>& full)
{
    const QSet<boxid32> shadows(G_SHADOWPICLIST.begin(), G_SHADOWPICLIST.end());
    for (std::int32_t row = full.count() - 1; row >= 0; --row) {
        const picinfo& record = full[row];
        if (record[kDiskFile].value[0] == kNoDiskFile && shadows.contains(record.header.boxID))
            full.removeAt(row);
    }
}

} // namespace

void BuildFullPictureList()
{
    PictureList<picinfo>& full = Lists().full;
    EnableProgressBar(kProgressBar);
    G_SHADOWPICLIST.clear();
    full.clear();
    const auto maximum = std::int32_t(full.room());
    PictureInfoFiller filler;
    const CurrentSelection selection;
    std::deque<Begun> begun;
    bool canceled = false;
    const auto completeFirst = [&] {
        Begun& first = begun.front();
        filler.completePictureInfo(first.record, first.pending);
        full.append(std::move(first.record));
        begun.pop_front();
        if (full.count() % kProgressEvery == 0
            && UpdateProgressBar(kProgressBar, maximum, full.count()))
            canceled = true;
    };
    WalkDocumentBoxes([&](const WalkedBox& walked) {
        if (G_DROPSHADOWXTPRESENT)
            noteShadowBox(walked.box);
        if (!IsPictureBox(*walked.record)
            || std::size_t(full.count()) + begun.size() >= full.room())
            return true;
        Begun next;
        next.record.header = { walked.box, walked.masterSpread, 0, 0 };
        next.pending = filler.beginPictureInfo(next.record, walked.record);
        next.record.header.selected = selection.holds(walked.box) ? 1 : 0;
        begun.push_back(std::move(next));
        if (begun.size() > kLookahead)
            completeFirst();
        return !canceled;
    });
    filler.flush();
    while (!canceled && !begun.empty())
        completeFirst();
    if (G_DROPSHADOWXTPRESENT)
        removeShadowRows(full);
    HideProgressBar(kProgressBar);
}

} // namespace carbon::v5
