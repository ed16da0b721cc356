#pragma once

// The plain-function entries the rest of the program calls the class operations through, by
// name, as the compiled script does (ClassOperations6.h).

#include <QString>

#include <cstdint>

// Runs the named handler of the bundle's script through Window's handler call; the result is
// dropped. Nothing happens before the operations are installed.
void CallASRoutine(const QString& handler, std::int32_t firstArgument, std::int32_t secondArgument,
    const QString& scriptResource);

// Sends the named class the named message without arguments. Nothing happens when a name is
// not UTF-8 (the system encoding) or no such operation is installed.
void CallMethodOfClass(const char* methodName, const char* className);
