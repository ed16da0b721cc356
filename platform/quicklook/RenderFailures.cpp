/*
 * Identifies a file's state by path, size and modification time, and uses that to skip a render
 * that already failed on the same state.
 */
#include "platform/quicklook/RenderFailures.h"

#include "platform/quicklook/QuickLookGlobals.h"

#include <QFile>

#include <sys/stat.h>

namespace quicklook {

std::optional<FileVersion> fileVersion(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    // Seconds are widened before the multiplication; 1.5 s becomes 1500000000 ns.
    return FileVersion { path, qint64(st.st_size),
        qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec };
}

QImage renderOncePerVersion(
    const QString& path, const std::stop_token& stop, const std::function<QImage()>& render)
{
    // Taken before the render: a file changed meanwhile is tried again.
    const std::optional<FileVersion> version = fileVersion(path);
    if (version && renderFailedBefore(*version))
        return {};
    QImage image = render();
    // A stopped render proves nothing about the file, and without a version there is nothing to
    // remember it by.
    if (image.isNull() && version && !stop.stop_requested())
        rememberRenderFailure(*version);
    return image;
}

} // namespace quicklook
