#pragma once

// The picture-file record of the Carbon-era box records: made from the box's picture, and a
// changed one written back relinks the box to the file it names.

#include "platform/xtkit/xtcarbon.h"
#include "sim/quarkxpress/model/Project.h"

namespace sim::quarkxpress {

// The record of a picture linking a file (haspicfile 0 for none).
void fillPictureFileRecord(const Box& box, xtcarbonboxrec& record);

// A record that differs from the box's own relinks the box to the file it names (volume 0 and
// folder 0: the bare name, which names no file) and keeps its host fields; *changed tells
// whether it did. kParamErr, and nothing changed, for a record naming no file the host can
// link: a bare name that is empty or holds a separator, a path on no known volume, a volume
// and folder that are not the path's, or a box without a picture.
XTError writePictureFileRecord(Box& box, const xtcarbonboxrec& record, bool* changed);

} // namespace sim::quarkxpress
