/*
 * Keeps one icon per path and fills that cache from a pool thread. find answers from the cache, or
 * notes the asking widget and starts lookUp for the path's first asker. The result is queued to
 * the application's thread, where arrived stores the icon and updates the waiting widgets. The
 * cache has no lock, so it must be touched on that thread alone.
 */
#include "sim/quarkxpress/host/xd/FileIcons.h"

#include "platform/launchservices/DefaultApplication.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QPixmap>
#include <QStyle>
#include <QThreadPool>

namespace sim::quarkxpress {

namespace {

// The largest side an icon image read from a file is kept at.
constexpr int kIconImageSide = 128;

// What the worker found: a theme icon's name or the image of an icon file.
struct FoundIcon {
    // Either a theme icon's name or an absolute path to an image; empty when nothing was found.
    QString name;
    QImage image;
};

struct IconCache {
    QHash<QString, QIcon> found;
    QHash<QString, QList<QPointer<QWidget>>> waiting;
};

IconCache& cache()
{
    static IconCache icons;
    return icons;
}

// Runs on a pool thread, so it yields a QImage; QPixmap belongs to the main thread.
FoundIcon lookUp(const QString& path)
{
    FoundIcon icon { launchservices::iconNameForFile(path), {} };
    // An application entry that names no icon gets the generic one.
    if (icon.name.isEmpty() && QFileInfo::exists(path))
        icon.name = QStringLiteral("application-x-executable");
    if (QDir::isAbsolutePath(icon.name)) {
        QImageReader reader(icon.name);
        const QSize size = reader.size();
        // Scaled while reading: 512 by 256 becomes 128 by 64.
        if (size.isValid() && (size.width() > kIconImageSide || size.height() > kIconImageSide))
            reader.setScaledSize(size.scaled(kIconImageSide, kIconImageSide, Qt::KeepAspectRatio));
        icon.image = reader.read();
    }
    return icon;
}

// An empty name gives a null icon; an unreadable image or unknown theme name gets the style's file
// icon.
QIcon iconOf(const FoundIcon& found)
{
    if (found.name.isEmpty())
        return {};
    const QIcon icon = QDir::isAbsolutePath(found.name)
        ? (found.image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(found.image)))
        : QIcon::fromTheme(found.name);
    return icon.isNull() ? QApplication::style()->standardIcon(QStyle::SP_FileIcon) : icon;
}

void arrived(const QString& path, const FoundIcon& found)
{
    IconCache& icons = cache();
    icons.found.insert(path, iconOf(found));
    // take also clears the path's waiting list; widgets deleted meanwhile are null.
    for (const QPointer<QWidget>& widget : icons.waiting.take(path)) {
        if (widget)
            widget->update();
    }
}

} // namespace

std::optional<QIcon> FileIcons::find(const QString& path, QWidget* repaint)
{
    IconCache& icons = cache();
    const auto known = icons.found.constFind(path);
    if (known != icons.found.constEnd())
        return *known;
    // Tested before the append below, which creates the entry, so one lookup serves all askers.
    const bool asked = icons.waiting.contains(path);
    icons.waiting[path].append(QPointer<QWidget>(repaint));
    if (!asked) {
        QThreadPool::globalInstance()->start([path] {
            const FoundIcon found = lookUp(path);
            if (QCoreApplication* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    app, [path, found] { arrived(path, found); }, Qt::QueuedConnection);
        });
    }
    return std::nullopt;
}

} // namespace sim::quarkxpress
