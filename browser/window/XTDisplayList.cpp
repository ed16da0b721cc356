/*
 * Builds the XTensions' display list with an empty find text and formats their picture count text.
 */
#include "browser/window/XTDisplayList.h"

#include "browser/core/DisplayList.h"

namespace xtension {

qint64 BuildXTensionDisplayList(std::span<const picinfo> full, std::span<picinfo> display)
{
    return BuildDisplayList(full, CurrentDisplayFilters(QString()), display, ThumbnailMarks::Kept);
}

QString XTensionPictureCountText(qint64 displayCount, qint64 selectedCount)
{
    // The casts match %li, which takes a long, while qint64 may be another type.
    return QString::asprintf(
        "Displaying %li pictures; %li selected", long(displayCount), long(selectedCount));
}

} // namespace xtension
