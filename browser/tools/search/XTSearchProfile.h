#pragma once

// What differs between the deliverables' older search panels, kept as data for each of them.
// The panel, its find list and its relink are one; they differ in
// - the engine: the version 7 XTension's catalog search, or the File Manager form of the
//   version 6 application, which the version 6 XTension shares;
// - when the volumes are read: before every rebuild of the scope pop-up (the XTensions), or
//   only when the panel's controls are loaded (the application);
// - whether a volume or chosen folder without a path reads "?" or "Folder: ?" (the XTensions)
//   or, as the application has it, its path's display name whatever it is.

#include "browser/tools/search/XTSearchEngine.h"

namespace xtension {

struct XTSearchProfile {
    XTSearchForm engine;
    bool readVolumesAtEachRebuild;
    bool unknownPathTitles;
};

inline constexpr XTSearchProfile kVersion7XTensionSearch { XTSearchForm::catalogSearch, true,
    true };
inline constexpr XTSearchProfile kVersion6XTensionSearch { XTSearchForm::fileManager, true, true };
inline constexpr XTSearchProfile kVersion6ApplicationSearch { XTSearchForm::fileManager, false,
    false };

} // namespace xtension
