/*
 * Builds the rows of the scope pop-up, reduces a stored row to one that can be searched, and turns
 * that row into the scope of a request. The functions share one way of counting, with volume i at
 * row i + 2 and the folder's row given by ScopeFolderRow. They keep no state, so a row has meaning
 * only with the volume list the items were built from.
 */
#include "browser/tools/search/XTSearchScope.h"

#include "platform/filemanager/FileManagerState.h"

#include <QFileInfo>

namespace xtension {

namespace {

QString volumeTitle(const XTSearchVolume& volume, bool unknownPathTitles)
{
    if (volume.path.isEmpty())
        return unknownPathTitles ? QStringLiteral("?") : QString();
    // The volume table's name goes first because the last component of a path is empty for a
    // volume mounted at "/".
    if (const filemanager::Volume* known
        = filemanager::volumeTable()->volume(FSVolumeRefNum(volume.vRefNum)))
        return known->name;
    return QFileInfo(volume.path).fileName();
}

} // namespace

std::vector<ScopeItem> XTScopePopUpItems(const std::vector<XTSearchVolume>& volumes,
    const std::optional<QString>& chosenFolder, bool unknownPathTitles)
{
    using Kind = ScopeItem::Kind;
    std::vector<ScopeItem> items { { Kind::allVolumes, kAllVolumesTitle, {} },
        { Kind::separator, {}, {} } };
    for (const XTSearchVolume& volume : volumes)
        items.push_back({ Kind::volume, volumeTitle(volume, unknownPathTitles), volume.path });
    items.push_back({ Kind::separator, {}, {} });
    if (!chosenFolder)
        items.push_back({ Kind::folder, kXTNoFolderTitle, {}, false });
    else if (chosenFolder->isEmpty() && unknownPathTitles)
        items.push_back({ Kind::folder, kXTUnknownFolderTitle, {} });
    else
        items.push_back({ Kind::folder, QFileInfo(*chosenFolder).fileName(), *chosenFolder });
    items.push_back({ Kind::chooseFolder, kXTSelectRootFolderTitle, {} });
    return items;
}

qint64 XTSearchableScopeRow(qint64 row, std::size_t volumeCount, bool folderChosen)
{
    const qint64 folderRow = ScopeFolderRow(volumeCount);
    // With three volumes, rows 2 to 4 are volumes and row 6 is the folder, so a stored 5 or 7
    // gives 0.
    const bool volumeRow = row >= 2 && row < qint64(volumeCount) + 2;
    return volumeRow || (row == folderRow && folderChosen) ? row : 0;
}

void SetRequestScope(XTSearchRequest& request, qint64 row,
    const std::vector<XTSearchVolume>& volumes, const QString& folderPath)
{
    if (row == ScopeFolderRow(volumes.size())) {
        request.scope = XTSearchRequest::Scope::folder;
        request.folderPath = folderPath;
        return;
    }
    request.scope = XTSearchRequest::Scope::volumes;
    // Row 0, like a row outside the volumes, takes the whole list.
    if (row >= 2 && row < qint64(volumes.size()) + 2)
        request.volumes = { volumes[std::size_t(row - 2)] };
    else
        request.volumes = volumes;
}

} // namespace xtension
