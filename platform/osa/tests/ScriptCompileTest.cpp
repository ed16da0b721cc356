// Texts that are no script are refused whole: not even the statements before the fault run.
#include "platform/osa/tests/ScriptFixture.h"

#include <gtest/gtest.h>

using namespace osatest;

// Each case is a valid two-line opening plus a faulty rest, run on a window of its own. Error
// number, line and unchanged window are checked together, since the right error after a partly run
// script would still be wrong.
TEST(ScriptCompile, MalformedTextsAreRefusedWithNothingChanged)
{
    const QString first
        = QStringLiteral("tell window \"W\"\nset contents of text field \"f\" to \"changed\"\n");
    const struct {
        const char* fault;
        QString rest;
        OSErr number;
        int line;
    } cases[] = {
        { "unclosed quote", QStringLiteral("set title of button \"b\" to \"Go\nend tell"),
            errOSASyntaxTypeError, 3 },
        { "missing end tell", QStringLiteral("set title of button \"b\" to \"Go\""),
            errOSASyntaxTypeError, 3 },
        { "unknown form", QStringLiteral("frobnicate text field \"f\"\nend tell"),
            errOSASyntaxError, 3 },
        { "end tell without tell", QStringLiteral("end tell\nend tell"), errOSASyntaxError, 4 },
        { "unknown escape",
            QStringLiteral("set contents of text field \"f\" to \"a\\qb\"\nend tell"),
            errOSASyntaxError, 3 },
        { "missing to", QStringLiteral("set contents of text field \"f\" \"x\"\nend tell"),
            errOSASyntaxTypeError, 3 },
        { "two statements on a line", QStringLiteral("update update\nend tell"), errOSASyntaxError,
            3 },
        { "unknown mark", QStringLiteral("set a to 2 * 3\nend tell"), errOSASyntaxError, 3 },
        { "not a place",
            QStringLiteral("make new data row at the middle of data rows of data "
                           "source of table view \"L\" of scroll view \"L\"\nend tell"),
            errOSASyntaxTypeError, 3 },
        { "a number set", QStringLiteral("set 3 to 4\nend tell"), errOSASyntaxError, 3 },
        { "unclosed list", QStringLiteral("set a to {1, 2\nend tell"), errOSASyntaxTypeError, 3 },
        { "a backslash ending the script", QStringLiteral("set a to \"x\\"), errOSASyntaxTypeError,
            3 },
        { "a key without its element",
            QStringLiteral("set visible of text field to true\nend tell"), errOSASyntaxError, 3 },
    };
    for (const auto& c : cases) {
        auto windows = makeWindows();
        const QString before = snapshot(*windows);
        const osa::ScriptError error = run(*windows, first + c.rest);
        EXPECT_EQ(error.number, c.number) << c.fault << ": " << error.message.toStdString();
        EXPECT_EQ(error.line, c.line) << c.fault;
        EXPECT_FALSE(error.message.isEmpty()) << c.fault;
        EXPECT_EQ(snapshot(*windows), before) << c.fault;
    }
}

// Outside quotes, a return with line feed and a lone return both end a statement; inside, line
// breaks must be kept unchanged. One line of the text reads end tell, which would close the tell
// early if lines were split before quotes were read.
TEST(ScriptCompile, LineBreaksInsideATextNeverEndAStatement)
{
    auto windows = makeWindows();
    const osa::ScriptError error = run(*windows,
        QStringLiteral("tell window \"W\"\r\nset contents of text field \"f\" to \"one\ntwo\r\nend "
                       "tell\"\rend tell"));
    ASSERT_EQ(error.number, noErr) << error.message.toStdString();
    EXPECT_EQ(view<osa::TextField>(*windows, QStringLiteral("f")).contents(),
        QStringLiteral("one\ntwo\r\nend tell"));
}

// Keywords, class names, property names and variables are all mixed here: what is set as myText is
// read back as mytext.
TEST(ScriptCompile, WordsAreReadWhateverTheirCase)
{
    auto windows = makeWindows();
    const osa::ScriptError error = run(*windows,
        QStringLiteral("Tell Window \"W\"\nSET myText TO \"x\"\nset Contents of Text Field \"f\" "
                       "to mytext\nEND TELL"));
    ASSERT_EQ(error.number, noErr) << error.message.toStdString();
    EXPECT_EQ(view<osa::TextField>(*windows, QStringLiteral("f")).contents(), QStringLiteral("x"));
}
