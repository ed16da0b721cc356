#pragma once

// After a relink: the other missing pictures of the layout whose files lie in the new file's
// folder (or below it) relinked too, without asking or after one question, as the stored
// look-up type says.

#include "platform/xtkit/xtcarbon.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace carbon::v5 {

enum OtherMissingLookUp : std::int32_t {
    kLookUpRelink = 0,
    kLookUpAsk = 1,
    // 2 and 3 relink nothing; from the search panel 3 does not look at all.
};
inline constexpr std::int32_t kSearchPanel = 1;

struct OtherMissingHooks {
    // Asked once before the first relink of kLookUpAsk; false ends the look-up.
    std::function<bool(const QString& firstMissingName)> askUpdate;
    std::function<void()> animate;
    std::function<void(std::int32_t relinked)> relinked; // after each relink that succeeded
    // The version's own relink of a box to the file (null: version 5's) and each failure's
    // host error.
    std::function<XTError(boxid32 box, const QString& path)> relinkBox;
    std::function<void(XTError error)> failed;
};

// Whether the look-up runs at all after a relink from the panel.
bool LooksForOtherMissingPictures(std::int32_t diskFile, std::int32_t type, std::int32_t panel);

// The relinks that succeeded. Every missing row whose file name is a file's there is relinked
// to it, each row that had the same old path with it; the rows tried are marked for refresh.
std::int32_t RelinkOtherMissingPictures(
    const QString& folder, std::int32_t type, bool subfolders, const OtherMissingHooks& hooks);

} // namespace carbon::v5
