// The compiled-script calls over the test script (tests/script), which hands each handler to
// the class operation the test registers under "ScriptUnderTest".
#include "platform/osa/CompiledScript.h"

#include "platform/appleevents/AEErrors.h"
#include "platform/osa/ASKInitialize.h"
#include "tests/support/FixtureTree.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString kTestScript = QStringLiteral(ORVELLA_TEST_SCRIPT);

// Packs a handler call as an Apple event addressed to this very process: the handler's name goes
// under its own keyword, and the arguments travel as one list in the direct object, even when
// there are none.
AppleEvent subroutineEvent(const QString& handler, AEDescList arguments)
{
    AppleEvent event(kASAppleScriptSuite, kASSubroutineEvent,
        AEDesc(typeKernelProcessID, std::int32_t(QCoreApplication::applicationPid())),
        kAutoGenerateReturnID, kAnyTransactionID);
    event.putParam(keyASSubroutineName, AEDesc::text(handler));
    event.putParam(keyDirectObject, AEDesc::list(std::move(arguments)));
    return event;
}

// Reads the message kept from the last failure, so it must be called before another call can fail.
// EXPECT is used because ASSERT needs a function returning void; a descriptor without text gives
// an empty string.
QString errorMessage()
{
    AEDesc message;
    EXPECT_EQ(osa::OSAScriptError(osa::kOSAErrorMessage, &message), noErr);
    return message.toText().value_or(QString());
}

// A descriptor that holds no number gives 0, which equals noErr, so a test expecting an error
// number still fails.
std::int32_t errorNumber()
{
    AEDesc number;
    EXPECT_EQ(osa::OSAScriptError(osa::kOSAErrorNumber, &number), noErr);
    return number.toInt32().value_or(0);
}

class CompiledScript : public ::testing::Test {
protected:
    // Runs even when an ASSERT leaves the test early. The registered lambdas hold references to
    // the test's locals, so they must not stay registered once the body has returned.
    void TearDown() override { osa::ClearClassMethods(); }
};

TEST_F(CompiledScript, TheEventRunsItsHandlerWhoseCallBacksComeBeforeTheReturn)
{
    // Stays empty unless the operation runs, which tells "never called" apart from "called with an
    // empty descriptor".
    std::optional<AEDesc> seen;
    bool calledBack = false;
    Qt::HANDLE handlerThread = nullptr;
    osa::ASKInitialize({
        { "ScriptUnderTest", "ismodaldialogopen",
            [&](const AEDescList& parameters) {
                // Copied, because the list is only lent to the operation for the length of the
                // call.
                seen = parameters.at(0);
                handlerThread = QThread::currentThreadId();
                (*osa::FindClassMethod("Window", "SetModalMessageFlag:"))({ AEDesc::int32(1) });
                return AEDesc::boolean(true);
            } },
        { "Window", "SetModalMessageFlag:",
            [&](const AEDescList& parameters) {
                calledBack = parameters.at(0).toInt32() == 1;
                return AEDesc();
            } },
    });

    OSAID script = kOSANullScript;
    ASSERT_EQ(osa::OSALoadFile(kTestScript, kOSAModeNull, &script), noErr);
    OSAID result = kOSANullScript;
    ASSERT_EQ(osa::OSAExecuteEvent(
                  subroutineEvent("ismodaldialogopen", { AEDesc::int32(7), AEDesc::int32(-2) }),
                  script, kOSAModeNull, &result),
        noErr);
    // Read without waiting: the handler, and the call it makes back into Window, have both
    // finished on this thread by the time OSAExecuteEvent returns.
    EXPECT_TRUE(calledBack);
    EXPECT_EQ(handlerThread, QThread::currentThreadId());
    AEDesc answer;
    ASSERT_EQ(osa::OSACoerceToDesc(result, typeBoolean, kOSAModeNull, &answer), noErr);
    EXPECT_EQ(answer, AEDesc::boolean(true));
    // Reading a result does not use it up: the same id is coerced again, and a type that a boolean
    // cannot become gives an error while the id stays valid for the disposal below.
    EXPECT_EQ(
        osa::OSACoerceToDesc(result, typeLongDateTime, kOSAModeNull, &answer), errAECoercionFail);

    ASSERT_TRUE(seen);
    // The operation receives the whole event as one record, with the attributes as fields beside a
    // nested record of parameters.
    EXPECT_EQ(*seen->field(FourCC("evcl")), AEDesc::typeCode(kASAppleScriptSuite));
    EXPECT_EQ(*seen->field(FourCC("evid")), AEDesc::typeCode(kASSubroutineEvent));
    EXPECT_EQ(*seen->field(FourCC("addr")),
        AEDesc(typeKernelProcessID, std::int32_t(QCoreApplication::applicationPid())));
    // These are the constants given to the event, kAutoGenerateReturnID (-1) and kAnyTransactionID
    // (0); they arrive as they were set, with no id generated on the way.
    EXPECT_EQ(seen->field(FourCC("rtid"))->toInt32(), -1);
    EXPECT_EQ(seen->field(FourCC("tran"))->toInt32(), 0);
    const AEDesc* parameters = seen->field(FourCC("prms"));
    EXPECT_EQ(*parameters->field(keyASSubroutineName), AEDesc::text("ismodaldialogopen"));
    EXPECT_EQ(
        *parameters->field(keyDirectObject), AEDesc::list({ AEDesc::int32(7), AEDesc::int32(-2) }));

    // The result and the script have separate ids, so each is disposed of by itself. Once disposed
    // of, the script's id is refused both by a second disposal and by execution.
    EXPECT_EQ(osa::OSADispose(result), noErr);
    EXPECT_EQ(osa::OSADispose(script), noErr);
    EXPECT_EQ(osa::OSADispose(script), errOSAInvalidID);
    EXPECT_EQ(osa::OSAExecuteEvent(
                  subroutineEvent("ismodaldialogopen", {}), script, kOSAModeNull, &result),
        errOSAInvalidID);
}

TEST_F(CompiledScript, WhatDidNotRunSaysWhy)
{
    testsupport::FixtureTree tree;
    // An operation reports failure by returning a record with an error number and an error string,
    // not by throwing; the last case expects both back unchanged.
    osa::ASKInitialize(
        { { "ScriptUnderTest", "fails", [](const AEDescList&) {
               return AEDesc::record({ { keyErrorNumber, AEDesc::int32(-2753) },
                   { keyErrorString, AEDesc::text("The variable x is not defined.") } });
           } } });
    // When loaded is an error the script is not executed, so the executed column of the first two
    // cases is not looked at.
    const struct {
        const char* description;
        QString file;
        QString handler;
        OSErr loaded;
        OSErr executed;
        std::int32_t number;
        const char* message;
    } cases[] = {
        { "no file", tree.path("Scripts/CalledMethods.scpt"), {}, fnfErr, noErr, fnfErr,
            "There is no script file" },
        { "not a script", tree.add("Scripts/Text.scpt", "on run\nend run\n"), {},
            osa::errOSABadStorageType, noErr, osa::errOSABadStorageType, "Text.scpt" },
        { "a handler it does not have", kTestScript, "loaddocumentpaths", noErr,
            osa::errOSAScriptError, errAEEventNotHandled,
            "does not understand “loaddocumentpaths”" },
        { "a handler that fails", kTestScript, "fails", noErr, osa::errOSAScriptError, -2753,
            "The variable x is not defined." },
    };
    // OSAExecuteEvent returns only the general errOSAScriptError; the cause is read separately.
    // For the unknown handler the call gives errOSAScriptError while the kept number is
    // errAEEventNotHandled.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        OSAID script = kOSANullScript;
        ASSERT_EQ(osa::OSALoadFile(c.file, kOSAModeNull, &script), c.loaded);
        if (c.loaded == noErr) {
            OSAID result = kOSANullScript;
            EXPECT_EQ(
                osa::OSAExecuteEvent(subroutineEvent(c.handler, {}), script, kOSAModeNull, &result),
                c.executed);
            // A failed run leaves the result at the null id, so there is only the script to
            // dispose of.
            EXPECT_EQ(result, kOSANullScript);
            EXPECT_EQ(osa::OSADispose(script), noErr);
        } else {
            EXPECT_EQ(script, kOSANullScript);
        }
        // The same two reads serve a failed load and a failed run. Only part of the message is
        // compared, since the rest may vary.
        EXPECT_EQ(errorNumber(), c.number);
        EXPECT_TRUE(errorMessage().contains(QString::fromUtf8(c.message)))
            << errorMessage().toStdString();
    }
}

TEST_F(CompiledScript, ALaterInitializationReplacesAnOperation)
{
    osa::ASKInitialize({ { "Window", "GetCurrentInDesignAppPath",
        [](const AEDescList&) { return AEDesc::text("/Applications/A.app"); } } });
    // The table is not cleared between the two calls, so the second meets an existing entry with
    // the same class and selector and takes its place.
    osa::ASKInitialize({ { "Window", "GetCurrentInDesignAppPath",
        [](const AEDescList&) { return AEDesc::text("/Applications/B.app"); } } });
    EXPECT_EQ((*osa::FindClassMethod("Window", "GetCurrentInDesignAppPath"))({}).toText(),
        "/Applications/B.app");
}

} // namespace
