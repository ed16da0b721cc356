#pragma once

// Reads a project file (docs/quarkxpress-project-format.md). A file that is not in the format
// is refused with a message that names the offending field.

#include "sim/quarkxpress/model/Project.h"

#include <QString>

#include <variant>

namespace sim::quarkxpress {

struct ReadError {
    QString message;
};

std::variant<Project, ReadError> readProject(const QString& path);

} // namespace sim::quarkxpress
