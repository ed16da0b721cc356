#pragma once

// "call method": the table view's own methods ("scrollRowToVisible:" with a row from 0,
// "selectRowIndexes:byExtendingSelection:" with an index set and a boolean), Foundation's
// "indexSetWithIndexesInRange:" of class "NSIndexSet" (a {location, length} list), and the
// class methods the application registered (ClassRegistry.h), which take and answer
// descriptors. Anything else is not understood.

#include "platform/osa/ScriptErrors.h"
#include "platform/osa/ScriptValue.h"

namespace osa {

class WindowModel;

namespace script {

// The object is a reference for MethodTarget::Object and a class name for MethodTarget::Class.
OSErr CallMethod(const WindowModel& windows, const QString& selector, MethodTarget targetKind,
    const Value& object, const ValueList& parameters, Value& result, QString& message);

} // namespace script
} // namespace osa
