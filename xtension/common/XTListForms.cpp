/*
 * Fills the set of callbacks and switches that give the picture lists their XTension behaviour; of
 * these, just the empty EPS columns depend on the identity passed in.
 */
#include "xtension/common/XTListForms.h"

#include "xtension/common/XTDisplayList.h"
#include "xtension/common/XTGridCells.h"

namespace xtension {

ListForms XTensionListForms(const XTensionIdentity& identity)
{
    ListForms forms;
    // The unnamed string is dropped: the display list is built from the two spans alone.
    forms.buildDisplayList
        = [](std::span<const picinfo> full, const QString&, std::span<picinfo> display) {
              return BuildXTensionDisplayList(full, display);
          };
    forms.pictureCountText = XTensionPictureCountText;
    forms.gridThumbnailsPerRow = XTensionGridThumbnailsPerRow;
    forms.drawGridCell = DrawXTensionGridCell;
    forms.listCells.hostPaths = true;
    forms.listCells.emptyEPSColumns = identity.emptyEPSColumns;
    forms.listSelectionTakenInGridView = false;
    forms.viewSwitchRefusedDuringSearch = false;
    return forms;
}

} // namespace xtension
