#pragma once

// The older search's walk of a root folder (performFolderSearch): depth first, the items of
// each folder in the catalog's order, every file whose name holds the text (letter case and
// accents ignored) a match, up to the limit. Hidden items are passed over, packages and other
// volumes' folders are not entered; symbolic links are never followed. The walk goes any
// depth with a bounded number of descriptors (FolderWalker.h) and counts what it could not
// look at: folders it could not read, files whose names are not UTF-8.

#include "browser/tools/search/XTSearchEngine.h"

#include <QString>

namespace xtension {

struct XTFolderSearchOptions {
    qint64 limit = 0; // at least 1
    bool readSpecs = false; // each match with its file specification (the File Manager form)
};

struct XTFolderSearchResult {
    bool walked = false; // false when the root is hidden, a package or cannot be read
    qint64 found = 0;
};

// Walks the folder; what it could not look at and the cancel go into outcome.
XTFolderSearchResult PerformFolderSearch(const QString& root, const QString& text,
    const XTFolderSearchOptions& options, const XTSearchRun& run, XTSearchOutcome& outcome);

// What both forms do before they look at volumes: an empty text is refused, and the folder
// scope is the walk of its folder (refused when the folder cannot be made a reference). True
// when that answered the request.
bool SearchFolderScope(const XTSearchRequest& request, const XTSearchRun& run, bool readSpecs,
    XTSearchOutcome& outcome);

} // namespace xtension
