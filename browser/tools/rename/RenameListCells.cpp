/*
 * Gives the text, alignment, dimming and tool tip for one column of a rename row. The row stores
 * its status as a profile code, so the cell translates that code through the profile before
 * deciding whether to dim, and the tool tip asks IsRowToRename for the same reason. The profile
 * passed in must therefore be the one that wrote the code.
 */
#include "browser/tools/rename/RenameListCells.h"

#include "browser/tools/rename/RenameList.h"

#include <QObject>

QString RenameColumnIdentifier(RenameColumn column)
{
    switch (column) {
    case RenameColumn::Page:
        return QStringLiteral("RENAME_COLUMN_PAGE");
    case RenameColumn::OldName:
        return QStringLiteral("RENAME_COLUMN_OLDNAME");
    case RenameColumn::NewName:
        return QStringLiteral("RENAME_COLUMN_NEWNAME");
    case RenameColumn::Status:
        return QStringLiteral("RENAME_COLUMN_STATUS");
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new column is left out.
    return {};
}

QString RenameColumnTitle(RenameColumn column)
{
    switch (column) {
    case RenameColumn::Page:
        return QObject::tr("Page");
    case RenameColumn::OldName:
        return QObject::tr("Old Name");
    case RenameColumn::NewName:
        return QObject::tr("New Name");
    case RenameColumn::Status:
        return QObject::tr("Status");
    }
    return {};
}

RenameCell RenameListCell(const picinfo& row, RenameColumn column, const RenameProfile& profile)
{
    RenameCell cell;
    const std::optional<RenameStatus> status = profile.statusForCode(row.details->renameStatus);
    // An empty optional differs from each of the three statuses, so a code the profile doesn't
    // know dims the row too.
    cell.dimmed = status != RenameStatus::OkToRename && status != RenameStatus::RenamedSuccessfully
        && status != RenameStatus::ErrorRenaming;
    switch (column) {
    case RenameColumn::Page:
        cell.text = row.pageText;
        cell.centred = true;
        break;
    case RenameColumn::OldName:
        cell.text = row.name;
        break;
    case RenameColumn::NewName:
        cell.text = row.details->renameNewName;
        break;
    case RenameColumn::Status:
        cell.text = RenameStatusText(profile, row.details->renameStatus, row.details->renameError);
        break;
    }
    return cell;
}

QString RenameListToolTip(const picinfo& row, RenameColumn column, const RenameProfile& profile)
{
    switch (column) {
    case RenameColumn::OldName:
        return row.posixPath;
    case RenameColumn::NewName:
        // The path is worked out only when the rename is going to happen; for other rows it would
        // promise a file that won't come about.
        return IsRowToRename(row, profile)
            ? NewPathForName(row.posixPath, row.details->renameNewName)
            : row.details->renameNewName;
    default:
        return {};
    }
}
