#pragma once

// The preview table's cells: what each column shows of a rename row, how it is drawn, and
// the tool tips, as plain functions over the row's record.

#include "browser/core/picinfo.h"
#include "browser/tools/rename/RenameProfile.h"

#include <QString>

#include <array>

enum class RenameColumn { Page, OldName, NewName, Status };
inline constexpr std::array<RenameColumn, 4> kRenameColumns { RenameColumn::Page,
    RenameColumn::OldName, RenameColumn::NewName, RenameColumn::Status };

// "RENAME_COLUMN_PAGE", "RENAME_COLUMN_OLDNAME", "RENAME_COLUMN_NEWNAME", "RENAME_COLUMN_STATUS".
QString RenameColumnIdentifier(RenameColumn column);
QString RenameColumnTitle(RenameColumn column);

struct RenameCell {
    QString text;
    bool centred = false; // the page column
    // Rows that are not to be, or were not, renamed (any status but OK, renamed successfully
    // and error renaming) are drawn dimmed: dark grey, white while selected.
    bool dimmed = false;

    bool operator==(const RenameCell&) const = default;
};

RenameCell RenameListCell(const picinfo& row, RenameColumn column, const RenameProfile& profile);

// Over the old name the file's path; over the new name the path the file will get for a row
// to rename, else the new name; nothing elsewhere.
QString RenameListToolTip(const picinfo& row, RenameColumn column, const RenameProfile& profile);
