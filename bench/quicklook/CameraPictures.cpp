/*
 * Makes synthetic photos and saves them as JPEGs, one pool job per picture. Colour and noise
 * depend only on size and seed, and the seed is the picture's number, so each run paints the same
 * pixels.
 */
#include "bench/quicklook/CameraPictures.h"

#include <QImage>
#include <QImageWriter>
#include <QThreadPool>

#include <atomic>
#include <cmath>

namespace bench {

namespace {

QImage cameraPicture(QSize size, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    // Xorshift never leaves a state of zero; the 1 added keeps seed 0 off it.
    quint32 state = seed * 2654435761u + 1;
    const auto noise = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The low five bits, 0 to 31, become -16 to 15.
        return int(state & 31) - 16;
    };
    const double angle = seed * 0.7;
    const double dx = std::cos(angle) / size.width();
    const double dy = std::sin(angle) / size.height();
    for (int y = 0; y < size.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Runs from 0 to 1, which takes the red base from 40 to 220 and the green from 200
            // down to 80.
            const double t = 0.5 + 0.5 * std::sin(6.0 * (x * dx + y * dy) + seed);
            const auto channel = [&](double base) { return qBound(0, int(base) + noise(), 255); };
            line[x] = qRgb(channel(40 + 180 * t), channel(200 - 120 * t),
                channel(90 + 60 * std::sin(0.002 * x * (seed % 5 + 1))));
        }
    }
    return image;
}

} // namespace

QStringList writeCameraPictures(const QString& folder, int count, QSize size)
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << QStringLiteral("%1/IMG_%2.jpg").arg(folder).arg(i + 1, 4, 10, QLatin1Char('0'));
    std::atomic<bool> failed = false;
    QThreadPool pool;
    for (int i = 0; i < count; ++i) {
        // The index is captured by value because the loop moves on while the job runs.
        pool.start([&, i] {
            QImageWriter writer(paths[i], "jpeg");
            writer.setQuality(90);
            if (!writer.write(cameraPicture(size, quint32(i + 1))))
                failed = true;
        });
    }
    // The jobs refer to locals of this function, so it must not return before they finish.
    pool.waitForDone();
    return failed ? QStringList() : paths;
}

} // namespace bench
