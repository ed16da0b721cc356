#pragma once

// Writes a project back to its file as the host's save does: what the host changes of a
// picture (its file, the import's date, type, colour space, resolution and size) goes into
// the file, every other field stays as the file has it. The file is replaced at once or not
// at all.

#include "sim/quarkxpress/model/Project.h"

#include <QString>

#include <optional>

namespace sim::quarkxpress {

// None, or why the file could not be written.
std::optional<QString> saveProject(const Project& project);

} // namespace sim::quarkxpress
