#include "xtension/common/tests/HostedXTension.h"

#include "platform/cfprefs/CFPreferences.h"

#include <gtest/gtest.h>

namespace xtension::test {

namespace {

const XTensionIdentity* gLinkedIdentity = nullptr;

XTError activateLinked(xtactivaterec* record)
{
    return ActivateXTension(record, *gLinkedIdentity);
}

void storePreferences(const QVariant& dictionary)
{
    CFPreferencesSetAppValue(QStringLiteral("Preferences"), dictionary, kOrvella7BundleIdentifier);
    EXPECT_TRUE(CFPreferencesAppSynchronize(kOrvella7BundleIdentifier));
}

} // namespace

StoredPreferences::StoredPreferences(const QVariant& dictionary)
{
    storePreferences(dictionary);
}

StoredPreferences::~StoredPreferences()
{
    storePreferences(QVariant());
}

XTensionRecord& addLinkedXTension(QuarkXPressHost& host, const XTensionIdentity& identity)
{
    gLinkedIdentity = &identity;
    return host.addLinkedXTension(QStringLiteral("Orvella"), &activateLinked);
}

HostedXTension::HostedXTension(Example opened, HostOptions options)
    : host(std::make_unique<QuarkXPressHost>(std::move(options)))
{
    host->start();
    xtension = &addLinkedXTension(*host);
    EXPECT_EQ(xtension->state, XTensionRecord::State::active) << xtension->problem.toStdString();
    if (opened == Example::closed)
        return;
    const auto project = host->openProject(example.project);
    if (const auto* error = std::get_if<QString>(&project))
        ADD_FAILURE() << error->toStdString();
}

} // namespace xtension::test
