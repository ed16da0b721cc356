/*
 * Checks the reading of an EPS file's bounding box and the limits on sizes and resolutions,
 * through tables of cases. parseBoundingBox gets header and trailer as separate texts, so the
 * cases need no files. The loops use EXPECT, so one failing case does not hide those after it, and
 * print what identifies the case.
 */
#include "platform/quicklook/EPSBoundingBox.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using quicklook::parseBoundingBox;

TEST(EPSBoundingBox, ComesFromTheHeaderCommentsOrTheTrailer)
{
    const struct {
        const char* name;
        QByteArrayView header;
        QByteArrayView trailer;
        // Two corners become an origin and a size: 10 20 110 70 is expected as 100 wide and 50
        // high. Without a value no box may be returned, as for sides at -1e308 and 1e308, each a
        // finite double but 2e308 apart, which overflows to infinity.
        std::optional<QRectF> expected;
    } cases[] = {
        { "plain", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 10 20 110 70\n", "",
            QRectF(10, 20, 100, 50) },
        { "high resolution preferred",
            "%!PS\r%%BoundingBox: 0 0 11 6\r%%HiResBoundingBox: 0.5 0 10.5 5.25\r", "",
            QRectF(0.5, 0, 10, 5.25) },
        { "at the end, last one counts", "%!PS\n%%BoundingBox: (atend)\n",
            "%%BoundingBox: 0 0 1 1\n%%Trailer\n%%BoundingBox: 0 0 300 200\n%%EOF\n",
            QRectF(0, 0, 300, 200) },
        { "not at a line's start", "%!PS\n% see %%BoundingBox: 0 0 5 5\n", "", std::nullopt },
        { "three numbers", "%!PS\n%%BoundingBox: 0 0 5\n", "", std::nullopt },
        { "empty box", "%!PS\n%%BoundingBox: 5 5 5 9\n", "", std::nullopt },
        { "inverted box", "%!PS\n%%BoundingBox: 50 50 0 0\n", "", std::nullopt },
        { "absurdly large", "%!PS\n%%BoundingBox: 0 0 1e9 10\n", "", std::nullopt },
        { "not a number", "%!PS\n%%BoundingBox: 0 0 nan 10\n", "", std::nullopt },
        { "overflowing", "%!PS\n%%BoundingBox: -1e308 0 1e308 10\n", "", std::nullopt },
        { "reversed at the end", "%!PS\n%%BoundingBox: (atend)\n", "%%BoundingBox: 300 0 0 200\n",
            std::nullopt },
        { "none", "%!PS\n", "", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseBoundingBox(c.header, c.trailer), c.expected) << c.name;
}

TEST(EPSBoundingBox, ValidSizesAreFinitePositiveAndPlausible)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // The side limit itself is accepted and its double refused; each bad value stands beside a
    // good one, so both sides have to be checked.
    const struct {
        double width;
        double height;
        bool valid;
    } sizes[] = {
        { 612, 792, true },
        { 0.25, 0.25, true },
        { quicklook::kMaxBoundingBoxSide, 1, true },
        { -300, 792, false }, // reversed
        { 612, -1, false },
        { 0, 792, false },
        { 612, 0, false },
        { inf, 792, false },
        { 612, nan, false },
        { double(std::numeric_limits<qint64>::min()), 10, false }, // saturated parse
        { double(std::numeric_limits<qint64>::max()), 10, false },
        { quicklook::kMaxBoundingBoxSide * 2, 10, false },
    };
    for (const auto& s : sizes)
        EXPECT_EQ(quicklook::isValidBoundingBoxSize(s.width, s.height), s.valid)
            << s.width << " x " << s.height;

    // Fractions count as valid, so the bound is zero itself; NaN compares false with everything,
    // which a test such as dpi <= 0 would let through.
    const struct {
        double dpi;
        bool valid;
    } resolutions[] = {
        { 300, true },
        { 0.5, true },
        { 0, false },
        { -300, false },
        { inf, false },
        { -inf, false },
        { nan, false },
    };
    for (const auto& r : resolutions)
        EXPECT_EQ(quicklook::isValidResolution(r.dpi), r.valid) << r.dpi;
}

} // namespace
