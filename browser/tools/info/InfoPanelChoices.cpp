/*
 * Turns the selection, or a typed name, into a decision the panel can act on, without touching a
 * widget, a preference or the host. The disk is reached only through the exists callback, and name
 * rules come from CheckNewName.
 */
#include "browser/tools/info/InfoPanelChoices.h"

#include "browser/tools/rename/RenamePreviewChecks.h"

#include <QSet>

#include <algorithm>

PrintMark PrintPopUpMark(std::span<const picinfo> displayRecords)
{
    bool anyPrints = false;
    bool anySuppressed = false;
    for (const picinfo& record : displayRecords) {
        if (!record.selected)
            continue;
        anyPrints = anyPrints || !record.suppressed;
        anySuppressed = anySuppressed || record.suppressed;
    }
    // Equal flags mean either nothing is selected (both false) or the selection is mixed (both
    // true); neither gets a mark.
    if (anyPrints == anySuppressed)
        return PrintMark::None;
    return anyPrints ? PrintMark::Print : PrintMark::Suppress;
}

RevealChoice RevealPathsForSelection(std::span<const picinfo> displayRecords,
    const PictureStatusProfile& profile, const PathExists& exists)
{
    RevealChoice choice;
    const auto first = std::find_if(displayRecords.begin(), displayRecords.end(),
        [](const picinfo& record) { return record.selected; });
    // Only the first selected picture can refuse the reveal.
    if (first == displayRecords.end() || first->status == profile.missing
        || first->status == profile.embedded || first->status == profile.noDiskFile)
        return choice;
    choice.refused = false;
    QSet<QString> taken;
    for (auto record = first; record != displayRecords.end(); ++record) {
        if (!record->selected || record->posixPath.isEmpty() || taken.contains(record->posixPath))
            continue;
        // Taken before the disk check, so a path that several pictures share is checked once, even
        // when nothing is there.
        taken.insert(record->posixPath);
        if (exists(record->posixPath))
            choice.paths.append(record->posixPath);
    }
    return choice;
}

RenameInPlace CheckRenameInPlace(const QString& oldName, const QString& newName)
{
    switch (CheckNewName(oldName, newName)) {
    case RenameStatus::NameUnchanged:
        return RenameInPlace::Unchanged;
    case RenameStatus::OkToRename:
        return RenameInPlace::Rename;
    default:
        return RenameInPlace::Refused;
    }
}
