#include "browser/window/XTListForms.h"

#include "browser/window/XTDisplayList.h"
#include "browser/window/XTGridCells.h"

namespace xtension {

ListForms XTensionListForms(bool emptyEPSColumns)
{
    ListForms forms;
    forms.buildDisplayList = [](std::span<const picinfo> full, const QString&) {
        return BuildXTensionDisplayList(full);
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
