#pragma once

// The picture list printed to a PDF file from the view it is shown in: the list's rows (its
// header is outside the printed view) or the grid's cells, every row drawn as an unselected
// one, laid out on the pages as PrintLayout says.

#include "browser/tools/openexport/PrintLayout.h"

#include <QSizeF>
#include <QString>

#include <functional>

class PictureGridView;
class QPainter;
class QTableView;

struct PrintableView {
    QSizeF size; // in points
    qreal rowHeight = 0; // pages are cut between rows of this height
    // Draws the part of the view from top to top + height, the view's top at the painter's
    // origin; drawing more is clipped.
    std::function<void(QPainter& painter, qreal top, qreal height)> draw;
};

// The list table's rows as its columns lay them out, drawn by the table's cells.
PrintableView PrintableListView(const QTableView& table);
// The grid's rows at the width it is shown at.
PrintableView PrintableGridView(PictureGridView& grid);

// The paper of the shared print settings: the default printer's default paper, as Qt reports
// it, portrait.
QSizeF SharedPrintSettingsPaperSize();

// Asked before each page with its index and the page count; false stops the printing.
using PrintProgress = std::function<bool(std::size_t page, std::size_t pages)>;

enum class PrintOutcome { Written, Canceled, Failed };

// Prints the view (none: blank pages) with the request's page size code and orientation to a
// PDF written atomically at the path: a canceled or failed print leaves a file already there
// as it was. The reason of a failure in error.
PrintOutcome PrintViewToPDF(const PrintableView* view, PrintRequest request, const QString& path,
    const PrintProgress& progress = {}, QString* error = nullptr);
