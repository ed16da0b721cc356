// Which InDesign the version 6 application takes, and its compiled-script channel end to end:
// the test script, laid into a bundle, hands each handler to the test, which sees the event
// and calls the application back before the call returns.
#include "browser/core/BrowserGlobals.h"
#include "indesign/v6/ClassOperations6.h"
#include "indesign/v6/InDesign6State.h"
#include "indesign/v6/InDesignCC.h"
#include "indesign/v6/ScriptCalls.h"
#include "indesign/v6/tests/Orvella6Fixture.h"
#include "platform/osa/ASKInitialize.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace e2e6 {
namespace {

TEST(InDesignCCAndCC2014, TakesVersionsNineAndTen)
{
    const InDesignHostProfile host = InDesignCCAndCC2014();
    const struct {
        const char* version;
        bool qualifies;
    } versions[] = {
        { "9.2", true },
        { "10.1", true },
        { "9.3.0", true },
        { "10.2.0", true },
        { "11.0", false },
        { "8.0", false },
        { "10", false }, // too short
        { "9", false },
        { "", false },
        { "1.0", false },
    };
    for (const auto& v : versions)
        EXPECT_EQ(host.versionQualifies(v.version), v.qualifies) << v.version;
    EXPECT_EQ(host.bundleIdentifier, "com.adobe.InDesign");
}

// A bundle of the test's own whose CalledMethods is the test script.
class ScriptChannelTest : public ::testing::Test {
protected:
    ScriptChannelTest()
        : channel([this] {
            const QString scripts = tree.addFolder("Test.app/Contents/Resources/Scripts");
            EXPECT_TRUE(QFile::copy(kTestScript, scripts + "/CalledMethods.scpt"));
            return NSBundle::bundleWithPath(tree.path("Test.app"));
        }())
    {
    }
    ~ScriptChannelTest() override { osa::ClearClassMethods(); }

    testsupport::FixtureTree tree;
    ScriptChannel channel;
};

TEST_F(ScriptChannelTest, TheHandlerRunsAndCallsBackBeforeTheCallReturns)
{
    std::optional<AEDesc> event;
    osa::ASKInitialize(InDesign6ClassOperations());
    osa::ASKInitialize({ { "ScriptUnderTest", "ismodaldialogopen", [&](const AEDescList& p) {
                              event = p.at(0);
                              (*osa::FindClassMethod("Window", "SetModalMessageFlag:"))(
                                  { AEDesc::int32(1) });
                              return AEDesc::boolean(true);
                          } } });
    gModalDialogIsShowing = false;
    const HandlerOutcome outcome = channel.call("ismodaldialogopen", 241, 2);
    EXPECT_TRUE(outcome.ran);
    EXPECT_TRUE(outcome.result);
    EXPECT_TRUE(gModalDialogIsShowing) << "the call-back had not run when the call returned";

    // A subroutine event to this process by its id, an automatic return id, no transaction,
    // the handler's name and the two integers.
    ASSERT_TRUE(event);
    EXPECT_EQ(*event->field(FourCC("evcl")), AEDesc::typeCode(FourCC("ascr")));
    EXPECT_EQ(*event->field(FourCC("evid")), AEDesc::typeCode(FourCC("psbr")));
    EXPECT_EQ(*event->field(FourCC("addr")),
        AEDesc(FourCC("kpid"), std::int32_t(QCoreApplication::applicationPid())));
    EXPECT_EQ(event->field(FourCC("rtid"))->toInt32(), -1);
    EXPECT_EQ(event->field(FourCC("tran"))->toInt32(), 0);
    const AEDesc& parameters = *event->field(FourCC("prms"));
    EXPECT_EQ(*parameters.field(FourCC("snam")), AEDesc::text("ismodaldialogopen"));
    EXPECT_EQ(
        *parameters.field(FourCC("----")), AEDesc::list({ AEDesc::int32(241), AEDesc::int32(2) }));
}

TEST_F(ScriptChannelTest, OutcomesTellWhetherTheHandlerRan)
{
    osa::ASKInitialize({
        { "ScriptUnderTest", "answersnothing", [](const AEDescList&) { return AEDesc(); } },
        { "ScriptUnderTest", "answersfalse",
            [](const AEDescList&) { return AEDesc::boolean(false); } },
        { "ScriptUnderTest", "fails",
            [](const AEDescList&) {
                return AEDesc::record({ { FourCC("errn"), AEDesc::int32(-2753) },
                    { FourCC("errs"), AEDesc::text("x is not defined.") } });
            } },
    });
    const struct {
        const char* handler;
        const char* script;
        bool ran;
        const char* problem;
    } cases[] = {
        { "answersnothing", "CalledMethods", true, "" },
        { "answersfalse", "CalledMethods", true, "" },
        { "fails", "CalledMethods", false, "x is not defined. (-2753)" },
        { "loaddocumentpaths", "CalledMethods", false, "does not understand “loaddocumentpaths”" },
        { "answersfalse", "OtherMethods", false, "The script “OtherMethods” is not in the" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handler);
        const HandlerOutcome outcome = channel.call(c.handler, 0, 0, c.script);
        EXPECT_EQ(outcome.ran, c.ran);
        EXPECT_FALSE(outcome.result);
        EXPECT_TRUE(outcome.problem.contains(QString::fromUtf8(c.problem)))
            << outcome.problem.toStdString();
    }
    // Outside a bundle no script loads.
    EXPECT_FALSE(ScriptChannel(std::nullopt).call("answersfalse", 0, 0).ran);
}

// The rest of the program calls by name, through the window's class operation, as the script
// calls the application.
TEST(ScriptCalls, ReachTheHandlersAndTheClassesByName)
{
    Orvella6Fixture f(kTestScript);
    int calls = 0;
    osa::ASKInitialize({
        { "ScriptUnderTest", "__savefrontdocument",
            [&](const AEDescList&) {
                ++calls;
                return AEDesc::boolean(true);
            } },
        { "Panels", "RefreshLeftPanel",
            [&](const AEDescList& p) {
                calls += 10 * int(p.size() + 1);
                return AEDesc();
            } },
    });
    EXPECT_TRUE(InDesign6Window::CallASRoutine("__savefrontdocument", 0, 0, "CalledMethods"));
    CallASRoutine("__savefrontdocument", 0, 0, "CalledMethods");
    EXPECT_EQ(calls, 2);
    CallMethodOfClass("RefreshLeftPanel", "Panels");
    EXPECT_EQ(calls, 12);
    // A name that is not UTF-8 sends nothing, nor does one no class answers.
    CallMethodOfClass("Refresh\xff", "Panels");
    CallMethodOfClass("RefreshLeftPanel", "Window");
    EXPECT_EQ(calls, 12);
}

} // namespace
} // namespace e2e6
