/*
 * Finds files by name below one folder and reports each match as soon as it is met.
 * SearchFolderScope settles what needs no volume search: it refuses an empty text, leaves the
 * volume scope to its caller, and otherwise bounds the limit and starts PerformFolderSearch. That
 * function pulls items from a FolderWalker and sends matches to run.progress, while skipped names,
 * unread folders and the cancel are recorded in the caller's outcome.
 */
#include "browser/tools/search/XTFolderSearch.h"

#include "browser/files/FileManagerRoutines.h"
#include "platform/filemanager/FSSpecs.h"
#include "platform/filemanager/FolderWalker.h"
#include "platform/filemanager/HiddenAndPackages.h"
#include "platform/filemanager/SearchNames.h"

#include <QByteArrayView>
#include <QFile>

#include <algorithm>
#include <string_view>

namespace xtension {

namespace {

// The last component of the folder that holds the item.
QString holdingFolderName(std::string_view itemPath)
{
    // "/a/b/c.tif" is cut to "/a/b" and then to "b". A file directly under "/" gives an empty
    // name.
    const std::string_view folder = itemPath.substr(0, itemPath.rfind('/'));
    const std::string_view name = folder.substr(folder.rfind('/') + 1);
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

findinfo matchAt(const filemanager::WalkItem& item, const QString& path, bool readSpec)
{
    // The volume reference stays 0, which tells the find list to show the folder's name as it is.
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
    // This return leaves the outcome untouched; only an unreadable root is noted there.
    if (filemanager::isInvisibleFileAtPath(root) || filemanager::isPackageAtPath(root))
        return result;
    filemanager::FolderWalker walker(root,
        filemanager::WalkOptions {
            .subfolders = true, .skipHidden = true, .skipPackages = true, .stayOnVolume = true });
    if (walker.status() == filemanager::WalkStatus::rootUnreadable) {
        NoteUnsearchedFolders(outcome, root);
        return result;
    }
    result.walked = true;
    const filemanager::FoldedName name(text);
    while (const filemanager::WalkItem* item = walker.next()) {
        if (run.cancelled()) {
            outcome.cancelled = true;
            break;
        }
        // The name is tested first, so the checks below that go to the disk run only for names
        // that fit.
        if (item->kind == filemanager::ItemKind::folder || !name.isInName(item->name))
            continue;
        const QByteArrayView bytes(item->path.data(), qsizetype(item->path.size()));
        // The whole path is tested, so a folder's name can fail it too. Decoding such bytes would
        // put replacement characters in the path, which would no longer lead to the file.
        if (!bytes.isValidUtf8()) {
            ++outcome.namesNotUTF8;
            continue;
        }
        const QString path = QString::fromUtf8(bytes);
        if (!IsFileAtPath(path) || filemanager::isPackageAtPath(path))
            continue;
        run.progress.foundMatch(matchAt(*item, path, options.readSpecs));
        // Counted after the report: a limit of 2 ends the walk right at the second match.
        if (++result.found >= options.limit)
            break;
    }
    // Runs after a cancel or a reached limit as well, so folders already found closed are still
    // noted.
    if (walker.unenterableCount() > 0)
        NoteUnsearchedFolders(outcome,
            QFile::decodeName(QByteArray::fromStdString(walker.unenterableFolders().front())),
            qint64(walker.unenterableCount()));
    return result;
}

bool SearchFolderScope(const XTSearchRequest& request, const XTSearchRun& run, bool readSpecs,
    XTSearchOutcome& outcome)
{
    using Refusal = XTSearchOutcome::Refusal;
    if (request.text.isEmpty()) {
        outcome.refused = Refusal::emptyText;
        return true;
    }
    if (request.scope != XTSearchRequest::Scope::folder)
        return false;
    const QByteArray path = QFile::encodeName(request.folderPath);
    FSRef ref;
    // The reference only proves that the folder can be reached; the walk itself starts from the
    // path.
    if (request.folderPath.isEmpty()
        || FSPathMakeRef(reinterpret_cast<const UInt8*>(path.constData()), &ref, nullptr)
            != noErr) {
        outcome.refused = Refusal::invalidFolder;
        return true;
    }
    // A limit of 0 becomes 1 and 5000 becomes 2882, so one walk fits an empty find table.
    const qint64 limit
        = std::min<qint64>(std::max<qint64>(request.maxMatches, 1), qint64(kFindInfoEntries));
    outcome.totalMatches
        = PerformFolderSearch(request.folderPath, request.text, { limit, readSpecs }, run, outcome)
              .found;
    return true;
}

} // namespace xtension
