/*
 * Turns link panel data into what the user reads: a stored code into an action, a result entry
 * into the text and colour of its cell, and counts into button, totals and summary texts. These
 * are free functions without shared state, so each result depends on the arguments alone. The
 * action picks the wording throughout, and for a cell it also decides which fields of the entry
 * are read.
 */
#include "browser/tools/links/RelinkResults.h"

#include "platform/filemanager/FileNames.h"

std::optional<RelinkAction> RelinkActionFromCode(qint64 code)
{
    // The range is tested before the cast, so a stored code such as -1 or 4 gives no action
    // instead of an unnamed enum value. The test relies on the enumerators running from 0 without
    // gaps and on collect being the last; an action added after it must become the new upper
    // bound.
    if (code < 0 || code > qint64(RelinkAction::collect))
        return std::nullopt;
    return RelinkAction(code);
}

RelinkResultCell RelinkResultCellFor(
    const RelinkResultEntry& entry, RelinkAction action, const QString& fileKind)
{
    // The colour has no default value, so both return paths below have to set it.
    RelinkResultCell cell;
    cell.name = entry.filePath.isEmpty() ? QStringLiteral("*Error*")
                                         : filemanager::lastPathComponent(entry.filePath);
    // A swap entry is a proposal, not an outcome: only matchFound counts here, and
    // successfullyRelinked and errorMessage are not read. An unmatched file shows its bare kind in
    // gray.
    if (action == RelinkAction::swap) {
        cell.detail = entry.matchFound ? QStringLiteral("✔︎ Ready to swap | %1").arg(fileKind)
                                       : fileKind;
        cell.color = entry.matchFound ? RelinkResultColor::black : RelinkResultColor::gray;
        return cell;
    }
    if (entry.successfullyRelinked)
        cell.detail = action == RelinkAction::collect
            ? QStringLiteral("✔︎ Successfully collected")
            : QStringLiteral("✔︎ Successfully relinked");
    else
        cell.detail = entry.errorMessage;
    cell.color = entry.successfullyRelinked ? RelinkResultColor::black : RelinkResultColor::red;
    return cell;
}

QString RelinkButtonTitle(RelinkAction action, qint64 count)
{
    // A count of 0 or less gives the bare verb; 1 gives the singular and 2 or more the plural, so
    // a move reads "Move", "Move 1 image", "Move 2 images".
    switch (action) {
    case RelinkAction::swap:
        if (count <= 0)
            return QStringLiteral("Swap");
        return count == 1 ? QStringLiteral("Swap %1 image").arg(count)
                          : QStringLiteral("Swap %1 images").arg(count);
    case RelinkAction::move:
        if (count <= 0)
            return QStringLiteral("Move");
        return count == 1 ? QStringLiteral("Move 1 image")
                          : QStringLiteral("Move %1 images").arg(count);
    case RelinkAction::copy:
        if (count <= 0)
            return QStringLiteral("Copy");
        return count == 1 ? QStringLiteral("Copy 1 image")
                          : QStringLiteral("Copy %1 images").arg(count);
    case RelinkAction::collect:
        if (count <= 0)
            return QStringLiteral("Collect");
        return count == 1 ? QStringLiteral("Collect 1 image")
                          : QStringLiteral("Collect %1 images").arg(count);
    }
    // Reached only by a value outside the enumerators, as each case above returns.
    return {};
}

QString SwapTotalsText(qint64 matches, qint64 files)
{
    return QStringLiteral("Matches: %1 (out of %2 files)").arg(matches).arg(files);
}

QString RelinkSummaryText(RelinkAction action, qint64 succeeded, qint64 failed)
{
    // One failure is enough to switch to the text with both counts, even when nothing succeeded: 0
    // and 2 for a swap give "0 picture(s) successfully swapped; 2 failed."
    if (failed > 0) {
        switch (action) {
        case RelinkAction::swap:
            return QStringLiteral("%1 picture(s) successfully swapped; %2 failed.")
                .arg(succeeded)
                .arg(failed);
        case RelinkAction::move:
            return QStringLiteral("%1 picture(s) successfully moved and relinked; %2 failed.")
                .arg(succeeded)
                .arg(failed);
        case RelinkAction::copy:
            return QStringLiteral("%1 picture(s) successfully copied and relinked; %2 failed.")
                .arg(succeeded)
                .arg(failed);
        case RelinkAction::collect:
            return QStringLiteral("%1 picture(s) successfully collected; %2 failed.")
                .arg(succeeded)
                .arg(failed);
        }
    }
    switch (action) {
    case RelinkAction::swap:
        return QStringLiteral("%1 image(s) successfully swapped.").arg(succeeded);
    case RelinkAction::move:
        return QStringLiteral("%1 image(s) successfully moved and relinked.").arg(succeeded);
    case RelinkAction::copy:
        return QStringLiteral("%1 image(s) successfully copied and relinked.").arg(succeeded);
    case RelinkAction::collect:
        return QStringLiteral("%1 image(s) successfully collected.").arg(succeeded);
    }
    return {};
}
