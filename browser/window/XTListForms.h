#pragma once

// The XTensions' forms of the list and grid controller's routines, as their session takes
// them: the display list and count text, the grid's thumbnails per row and cells, the host's
// path texts in the Path column and tool tips, a list selection change ignored while the grid
// is shown, and a view switch allowed during a search; no EPS counts with emptyEPSColumns (an
// XTension whose list has none).

#include "browser/window/ListForms.h"

namespace xtension {

ListForms XTensionListForms(bool emptyEPSColumns);

} // namespace xtension
