/*
 * Asks the host about boxes, their pictures and their groups, and treats a failed query as a plain
 * "no", a null record or an empty name. Selection tests rest on CurrentSelection, which reads the
 * current box once and then compares other boxes with it, climbing to the outermost group when the
 * current box is a group. Strings the host hands out are released here before each function
 * returns.
 */
#include "carbon/common/HostBoxes.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostStrings.h"

#include <algorithm>

namespace carbon {

namespace {

using xtkit::XTOp;

QString takeName(QXStringRef name)
{
    LocalString text;
    TakeLocalString(name, text);
    return text.toQString();
}

} // namespace

HostBoxRecord::HostBoxRecord(boxid32 box)
{
    // Set back to null on failure so that the destructor disposes only of a record the host really
    // gave.
    if (Host<XTOp::boxRecordCopy32>(box, &record_) != XT_NOERR)
        record_ = nullptr;
}

HostBoxRecord::~HostBoxRecord()
{
    if (record_)
        Host<XTOp::boxRecordDispose32>(record_);
}

bool IsPictureBox(const xtcarbonboxrec& record)
{
    const xtrect& bounds = record.picbounds;
    // The kind alone is not enough: a picture box whose four bounds are all 0 is rejected.
    return record.contentkind == XT_CONTENT_PICTURE
        && (bounds.top != 0 || bounds.left != 0 || bounds.bottom != 0 || bounds.right != 0);
}

bool IsEmptyPictureBox(const xtcarbonboxrec& record)
{
    return !record.picture
        && std::all_of(std::begin(record.picdata), std::end(record.picdata),
            [](std::int32_t value) { return value == 0; });
}

bool IsNoDiskPicture(boxid32 box)
{
    std::uint8_t hasPicture = 0;
    if (Host<XTOp::infoHasPicture32>(box, &hasPicture) != XT_NOERR || !hasPicture)
        return false;
    XTPictureRef picture = nullptr;
    std::uint8_t noFile = 0;
    if (Host<XTOp::pictureOfBox32>(box, &picture, &noFile) != XT_NOERR || !picture)
        return false;
    std::int16_t kind = 0;
    QXStringRef source = nullptr;
    // The source string is not needed, but it is released before the error is judged, so that a
    // failed call which still returned one does not leak it.
    const XTError error = Host<XTOp::pictureSourceKind>(picture, &kind, &source);
    if (source)
        Host<XTOp::stringRelease>(source);
    return error == XT_NOERR && kind == XT_SOURCE_NO_DISK_FILE;
}

bool IsBoxSelected(boxid32 box)
{
    return CurrentSelection().holds(box);
}

// Both flags start at 0, so when the host cannot answer, the current box counts as a single box.
CurrentSelection::CurrentSelection()
{
    if (Host<XTOp::boxCurrent32>(&current_) != XT_NOERR || current_ < 1) {
        current_ = 0;
        return;
    }
    std::uint8_t group = 0;
    std::uint8_t multiple = 0;
    Host<XTOp::infoIsGroup32>(current_, &group);
    Host<XTOp::infoIsMultipleSelection32>(current_, &multiple);
    grouped_ = group || multiple;
}

bool CurrentSelection::holds(boxid32 box) const
{
    if (current_ == 0)
        return false;
    // With a group current, a box matches through its outermost group, and the group matches
    // itself; with a single box current, only that box matches.
    return grouped_ ? GetGroupParentBoxID(box) == current_ : current_ == box;
}

// Climbs one parent at a time: box 7 in group 12 in group 30 gives 30. A parent of 0, a failed
// query or a box that names itself as parent ends the climb, the last of these preventing an
// endless loop.
boxid32 GetGroupParentBoxID(boxid32 box)
{
    boxid32 reached = box;
    for (;;) {
        boxid32 parent = 0;
        if (Host<XTOp::infoGroupParent32>(reached, &parent) != XT_NOERR || parent == 0
            || parent == reached)
            return reached;
        reached = parent;
    }
}

bool BoxIsShadowBox(boxid32 box)
{
    return G_DROPSHADOWXTPRESENT
        && std::find(G_SHADOWPICLIST.begin(), G_SHADOWPICLIST.end(), box) != G_SHADOWPICLIST.end();
}

QString GetLayoutName()
{
    std::int16_t document = -1;
    QXStringRef name = nullptr;
    if (Host<XTOp::docCurrentID16>(&document) != XT_NOERR
        || Host<XTOp::projectLayoutName16>(document, &name) != XT_NOERR)
        return {};
    return takeName(name);
}

QString GetProjectName()
{
    QXStringRef name = nullptr;
    if (Host<XTOp::projectCurrentName>(&name) != XT_NOERR)
        return {};
    return takeName(name);
}

} // namespace carbon
