#pragma once

// After a picture was relinked, the document's other missing pictures whose files lie near
// the new file are relinked too: in the new file's folder, or anywhere in the tree under it
// (or under the search panel's chosen folder). Matching is by the exact file name of the
// missing picture (bytes and letter case); its old folder plays no part. Every occurrence of
// a missing file follows the file found for it, so no occurrence stays behind.

#include "browser/core/RunCancel.h"
#include "browser/tools/links/LinkRequests.h"

#include <QString>

#include <functional>

namespace xtension {

// "otherMissingImagesSearchType".
enum class OtherMissingSearch : qint64 {
    relinkWithoutAsking = 0,
    askOnce = 1,
    relinkNone = 2,
    relinkNoneSkipOnSearchPanel = 3, // and no check at all while the search panel is open
};

struct OtherMissingOptions {
    qint64 searchType = 1;
    bool subfolders = false; // "otherMissingImagesSearchSubfolders"
    QString searchFolder; // the search panel's chosen folder: the tree's root instead; or empty
};

struct OtherMissingHooks {
    // Asked once, before the first relink, with the question and the first file name; false
    // ends the check.
    std::function<bool(const QString& question, const QString& firstName)> confirm;
    // After each relink that took, with the count so far.
    std::function<void(qint64 found)> found;
};

// Relinks the full list's missing pictures to the files of those names in folder (or the
// tree), as the options say; the list is redrawn after each relink. A cancel ends the tree's
// walk between items. Answers how many relinks took.
qint64 RelinkOtherMissingPictures(const LinkRequests& requests, const QString& folder,
    const OtherMissingOptions& options, const OtherMissingHooks& hooks, RunCancel& cancel);

} // namespace xtension
