#include "browser/core/DisplayList.h"

#include "browser/prefs/Globals.h"

#include <QSet>

#include <cstring>
#include <utility>

namespace {

bool preferenceIsOn(const QString& key)
{
    return Globals::preferenceValue(key).toBool();
}

// The display record already holds the full record's values, sharing its texts and lists, but
// for the thumbnail marks: the list is rebuilt over itself after every load and sort, and
// copying a record means two atomic reference counts per text. Equal bytes mean the same
// shared data; records that differ only in their padding are copied as any other.
bool holdsSameValues(picinfo& display, const picinfo& full)
{
    const qint64 state = std::exchange(display.thumbnailState, full.thumbnailState);
    const qint64 index = std::exchange(display.cachedImageIndex, full.cachedImageIndex);
    const bool same = std::memcmp(static_cast<const void*>(&display),
                          static_cast<const void*>(&full), sizeof(picinfo))
        == 0;
    display.thumbnailState = state;
    display.cachedImageIndex = index;
    return same;
}

} // namespace

DisplayFilters CurrentDisplayFilters(const QString& findText)
{
    return {
        preferenceIsOn(QStringLiteral("showMasterPagePictures")),
        preferenceIsOn(QStringLiteral("showPasteboardPictures")),
        preferenceIsOn(QStringLiteral("showDuplicateEntries")),
        findText,
    };
}

qint64 BuildDisplayList(std::span<const picinfo> full, const DisplayFilters& filters,
    std::span<picinfo> display, ThumbnailMarks marks)
{
    std::size_t kept = 0;
    QSet<QString> diskFilesShown;
    for (const picinfo& record : full) {
        if (!filters.showMasterPagePictures && record.onMasterPage)
            continue;
        if (!filters.showPasteboardPictures && record.onPasteboard)
            continue;
        if (!filters.showDuplicateEntries && record.hasDiskFile
            && diskFilesShown.contains(record.posixPath))
            continue;
        if (!filters.findText.isEmpty()
            && !record.name.contains(filters.findText, Qt::CaseInsensitive))
            continue;
        if (record.hasDiskFile && !filters.showDuplicateEntries)
            diskFilesShown.insert(record.posixPath);
        picinfo& copy = display[kept++];
        if (!holdsSameValues(copy, record))
            copy = record;
        const bool keepsMarks = marks == ThumbnailMarks::Kept;
        copy.thumbnailState = keepsMarks ? record.thumbnailState : 0;
        copy.cachedImageIndex = keepsMarks ? record.cachedImageIndex : -1;
    }
    return qint64(kept);
}

std::vector<picinfo> BuildDisplayList(
    std::span<const picinfo> full, const DisplayFilters& filters, ThumbnailMarks marks)
{
    std::vector<picinfo> display(full.size());
    display.resize(std::size_t(BuildDisplayList(full, filters, display, marks)));
    return display;
}

QString PictureCountAndSelectedText(qint64 displayCount, qint64 selectedCount)
{
    if (displayCount == 0)
        return QStringLiteral("No pictures to display");
    const char* format
        = displayCount == 1 ? "%li picture; %li selected" : "%li pictures; %li selected";
    return QString::asprintf(format, long(displayCount), long(selectedCount));
}
