/*
 * Ties the tests to one XTension linked into the process. The program's parameter picks a row of a
 * fixed table on first use, and the host kit, preference domain and screenshot names then come
 * from that row. HostedXTension starts a host of that kit, adds the XTension, checks that it
 * became active and then opens the example project. The activation callback receives no identity,
 * so addLinkedXTension leaves it in a file-wide pointer before it hands the callback to the host.
 */
#include "xtension/common/tests/HostedXTension.h"

#include "platform/cfprefs/CFPreferences.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/TestParameter.h"
#include "xtension/v6/Orvella6XTension.h"
#include "xtension/v7/Orvella7XTension.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace xtension::test {

using sim::quarkxpress::HostKit;

namespace {

// Shared by the whole process: the last addLinkedXTension call decides which identity an
// activation uses.
const XTensionIdentity* gLinkedIdentity = nullptr;

const TestedXTension& chooseTestedXTension()
{
    static const TestedXTension xtensions[] = {
        { QStringLiteral("Orvella7"), Orvella7Identity(), HostKit::quarkXPress2015,
            QStringLiteral("xtension") },
        { QStringLiteral("Orvella6"), Orvella6Identity(), HostKit::quarkXPress10,
            QStringLiteral("xtension6") },
    };
    const QString named = testsupport::testParameter(QStringLiteral("xtension"));
    if (named.isEmpty())
        return xtensions[0];
    for (const TestedXTension& xtension : xtensions) {
        if (xtension.name == named)
            return xtension;
    }
    // An unknown name ends the program, so that a mistyped parameter cannot pass as a run over the
    // first row.
    std::fprintf(stderr, "no XTension %s to test\n", qPrintable(named));
    std::abort();
}

XTError activateLinked(xtactivaterec* record)
{
    return ActivateXTension(record, *gLinkedIdentity);
}

// The destructor of StoredPreferences passes a null QVariant here; a dictionary stored before the
// object was made is not put back.
void storePreferences(const QVariant& dictionary)
{
    const QString& domain = testedXTension().identity.bundleIdentifier;
    CFPreferencesSetAppValue(QStringLiteral("Preferences"), dictionary, domain);
    EXPECT_TRUE(CFPreferencesAppSynchronize(domain));
}

} // namespace

const TestedXTension& testedXTension()
{
    static const TestedXTension& tested = chooseTestedXTension();
    return tested;
}

HostOptions testedHost(HostOptions options)
{
    options.kit = testedXTension().hostKit;
    return options;
}

QString loggedName(HostOp op)
{
    return sim::quarkxpress::hostOpName(testedXTension().hostKit, op);
}

QString screenshotPath(const QString& what)
{
    return testsupport::screenshotsFolder() + u'/' + testedXTension().screenshotPrefix + u'-' + what
        + QStringLiteral(".png");
}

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
    : host(std::make_unique<QuarkXPressHost>(testedHost(std::move(options))))
{
    host->start();
    xtension = &addLinkedXTension(*host);
    // A failed expectation does not leave the constructor, so the project is still opened after
    // it.
    EXPECT_EQ(xtension->state, XTensionRecord::State::active) << xtension->problem.toStdString();
    if (opened == Example::closed)
        return;
    const auto project = host->openProject(example.project);
    if (const auto* error = std::get_if<QString>(&project))
        ADD_FAILURE() << error->toStdString();
}

} // namespace xtension::test
