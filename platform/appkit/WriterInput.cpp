/*
 * Turns text attributes into the font indexes, sizes and colours that document writers store,
 * replacing missing or out-of-range values.
 */
#include "platform/appkit/WriterInput.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace appkit {

// The hash lists each family once, so an empty family and the default one spelled out share an
// index.
FontList fontListOf(const AttributedText& text)
{
    FontList list;
    QHash<QString, int> indexOf;
    for (const TextAttributes& attributes : text.attributeTable()) {
        const QString family = attributes.fontFamily.isEmpty() ? kDefaultFontFamily.toString()
                                                               : attributes.fontFamily;
        auto found = indexOf.constFind(family);
        if (found == indexOf.constEnd()) {
            found = indexOf.insert(family, int(list.families.size()));
            list.families.append(family);
        }
        list.fontOf.push_back(found.value());
    }
    return list;
}

int halfPointSize(const TextAttributes& attributes)
{
    // The range is 1 to 1638 points; 12.3 points gives 24.6 and rounds to 25, and a size that is
    // not finite becomes 12 points.
    constexpr double kFewest = 2, kMost = 3276;
    const double halfPoints = attributes.pointSize * 2;
    if (!std::isfinite(halfPoints))
        return 24;
    return int(std::lround(std::clamp(halfPoints, kFewest, kMost)));
}

QRgb opaqueRgb(const QColor& color)
{
    // An invalid colour becomes black.
    return color.isValid() ? color.rgb() & 0xFFFFFFu : 0;
}

} // namespace appkit
