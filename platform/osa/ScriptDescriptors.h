#pragma once

// Values as the descriptors class methods take and answer: numbers, booleans, texts and lists
// as themselves, missing value as the null descriptor, a view as its object specifier, an
// index set as the list of its indexes.

#include "platform/appleevents/AEDesc.h"
#include "platform/osa/ScriptErrors.h"
#include "platform/osa/ScriptValue.h"

namespace osa {

class WindowModel;

namespace script {

// errAECoercionFail with a message for what has no descriptor: records and references to
// anything but a view.
OSErr ToDescriptor(const Value& value, AEDesc& desc, QString& message);
// An object specifier of a view of the windows becomes a reference to it; a descriptor of
// no form here becomes missing value.
Value FromDescriptor(const AEDesc& desc, const WindowModel& windows);

} // namespace script
} // namespace osa
