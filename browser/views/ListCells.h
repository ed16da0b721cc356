#pragma once

// What one list cell shows and how: its text (or the thumbnail), alignment, font, colours,
// the selected row's background and the tool tip. Computed from the record at every redraw;
// only the Dimensions text of a picture with a known pixel size is formatted here.

#include "browser/core/DocumentUnits.h"
#include "browser/core/PictureStatus.h"
#include "browser/core/picinfo.h"

#include <QColor>
#include <QString>

#include <optional>

// The deliverable's forms of the cells.
struct CellForms {
    // The Path column shows the host's text of the path (hfsPath), or the name where the host
    // gave no path, and the path tool tips the HFS form of the POSIX path, or what the Path
    // column shows; else both show the POSIX path.
    bool hostPaths = false;
    // The EPS Colors and EPS Fonts columns have no value, whatever the picture.
    bool emptyEPSColumns = false;
};

// What the cells read besides the record.
struct CellContext {
    qint64 dimensionsUnits = 1; // the unit of the Dimensions column
    qint64 horizontalUnits = 0; // the document's unit codes, for dimensionsUnits 1
    qint64 verticalUnits = 0;
    DocumentUnitTable documentUnits = ApplicationDocumentUnit; // what those codes mean
    PictureStatusProfile statusProfile = kApplicationStatusProfile;
    CellForms forms;
};

// The preference "dimensionsUnits", the front document's units and the running
// deliverable's status codes.
CellContext CurrentCellContext();

enum class CellKind {
    Empty, // no value (an empty column)
    Text,
    Thumbnail, // the picture's thumbnail at the list size
};

enum class CellAlignment { Left, Center, Right };

struct CellContent {
    CellKind kind = CellKind::Empty;
    QString text;
    CellAlignment alignment = CellAlignment::Left;
    int fontPointSize = 11; // of the system font
    bool bold = false;
    QColor textColor;
    std::optional<QColor> background; // the selected row's mark; no background otherwise
    QString toolTip; // empty: none
};

// 9 points up to a row size of 19, 10 up to 39, else 11.
int ListCellFontPointSize(qint64 listViewRowSize);

// The background that marks a selected row (the table draws no highlight of its own).
QColor SelectedRowBackgroundColor();

// The cell of a column showing the option, in a list of that row size.
CellContent cellFor(const picinfo& record, qint64 option, qint64 listViewRowSize, bool selected,
    const CellContext& context);
