#pragma once

// The thumbnail rules that need no window: the states a display record's thumbnail goes
// through, where a cell's image comes from, the thumbnail sizes and how an image fits them,
// the names of the exported files, which records a run exports and how its results are
// stored.

#include "browser/core/PictureStatus.h"
#include "browser/core/picinfo.h"

#include <QSize>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <optional>
#include <span>
#include <vector>

// picinfo::thumbnailState.
inline constexpr qint64 kThumbnailNone = 0;
inline constexpr qint64 kThumbnailRequested = 2; // waits for the host's export
inline constexpr qint64 kThumbnailExported = 3; // thumbnailFile lies in the cache folder
inline constexpr qint64 kThumbnailFailed = 4; // kept until the display list is rebuilt
inline constexpr qint64 kThumbnailCached = 5; // cachedImageIndex numbers its image cache entry

// What a thumbnail cell shows.
enum class ThumbnailSource {
    Nothing, // a status the views do not know
    Placeholder,
    PlaceholderAndRequest, // while the host is asked to export the picture
    FileIcon, // the icon of the file's kind
    CachedImage, // the record's image cache entry; rendered again when it is gone
    ExportedFile, // Quick Look of the file the host exported, kept in the image cache
    ExportedFileNotKept, // the same for a picture with a file of its own, at every redraw
    PictureFile, // Quick Look of the picture's own file; an export is asked when it fails
};

struct ThumbnailContext {
    bool thumbnailsOn = false; // for the view shown
    bool hasCacheFolder = false;
    PictureStatusProfile profile = kApplicationStatusProfile;
};

// Pictures without a readable file of their own (missing, embedded, no disk file) show what
// the host exported; the others their file. A failed export stays failed: the picture shows
// the placeholder and is not asked for again.
ThumbnailSource ThumbnailSourceFor(const picinfo& record, const ThumbnailContext& context);

// A grid thumbnail is the row size less 37 points square, a list thumbnail the row height
// square; at least 1 point.
QSize ThumbnailSize(bool gridView, qint64 listViewRowSize, qint64 gridViewRowSize);

// The image's size fitted into the box keeping its proportions: a tall image takes the box's
// height, any other its width. The scale is taken in single precision.
QSizeF ThumbnailFitSize(QSizeF image, QSizeF box);

// The pattern ("nodisk_%1.jpg") with "%1" the picture's full-list index + 1.
QString NoDiskThumbnailFileName(const QString& pattern, qint64 fullListIndex);

// The file name in the answer of a web export (item 0, percent escapes removed). Nothing
// when there is none, when an escape is malformed, and when it is not a plain name inside the
// cache folder (empty, ".", "..", or holding "/" or NUL).
std::optional<QString> ExportedThumbnailFileName(const QVariant& answer);

// One full-list record a run exports: what the run's thread needs, copied beforehand.
struct ThumbnailJob {
    qint64 pictureID = 0;
    qint64 fullListIndex = 0;
    qint64 status = 0;

    bool operator==(const ThumbnailJob&) const = default;
};

// The pictures whose display records wait for an export (state 2), in display order and
// each once, as every full-list record with that picture id.
std::vector<ThumbnailJob> ThumbnailJobsForRun(
    std::span<const picinfo> display, std::span<const picinfo> full);

// Stores the result of one export: with a file name state 3 and the name, without one state
// 4, in the full-list record (the one at the index while it still holds the picture, else
// the first with the id) and in the first display record with the id. Nothing when no
// full-list record holds the picture any more.
void StoreThumbnailExport(std::span<picinfo> full, std::span<picinfo> display, qint64 fullListIndex,
    qint64 pictureID, const std::optional<QString>& fileName);
