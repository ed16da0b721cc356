/*
 * Lets tests work inside the XTension's modal window and read the preferences it stores. The menu
 * item opens the window as a user would, and a queued callback runs the test's steps while it is
 * up, then closes it with Done.
 */
#include "xtension/common/tests/HostedWindow.h"

#include "browser/views/MainWindow.h"
#include "platform/cfprefs/CFPreferences.h"
#include "tests/support/EventLoop.h"
#include "xtension/common/MainXT.h"
#include "xtension/common/OrvellaMenu.h"
#include "xtension/common/OrvellaWindow.h"
#include "xtension/common/tests/HostedXTension.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace xtension::test {

OrvellaNib& hostedNib()
{
    return *MainXT::GetInstance()->menu()->nib();
}

void runWindow(const std::function<void(OrvellaNib&)>& during)
{
    OrvellaNib& nib = hostedNib();
    QAction* item = OrvellaMenu::menuItem();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([item] { return item->isEnabled(); }));
    bool ran = false;
    // Queued before the trigger, which returns only after the modal window has closed; the
    // window's own event loop runs this.
    QTimer::singleShot(0, [&] {
        ran = true;
        EXPECT_TRUE(nib.window().isRunningModally());
        during(nib);
        // Skipped when the steps have already closed the window themselves.
        if (nib.window().isRunningModally() && nib.session().mainWindow().isVisible())
            nib.session().mainWindow().doneButton()->click();
    });
    item->trigger();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(nib.window().isRunningModally());
}

QVariantMap storedPreferences()
{
    const QString& domain = testedXTension().identity.bundleIdentifier;
    // Synchronized first, so the copy reflects what has been stored.
    CFPreferencesAppSynchronize(domain);
    return CFPreferencesCopyAppValue(QStringLiteral("Preferences"), domain).toMap();
}

} // namespace xtension::test
