#include "xtension/common/XTThumbnailExports.h"

#include "platform/filemanager/HFSPath.h"
#include "xtension/common/BoxOperations.h"

#include <QCoreApplication>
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

bool XTThumbnailExports::exportBox(const QVariantMap& arguments, const QString& fileName) const
{
    // The host refuses requests off its main thread: a caller there gets nothing.
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        return false;
    const boxid box = boxid(arguments.value(QStringLiteral("thePictureID")).toLongLong());
    return exportBoxThumbnail(host_, box, fileName);
}

QVariant XTThumbnailExports::exportImageForWeb(
    const QVariantMap& arguments, const std::atomic_bool&)
{
    bool indexed = false;
    const qint64 index = arguments.value(QStringLiteral("fullListIndex")).toLongLong(&indexed);
    if (!indexed)
        return {};
    const QString name = XTensionThumbnailFileName(index);
    return exportBox(arguments, name) ? QVariant(QVariantList { name }) : QVariant();
}

QVariant XTThumbnailExports::exportNoDiskPicture(
    const QVariantMap& arguments, const std::atomic_bool&)
{
    const std::optional<QString> path
        = POSIXPathFromHFSPath(arguments.value(QStringLiteral("exportedFilePath")).toString());
    if (path)
        exportBox(arguments, QFileInfo(*path).fileName());
    return {};
}

} // namespace xtension
