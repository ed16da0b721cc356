// Texts of one form share a parse: each must still compile to exactly what a parse of its own
// makes, with its own numbers, texts, names and lines, and fail as it would alone.
#include "platform/osa/ScriptForms.h"

#include "platform/osa/ScriptParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace osa::script;

// Every field of both scripts, as one text, so that a difference shows where it is.
std::string dump(const CompiledScript& script)
{
    std::string out;
    const auto add = [&out](auto... values) {
        ((out += std::to_string(values) + ' '), ...);
        out += '\n';
    };
    for (const Statement& s : script.statements)
        add(int(s.kind), s.line, s.target, s.value, s.slot, s.bodyEnd, int(s.makeClass),
            int(s.atBeginning));
    for (const Expr& e : script.exprs)
        add(int(e.kind), int(e.elementClass), int(e.viewKind), int(e.form), int(e.property),
            int(e.methodTarget), int(e.parameterList), e.value, e.a, e.b, e.c, e.first, e.count);
    for (const int operand : script.operands)
        add(operand);
    for (const QString& text : script.texts)
        out += "text " + text.toStdString() + '\n';
    for (const QString& name : script.variables)
        out += "variable " + name.toStdString() + '\n';
    return out;
}

TEST(ScriptForms, EachTextCompilesAsItsOwnParseWould)
{
    // In this order: each form is met first, then again with other values.
    const QString texts[] = {
        QStringLiteral("tell window \"Main\"\nset contents of data row 3 of data source of table "
                       "view \"L\" of scroll view \"L\" to {\"a\", \"b\"}\nend tell"),
        QStringLiteral("tell window \"Other\"\nset contents of data row 12 of data source of "
                       "table view \"M\" of scroll view \"M\" to {\"x\\\"y\", \"\"}\nend tell"),
        QStringLiteral("set a to -5\nset b to a + 7 - (-2)\nset item 1 of a to 0"),
        QStringLiteral("set a to -9\nset b to a + 2 - (-31)\nset item 4 of a to 6"),
        QStringLiteral("set c to -9\nset b to c + 2 - (-31)\nset item 4 of c to 6"),
        QStringLiteral("SET a TO 1\nset b to \"one\ntwo\"\nset c to 3"),
        QStringLiteral("set a to 1\nset b to \"one\"\nset c to 3"),
        QStringLiteral("set a to 2\nset b to \"three\nfour\"\nset c to 5"),
        // Errors after their forms were met: the lexer's, then the parser's own.
        QStringLiteral("set a to 99999999999999999999\nset b to \"x\"\nset c to 1"),
        QStringLiteral("set a to 1\nset b to \"\\q\"\nset c to 3"),
        QStringLiteral("set a to 1\nset b to \"one\"\nset c to"),
        QStringLiteral("set a to 1\nset b to \"one\"\nset c to 3"),
        QStringLiteral("set a to 1\nset b to \"one\"\nset c to 3x"),
        QStringLiteral("set a to 1\nset b to \"one\nset c to 3"),
        QStringLiteral("set a to 1\nset b to \"one\\"),
        QStringLiteral("set a to 1\nset b to \"one\"\nset c to 3\uFFFF"),
        // Escapes, empty texts and the texts the form was made with, in one form.
        QStringLiteral("set a to 1\nset b to \"one\"\nset c to 3"),
        QStringLiteral("set a to 1\nset b to \"o\\\"ne\\t\"\nset c to 3"),
        QStringLiteral("set a to 1\nset b to \"\"\nset c to 3"),
        QStringLiteral("set a to 1\nset b to \"\\\\\"\nset c to 3"),
        // Line breaks in texts move the lines of what follows; a return and line feed is one.
        QStringLiteral("set a to 1\r\nset b to \"x\r\ny\"\r\nset c to \"z\"\r\nset d to"),
        QStringLiteral("set a to 1\r\nset b to \"x\ry\"\r\nset c to \"z\"\r\nset d to"),
        QStringLiteral("set a to 1\r\nset b to \"x\r\n\ry\"\r\nset c to \"z\"\r\nset d to"),
        // Digits in names are no numbers; a mark that is no character of the language.
        QStringLiteral("set a5 to 5\nset b_2 to a5 + 10"),
        QStringLiteral("set a5 to 6\nset b_2 to a5 + 11"),
        QStringLiteral("set a6 to 6\nset b_2 to a6 + 11"),
        QStringLiteral("set x1234567890 to 1\nset y to x1234567890 + 22"),
        QStringLiteral("set x1234567890 to 3\nset y to x1234567890 + 44"),
        QStringLiteral("set x1234567891 to 3\nset y to x1234567891 + 44"),
        QStringLiteral("set b to \"\uFFFF\"\nset c to 1"),
        QStringLiteral("set b to \"x\"\nset c to 2"),
    };
    for (const QString& text : texts) {
        CompiledScript alone;
        osa::ScriptError aloneError;
        const bool aloneCompiled = Compile(text, alone, aloneError);
        CompiledScript shared;
        osa::ScriptError sharedError;
        const bool sharedCompiled = CompileSharingForms(text, shared, sharedError);
        const std::string what = text.toStdString();
        EXPECT_EQ(sharedCompiled, aloneCompiled) << what;
        EXPECT_EQ(dump(shared), dump(alone)) << what;
        EXPECT_EQ(sharedError.number, aloneError.number) << what;
        EXPECT_EQ(sharedError.line, aloneError.line) << what;
        EXPECT_EQ(sharedError.message, aloneError.message) << what;
    }
}

} // namespace
