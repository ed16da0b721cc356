#pragma once

// Checks of what a thumbnail shows, shared by the renderer's tests.

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

namespace quicklooktest {

inline const QColor kRed(255, 0, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kBlack(0, 0, 0);
inline const QColor kWhite(255, 255, 255);

inline bool near(QColor a, QColor b)
{
    constexpr int tolerance = 72; // lossy formats and colour conversions shift colours
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// The middle of the image's left and right quarters show the colours.
inline ::testing::AssertionResult showsHalves(const QImage& image, QColor left, QColor right)
{
    if (image.isNull())
        return ::testing::AssertionFailure() << "no image";
    const QColor l = image.pixelColor(image.width() / 4, image.height() / 2);
    const QColor r = image.pixelColor(image.width() * 3 / 4, image.height() / 2);
    if (near(l, left) && near(r, right))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << "left " << l.name().toStdString() << ", right " << r.name().toStdString();
}

// Rounding at two scalings may differ by a pixel.
inline ::testing::AssertionResult hasSize(const QImage& image, QSize expected)
{
    if (std::abs(image.width() - expected.width()) <= 1
        && std::abs(image.height() - expected.height()) <= 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << image.width() << "x" << image.height() << ", expected "
                                         << expected.width() << "x" << expected.height();
}

} // namespace quicklooktest
