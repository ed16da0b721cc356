#pragma once

// A layout document as the simulated host holds it: plain data, copied by value. Paths are
// absolute POSIX paths; positions and indexes are 0-based here (the file format counts pages
// and spreads from 1).

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sim::indesign {

using GraphicId = qint64;

// The host's measurement unit codes, as its scripts report them.
enum class MeasurementUnit : int {
    inches = 0,
    millimeters = 1,
    picas = 3,
    points = 4,
    centimeters = 7,
};

struct Page {
    QString name;
    QString sectionPrefix;
    bool operator==(const Page&) const = default;
};

struct Spread {
    QList<Page> pages;
    bool operator==(const Spread&) const = default;
};

struct MasterSpread {
    QString name;
    bool operator==(const MasterSpread&) const = default;
};

struct Layer {
    QString name;
    bool operator==(const Layer&) const = default;
};

enum class PlacementKind { page, pasteboard, masterSpread };

// Where a graphic's frame sits: on a page (index = page position), on a spread's pasteboard
// (index = spread position) or on a master spread (index = its position); and on which layer.
struct Placement {
    PlacementKind kind = PlacementKind::page;
    int index = 0;
    QString layer;
    bool operator==(const Placement&) const = default;
};

// The file a graphic was placed from, with what was recorded when it was placed or last
// updated; the status is worked out from the disk whenever it is asked for.
struct Link {
    QString path;
    QDateTime modified;
    qint64 size = 0;
    QString type;
    bool embedded = false;
    bool operator==(const Link&) const = default;
};

enum class GraphicKind { image, eps, pdf, pict, movie };

struct Graphic {
    GraphicId id = 0;
    GraphicKind kind = GraphicKind::image;
    QString name; // shown for graphics without a file
    Placement placement;
    QSizeF placedSize; // in points, as placed (after scaling)
    double scaleX = 100.0; // percent
    double scaleY = 100.0;
    double rotation = 0.0; // degrees
    bool nonprinting = false;
    bool frameNonprinting = false; // of the parent frame
    std::optional<QString> colorSpace;
    std::optional<QString> profile;
    std::optional<Link> link; // none: a graphic without a disk file; for a movie, the movie's file
    bool operator==(const Graphic&) const = default;
};

// Where each graphic id sits in a document's graphics, for finding a graphic by its id without
// a walk over the others. A cache: made again whenever it no longer fits, and no part of what
// a document is (documents compare equal whatever their caches hold).
struct GraphicPositions {
    QHash<GraphicId, qsizetype> positions;
    bool operator==(const GraphicPositions&) const { return true; }
};

// Each graphic's linked file as a position among the document's distinct files, so that a
// request over every graphic reads each file once without looking each one up. A cache like
// GraphicPositions.
struct LinkedFiles {
    QStringList paths; // in the order the graphics first place them, sharing their strings
    std::vector<qsizetype> fileOf; // per graphic; -1 without a link
    bool operator==(const LinkedFiles&) const { return true; }
};

struct Document {
    QString path; // the document file
    QString name;
    MeasurementUnit horizontalUnits = MeasurementUnit::points;
    MeasurementUnit verticalUnits = MeasurementUnit::points;
    QList<Spread> spreads;
    QList<MasterSpread> masterSpreads;
    QList<Layer> layers;
    QList<Graphic> graphics;
    bool newIdOnRelink = false; // relinking, updating or embedding a graphic gives it a new id
    mutable GraphicPositions graphicPositions; // kept by findGraphic
    mutable LinkedFiles linkedFiles; // kept by currentLinkedFiles
    bool operator==(const Document&) const = default;

    int pageCount() const;
    // The page at a position counted over all spreads, or null.
    const Page* pageAt(int position) const;
    // The first graphic with the id, or null.
    Graphic* findGraphic(GraphicId id);
    const Graphic* findGraphic(GraphicId id) const;
    // Its position in graphics, or -1.
    qsizetype graphicPosition(GraphicId id) const;
    // The linked files of the graphics as they are now: taken again when a graphic's link no
    // longer fits them.
    const LinkedFiles& currentLinkedFiles() const;
    // One above the highest graphic id in use.
    GraphicId nextGraphicId() const;
    // Gives the first graphic with the id the next free id and answers it; the id itself when
    // no graphic has it.
    GraphicId renumberGraphic(GraphicId id);
};

} // namespace sim::indesign
