#include "browser/core/DisplayList.h"

#include "browser/core/ParallelSlices.h"
#include "browser/prefs/Globals.h"

#include <QSet>

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

bool preferenceIsOn(const QString& key)
{
    return Globals::preferenceValue(key).toBool();
}

} // namespace

// The display record already holds the full record's values, sharing its texts and lists, but
// for the thumbnail marks: the list is rebuilt over itself after every load and sort, and
// copying a record means two atomic reference counts per text. Equal bytes mean the same
// shared data; records that differ only in their padding are copied as any other.
bool HoldsSameValues(picinfo& display, const picinfo& full)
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
    // Which records pass is worked out in order (a duplicate is one after the first); the
    // copies, each compared or copied whole, are then made on several threads.
    const bool keepsAll = filters.showMasterPagePictures && filters.showPasteboardPictures
        && filters.showDuplicateEntries && filters.findText.isEmpty();
    std::vector<std::uint32_t> kept;
    if (!keepsAll) {
        QSet<QString> diskFilesShown;
        for (std::size_t i = 0; i < full.size(); ++i) {
            const picinfo& record = full[i];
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
            kept.push_back(std::uint32_t(i));
        }
    }
    const std::size_t count = keepsAll ? full.size() : kept.size();
    const bool keepsMarks = marks == ThumbnailMarks::Kept;
    constexpr std::size_t kRecordsPerSlice = 4096;
    RunInSlices(count, kRecordsPerSlice, [&](std::size_t begin, std::size_t end) {
        for (std::size_t j = begin; j < end; ++j) {
            const picinfo& record = full[keepsAll ? j : kept[j]];
            picinfo& copy = display[j];
            if (!HoldsSameValues(copy, record))
                copy = record;
            copy.thumbnailState = keepsMarks ? record.thumbnailState : 0;
            copy.cachedImageIndex = keepsMarks ? record.cachedImageIndex : -1;
        }
    });
    return qint64(count);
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
