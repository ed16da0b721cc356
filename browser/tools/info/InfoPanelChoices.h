#pragma once

// What the information panel's actions decide from the selection before they act: the
// print pull-down's mark, the files that reveal shows, and whether a name typed into the
// name field renames the file.

#include "browser/core/PictureStatus.h"
#include "browser/core/picinfo.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <span>

// The print pull-down: "Print" marked while every selected picture prints, "Suppress
// Printout" while none does; nothing marked for a mixed selection or none.
enum class PrintMark { None, Print, Suppress };
PrintMark PrintPopUpMark(std::span<const picinfo> displayRecords);

// Reveal: refused (a beep) when nothing is selected or the first selected picture is
// missing, embedded or has no disk file. Otherwise the paths of the selected pictures, in
// display order and each once, that still lead to something; a later missing picture's
// stale path is left out.
struct RevealChoice {
    bool refused = true;
    QStringList paths;

    bool operator==(const RevealChoice&) const = default;
};
using PathExists = std::function<bool(const QString& path)>;
RevealChoice RevealPathsForSelection(std::span<const picinfo> displayRecords,
    const PictureStatusProfile& profile, const PathExists& exists);

// Rename in place: an unchanged name does nothing; a name the file cannot take (empty, "."
// or "..", leading ".", ":" or "/" or NUL in it, more than 255 bytes in UTF-8) is refused
// with kInvalidFileNameAlert and the old name goes back into the field.
inline constexpr char kInvalidFileNameAlert[] = "Invalid file name.";
enum class RenameInPlace { Unchanged, Refused, Rename };
RenameInPlace CheckRenameInPlace(const QString& oldName, const QString& newName);
