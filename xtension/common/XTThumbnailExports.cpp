#include "xtension/common/XTThumbnailExports.h"

#include "platform/filemanager/HFSPath.h"
#include "xtension/common/BoxOperations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace xtension {

QString XTensionThumbnailFileName(qint64 fullListIndex)
{
    return QStringLiteral("thumbnail_%1.png").arg(fullListIndex + 1);
}

XTThumbnailExports::XTThumbnailExports(const XTHost& host)
    : host_(host)
{
}

namespace {

const QString kPreviewFileName = QStringLiteral("preview.png");

// The host refuses requests off its main thread: a caller there gets nothing.
bool onHostThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

boxid boxOf(const QVariantMap& arguments)
{
    return boxid(arguments.value(QStringLiteral("thePictureID")).toLongLong());
}

} // namespace

bool XTThumbnailExports::exportBox(const QVariantMap& arguments, const QString& fileName) const
{
    return onHostThread() && exportBoxThumbnail(host_, boxOf(arguments), fileName);
}

QVariant XTThumbnailExports::exportImageForWeb(
    const QVariantMap& arguments, const std::atomic_bool&)
{
    bool indexed = false;
    const qint64 index = arguments.value(QStringLiteral("fullListIndex")).toLongLong(&indexed);
    if (!indexed) {
        // A preview: into the folder of its own that "exportedFilePath" names.
        const std::optional<QString> folder
            = POSIXPathFromHFSPath(arguments.value(QStringLiteral("exportedFilePath")).toString());
        if (!folder || !onHostThread()
            || !exportBoxToFile(host_, boxOf(arguments), QDir(*folder).filePath(kPreviewFileName)))
            return {};
        return QVariantList { kPreviewFileName };
    }
    const QString name = XTensionThumbnailFileName(index);
    return exportBox(arguments, name) ? QVariant(QVariantList { name }) : QVariant();
}

QVariant XTThumbnailExports::exportNoDiskPicture(
    const QVariantMap& arguments, const std::atomic_bool&)
{
    const std::optional<QString> path
        = POSIXPathFromHFSPath(arguments.value(QStringLiteral("exportedFilePath")).toString());
    if (!path)
        return {};
    // A preview is written where it is asked for; a thumbnail under its name in the folder.
    if (arguments.contains(QStringLiteral("fullListIndex")))
        exportBox(arguments, QFileInfo(*path).fileName());
    else if (onHostThread())
        exportBoxToFile(host_, boxOf(arguments), *path);
    return {};
}

} // namespace xtension
