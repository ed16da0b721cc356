#include "browser/tools/search/XTFolderSearch.h"

#include "browser/files/FileManagerRoutines.h"
#include "platform/filemanager/FSSpecs.h"
#include "platform/filemanager/FolderWalker.h"
#include "platform/filemanager/HiddenAndPackages.h"
#include "platform/filemanager/SearchNames.h"

#include <QByteArrayView>
#include <QFile>

#include <string_view>

namespace xtension {

namespace {

// The last component of the folder that holds the item.
QString holdingFolderName(std::string_view itemPath)
{
    const std::string_view folder = itemPath.substr(0, itemPath.rfind('/'));
    const std::string_view name = folder.substr(folder.rfind('/') + 1);
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

findinfo matchAt(const filemanager::WalkItem& item, const QString& path, bool readSpec)
{
    findinfo match { {}, 0, holdingFolderName(item.path), path };
    if (readSpec) {
        const FSRef ref { std::string(item.path) };
        FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &match.spec, nullptr);
        match.kind = CopyFileKindForFSSpec(match.spec);
    } else {
        match.kind = FileKindOfPath(path);
    }
    return match;
}

} // namespace

XTFolderSearchResult PerformFolderSearch(const QString& root, const QString& text,
    const XTFolderSearchOptions& options, const XTSearchRun& run, XTSearchOutcome& outcome)
{
    XTFolderSearchResult result;
    if (filemanager::isInvisibleFileAtPath(root) || filemanager::isPackageAtPath(root))
        return result;
    filemanager::FolderWalker walker(root,
        filemanager::WalkOptions {
            .subfolders = true, .skipHidden = true, .skipPackages = true, .stayOnVolume = true });
    if (walker.status() == filemanager::WalkStatus::rootUnreadable) {
        NoteUnsearchedFolder(outcome, root);
        return result;
    }
    result.walked = true;
    const filemanager::FoldedName name(text);
    while (const filemanager::WalkItem* item = walker.next()) {
        if (run.cancelled()) {
            outcome.cancelled = true;
            break;
        }
        if (item->kind == filemanager::ItemKind::folder || !name.isInName(item->name))
            continue;
        const QByteArrayView bytes(item->path.data(), qsizetype(item->path.size()));
        if (!bytes.isValidUtf8()) {
            ++outcome.namesNotUTF8;
            continue;
        }
        const QString path = QString::fromUtf8(bytes);
        if (!IsFileAtPath(path) || filemanager::isPackageAtPath(path))
            continue;
        run.progress.foundMatch(matchAt(*item, path, options.readSpecs));
        if (++result.found >= options.limit)
            break;
    }
    return result;
}

} // namespace xtension
