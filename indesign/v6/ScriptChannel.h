#pragma once

// Running a handler of a compiled script of the application bundle (a "scpt" resource in its
// "Scripts" folder), loaded anew for every call: a subroutine event ('ascr'/'psbr') addressed
// to this process by its id, the handler's name under 'snam' and its two 32-bit integers as
// the direct parameter, executed in the script on the calling thread. Every call-back the
// handler makes (the class operations, ASKInitialize) has run when the call returns.
//
// The channel tells whether the handler ran: a script that cannot be loaded, a handler it
// does not have and a handler that fails are told apart from a handler that answered false.

#include "platform/workspace/Bundle.h"

#include <QString>

#include <cstdint>
#include <optional>

inline const QString kCalledMethodsScript = QStringLiteral("CalledMethods");

struct HandlerOutcome {
    bool ran = false;
    bool result = false; // the handler's result read as a boolean; false for none
    QString problem; // why it did not run
};

class ScriptChannel {
public:
    // The scripts of that bundle; without one (a program outside its bundle) none loads.
    explicit ScriptChannel(std::optional<NSBundle> bundle);

    HandlerOutcome call(const QString& handler, std::int32_t firstArgument,
        std::int32_t secondArgument, const QString& scriptResource = kCalledMethodsScript) const;
    // A handler of CalledMethods for one graphic. An id that is not a 32-bit integer is never
    // sent: cut to one, it would name another graphic.
    HandlerOutcome callForGraphic(
        const QString& handler, qint64 graphicID, std::int32_t secondArgument) const;
    // The handler ran and answered true.
    static bool did(const HandlerOutcome& outcome) { return outcome.ran && outcome.result; }

private:
    std::optional<NSBundle> bundle_;
};
