#pragma once

// The list and grid controller's routines that a deliverable has in a form of its own. A
// member left empty (or at its default) keeps the browser's form; the deliverable hands its
// forms to the session in its BrowserHost.

#include "browser/core/picinfo.h"
#include "browser/views/ListCells.h"
#include "browser/views/PictureGridView.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>

struct ListForms {
    // The display list made from the full list, written over the display records from the
    // first on (room for as many as full); answers how many. The find-in-list text is the
    // field's.
    std::function<qint64(
        std::span<const picinfo> full, const QString& findText, std::span<picinfo> display)>
        buildDisplayList;
    // The text of the picture count field.
    std::function<QString(qint64 displayCount, qint64 selectedCount)> pictureCountText;
    // Thumbnails per grid row from the stored "windowWidth", the width the grid has and
    // "gridViewRowSize".
    std::function<qint64(double windowWidth, qint64 gridWidth, qint64 gridViewRowSize)>
        gridThumbnailsPerRow;
    // One picture's cell of the grid.
    DrawGridCell drawGridCell;
    // The modifier keys a click in the grid takes, given the click's own; nothing ignores the
    // click. The click's own where empty.
    std::function<std::optional<ClickModifiers>(ClickModifiers clickModifiers)> gridClickModifiers;
    // The list's cells: the host's path texts, no EPS counts.
    CellForms listCells;
    // A selection change of the list table is taken while the grid is shown.
    bool listSelectionTakenInGridView = true;
    // The view switch is refused while a search or a relink of its results runs.
    bool viewSwitchRefusedDuringSearch = true;
};
