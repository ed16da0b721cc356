// The component calls a script-driven application makes to run text: open, compile, execute
// on the installed windows, dispose, close; errors come back as their numbers.
#include "platform/osa/OSAComponent.h"

#include "platform/carbon/MacRoman.h"
#include "platform/osa/ScriptErrors.h"
#include "platform/osa/tests/ScriptFixture.h"

#include <gtest/gtest.h>

using namespace osatest;

namespace {

// The engine's way: open, compile, execute, dispose, close; the first error met.
OSAError runText(const AEDesc& source)
{
    ComponentInstance component = OpenDefaultComponent(kOSAComponentType, kAppleScriptSubtype);
    if (!component)
        return paramErr;
    OSAID script = kOSANullScript;
    OSAID result = kOSANullScript;
    OSAError error = OSACompile(component, source, kOSAModeNull, &script);
    // Execution is skipped after a failed compilation, so the compiler's error is the one
    // returned.
    if (error == noErr)
        error = OSAExecute(component, script, kOSANullScript, kOSAModeNull, &result);
    // Disposal is unconditional: an id that was not filled in is still kOSANullScript, which
    // OSADispose accepts. Its return values are dropped so that they cannot hide the first error.
    OSADispose(component, script);
    OSADispose(component, result);
    CloseComponent(component);
    return error;
}

// The byte array takes its own copy with an explicit length, so the descriptor does not depend on
// the local string.
AEDesc macRomanText(const QString& text)
{
    const std::string bytes = QStringToMacRoman(text);
    return AEDesc(typeChar, QByteArray(bytes.data(), qsizetype(bytes.size())));
}

} // namespace

// Type and subtype must both match; each of the first two calls gets just one of them wrong.
TEST(OSAComponent, OnlyTheAppleScriptComponentOpens)
{
    EXPECT_EQ(OpenDefaultComponent(kOSAComponentType, FourCC("scpt")), nullptr);
    EXPECT_EQ(OpenDefaultComponent(FourCC("aete"), kAppleScriptSubtype), nullptr);
    ComponentInstance component = OpenDefaultComponent(kOSAComponentType, kAppleScriptSubtype);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(CloseComponent(component), noErr);
}

TEST(OSAComponent, MacRomanTextRunsOnTheInstalledWindowsAndErrorsComeBack)
{
    auto windows = makeWindows();
    // Scripts reach the windows through this raw pointer, not through an argument. The test keeps
    // ownership, so it must install nullptr before the windows are destroyed.
    osa::SetApplicationWindows(windows.get());
    // ” and º are Mac OS Roman bytes 0xD3 and 0xBC.
    EXPECT_EQ(runText(macRomanText(QStringLiteral(
                  "tell window \"W\"\nset contents of text field \"f\" to \"45º ”x”\"\nend tell"))),
        noErr);
    EXPECT_EQ(
        view<osa::TextField>(*windows, QStringLiteral("f")).contents(), QStringLiteral("45º ”x”"));
    // These characters do not exist in Mac OS Roman, so the source goes in as a text descriptor
    // instead of typeChar bytes.
    EXPECT_EQ(runText(AEDesc::text(QStringLiteral(
                  "tell window \"W\"\nset contents of text field \"f\" to \"写真\"\nend tell"))),
        noErr);
    EXPECT_EQ(
        view<osa::TextField>(*windows, QStringLiteral("f")).contents(), QStringLiteral("写真"));

    // The first text lacks its "end tell" and fails in compilation; the second is well formed and
    // fails only when the run looks for the window.
    EXPECT_EQ(
        runText(macRomanText(QStringLiteral("tell window \"W\"\nupdate"))), errOSASyntaxTypeError);
    EXPECT_EQ(runText(macRomanText(QStringLiteral("tell window \"Nowhere\"\nupdate\nend tell"))),
        errAENoSuchObject);
    // A number is refused as source, not turned into the text "3" and run.
    EXPECT_EQ(runText(AEDesc::int32(3)), errAECoercionFail);
    osa::SetApplicationWindows(nullptr);
    // Window "W" was found above; with no windows installed the same name gives the error of an
    // object that does not exist.
    EXPECT_EQ(runText(macRomanText(QStringLiteral("tell window \"W\"\nupdate\nend tell"))),
        errAENoSuchObject);
}

TEST(OSAComponent, ScriptsAreKeptByIdUntilDisposedOf)
{
    auto windows = makeWindows();
    osa::SetApplicationWindows(windows.get());
    ComponentInstance component = OpenDefaultComponent(kOSAComponentType, kAppleScriptSubtype);
    OSAID script = kOSANullScript;
    ASSERT_EQ(OSACompile(component,
                  macRomanText(QStringLiteral(
                      "tell window \"W\"\nset a to bounds of button \"t\"\nset item 3 of a to "
                      "(item 3 of a) + 1\nset bounds of button \"t\" to a\nend tell")),
                  kOSAModeNull, &script),
        noErr);
    // Starts at a value other than the null id, so the check below shows that OSAExecute itself
    // writes kOSANullScript for a script that yields no value.
    OSAID result = 99;
    EXPECT_EQ(OSAExecute(component, script, kOSANullScript, kOSAModeNull, &result), noErr);
    EXPECT_EQ(result, kOSANullScript);
    EXPECT_EQ(OSAExecute(component, script, kOSANullScript, kOSAModeNull, &result), noErr);
    // Each run reads the current bounds and moves the right edge by 1, so two runs of one compiled
    // script take the width from 20 to 22.
    EXPECT_EQ(view<osa::Button>(*windows, QStringLiteral("t")).bounds().width(), 22);
    EXPECT_EQ(OSADispose(component, script), noErr);
    EXPECT_EQ(
        OSAExecute(component, script, kOSANullScript, kOSAModeNull, &result), errOSAInvalidID);
    EXPECT_EQ(OSADispose(component, script), errOSAInvalidID);
    // Disposing of the null id succeeds, unlike disposing of an id already used up; runText relies
    // on this.
    EXPECT_EQ(OSADispose(component, kOSANullScript), noErr);
    CloseComponent(component);
    osa::SetApplicationWindows(nullptr);
}

TEST(OSAComponent, TextsOfOneFormRunWithTheirOwnValues)
{
    auto windows = makeWindows();
    osa::SetApplicationWindows(windows.get());
    // One form met again and again: each text runs with its own number and texts, and the
    // last text that failed leaves the field as it was.
    const struct {
        // The cases depend on their order, as they share one field. Item 3 of a two-item list
        // fails before the field is set, so that case expects the text left by the case before it.
        int item;
        QString first;
        QString second;
        OSAError error;
        QString contents;
    } cases[] = {
        { 1, QStringLiteral("one"), QStringLiteral("two"), noErr, QStringLiteral("one") },
        { 2, QStringLiteral("one"), QStringLiteral("t\"o\n"), noErr, QStringLiteral("t\"o\n") },
        { 3, QStringLiteral("one"), QStringLiteral("two"), errAENoSuchObject,
            QStringLiteral("t\"o\n") },
        { 1, QString(), QStringLiteral("two"), noErr, QString() },
        { 2, QStringLiteral("one"), QStringLiteral("two"), noErr, QStringLiteral("two") },
        { 1, QStringLiteral("one"), QStringLiteral("two"), noErr, QStringLiteral("one") },
    };
    for (const auto& [item, first, second, error, contents] : cases) {
        // The number is filled in first and the two texts together in one call, so a percent sign
        // followed by a digit in the first text would not be taken for the place of the second.
        const QString text = QStringLiteral("tell window \"W\"\nset v to item %1 of {%2, %3}\nset "
                                            "contents of text field \"f\" to v\nend tell")
                                 .arg(item)
                                 .arg(quoted(first), quoted(second));
        EXPECT_EQ(runText(AEDesc::text(text)), error) << text.toStdString();
        EXPECT_EQ(view<osa::TextField>(*windows, QStringLiteral("f")).contents(), contents)
            << text.toStdString();
    }
    // A variable is its run's own: the second run of one text finds none from the first.
    const QString readsFirst = QStringLiteral("tell window \"W\"\nset contents of text field "
                                              "\"f\" to v\nend tell\nset v to \"x\"");
    // The text reads v before setting it, so the first run fails as well, although scripts run
    // from the table above have set a v.
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(runText(AEDesc::text(readsFirst)), errOSAUndefinedVariable) << run;
    osa::SetApplicationWindows(nullptr);
}
