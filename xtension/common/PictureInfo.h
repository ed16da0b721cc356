#pragma once

// What the host tells of one picture box, as the fields of its picture record, and the small
// questions about boxes the scan and the tools ask.

#include "browser/core/picinfo.h"
#include "xtension/common/XTHost.h"

namespace xtension {

// The file of a picture as the host names it.
struct HostFileName {
    QString hfsPath; // empty when the host names none
    // The host holds a usable file but gives no path for it: the record shows "Path Error"
    // and has no path, so nothing reads, searches or exports a file by that text.
    bool unreadable = false;
};

// Fills the host's fields of the record of the box: page key and label, link status (20 for
// a picture without a disk file), print flag, scales and angle, layer, colour profile, the
// picture's size in points, and from a usable file its date, format, colour space,
// resolution and size. masterSpreadNumber is the master spread the box lies on, 0 for a page
// or the pasteboard. A request the host refuses leaves its fields as they were.
HostFileName GetPictureInfo(
    const XTHost& host, picinfo& record, boxid box, std::int16_t masterSpreadNumber);

// All four picture bounds 0: an empty picture box.
bool IsEmptyPictureBox(const xtboxrec& record);
bool BoxIsShadowBox(const XTHost& host, boxid box);
// The box lies in the host's current box or group (or its selection of several).
bool IsBoxSelected(const XTHost& host, boxid box);
// The outermost group holding the box, or the box itself.
boxid GetGroupParentBoxID(const XTHost& host, boxid box);
// "-" on a master spread; the layer's name, or "?" when the host gives none.
QString GetLayerString(const XTHost& host, boxid box, bool onMasterPage);
// The colour-management XTension's profile of the box; "-" when it gives none.
QString GetColorProfileString(const XTHost& host, boxid box);
// The box's picture has no disk file (pasted).
bool IsNoDiskPicture(const XTHost& host, boxid box);

} // namespace xtension
