#pragma once

// The path pull-down of the information panel: the selected picture's file and the folders
// that hold it, from the file up to the top folder below the root (never the root itself).
// Choosing an item shows that file or folder in the file manager.

#include "browser/core/PictureStatus.h"
#include "browser/core/picinfo.h"

#include <QString>

#include <vector>

inline constexpr char kNoExternalPathItem[] = "No External Path";

struct PathPullDownItem {
    QString title;
    QString path; // what choosing it shows; empty for the items that stand for no path
    bool enabled = false;

    bool operator==(const PathPullDownItem&) const = default;
};

// The items below the pull-down's title, for the path: the last component first, then the
// path without it, and so on, each titled with its last component.
std::vector<PathPullDownItem> BuildPicturePath(const QString& posixPath, bool disableAll);

// The items for the selection: one picture with a disk file gives its path's items, all
// disabled when it is missing or embedded; one without a disk file "No External Path"; several
// "Multiple Selection"; none "No Selection" (these three disabled).
std::vector<PathPullDownItem> PathPullDownItems(
    int selectionType, const picinfo& selected, const PictureStatusProfile& profile);
