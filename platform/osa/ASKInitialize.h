#pragma once

// The script runtime's start, made before the application runs: the class operations the
// application offers its scripts, installed in the registry where scripts call them by name
// ("call method "S" of class "C"", and the compiled scripts' call-backs).

#include "platform/osa/ClassRegistry.h"

#include <QString>

#include <vector>

namespace osa {

struct ClassOperation {
    QString className;
    QString selector;
    ClassMethod method;
};

// Each operation replaces one registered earlier under its class and selector.
void ASKInitialize(std::vector<ClassOperation> operations);

} // namespace osa
