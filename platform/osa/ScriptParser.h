#pragma once

// Compiles script text: one statement a line, of exactly these forms, with tell blocks
// nested to any depth:
//   tell REFERENCE … end tell
//   set VARIABLE to VALUE / set item N of VARIABLE to VALUE / set PROPERTY [of REFERENCE] to VALUE
//   make new menu item|data row at [the] beginning|end of ELEMENTS [with properties RECORD]
//   delete ELEMENTS / delete image of image view "C"
//   update / start / stop
//   call method "S" [of object V | of class "C" | of V] [with parameter V | with parameters L]
// Values are whole numbers, true and false, texts, lists, the properties record, references,
// variables, "item N of" a list, "call method", parentheses, + and -.

#include "platform/osa/ScriptErrors.h"
#include "platform/osa/ScriptLexer.h"
#include "platform/osa/ScriptSyntax.h"

#include <QStringView>

#include <vector>

namespace osa::script {

// The expression a number of the text became, and whether a minus sign before it went in.
struct NumberSlot {
    int expr = kNone;
    bool negated = false;
};

// False with the error (errOSASyntaxError or errOSASyntaxTypeError) when the text is no
// script; nothing of it is then kept.
bool Compile(QStringView source, CompiledScript& script, ScriptError& error);
// Parses the tokens Tokenize made of the source, whose texts script.texts already holds;
// numbers, when given, gets the slot of each number token, in text order.
bool Parse(QStringView source, const std::vector<Token>& tokens, CompiledScript& script,
    ScriptError& error, std::vector<NumberSlot>* numbers);

} // namespace osa::script
