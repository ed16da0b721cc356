#pragma once

// What stands in a picture's thumbnail's place while thumbnails are off for the view: the icon
// of the file's kind. Icons are looked up once per file-name extension, so drawing a long list
// touches the disk once per kind of file, never once per row.

#include "browser/core/picinfo.h"

#include <QHash>
#include <QIcon>
#include <QSet>
#include <QString>

#include <functional>

class QPainter;
class QRectF;

// Draws one picture's thumbnail into a cell of the list or the grid; the views call it for
// every thumbnail they show.
using DrawOneThumbnail = std::function<void(QPainter&, const QRectF& cell, const picinfo&)>;

class KindIconThumbnails {
public:
    using IconLoader = std::function<QIcon(const QString& path)>;

    // launchservices::iconForFile unless a loader is given.
    explicit KindIconThumbnails(IconLoader loader = {});

    // The icon of the record's kind, centred in the cell; a drawn page with the format's
    // name where no icon is known.
    void draw(QPainter& painter, const QRectF& cell, const picinfo& record);
    DrawOneThumbnail drawer();

private:
    QIcon iconFor(const picinfo& record);

    IconLoader loader_;
    QHash<QString, QIcon> iconsByExtension_;
    QSet<QString> unknownPaths_; // asked once each
};
