#pragma once

// The rename list: one row per picture, in the order given, with the status and the new name
// it would get, built once before any file is touched. The batch renames the rows at
// RenameStatus::OkToRename and nothing else.

#include "browser/tools/rename/NewNameComposition.h"
#include "browser/tools/rename/RenameProfile.h"

#include <QString>

#include <functional>
#include <span>
#include <vector>

inline constexpr char kRenameRuleErrorAlert[] = "Error applying name rules (-10102).";

// Anything at the path, a folder too: a rename cannot take its place.
using RenameItemExists = std::function<bool(const QString& path)>;

struct RenameRow {
    qsizetype picture; // index into the pictures the list was built from
    RenameStatus status;
    QString newName; // "-" for the rows kept out of the renaming

    bool operator==(const RenameRow&) const = default;
};

struct RenamePictureList {
    std::vector<RenameRow> rows; // without the left-out pictures
    // The rule could not be applied to some row (no old name, or no phrase stored): show
    // kRenameRuleErrorAlert once for this build.
    bool showRuleErrorAlert = false;
};

// The checks of a new name alone: EmptyName, NameUnchanged (the old name exactly),
// NameStartsWithDot (".", ".." and hidden names too), IllegalColon, IllegalCharacter ("/" or
// NUL), NameTooLong (more than 255 bytes in UTF-8), else OkToRename.
RenameStatus CheckNewName(const QString& oldName, const QString& newName);

// The file's folder joined with the new name.
QString NewPathForName(const QString& posixPath, const QString& newName);

// Serials count only the rows that keep or get their composed name, in list order; with
// "restart on a new page" they start again whenever the page key changes. Lookups of earlier
// rows go through hash sets, so the build is linear in the number of pictures.
RenamePictureList BuildRenamePictureList(std::span<const RenamePicture> pictures,
    const NewNameSettings& settings, const RenameItemExists& itemExists);
