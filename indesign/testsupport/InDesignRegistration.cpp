/*
 * Writes a minimal application bundle into the tree, opens it and registers this process under it.
 * The caller owns the registration returned, and has to keep it for as long as the test needs
 * InDesign to appear running.
 */
#include "indesign/testsupport/InDesignRegistration.h"

#include "platform/workspace/Bundle.h"

#include <QCoreApplication>

#include <stdexcept>

namespace e2e {
namespace {

const QString kInDesignBundle = QStringLiteral("Applications/Adobe InDesign CC 2015.app");

} // namespace

std::unique_ptr<workspace::Registration> registerAsInDesign(testsupport::FixtureTree& tree)
{
    tree.add(kInDesignBundle + "/Contents/Info.plist",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "\t<key>CFBundleIdentifier</key>\n\t<string>com.adobe.InDesign</string>\n"
        "\t<key>CFBundleShortVersionString</key>\n\t<string>11.0.0</string>\n"
        "</dict>\n</plist>\n");
    // The Info.plist has to be on disk before this, as the bundle is read from the path.
    const std::optional<NSBundle> bundle = NSBundle::bundleWithPath(tree.path(kInDesignBundle));
    QString error;
    auto registration = bundle ? workspace::Registration::registerProcess(
                            QCoreApplication::applicationPid(), *bundle, {}, &error)
                               : nullptr;
    // Reached both when the bundle cannot be opened, where the error text is empty, and when
    // registering fails.
    if (!registration)
        throw std::runtime_error("cannot register as InDesign: " + error.toStdString());
    return registration;
}

} // namespace e2e
