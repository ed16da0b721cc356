// Each installer's window at its default size, fresh, with an earlier copy found, and after the
// update: written to the screenshots folder, every text shown whole and inside the window.
#include "installer/tests/InstallerFixture.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/EventLoop.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace installer::test {
namespace {

// Walks all descendants of the window and checks each visible one. Failures are expectations, so
// one pass reports every clipped widget, with the state's name in the trace.
void expectNothingClipped(QWidget& window, const char* state)
{
    SCOPED_TRACE(state);
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (!child->isVisible())
            continue;
        // A child's own position is relative to its parent, so it is mapped to window coordinates
        // before the comparison.
        const QRect inWindow(child->mapTo(&window, QPoint()), child->size());
        EXPECT_TRUE(window.rect().contains(inWindow)) << child->metaObject()->className();
        // A wrapped label can fit in width and still lose its last lines, so its height is checked
        // against what the text needs at the current width.
        if (auto* label = qobject_cast<QLabel*>(child); label && label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                << label->text().toStdString();
        }
        if (auto* button = qobject_cast<QPushButton*>(child)) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
    }
}

void shoot(InstallerUnderTest& under, const char* state)
{
    QWidget& window = under.window();
    // The condition never holds, so this runs for the full wait.
    testsupport::waitUntil([] { return false; }, 50); // layout and paint settle
    expectNothingClipped(window, state);
    const QString path = testsupport::screenshotsFolder()
        + QStringLiteral("/installer-%1-%2.png")
              .arg(under.installer().profile().programName, state);
    EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
}

// The three pictures build on each other: the choice needs the fresh window, and the install needs
// the choice. Each profile gets its own fixture, so no state carries over.
TEST(InstallerScreenshot, EveryInstallerInItsStates)
{
    for (const InstallerProfile* profile :
        { &orvella6ForQ10Profile(), &orvella7ForQ2015Profile(), &orvella7ForCC2015Profile() }) {
        SCOPED_TRACE(profile->programName.toStdString());
        InstallerUnderTest under(*profile);
        const QString hostName = profile == &orvella6ForQ10Profile() ? "QuarkXPress 10.app"
            : profile == &orvella7ForQ2015Profile()                  ? "QuarkXPress 2015.app"
                                                                     : "Adobe InDesign CC 2015.app";
        // The version is derived from the profile, so the host matches what the installer
        // requires: a major version of 11 gives "11.0.0".
        const QString application = makeApplication(under.tree, "Applications/Host", hostName,
            QString::number(profile->requiredMajorVersion) + ".0.0");
        under.tree.addFolder("Applications/Host/" + profile->destinationFolder);
        // An item with "old" contents already sits in the destination, which makes the later
        // install an update.
        makeProductItem(under.tree,
            under.tree.path(
                "Applications/Host/" + profile->destinationFolder + u'/' + profile->productItem),
            *profile, "old");
        under.window().show();
        // Checked before the first picture, as all three are meant to show the default size.
        ASSERT_EQ(under.window().size(), InstallerWindow::defaultSize());
        shoot(under, "fresh");
        ASSERT_TRUE(under.choose(application));
        shoot(under, "earlier-copy-found");
        ASSERT_TRUE(under.install());
        shoot(under, "after-install");
    }
}

} // namespace
} // namespace installer::test
