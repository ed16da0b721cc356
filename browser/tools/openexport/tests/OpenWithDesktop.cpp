/*
 * Writes three desktop entries into the user's application folder and hands them out through
 * desktop(), shared by the whole test program. Two entries run the same recording script but write
 * to separate folders, so a test can tell which application was started.
 */
#include "browser/tools/openexport/tests/OpenWithDesktop.h"

#include "tests/support/ProgramWide.h"

#include <QImage>
#include <QStandardPaths>

namespace openwithtest {

namespace {

void install(Desktop& d)
{
    using namespace testsupport;
    d.script = addRecorder(d.tree);
    const QString& script = d.script;
    d.launches = LaunchRecords(d.tree.addFolder("records/recorder"));
    d.previewLaunches = LaunchRecords(d.tree.addFolder("records/preview"));
    const QString applications
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/applications/");
    d.recorder = applications + QStringLiteral("orvella-recorder.desktop");
    writeFile(d.recorder, desktopEntry("Recorder", recorderCommand(script, d.launches) + " %f"));
    d.preview = applications + QStringLiteral("orvella-preview.desktop");
    QImage icon(32, 32, QImage::Format_RGB32);
    icon.fill(Qt::darkCyan);
    const QString iconPath = d.tree.path("icons/preview.png");
    // QImage::save does not create folders, so this one must exist before the icon is written.
    d.tree.addFolder("icons");
    icon.save(iconPath);
    writeFile(d.preview,
        desktopEntry("Preview Stand-in", recorderCommand(script, d.previewLaunches) + " %f",
            "X-BundleIdentifier=com.apple.Preview\nIcon=" + iconPath.toUtf8() + "\n"));
    d.photoshop = applications + QStringLiteral("orvella-photoshop.desktop");
    // Runs true, so starting this one leaves no record.
    writeFile(d.photoshop,
        desktopEntry("Photoshop Stand-in", "true %f", "X-BundleIdentifier=com.adobe.Photoshop\n"));
}

const testsupport::ProgramWide<Desktop> gDesktop(install);

} // namespace

const Desktop& desktop()
{
    return gDesktop.get();
}

} // namespace openwithtest
