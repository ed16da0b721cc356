#pragma once

// What the Carbon-era XTensions ask the host about a box: its record (held for a scope and
// disposed), whether it is a picture box and holds a picture, whether it is selected, its
// outermost group and whether the Drop Shadow XTension made it; and the names of the current
// layout and project.

#include "platform/xtkit/xtcarbon.h"

#include <QString>

namespace carbon {

// The host's record of a box, disposed when the holder goes; null when the host gave none.
class HostBoxRecord {
public:
    explicit HostBoxRecord(boxid32 box);
    ~HostBoxRecord();
    HostBoxRecord(const HostBoxRecord&) = delete;
    HostBoxRecord& operator=(const HostBoxRecord&) = delete;

    const xtcarbonboxrec* get() const { return record_; }
    const xtcarbonboxrec* operator->() const { return record_; }
    explicit operator bool() const { return record_ != nullptr; }

private:
    xtcarbonboxrec* record_ = nullptr;
};

// A box whose content is a picture (kind 4) and whose picture bounds are not all 0.
bool IsPictureBox(const xtcarbonboxrec& record);
// The record holds no picture: its picture reference and picture data are all 0.
bool IsEmptyPictureBox(const xtcarbonboxrec& record);
// The box holds a picture that has no file on disk (pasted: source kind 3).
bool IsNoDiskPicture(boxid32 box);
// The box is the current one, or its outermost group is.
bool IsBoxSelected(boxid32 box);
// The same for many boxes against the current box as it was when made (a scan's boxes).
class CurrentSelection {
public:
    CurrentSelection();
    bool holds(boxid32 box) const;

private:
    boxid32 current_ = 0;
    bool grouped_ = false; // a group or the selection group is current
};
// The outermost group holding the box; the box itself when it lies in no group.
boxid32 GetGroupParentBoxID(boxid32 box);
// The Drop Shadow XTension is present and the scan listed the box as one of its shadows.
bool BoxIsShadowBox(boxid32 box);

// Empty when the host gives none.
QString GetLayoutName();
QString GetProjectName();

} // namespace carbon
