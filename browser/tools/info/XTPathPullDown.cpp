/*
 * Lists a picture's HFS path from the volume down to the file and turns the number of a chosen
 * item back into something to reveal or open. The two halves agree only through the item count, so
 * the caller must pass XTPathChoice the size of the list it showed.
 */
#include "browser/tools/info/XTPathPullDown.h"

#include "browser/core/ListRoutines.h"
#include "platform/filemanager/HFSPath.h"

#include <QDir>

namespace xtension {

std::vector<PathPullDownItem> XTPicturePathItems(const QString& hfsPath, bool disableAll)
{
    std::vector<PathPullDownItem> items;
    QString prefix;
    // For "Disk:Folder:a.tif" the prefixes are "Disk:", "Disk:Folder" and "Disk:Folder:a.tif".
    for (const QString& component : hfsPath.split(u':', Qt::SkipEmptyParts)) {
        // A volume's own HFS path keeps its colon.
        prefix = prefix.isEmpty() ? component + u':'
                                  : (prefix.endsWith(u':') ? prefix : prefix + u':') + component;
        items.push_back(
            { component, POSIXPathFromHFSPath(prefix).value_or(QString()), !disableAll });
    }
    return items;
}

std::vector<PathPullDownItem> XTPathPullDownItems(
    int selectionType, const picinfo& selected, const PictureStatusProfile& profile)
{
    if (selectionType != kSingleSelection || selected.hasDiskFile != 1)
        return PathPullDownItems(selectionType, selected, profile);
    return XTPicturePathItems(selected.hfsPath,
        selected.status == profile.missing || selected.status == profile.embedded);
}

std::optional<PathChoice> XTPathChoice(const QString& posixPath, int itemCount, int chosen)
{
    if (posixPath.isEmpty() || chosen < 1 || chosen > itemCount)
        return std::nullopt;
    if (chosen == itemCount)
        return PathChoice { PathChoice::Kind::revealFile, posixPath };
    QString folder = posixPath;
    // Each round removes one last component: with "/Volumes/Disk/Folder/a.tif" and three items,
    // choosing item 1 drops two and gives "/Volumes/Disk".
    for (int dropped = 0; dropped < itemCount - chosen; ++dropped)
        folder = QDir::cleanPath(folder + QStringLiteral("/.."));
    return PathChoice { PathChoice::Kind::openFolder, folder };
}

} // namespace xtension
