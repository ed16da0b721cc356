#pragma once

// The version 7 XTension's form of the older search: one catalog search call per volume, its
// one batch sized by the match limit, and the folder walk below a root folder (XTFolderSearch.h).

#include "browser/tools/search/XTSearchEngine.h"

namespace xtension {

// The files among the first batch of the volume's catalog search for the text, at most
// maxMatches of them, appended to paths.
OSStatus SearchOSXVolumeCatalog(FSVolumeRefNum volume, const QString& text, qint64 maxMatches,
    const std::atomic<bool>* stop, std::vector<QString>* paths);

// The search. A text too long for the catalog search is refused for volumes only.
XTSearchOutcome RunXTensionSearch(const XTSearchRequest& request, RunCancel& cancel,
    const std::atomic<bool>& searchDone, XTSearchProgress& progress);

} // namespace xtension
