#pragma once

// Reading and setting the properties of what references name: bounds ({left, top, right,
// bottom}), visible, enabled, title, contents, state, current menu item, minimum and maximum
// value, selected row (from 1, 0 for none) and selected rows.

#include "platform/osa/ScriptErrors.h"
#include "platform/osa/ScriptValue.h"

namespace osa::script {

// errAENoSuchObject with a message when the target has no such property.
OSErr GetProperty(const Target& target, Property property, Value& value, QString& message);
// errAEWriteDenied with a message when the target has no such property or the value does
// not fit it; nothing is then changed.
OSErr SetProperty(const Target& target, Property property, const Value& value, QString& message);

} // namespace osa::script
