#pragma once

// The file selected in the main dialog's find list, which the Relink button relinks the
// selected picture to.

#include <QString>

#include <optional>

namespace carbon::v301 {

// None while no found file is selected.
std::optional<QString> SelectedFoundFile();

} // namespace carbon::v301
