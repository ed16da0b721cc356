#include "platform/quicklook/RenderFailures.h"
#include "platform/quicklook/Renderers.h"
#include "platform/quicklook/ThumbnailGeometry.h"

#include <QDeadlineTimer>
#include <QVariant>

#include <chrono>
#include <mutex>
#include <poppler-qt6.h>

namespace quicklook {

namespace {

// A page built to take long to draw is given up after this.
constexpr std::chrono::seconds kRenderTimeLimit { 10 };

// Poppler asks, while it draws, whether to give up.
struct RenderLimits {
    QDeadlineTimer deadline;
    std::stop_token stop;
};

bool shouldGiveUp(const QVariant& payload)
{
    const auto* limits = static_cast<const RenderLimits*>(payload.value<void*>());
    return limits->deadline.hasExpired() || limits->stop.stop_requested();
}

// Poppler's drawing state shares colour profiles between documents without a lock, so one
// page is drawn at a time.
std::mutex gPopplerMutex;

void silencePoppler()
{
    static std::once_flag once;
    // Damaged files are common and normal here: Poppler's complaints are not shown.
    std::call_once(
        once, [] { Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, {}); });
}

QImage popplerImage(const QString& path, QSize bound, const std::stop_token& stop)
{
    silencePoppler();
    const std::lock_guard lock(gPopplerMutex);
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document || document->isLocked() || document->numPages() < 1)
        return {};
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    const std::unique_ptr<Poppler::Page> page = document->page(0);
    if (!page)
        return {};
    const QSizeF points = page->pageSizeF();
    const QSize pixels = filledSize(points, bound);
    if (pixels.isEmpty())
        return {};
    const double xDpi = 72.0 * pixels.width() / points.width();
    const double yDpi = 72.0 * pixels.height() / points.height();
    RenderLimits limits { QDeadlineTimer(kRenderTimeLimit), stop };
    const QImage image = page->renderToImage(xDpi, yDpi, 0, 0, pixels.width(), pixels.height(),
        Poppler::Page::Rotate0, nullptr, nullptr, shouldGiveUp,
        QVariant::fromValue(static_cast<void*>(&limits)));
    // A rendering given up holds only part of the page.
    if (limits.deadline.hasExpired() || stop.stop_requested())
        return {};
    return scaledToFit(image, bound);
}

} // namespace

QImage renderPDF(const QString& path, PictureFormat, QSize bound, const std::stop_token& stop)
{
    return renderOncePerVersion(path, stop, [&] { return popplerImage(path, bound, stop); });
}

} // namespace quicklook
