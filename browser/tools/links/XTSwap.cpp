/*
 * Finds the file in a folder that stands for a picture under one match option and relinks the
 * picture to it. LinkPictureToFolder derives the name to look for; when the extension is left open
 * it lists the folder to turn that into a real file name. The name and the item on disk are then
 * checked before XTRelinkPicture asks the host.
 */
#include "browser/tools/links/XTSwap.h"

#include "browser/core/BrowserActions.h"
#include "browser/tools/links/XTRelinks.h"
#include "platform/filemanager/FileNames.h"

#include <QDir>
#include <QFileInfo>

namespace xtension {

QString NameWithoutExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at index 0 does not count, so ".tif" stays whole, while "a." gives "a".
    return dot > 0 ? name.left(dot) : name;
}

QString StringForProperSwapName(
    const QString& fileName, qint64 option, const QString& customExtension)
{
    switch (SwapMatch(option)) {
    case SwapMatch::anyExtension:
        return NameWithoutExtension(fileName);
    case SwapMatch::sameName:
        return fileName;
    case SwapMatch::customExtension:
        return NameWithoutExtension(fileName) + customExtension;
    }
    // Reached by an option outside 0 to 2, since the cast above accepts any number.
    return {};
}

QString GetFirstFileNameInFolderMatchingNameOnly(const QString& folder, const QString& baseName)
{
    if (baseName.isEmpty())
        return {};
    // Unsorted: the order in which the file system lists the folder.
    const QFileInfoList items = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& item : items) {
        // A folder c.tif is passed over, so a file c.psd listed after it can still match "c".
        if (!item.isDir() && NameWithoutExtension(item.fileName()) == baseName)
            return item.fileName();
    }
    return {};
}

qint64 LinkPictureToFolder(const LinkRequests& requests, const picinfo& record,
    const QString& folder, qint64 option, const QString& customExtension)
{
    if (!record.hasDiskFile || record.posixPath.isEmpty())
        return kRelinkNoDiskFile;
    QString name = StringForProperSwapName(
        filemanager::lastPathComponent(record.posixPath), option, customExtension);
    // Here name is still a bare base such as "a"; the listing replaces it with a full name such as
    // "a.psd".
    if (SwapMatch(option) == SwapMatch::anyExtension)
        name = GetFirstFileNameInFolderMatchingNameOnly(folder, name);
    // A typed extension never leads the path out of the folder.
    if (filemanager::checkFileName(name) != filemanager::FileNameProblem::none)
        return kSwapNoSuchFile;
    const QString newPath = filemanager::pathInFolder(folder, name);
    const QFileInfo item(newPath);
    if (!item.exists() || item.isDir())
        return kSwapNoSuchFile;
    return XTRelinkPicture(requests, record, newPath, false);
}

} // namespace xtension
