/*
 * Asks the host to export or reimport one box's picture. exportBoxThumbnail() only settles the
 * path and leaves the work to exportBoxToFile(), which switches the host's system flag off around
 * the export and back on afterwards.
 */
#include "xtension/common/BoxOperations.h"

#include "browser/core/BrowserGlobals.h"
#include "platform/carbon/MacTypes.h"
#include "platform/filemanager/FileNames.h"

#include <QDir>

namespace xtension {

bool exportBoxThumbnail(const XTHost& host, boxid box, const QString& fileName)
{
    // The order matters: the folder pointer is tested before it is dereferenced, and a refused
    // name is never joined to the folder.
    return G_TEMPFOLDERPATH
        && filemanager::checkFileName(fileName) == filemanager::FileNameProblem::none
        && exportBoxToFile(host, box, filemanager::pathInFolder(*G_TEMPFOLDERPATH, fileName));
}

bool exportBoxToFile(const XTHost& host, boxid box, const QString& posixPath)
{
    if (!QDir::isAbsolutePath(posixPath))
        return false;
    // A host that gives no answer counts as flag off, and the flag is then left alone.
    const bool redrawing = host.systemFlag().value_or(false);
    if (redrawing)
        host.setSystemFlag(false);
    bool exported = false;
    const std::optional<XTFilterID> filter = host.exportFilter(FourCC("PNGf"));
    if (filter && host.pictureOfBox(box)) {
        const HostFile file = host.fileFromPath(posixPath);
        exported = file && host.exportBox(*filter, box, file.get()) == XT_NOERR;
    }
    // Nothing returns between the two switches, so a failed export restores the flag too.
    if (redrawing)
        host.setSystemFlag(true);
    return exported;
}

XTError MyReimportPic(const XTHost& host, boxid box, std::uint8_t flag)
{
    host.setSystemFlag(true);
    if (host.isMultipleSelection(host.currentBox()))
        host.makeBoxCurrent(0);
    return host.reimportPicture(box, std::int16_t(flag));
}

} // namespace xtension
