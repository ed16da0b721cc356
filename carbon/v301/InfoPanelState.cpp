/*
 * Derives the panel's name and path state from one picture without touching any dialog; rows shown
 * and rows looked up share one reversed order.
 */
#include "carbon/v301/InfoPanelState.h"

#include "carbon/common/InfoPanelRules.h"

#include <algorithm>

namespace carbon::v301 {

PanelNameState PanelNameStateOf(const PanelPicture& picture, bool nameEditing)
{
    PanelNameState state;
    state.editFieldShown = nameEditing;
    state.editFieldEnabled = nameEditing && picture.diskFile && !picture.missing;
    if (picture.diskFile) {
        state.pathRows = PathPopUpRowsFileFirst(picture.path);
        state.pathRowsEnabled = !picture.missing;
    }
    if (picture.missing)
        state.searchText = picture.name;
    return state;
}

QStringList PathPopUpRowsFileFirst(const QString& path)
{
    QStringList rows = PathPopUpRows(path);
    std::reverse(rows.begin(), rows.end());
    return rows;
}

std::optional<QString> PathOfFileFirstRow(const QString& path, std::int32_t row)
{
    // The row count comes from the same split that fills the pop-up, so a chosen row number is
    // measured against the list on show.
    return PathOfLevel(path, std::int32_t(PathPopUpRows(path).size()), row);
}

} // namespace carbon::v301
