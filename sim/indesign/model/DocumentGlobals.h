#pragma once

// The document-wide facts a picture catalogue needs besides the graphics themselves: units,
// and for every page, spread pasteboard and master spread the graphics placed on it.

#include "sim/indesign/model/Document.h"

#include <QList>
#include <QString>

namespace sim::indesign {

struct PageGlobals {
    QString name;
    QString sectionPrefix;
    QList<GraphicId> graphicIds;
    bool operator==(const PageGlobals&) const = default;
};

struct SpreadGlobals {
    int firstPage = 0; // position of the spread's first page, counted from 1
    QList<GraphicId> pasteboardGraphicIds;
    bool operator==(const SpreadGlobals&) const = default;
};

struct MasterSpreadGlobals {
    QString name;
    QList<GraphicId> graphicIds;
    bool operator==(const MasterSpreadGlobals&) const = default;
};

struct DocumentGlobals {
    QString name;
    MeasurementUnit horizontalUnits = MeasurementUnit::points;
    MeasurementUnit verticalUnits = MeasurementUnit::points;
    QList<PageGlobals> pages; // in page order
    QList<SpreadGlobals> spreads;
    QList<MasterSpreadGlobals> masterSpreads;
};

// Ids are listed in the document's graphic order.
DocumentGlobals documentGlobals(const Document& document);

} // namespace sim::indesign
