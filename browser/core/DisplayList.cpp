#include "browser/core/DisplayList.h"

#include "browser/prefs/Globals.h"

#include <QSet>

namespace {

bool preferenceIsOn(const QString& key)
{
    return Globals::preferenceValue(key).toBool();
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

std::vector<picinfo> BuildDisplayList(
    std::span<const picinfo> full, const DisplayFilters& filters, ThumbnailMarks marks)
{
    std::vector<picinfo> display;
    display.reserve(full.size());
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
        if (record.hasDiskFile)
            diskFilesShown.insert(record.posixPath);
        picinfo& copy = display.emplace_back(record);
        if (marks == ThumbnailMarks::Cleared) {
            copy.thumbnailState = 0;
            copy.cachedImageIndex = -1;
        }
    }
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
