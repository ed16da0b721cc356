/*
 * Builds the list of places a search can look in, and translates between a row of the scope pop-up
 * and what that row names. The volumes are filtered first, the pop-up's items are laid out from
 * them, and the row functions then rely on that same layout. Rows shift when volumes come or go,
 * so a stored row is trusted only if it still names the remembered choice. Otherwise the scope
 * becomes all volumes, with a remark for the user.
 */
#include "browser/tools/search/SearchScope.h"

#include "platform/filemanager/LocalVolumes.h"

#include <QFile>

#include <sys/statvfs.h>

namespace {

// The encoded path is a temporary that lives until the whole expression ends, which is long enough
// for the system call.
bool fileSystemReadable(const QString& mountPoint)
{
    struct statvfs info { };
    return ::statvfs(QFile::encodeName(mountPoint).constData(), &info) == 0;
}

} // namespace

std::vector<SearchRoot> MountedSearchVolumes()
{
    return SearchVolumesOf(filemanager::mountedLocalVolumes(), fileSystemReadable);
}

std::vector<SearchRoot> SearchVolumesOf(const std::vector<filemanager::Volume>& volumes,
    const std::function<bool(const QString& mountPoint)>& fileSystemReadable)
{
    std::vector<SearchRoot> offered;
    for (const filemanager::Volume& volume : volumes) {
        if (offered.size() == kMaximumSearchVolumes)
            break;
        // The type is tested first, so the probe never runs on an autofs mount.
        if (volume.fileSystemType != QLatin1String("autofs")
            && fileSystemReadable(volume.mountPoint))
            offered.push_back({ volume.mountPoint, volume.name });
    }
    return offered;
}

std::vector<ScopeItem> ScopePopUpItems(
    const std::vector<SearchRoot>& volumes, const std::optional<SearchRoot>& chosenFolder)
{
    using Kind = ScopeItem::Kind;
    std::vector<ScopeItem> items { { Kind::allVolumes, kAllVolumesTitle, {} },
        { Kind::separator, {}, {} } };
    for (const SearchRoot& volume : volumes)
        items.push_back({ Kind::volume, volume.displayName, volume.path });
    items.push_back({ Kind::separator, {}, {} });
    // With no folder chosen the item is disabled but keeps its row, so the chooser stays last.
    if (chosenFolder)
        items.push_back({ Kind::folder, chosenFolder->displayName, chosenFolder->path });
    else
        items.push_back({ Kind::folder, kNoRecentFolderTitle, {}, false });
    items.push_back({ Kind::chooseFolder, kChooseFolderTitle, {} });
    return items;
}

std::optional<ScopeChoice> ScopeChoiceOfRow(
    qint64 row, const std::vector<SearchRoot>& volumes, bool folderChosen)
{
    if (row == 0)
        return ScopeChoice { ScopeChoice::Kind::allVolumes, {} };
    // With two volumes, row 3 gives volumes[1], while row 4 is the second separator and gives
    // nothing.
    if (row >= 2 && row - 2 < qint64(volumes.size()))
        return ScopeChoice { ScopeChoice::Kind::volume, volumes[std::size_t(row - 2)].path };
    if (row == ScopeFolderRow(volumes.size()) && folderChosen)
        return ScopeChoice { ScopeChoice::Kind::folder, {} };
    return std::nullopt;
}

ScopeChoice StoredScopeChoice(
    qint64 row, qint64 storedVolumeCount, const std::vector<SearchRoot>& volumes, bool folderChosen)
{
    // No count stored: the volumes were never read, and the row is the default one.
    if (storedVolumeCount == qint64(volumes.size()) || storedVolumeCount == 0)
        return ScopeChoiceOfRow(row, volumes, folderChosen).value_or(ScopeChoice {});
    // A negative count is ruled out before the cast to an unsigned size.
    if (storedVolumeCount >= 0 && row == ScopeFolderRow(std::size_t(storedVolumeCount))
        && folderChosen)
        return { ScopeChoice::Kind::folder, {} };
    if (row >= 2 && row - 2 < storedVolumeCount)
        return { ScopeChoice::Kind::volume, {} };
    return {};
}

ResolvedScope ResolveSearchScope(qint64 row, const std::vector<SearchRoot>& volumes,
    const std::optional<SearchRoot>& chosenFolder, const ScopeChoice& chosen)
{
    const std::optional<ScopeChoice> named
        = ScopeChoiceOfRow(row, volumes, chosenFolder.has_value());
    // Suppose the folder was row 4 with one volume. With three volumes row 4 names the third
    // volume, so the comparison fails and all volumes are searched.
    if (named && *named == chosen) {
        switch (chosen.kind) {
        case ScopeChoice::Kind::allVolumes:
            break;
        case ScopeChoice::Kind::volume:
            return { chosen, row, { volumes[std::size_t(row - 2)] }, false };
        case ScopeChoice::Kind::folder:
            return { chosen, row, { *chosenFolder }, false };
        }
    }
    return { {}, 0, volumes, chosen.kind != ScopeChoice::Kind::allVolumes };
}

QString ScopeFallbackRemark(const ScopeChoice& chosen, bool folderStillChosen)
{
    if (chosen.kind == ScopeChoice::Kind::folder && !folderStillChosen)
        return QStringLiteral("The chosen folder is gone, so the scope is All Volumes again.");
    return QStringLiteral("The volumes changed, so the scope is All Volumes again.");
}
