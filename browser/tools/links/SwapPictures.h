#pragma once

// Swap: the picture files of a folder, each paired with the first picture of the scope that
// has its file name, and the relinks of the paired pictures to those files. Names are compared
// exactly (bytes and letter case), whole or, when extensions are ignored, without them; only
// regular files are paired, never a folder or a package of that name.

#include "browser/core/RunCancel.h"
#include "browser/core/picinfo.h"
#include "browser/tools/links/LinkRequests.h"
#include "browser/tools/links/RelinkResults.h"

#include <QHash>
#include <QString>

#include <functional>
#include <span>
#include <vector>

struct SwapOptions {
    bool includeSubfolders = false; // "relinkIncludeSubfolders"
    bool ignoreFileExtensions = false; // "relinkIgnoreFileExtensions"
    bool showAllFiles = false; // "relinkShowAllFiles": unmatched files are listed too
};

// The scope's pictures by file name: the first in list order for each name.
class SwapNameIndex {
public:
    SwapNameIndex(std::span<const picinfo> candidates, bool ignoreFileExtensions);
    // The picture id for a file of that name; -1 when no candidate has it (pictureIDWithName).
    qint64 pictureIDWithName(const QString& fileName) const;

private:
    QString key(const QString& fileName) const;

    bool ignoreFileExtensions_;
    QHash<QString, qint64> ids_;
};

struct SwapScan {
    std::vector<RelinkResultEntry> entries;
    qint64 files = 0; // files seen
    qint64 matches = 0;
    bool cancelled = false;
};

// The folder's files in walk order (hidden items and the contents of packages never,
// subfolders' files only when included), each matched file listed, the others too when all
// files are shown; each entry is handed to listed as it is found (traverseFolder). A cancel
// ends the scan; what was found and seen so far stays.
SwapScan TraverseFolder(const QString& folder, const SwapNameIndex& names,
    const SwapOptions& options, RunCancel& cancel,
    const std::function<void(const RelinkResultEntry& entry)>& listed);

struct SwapRun {
    qint64 swapped = 0;
    qint64 failed = 0;
};

// Relinks the displayed picture of each matched entry, in list order, to the entry's file.
// Unmatched entries, pictures no longer displayed and pictures without a disk file are passed
// over and count neither way. progress is told each picture's file name and its position among
// the matched entries before its relink. A cancel stops between entries.
SwapRun SwapPicturesToFiles(const LinkRequests& host, const std::vector<RelinkResultEntry>& entries,
    RunCancel& cancel,
    const std::function<void(const QString& name, qint64 position, qint64 total)>& progress);
