#pragma once

// The XTension's swap: each selected picture looks in the destination folder for its own
// file, by one of three match options, and is relinked to it. Names are compared exactly
// (bytes and letter case); the folder is never scanned in advance.

#include "browser/core/picinfo.h"
#include "browser/tools/links/LinkRequests.h"

#include <QString>

namespace xtension {

// "linkSwapFolderOption".
enum class SwapMatch : qint64 { anyExtension = 0, sameName = 1, customExtension = 2 };

// The relink result when the folder holds no file of the name looked for.
inline constexpr qint64 kSwapNoSuchFile = -43;

// The name without its last extension ("a.b.jpg" gives "a.b"; a name whose only dot leads
// it has none).
QString NameWithoutExtension(const QString& name);

// stringForProperSwapName: the name to look for. anyExtension: the name without its
// extension; sameName: the name; customExtension: the name without its extension followed by
// the extension as stored (nothing added without one); any other option: empty.
QString StringForProperSwapName(
    const QString& fileName, qint64 option, const QString& customExtension);

// The name of the first item directly in the folder, in the order the file system lists
// it, that is no folder and whose name without its extension is baseName; empty when there
// is none (also for an empty baseName or a folder that cannot be read).
QString GetFirstFileNameInFolderMatchingNameOnly(const QString& folder, const QString& baseName);

// linkPictureToFolder: -1 for a picture without a disk file or a path; kSwapNoSuchFile when
// the folder holds no file of the name looked for (or that name is no plain file name);
// otherwise the relink result of relinking the picture to that file without alerts.
qint64 LinkPictureToFolder(const LinkRequests& requests, const picinfo& record,
    const QString& folder, qint64 option, const QString& customExtension);

} // namespace xtension
