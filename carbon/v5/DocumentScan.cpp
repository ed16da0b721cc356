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
// How many records are begun through the host ahead of the one completed from its file.
constexpr std::size_t kLookahead = 1024;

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
    full.removeIf([&shadows](const picinfo& record) {
        return record[kDiskFile].value[0] == kNoDiskFile && shadows.contains(record.header.boxID);
    });
}

} // namespace

void BuildFullPictureList(const ScanForm& form)
{
    PictureList<picinfo>& full = Lists().full;
    EnableProgressBar(kProgressBar);
    G_SHADOWPICLIST.clear();
    full.clear();
    const auto maximum = std::int32_t(full.room());
    PictureInfoFiller filler(form);
    const CurrentSelection selection;
    // The records are filled in place: those from `completed` on are begun, their files
    // still to be taken.
    std::deque<PictureInfoFiller::Pending> begun;
    std::int32_t completed = 0;
    bool canceled = false;
    const auto completeFirst = [&] {
        filler.completePictureInfo(full[completed], begun.front());
        begun.pop_front();
        ++completed;
        if (completed % form.progressEvery == 0
            && UpdateProgressBar(kProgressBar, maximum, completed))
            canceled = true;
    };
    WalkDocumentBoxes([&](const WalkedBox& walked) {
        if (G_DROPSHADOWXTPRESENT)
            noteShadowBox(walked.box);
        if (!form.takesBox(*walked.record))
            return true;
        picinfo* record = full.appendNew();
        if (!record)
            return true;
        record->header = { walked.box, walked.masterSpread, 0, 0 };
        begun.push_back(filler.beginPictureInfo(*record, walked.record));
        record->header.selected = selection.holds(walked.box) ? 1 : 0;
        if (begun.size() > kLookahead)
            completeFirst();
        return !canceled;
    });
    filler.flush();
    while (!canceled && !begun.empty())
        completeFirst();
    full.truncate(completed); // a cancel keeps the rows completed
    if (G_DROPSHADOWXTPRESENT && form.shadowRowsLeftOutInScan)
        removeShadowRows(full);
    HideProgressBar(kProgressBar);
}

} // namespace carbon::v5
