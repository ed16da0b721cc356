/*
 * Checks a process-wide table of callables keyed by class name and selector; the calls take no
 * handle, so the test empties it first and last to keep entries from passing between tests.
 */
#include "platform/osa/ClassRegistry.h"

#include <gtest/gtest.h>

TEST(ClassRegistry, FindsByClassAndSelectorAndTheLaterRegistrationWins)
{
    osa::ClearClassMethods();
    osa::RegisterClassMethod("Window",
        "StoreFrontDocumentPath:", [](const AEDescList& parameters) { return parameters.at(0); });
    osa::RegisterClassMethod(
        "Window", "SetModalMessageFlag:", [](const AEDescList&) { return AEDesc::boolean(false); });
    osa::RegisterClassMethod(
        "Window", "SetModalMessageFlag:", [](const AEDescList&) { return AEDesc::boolean(true); });

    const osa::ClassMethod* store = osa::FindClassMethod("Window", "StoreFrontDocumentPath:");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ((*store)({ AEDesc::text("/Layouts/A.indd") }).toText(), "/Layouts/A.indd");
    EXPECT_EQ((*osa::FindClassMethod("Window", "SetModalMessageFlag:"))({}).toBoolean(), true);

    // Both keys must match exactly: another class finds nothing, and neither does a selector that
    // differs only in case.
    EXPECT_EQ(osa::FindClassMethod("Globals", "StoreFrontDocumentPath:"), nullptr);
    EXPECT_EQ(osa::FindClassMethod("Window", "storefrontdocumentpath:"), nullptr);
    osa::ClearClassMethods();
    EXPECT_EQ(osa::FindClassMethod("Window", "SetModalMessageFlag:"), nullptr);
}
