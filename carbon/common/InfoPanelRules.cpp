/*
 * Works out the panel's colours, preview rectangle, path rows and print status from the arguments
 * alone: nothing here draws or keeps state. The two path functions belong together, as PathOfLevel
 * takes the row count that PathPopUpRows produces. Input without an answer gives nothing or -1,
 * which a caller has to test for.
 */
#include "carbon/common/InfoPanelRules.h"

#include <cmath>

namespace carbon {

namespace {

struct LabelColor {
    const char* name;
    RGBColor color;
};

constexpr LabelColor kLabelColors[] = {
    { "None", { 65535, 65535, 65535 } },
    { "Red", { 65535, 0, 0 } },
    { "Yellow", { 65535, 65535, 0 } },
    { "Blue", { 7680, 36864, 65535 } },
    { "Green", { 0, 65535, 0 } },
    { "Gray", { 45056, 45056, 45056 } },
    { "Purple", { 37632, 28672, 56064 } },
    { "Orange", { 65535, 17203, 0 } },
};

} // namespace

RGBColor StatusColor(std::int32_t linkStatus)
{
    switch (linkStatus) {
    case XT_CARBON_OK:
        return { 0, 65535, 0 };
    case XT_CARBON_MISSING:
        return { 65535, 0, 0 };
    default:
        return { 65535, 65535, 0 };
    }
}

// The match is exact, case included: "red" gives nothing.
std::optional<RGBColor> FinderLabelSwatchColor(const QString& label)
{
    for (const LabelColor& entry : kLabelColors) {
        if (label == QLatin1String(entry.name))
            return entry.color;
    }
    return std::nullopt;
}

std::optional<xtrect> FittedPreviewRect(
    const xtrect& frame, std::int32_t width, std::int32_t height)
{
    if (width <= 0 || height <= 0)
        return std::nullopt;
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    xtrect fitted = frame;
    // The frame's height is kept and the width follows: a 50 by 200 picture in a 100 by 100 frame
    // is drawn 25 wide, starting 37 in because the halved margin is truncated. The right edge is
    // set from the left one, so that truncation can't change the drawn width.
    if (width < height) {
        const auto drawn = int(std::lround(double(width) * frameHeight / height));
        fitted.left = std::int16_t(frame.left + (frameWidth - drawn) / 2);
        fitted.right = std::int16_t(fitted.left + drawn);
    } else {
        const auto drawn = int(std::lround(double(height) * frameWidth / width));
        fitted.top = std::int16_t(frame.top + (frameHeight - drawn) / 2);
        fitted.bottom = std::int16_t(fitted.top + drawn);
    }
    return fitted;
}

QStringList PathPopUpRows(const QString& path)
{
    QStringList rows = path.split(QLatin1Char(':'));
    if (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast(); // a folder's path ends in its colon
    return rows;
}

std::optional<QString> PathOfLevel(const QString& path, std::int32_t rows, std::int32_t level)
{
    if (level < 0 || level >= rows)
        return std::nullopt;
    // With HD:Art:a.tif and 3 rows, level 1 looks for the second colon and gives HD:Art:, while
    // level 0 looks for a third, finds none and gives the whole path.
    const std::int32_t component = rows - level;
    qsizetype at = -1;
    for (std::int32_t found = 0; found < component; ++found) {
        at = path.indexOf(QLatin1Char(':'), at + 1);
        if (at < 0)
            return path;
    }
    return path.left(at + 1);
}

std::int32_t CheckedPrintStatusRow(std::int32_t printing, std::int32_t suppressed)
{
    if (printing > 0 && suppressed == 0)
        return 0;
    if (suppressed > 0 && printing == 0)
        return 1;
    return -1;
}

} // namespace carbon
