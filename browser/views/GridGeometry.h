#pragma once

// The thumbnail grid's geometry from the window width and the thumbnail size, where each
// picture's cell is drawn, and what a click in the grid does to the selection.

#include "browser/core/picinfo.h"

#include <QColor>
#include <QRectF>

#include <span>

inline constexpr qint64 kMaximumGridThumbnailsPerRow = 100; // the grid table's columns
inline constexpr qint64 kToolsPanelWidth = 298;

// The width left for thumbnails: the window less the information panel and margins, and less
// the tools panel while it is shown.
qint64 GridAvailableWidth(double windowWidth, double informationPanelWidth, bool showTools);

// A grid column is the row size ("gridViewRowSize") less 35 points wide; at least 1.
qint64 GridThumbnailWidth(qint64 gridViewRowSize);

// As many whole thumbnails as fit the available width, 1 to 100: a window too narrow for one
// still shows one per row.
qint64 GridThumbnailsPerRow(qint64 availableWidth, qint64 gridViewRowSize);

// Rows holding every picture; 0 for none.
qint64 GridNumberOfRows(qint64 displayCount, qint64 thumbnailsPerRow);

// The horizontal gap that spreads the thumbnails across the visible width (the grid's clip
// view). 0 for a clip view of at most 100 points and when the thumbnails do not fit.
qint64 GridHorizontalSpacing(qint64 clipViewWidth, qint64 gridViewRowSize, qint64 thumbnailsPerRow);

// The display index of the picture in a grid cell; -1 outside the grid's used columns.
qint64 GridPictureIndex(qint64 row, qint64 column, qint64 thumbnailsPerRow);
// The grid row showing the picture.
qint64 GridRowOfPicture(qint64 displayIndex, qint64 thumbnailsPerRow);

// Where the parts of one grid cell are drawn, from the cell frame the table gives it.
struct GridCellLayout {
    QRectF thumbnail; // the thumbnail image
    QRectF pictureBox; // the rounded selection frame
    QRectF nameLabel; // the file name, centred below the box
    qreal nameFontPointSize; // of the system font
    bool nameBold;
};
GridCellLayout GridCellLayoutFor(const QRectF& cellFrame, qint64 gridViewRowSize);

// A selected picture's box is filled, with rounded corners; an unselected one has no frame.
inline constexpr qreal kGridSelectionCornerRadius = 6;
QColor GridSelectionFillColor();
QColor GridNameColor();

struct ClickModifiers {
    bool command = false;
    bool shift = false;
};

enum class GridClickResult {
    PastLastPicture, // nothing selected any more
    SelectionChanged,
};

// A click on a grid cell. Command toggles that picture alone; Shift extends the selection
// from its first selected picture to the click, or from the click to its last selected
// picture when the click lies before the first; a plain click selects the picture alone. A
// click past the last picture deselects everything.
GridClickResult ApplyGridClick(std::span<picinfo> displayRecords, qint64 row, qint64 column,
    qint64 thumbnailsPerRow, ClickModifiers modifiers);
