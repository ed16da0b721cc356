#pragma once

// The class operations scripts reach by name ("call method "S" of class "C""): the
// application registers them at start-up (ASKInitialize) and scripts, compiled or run as text,
// call them with their parameters as descriptors and get one descriptor back.

#include "platform/appleevents/AEDesc.h"

#include <QString>

#include <functional>

namespace osa {

using ClassMethod = std::function<AEDesc(const AEDescList& parameters)>;

// A later registration of the same class and selector replaces the earlier one.
void RegisterClassMethod(const QString& className, const QString& selector, ClassMethod method);
// Null when no such method is registered.
const ClassMethod* FindClassMethod(const QString& className, const QString& selector);
void ClearClassMethods();

} // namespace osa
