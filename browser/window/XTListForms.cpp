/*
 * Fills a ListForms with the XTensions' functions and switches and hands it to the caller by
 * value.
 */
#include "browser/window/XTListForms.h"

#include "browser/window/XTDisplayList.h"
#include "browser/window/XTGridCells.h"

namespace xtension {

ListForms XTensionListForms(bool emptyEPSColumns)
{
    ListForms forms;
    // The lambda adapts the signature: the find text passed as second argument is dropped, so it
    // cannot narrow the list.
    forms.buildDisplayList
        = [](std::span<const picinfo> full, const QString&, std::span<picinfo> display) {
              return BuildXTensionDisplayList(full, display);
          };
    forms.pictureCountText = XTensionPictureCountText;
    forms.gridThumbnailsPerRow = XTensionGridThumbnailsPerRow;
    forms.drawGridCell = DrawXTensionGridCell;
    forms.listCells.hostPaths = true;
    forms.listCells.emptyEPSColumns = emptyEPSColumns;
    forms.listSelectionTakenInGridView = false;
    forms.viewSwitchRefusedDuringSearch = false;
    return forms;
}

} // namespace xtension
