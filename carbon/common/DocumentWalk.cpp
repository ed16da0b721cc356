/*
 * Both walks take the same path: MasterDisplay saves the master pages switch, walkMasterSpreads
 * visits the master spreads, then the switch goes off and the page spreads follow. walkSpread
 * follows the host's chain of boxes and hands each accepted one to the visit; a false answer
 * passes up through the callers and stops everything. The picture count is a walk whose visit
 * never stops.
 */
#include "carbon/common/DocumentWalk.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostBoxes.h"

namespace carbon {

namespace {

using xtkit::XTOp;

constexpr std::int16_t kFirstListedMasterSpread = 3;
constexpr std::int16_t kFirstPasteboardPage = 2001;

// The master pages switch of the current layout, restored when the scope ends.
class MasterDisplay {
public:
    MasterDisplay()
    {
        Host<XTOp::docCurrentID16>(&document_);
        Host<XTOp::displayGetShowMasters16>(document_, &shown_);
    }
    // Runs on early returns too, so a visit that ends the walk still leaves the switch as it was
    // found.
    ~MasterDisplay() { show(shown_ != 0); }
    MasterDisplay(const MasterDisplay&) = delete;
    MasterDisplay& operator=(const MasterDisplay&) = delete;

    std::int16_t document() const { return document_; }
    void show(bool shown) const
    {
        Host<XTOp::displaySetShowMasters16>(document_, std::uint8_t(shown));
    }

private:
    std::int16_t document_ = -1;
    std::uint8_t shown_ = 0;
};

// The boxes of spread n (a master spread while master pages are shown); false once a visit
// ended the walk.
template <class Take>
bool walkSpread(std::int16_t spread, std::int16_t masterSpread, Take take,
    const std::function<bool(const WalkedBox&)>& visit)
{
    boxid32 box = 0;
    // A spread that gives no first box counts as empty, not as a stop: true lets the walk go on to
    // the next spread.
    if (Host<XTOp::boxFirst32>(spread, &box) != XT_NOERR)
        return true;
    while (box != 0) {
        if (take(box)) {
            const HostBoxRecord record(box);
            if (record && !visit(WalkedBox { box, masterSpread, record.get() }))
                return false;
        }
        // The next box is asked for after the visit and from the current box, so a visit must
        // leave that box in its place in the chain.
        boxid32 next = 0;
        if (Host<XTOp::boxNext32>(box, &next) != XT_NOERR)
            break;
        box = next;
    }
    return true;
}

bool every(boxid32)
{
    return true;
}

bool onPage(boxid32 box, std::int16_t page)
{
    xtboxpagedata data {};
    if (Host<XTOp::boxPageData32>(box, &data) != XT_NOERR)
        return false;
    // For page 3 this takes a box with page 3, or one with page 2001 and attached page 3.
    return data.page == page || (data.page >= kFirstPasteboardPage && data.attachedpage == page);
}

// The boxes of master spreads 3 on, master pages shown; false once a visit ended the walk.
bool walkMasterSpreads(
    const MasterDisplay& display, const std::function<bool(const WalkedBox&)>& visit)
{
    // Must precede the box calls: the switch decides whether a spread number means a master spread
    // or a page spread.
    display.show(true);
    std::int16_t masters = 0;
    Host<XTOp::masterSpreadCount16>(display.document(), &masters);
    for (std::int16_t master = kFirstListedMasterSpread; master <= masters; ++master) {
        if (!walkSpread(master, master, every, visit))
            return false;
    }
    return true;
}

} // namespace

void WalkDocumentBoxes(const std::function<bool(const WalkedBox&)>& visit)
{
    const MasterDisplay display;
    if (!walkMasterSpreads(display, visit))
        return;
    display.show(false);
    std::int16_t pages = 0;
    Host<XTOp::pageCount16>(display.document(), &pages);
    for (std::int16_t page = 1; page <= pages; ++page) {
        std::int16_t spread = 0;
        if (Host<XTOp::pageSpreadOfPage>(page, &spread) != XT_NOERR)
            continue;
        // Pages that share a spread walk it once each; onPage keeps a box of the facing page for
        // that page's own turn.
        if (!walkSpread(
                spread, 0, [page](boxid32 box) { return onPage(box, page); }, visit))
            return;
    }
}

void WalkDocumentSpreads(const std::function<bool(const WalkedBox&)>& visit)
{
    const MasterDisplay display;
    if (!walkMasterSpreads(display, visit))
        return;
    display.show(false);
    std::int16_t pages = 0;
    // With 5 pages and the last on spread 3, the loop covers spreads 1 to 3.
    std::int16_t spreads = 0;
    // Spreads are numbered in page order: the last page's is the last spread.
    if (Host<XTOp::pageCount16>(display.document(), &pages) != XT_NOERR || pages < 1
        || Host<XTOp::pageSpreadOfPage>(pages, &spreads) != XT_NOERR)
        return;
    for (std::int16_t spread = 1; spread <= spreads; ++spread) {
        if (!walkSpread(spread, 0, every, visit))
            return;
    }
}

std::int32_t GetNumberOfDocPictures()
{
    std::int32_t count = 0;
    // Counts by page, so a box that onPage accepts for no page is left out, though
    // WalkDocumentSpreads would visit it.
    WalkDocumentBoxes([&count](const WalkedBox& walked) {
        if (IsPictureBox(*walked.record))
            ++count;
        return true;
    });
    return count;
}

} // namespace carbon
