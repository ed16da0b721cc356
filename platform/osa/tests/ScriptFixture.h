#pragma once

// A small window of every kind of view for the script tests, and helpers to run scripts on it
// and to write texts into scripts.

#include "platform/osa/ScriptErrors.h"
#include "platform/osa/Views.h"
#include "platform/osa/WindowModel.h"

#include <QString>

#include <memory>

namespace osatest {

// Window "W": text field "f", push button "b", check box "c", hidden button "t", pop-up "p"
// (One, Two, Three), pull-down "d" (Act, Do, a separator, Other), progress indicators "g" and
// "s" (indeterminate), image view "i", and box "B" holding text field "f" and table "L" (in
// scroll view "L", columns "a" and "b", multiple selection).
std::unique_ptr<osa::WindowModel> makeWindows();

osa::ScriptError run(osa::WindowModel& windows, const QString& script);

// The text as a quoted script text, with the language's escapes.
QString quoted(const QString& text);

template <typename T> T& view(osa::WindowModel& windows, const QString& name)
{
    osa::View* found = windows.window(QStringLiteral("W"))->child(name);
    return static_cast<T&>(*found);
}

osa::TableView& table(osa::WindowModel& windows);

// Everything a script can change in the window, as one text, for comparing before and after.
QString snapshot(osa::WindowModel& windows);

} // namespace osatest
