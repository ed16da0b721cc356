#pragma once

// The script side's windows as the application describes them (the nib's stand-in): "Main"
// and "Relink", each read from "<name>.window.json" in the folder given.

#include "platform/osa/WindowModel.h"

#include <QString>

#include <memory>

namespace scriptapp {

// Nothing, with the reason, when a description cannot be read.
std::unique_ptr<osa::WindowModel> LoadApplicationWindows(const QString& folder, QString& error);

} // namespace scriptapp
