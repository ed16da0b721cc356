#pragma once

// Finding what a reference names: one element of a container at a time, from the application
// down (window "Main", then button "Find" of it …), and whether the elements a target counts
// are there.

#include "platform/osa/ScriptErrors.h"
#include "platform/osa/ScriptValue.h"

namespace osa {

class WindowModel;

namespace script {

// The element of the container that the class, form and keys pick; errAENoSuchObject with a
// message when the container holds no such element. Element numbers are checked by
// CheckExists, not here.
// The view kind matters for ElementClass::View only.
OSErr ResolveElement(const WindowModel& windows, const Target& container, ElementClass cls,
    ViewKind kind, ElementForm form, const Value* key, const Value* lastKey, Target& element,
    QString& message);

// errAENoSuchObject with a message when a number of the target lies outside its elements;
// "menu item 0", which names no item, passes when allowed.
OSErr CheckExists(const Target& target, bool allowNoItem, QString& message);

} // namespace script
} // namespace osa
