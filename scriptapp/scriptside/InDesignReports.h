#pragma once

// What the script side learns of an InDesign document and its graphics, as plain data: what
// it writes into the engine's staging record for each graphic, and the document's units and
// page places.

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace scriptapp::scriptside {

// Link statuses as the engine takes them.
enum : int {
    kLinkNormal = 0,
    kLinkMissing = 1,
    kLinkOutOfDate = 2,
    kLinkEmbedded = 3,
    kNoLink = 4,
};

// Where a graphic lies: a document page (its position from 1, the section prefix and name as
// text), a spread's pasteboard (the spread's first page, "PB (n)"), a master spread (its
// position from 1 and name).
struct PagePlace {
    int number = 0;
    QString text;
    bool masterPage = false;
};
using PagePlaces = QHash<qint64, PagePlace>; // by graphic id; none for a graphic on no page

struct GraphicReport {
    qint64 id = 0;
    QString name; // the file's name
    QString format; // the link's type
    qint64 size = 0;
    QString colorSpace;
    int status = kNoLink;
    double resolution = 0; // horizontal; 0 when InDesign gives none
    double effectiveResolution = 0;
    PagePlace page;
    bool nonPrinting = false; // the graphic's or its frame's
    double horizontalScale = 0;
    double verticalScale = 0;
    double angle = 0;
    QString posixPath;
    QString hfsPath; // empty when the path lies on no volume
    // The link's date in local time: day, month, year, hour, minute, second.
    std::optional<QList<int>> linkDate;
    bool selected = false;
    bool eps = false;
};

// What a graphic's link tells of its file, known before the rest of the document's answer.
struct LinkedFile {
    QString posixPath;
    int status = kLinkNormal;
    bool eps = false;
};

struct DocumentReport {
    QString path;
    int horizontalUnits = 0;
    int verticalUnits = 0;
    PagePlaces pages;
    std::vector<GraphicReport> graphics; // in document order
};

} // namespace scriptapp::scriptside
