#pragma once

// The file chooser of a replacement or of the update of a missing picture: the picture's name
// in its prompt, only the types the host imports until all files are shown, and the options
// of the relink (replace all; retain attributes for a replacement) in its accessory area,
// taken over only when a file is chosen.

#include "platform/carbon/MacTypes.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace carbon::v301 {

struct navdatarec {
    enum Kind : std::int16_t { update = 0, replace = 1 };
    Kind kind = update;
    QString name; // the picture's file name
    bool diskFile = true;
};

inline constexpr qsizetype kMaxNavTypes = 99;

// The host's importable types before the first zero, at most kMaxNavTypes.
QList<std::uint32_t> CreateGetPictureNavTypeList(std::span<const std::uint32_t> hostTypes);

// What the host's import filter lists, one more than the list takes (then a zero when the host
// has fewer); none when the host refuses.
std::vector<std::uint32_t> HostImportTypes();

// noErr with the chosen file's path, userCanceledErr when cancelled.
OSErr NavGetPicture(
    const navdatarec& data, std::span<const std::uint32_t> hostTypes, QString* chosenPath);

} // namespace carbon::v301
