#include "browser/window/XTDisplayList.h"

#include "browser/core/DisplayList.h"

namespace xtension {

std::vector<picinfo> BuildXTensionDisplayList(std::span<const picinfo> full)
{
    return BuildDisplayList(full, CurrentDisplayFilters(QString()), ThumbnailMarks::Kept);
}

QString XTensionPictureCountText(qint64 displayCount, qint64 selectedCount)
{
    return QString::asprintf(
        "Displaying %li pictures; %li selected", long(displayCount), long(selectedCount));
}

} // namespace xtension
