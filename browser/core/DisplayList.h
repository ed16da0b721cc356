#pragma once

// The display list as a pure function of the full list and the show filters, and the picture
// count text.

#include "browser/core/picinfo.h"

#include <QString>

#include <span>

struct DisplayFilters {
    bool showMasterPagePictures = true;
    bool showPasteboardPictures = true;
    bool showDuplicateEntries = true;
    QString findText; // kept are names holding it, ignoring case; empty keeps every name
};

// The filters as the preferences and the find-in-list text set them.
DisplayFilters CurrentDisplayFilters(const QString& findText);

// Copies of the full-list records that the filters let through, in full-list order, written
// over the display records from the first on (display has room for as many records as full);
// answers how many. Without duplicates only the first record linking a disk file is kept;
// records without a disk file are never duplicates. Every copy has its thumbnail marks
// cleared, so it is drawn anew.
qint64 BuildDisplayList(
    std::span<const picinfo> full, const DisplayFilters& filters, std::span<picinfo> display);

// "No pictures to display", or the number displayed and the number selected.
QString PictureCountAndSelectedText(qint64 displayCount, qint64 selectedCount);
