/*
 * Works out window and item rectangles from plain numbers, without touching a window or the
 * settings. RepositionedItems builds from the bottom up: the bottom bar's height sets the bottom
 * of the panel area, whose new top then limits the lists. That order must hold, because the lists
 * read the panel area's rectangle from the result.
 */
#include "carbon/common/MainDialogGeometry.h"

namespace carbon {

namespace {

std::int16_t width(const xtrect& r)
{
    return std::int16_t(r.right - r.left);
}

std::int16_t height(const xtrect& r)
{
    return std::int16_t(r.bottom - r.top);
}

// The rectangle moved so that its bottom (or top) and right are the ones given; -1 keeps one.
xtrect moved(const xtrect& r, std::int32_t bottom, std::int32_t right, bool fromTop = false)
{
    // Sizes are taken from the untouched r, so they survive the shift. For top 10 and bottom 40, a
    // target of 100 gives 70 to 100, or 100 to 130 with fromTop.
    xtrect out = r;
    if (bottom >= 0) {
        out.top = std::int16_t(fromTop ? bottom : bottom - height(r));
        out.bottom = std::int16_t(out.top + height(r));
    }
    if (right >= 0) {
        out.left = std::int16_t(right - width(r));
        out.right = std::int16_t(right);
    }
    return out;
}

} // namespace

xtrect CheckedWindowRect(const xtrect& stored, const WindowLimits& limits)
{
    // One failing side replaces the whole rectangle: 22, 0, 742, 999 is tall enough but only 999
    // wide, so the default is used.
    if (stored.top < limits.leastTop || width(stored) < limits.leastWidth
        || height(stored) < limits.leastHeight)
        return limits.defaultRect;
    return stored;
}

xtrect ResizedWindowRect(
    const xtrect& rect, std::int32_t dh, std::int32_t dv, const WindowLimits& limits)
{
    xtrect out = rect;
    // A step that is too big is refused, not clamped: at width 1010, a move of -20 leaves the
    // right edge where it was. Height is judged separately.
    if (width(rect) + dh >= limits.leastWidth)
        out.right = std::int16_t(rect.right + dh);
    if (height(rect) + dv >= limits.leastHeight)
        out.bottom = std::int16_t(rect.bottom + dv);
    return out;
}

ItemRects RepositionedItems(const ItemRects& items, std::int16_t B, std::int16_t R, bool panelOpen)
{
    ItemRects out;
    const auto place = [&](std::int16_t item, auto how) {
        if (const auto it = items.find(item); it != items.end())
            out[item] = how(it->second);
    };
    // Without a bottom bar its height counts as 0. With a bottom of 720 and a bar of 20, the panel
    // area ends at 664.
    const std::int16_t bar = items.count(207) ? height(items.at(207)) : 0;
    const std::int32_t panelBottom = B - 36 - bar;

    place(63, [&](const xtrect& r) { return moved(r, B, R); });
    place(106, [&](const xtrect& r) { return moved(r, B - 7, R - 140); });
    place(208, [&](const xtrect& r) { return moved(r, B - 34, -1); });
    place(209, [&](const xtrect& r) { return moved(r, B - 34, -1, true); });
    place(210, [&](const xtrect& r) { return moved(r, B - 34, R - 276, true); });
    place(211, [&](const xtrect& r) { return moved(r, B - 34, R - 130, true); });
    place(207, [&](const xtrect& r) { return moved(r, B - 34, -1); });
    place(1, [&](const xtrect& r) { return moved(r, B - 5, R - 25); });
    place(206, [&](const xtrect& r) { return moved(r, B - 9, -1); });
    place(4, [&](const xtrect& r) { return moved(r, B - 9, R - 282); });
    place(200, [&](const xtrect& r) {
        xtrect out = moved(r, panelBottom, -1);
        out.right = R;
        return out;
    });
    // If that panel area is 200 high, its top is 464 and the lists end at 462. With the panel
    // closed they reach 664.
    const std::int32_t listBottom = panelOpen && out.count(200) ? out[200].top - 2 : panelBottom;
    for (const std::int16_t list : { std::int16_t(5), std::int16_t(17) }) {
        place(list, [&](const xtrect& r) {
            // Top and left stay, so only the size changes.
            return xtrect { r.top, r.left, std::int16_t(listBottom), std::int16_t(R - 1) };
        });
    }
    return out;
}

} // namespace carbon
