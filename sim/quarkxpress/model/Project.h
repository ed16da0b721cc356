#pragma once

// A project as the simulated QuarkXPress holds it: its layouts, each with spreads of pages,
// master spreads, layers and boxes. Plain data, copied by value. Paths are absolute POSIX
// paths; positions and indexes are 0-based here (the file format counts from 1).

#include "platform/carbon/MacTypes.h"
#include "sim/quarkxpress/model/CarbonPicture.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sim::quarkxpress {

using BoxId = quint64;

// The host's measurement unit codes.
enum class MeasurementUnit : quint8 {
    inches = 0,
    millimeters = 1,
    picas = 3,
    points = 4,
    inchesDecimal = 5,
    ciceros = 6,
    centimeters = 7,
    agates = 10,
};

struct Page {
    QString label;
    bool operator==(const Page&) const = default;
};

struct Spread {
    QList<Page> pages;
    bool operator==(const Spread&) const = default;
};

struct MasterSpread {
    QString name;
    int pageCount = 1;
    bool operator==(const MasterSpread&) const = default;
};

struct Layer {
    QString name;
    bool visible = true;
    bool operator==(const Layer&) const = default;
};

enum class BoxKind { text, line, picture, group };

// On a page (index: the page's position over all spreads), on the pasteboard beside a page
// (index: that page's position) or on a master spread (index: its position).
enum class PlacementKind { page, pasteboard, masterSpread };
struct Placement {
    PlacementKind kind = PlacementKind::page;
    int index = 0;
    bool operator==(const Placement&) const = default;
};

// Where a picture came from: a linked file, a file whose data the layout holds, or no file
// at all (pasted).
enum class PictureSource { file, embedded, pasted };

// What the host recorded when the picture was imported; the link status is worked out from
// the disk whenever it is asked for.
struct Picture {
    PictureSource source = PictureSource::file;
    QString path; // empty for a pasted picture
    QDateTime modified; // the file's modification time at import
    OSType fileType = 0;
    quint32 colorSpace = 0; // the host's colour space code, 0 unknown
    double resolution = 0; // dots per inch, 0 none
    QSizeF size; // at 100 %, in points
    bool importPending = false; // the import has not finished: only the status is known
    CarbonPictureFacts carbon;
    bool operator==(const Picture&) const = default;
};

// The colour-management XTension's information about a picture box.
struct ColorProfile {
    QString profile;
    QString embeddedProfile;
    bool useEmbedded = false;
    bool operator==(const ColorProfile&) const = default;
};

struct Box {
    BoxId id = 0;
    BoxKind kind = BoxKind::picture;
    Placement placement;
    int layer = 0;
    BoxId group = 0; // the group holding the box, 0 none
    QRectF bounds; // in points from the top left of its page (master spread: of its first page)
    double angle = 0; // degrees
    double scaleX = 100; // percent
    double scaleY = 100;
    bool suppressPrint = false;
    bool shadowBox = false; // the Drop Shadow XTension's shadow of another box
    std::optional<ColorProfile> color;
    std::optional<Picture> picture; // none: an empty box
    bool operator==(const Box&) const = default;
};

// Where each box lies, worked out once from a layout's spreads and boxes and kept by the
// layout through every change of them, so that finding a box, its spread or the next box of
// a spread costs the same at 100,000 boxes as at 100.
struct LayoutIndex {
    std::vector<int> spreadOfPage; // by page position
    std::vector<int> firstPageOfSpread; // by spread
    QHash<BoxId, qsizetype> positionOfBox; // in Layout::boxes()
    // Per spread and per master spread: the positions of their boxes, back to front.
    std::vector<std::vector<qsizetype>> onSpread;
    std::vector<std::vector<qsizetype>> onMasterSpread;
    std::vector<qsizetype> rankOfBox; // by position: its place in its spread's list, -1 none

    // Derived from what the layout compares.
    bool operator==(const LayoutIndex&) const { return true; }
};

// The spreads and boxes are the layout's to keep: they change only through its functions,
// which keep the index right. A box found by id may be changed in place except for its id,
// placement and layer; the master spreads are set before the boxes placed on them.
class Layout {
public:
    QString name;
    MeasurementUnit horizontalUnits = MeasurementUnit::points;
    MeasurementUnit verticalUnits = MeasurementUnit::points;
    QSizeF pageSize { 612, 792 };
    QList<Layer> layers;
    QList<MasterSpread> masterSpreads;
    QList<BoxId> selection; // boxes or groups, as the user selected them
    bool operator==(const Layout&) const = default;

    const QList<Spread>& spreads() const { return spreads_; }
    void setSpreads(QList<Spread> spreads);
    const QList<Box>& boxes() const { return boxes_; } // back to front
    // Puts the box in front of the others; false (nothing added) when its id is taken.
    bool addBox(Box box);
    template <class Predicate> qsizetype removeBoxesIf(Predicate predicate)
    {
        const qsizetype removed = boxes_.removeIf(predicate);
        if (removed > 0)
            reindexBoxes();
        return removed;
    }

    int pageCount() const { return int(index_.spreadOfPage.size()); }
    // The spread holding the page at a position; -1 when there is none.
    int spreadOfPage(int pagePosition) const;
    int firstPageOfSpread(int spread) const;
    const Page* pageAt(int pagePosition) const;
    // The spread (master spread for a box on one) the box lies on; -1 when there is none.
    int spreadOfBox(const Box& box) const;
    Box* findBox(BoxId id);
    const Box* findBox(BoxId id) const;
    // The back box of a spread or master spread, and the box in front of a box on its
    // spread; with visibleOnly, none on hidden layers. 0 when there is none.
    BoxId firstBoxOfSpread(bool masterSpread, int spread, bool visibleOnly) const;
    BoxId nextBoxOfSpread(BoxId box, bool visibleOnly) const;
    // The outermost group holding the box, or the box itself.
    BoxId outermostBox(BoxId id) const;

private:
    void reindexBoxes();
    void indexBox(qsizetype position);
    // The first box from a rank of a spread's list that is shown (any with !visibleOnly).
    BoxId boxFrom(const std::vector<qsizetype>& list, std::size_t rank, bool visibleOnly) const;

    QList<Spread> spreads_;
    QList<Box> boxes_;
    LayoutIndex index_;
};

struct Project {
    QString path; // the project file
    QString name;
    QList<Layout> layouts;
    int currentLayout = 0;
    bool operator==(const Project&) const = default;
};

// Colour space codes by the names the file format uses ("RGB", "CMYK" …); nothing for an
// unknown name.
std::optional<quint32> colorSpaceCode(const QString& name);
QStringList colorSpaceNames();

} // namespace sim::quarkxpress
