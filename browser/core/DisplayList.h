#pragma once

// The display list as a pure function of the full list and the show filters, and the picture
// count text.

#include "browser/core/picinfo.h"

#include <QString>

#include <span>
#include <vector>

struct DisplayFilters {
    bool showMasterPagePictures = true;
    bool showPasteboardPictures = true;
    bool showDuplicateEntries = true;
    QString findText; // kept are names holding it, ignoring case; empty keeps every name
};

// The filters as the preferences and the find-in-list text set them.
DisplayFilters CurrentDisplayFilters(const QString& findText);

// What the copies keep of the full list's thumbnail marks.
enum class ThumbnailMarks {
    Cleared, // every copy is drawn anew
    Kept, // a picture exported before shows its exported file
};

// Whether a display copy holds its full record's very bytes (the same shared texts and lists)
// apart from its thumbnail marks: a copy that does is not copied again.
bool HoldsSameValues(picinfo& display, const picinfo& full);

// Copies of the full-list records that the filters let through, in full-list order, written
// over the display records from the first on (display has room for as many records as full);
// answers how many. Without duplicates only the first record linking a disk file is kept;
// records without a disk file are never duplicates.
qint64 BuildDisplayList(std::span<const picinfo> full, const DisplayFilters& filters,
    std::span<picinfo> display, ThumbnailMarks marks = ThumbnailMarks::Cleared);
// The same as a list of its own.
std::vector<picinfo> BuildDisplayList(std::span<const picinfo> full, const DisplayFilters& filters,
    ThumbnailMarks marks = ThumbnailMarks::Cleared);

// "No pictures to display", or the number displayed and the number selected.
QString PictureCountAndSelectedText(qint64 displayCount, qint64 selectedCount);
