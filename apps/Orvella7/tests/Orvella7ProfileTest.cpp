// The profile the browser's window runs with inside the host agrees with the XTension: its
// preferences are the ones the menu object loads, its codes the ones the scan writes.
#include "xtension/v7/Orvella7Profile.h"

#include "platform/cfprefs/CFPreferences.h"
#include "xtension/common/OrvellaGlobals.h"
#include "xtension/v7/Orvella7XTension.h"

#include <gtest/gtest.h>

namespace {

TEST(Orvella7Profile, KeepsTheXTensionsPreferencesAndCodes)
{
    const BrowserProfile profile = xtension::Orvella7Profile();
    EXPECT_EQ(profile.preferenceDomain, xtension::Orvella7Identity().bundleIdentifier);
    EXPECT_EQ(profile.preferenceSchema.keys().size(), 117u);
    EXPECT_EQ(profile.statusProfile.noDiskFile, 20);
    EXPECT_EQ(profile.statusProfile.embedded, 7);
    EXPECT_FALSE(profile.doneQuits);

    // What a window saves through the profile is what the XTension loads at its next start.
    Globals saved(profile.preferenceSchema, profile.preferenceDomain);
    saved.loadPreferencesGlobals();
    Globals::setPreferenceValue(QStringLiteral("menuKeystrokeType"), qint64(3));
    ASSERT_TRUE(saved.saveAllGlobalsToDisk());
    Globals::setPreferencesValue({});
    xtension::OrvellaGlobals(xtension::Orvella7Identity().bundleIdentifier)
        .loadPreferencesGlobals();
    EXPECT_EQ(Globals::preferenceValue(QStringLiteral("menuKeystrokeType")), QVariant(qint64(3)));
}

} // namespace
