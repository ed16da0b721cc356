// The values of the three installers. "\r" is a carriage return, "%@" and "%ld" the places of
// the values (CocoaFormat.h).
#include "installer/InstallerProfile.h"

namespace installer {

namespace {

// What the two QuarkXPress installers share.
InstallerProfile quarkXPressProfile()
{
    // The version numbers, window title, prompt and other texts that name a release are left out,
    // so a caller has to set them; a forgotten number would stay 0.
    InstallerProfile p;
    p.hostWord = QStringLiteral("QuarkXPress");
    p.productItem = QStringLiteral("Kestrin Orvella 7.xnt");
    // choosesMissingDestination keeps its default of false, so the chooseDestination texts can
    // stay empty.
    p.destinationFolder = QStringLiteral("XTensions");
    p.shownNameFormat = QStringLiteral("%@ %@");
    p.notHostWarning = QStringLiteral("Application does not seem to be QuarkXPress.");
    // %ld takes the major version as a number, which fits versionDetailNamesFile staying false; 10
    // gives "You selected: QuarkXPress 10".
    p.versionDetailFormat = QStringLiteral("You selected: QuarkXPress %ld");
    p.runningDetail = QStringLiteral("Please quit QuarkXPress before running this installer.");
    p.updateSucceeded = QStringLiteral("The XTension was successfully updated.");
    p.uninstallSucceeded = QStringLiteral("The XTension was successfully removed.");
    p.destinationMissing
        = QStringLiteral("Cannot find the 'XTensions' folder inside your QuarkXPress folder.");
    p.oldCopyWhenUpdating = QStringLiteral(
        "%@\r\rPlease remove previously installed copy from the Finder, located in the "
        "XTensions folder of your QuarkXPress folder.\r");
    // One text serves both cases; the copy has to follow the assignment above, or it would be
    // empty.
    p.oldCopyWhenUninstalling = p.oldCopyWhenUpdating;
    p.manualInstallation = QStringLiteral(
        "\rManual Installation:\r\r- The folder with the product will open in the Finder.\r\r- "
        "Please copy '%@' to the XTensions folder inside your QuarkXPress folder.\r");
    // Puts a place for the error text in front, so the values must be given in the order error
    // text, item name.
    p.manualInstallationAfterError = QStringLiteral("%@\r") + p.manualInstallation;
    p.installedMessage = QStringLiteral("The XTension was successfully installed.");
    return p;
}

InstallerProfile makeOrvella6ForQ10()
{
    InstallerProfile p = quarkXPressProfile();
    p.programName = QStringLiteral("Orvella6ForQ10");
    p.bundleIdentifier = QStringLiteral("com.kestrinsoftware.Orvella6ForQ10");
    p.windowTitle = QStringLiteral("Kestrin Orvella 6 for QuarkXPress 10");
    p.requiredMajorVersion = 10;
    // The recognised prefixes 6 to 11 reach to both sides of the required 10, so an older or newer
    // release can be told by its number.
    p.firstVersionPrefix = 6;
    p.lastVersionPrefix = 11;
    // Replaces the version 7 item set by the shared values; without this line the installer would
    // look for the wrong item.
    p.productItem = QStringLiteral("Kestrin Orvella 6.xnt");
    p.prompt = QStringLiteral("Please choose your QuarkXPress 10.5 Application:");
    p.versionWarning = QStringLiteral("QuarkXPress 10 required.");
    p.runningMessage = QStringLiteral("QuarkXPress 10 is running.");
    p.howToUseProduct = QStringLiteral(
        "Start QuarkXPress 10 and choose Utilities > Kestrin Orvella... to open Orvella.");
    return p;
}

InstallerProfile makeOrvella7ForQ2015()
{
    InstallerProfile p = quarkXPressProfile();
    p.programName = QStringLiteral("Orvella7ForQ2015");
    p.bundleIdentifier = QStringLiteral("com.kestrinsoftware.Orvella7ForQ2015");
    p.windowTitle = QStringLiteral("Kestrin Orvella 7 for QuarkXPress 2015");
    // The texts say 2015, while the major version asked for is 11; both must be kept in step when
    // the release changes.
    p.requiredMajorVersion = 11;
    p.firstVersionPrefix = 6;
    p.lastVersionPrefix = 12;
    p.prompt = QStringLiteral("Please choose your QuarkXPress 2015 Application:");
    p.versionWarning = QStringLiteral("QuarkXPress 2015 required.");
    p.runningMessage = QStringLiteral("QuarkXPress 2015 is running.");
    p.howToUseProduct = QStringLiteral(
        "Start QuarkXPress 2015 and choose Utilities > Kestrin Orvella... to open Orvella.");
    return p;
}

InstallerProfile makeOrvella7ForCC2015()
{
    // Built from an empty profile, not from the shared QuarkXPress one, so a text forgotten here
    // would be shown empty.
    InstallerProfile p;
    p.programName = QStringLiteral("Orvella7ForCC2015");
    p.bundleIdentifier = QStringLiteral("com.kestrinsoftware.Orvella7ForCC2015");
    p.windowTitle = QStringLiteral("Orvella 7 Menu Plug-In for InDesign CC 2015");
    p.hostWord = QStringLiteral("InDesign");
    p.requiredMajorVersion = 11;
    p.firstVersionPrefix = 6;
    p.lastVersionPrefix = 13;
    p.productItem = QStringLiteral("Orvella 7 Menu Plug-In");
    p.destinationFolder = QStringLiteral("Scripts");
    // With this set, a missing Scripts folder leads to the chooseDestination texts further down,
    // which must then be filled.
    p.choosesMissingDestination = true;
    // Makes the window start the installer at the end of its constructor and handle its own
    // closing; runInstallerProgram then makes no AppDelegate.
    p.startsFromAppDelegate = false;
    p.prompt = QStringLiteral("Please choose your InDesign CC 2015 Application:");
    // Takes the file name and the short version, so a host file "InDesign.app" of version 11.0 is
    // shown as "InDesign (11.0)".
    p.shownNameFormat = QStringLiteral("%@ (%@)");
    p.notHostWarning = QStringLiteral("Application does not seem to be InDesign.");
    p.versionWarning = QStringLiteral("Adobe InDesign CC 2015 required.");
    p.versionDetailFormat = QStringLiteral("You selected: %@");
    // Has to agree with the %@ above: the file name is text, where the QuarkXPress format takes a
    // number.
    p.versionDetailNamesFile = true;
    p.runningMessage = QStringLiteral("InDesign CC 2015 running.");
    p.runningDetail = QStringLiteral("Please quit InDesign CC 2015 before running this installer.");
    p.updateSucceeded = QStringLiteral("Update completed successfully.");
    p.uninstallSucceeded = QStringLiteral("Removal completed successfully.");
    p.destinationMissing
        = QStringLiteral("Cannot find the 'Scripts' folder inside your InDesign folder.");
    p.oldCopyWhenUpdating = QStringLiteral(
        "%@\r\rPlease remove previously installed copy from the Finder, located in the Scripts "
        "folder of your InDesign folder.\r");
    p.oldCopyWhenUninstalling = QStringLiteral(
        "%@\r\rPlease remove previously installed copy from the Finder, located in the "
        "'Scripts' folder of your InDesign folder.\r");
    p.manualInstallation = QStringLiteral(
        "\rManual Installation:\r\r- The folder with the product will open in the Finder.\r\r- "
        "Please copy '%@' to the 'Scripts' folder inside your InDesign folder.\r");
    // Must stay below manualInstallation, whose text it takes in.
    p.manualInstallationAfterError = QStringLiteral("%@\r") + p.manualInstallation;
    p.chooseDestinationDetail = QStringLiteral("Please choose the Scripts folder.");
    p.chooseDestinationButton = QStringLiteral("Choose Folder...");
    p.chooseDestinationPrompt
        = QStringLiteral("Choose the 'Scripts' folder inside your InDesign CC 2015 folder:");
    p.installedMessage = QStringLiteral("Installation completed successfully.");
    p.howToUseProduct
        = QStringLiteral("Restart InDesign CC 2015 to find the Orvella 7 menu in its menu bar.");
    return p;
}

} // namespace

const InstallerProfile& orvella6ForQ10Profile()
{
    // Built on the first call and kept until the program ends, which matters because Installer
    // holds the profile by reference.
    static const InstallerProfile profile = makeOrvella6ForQ10();
    return profile;
}

const InstallerProfile& orvella7ForQ2015Profile()
{
    static const InstallerProfile profile = makeOrvella7ForQ2015();
    return profile;
}

const InstallerProfile& orvella7ForCC2015Profile()
{
    static const InstallerProfile profile = makeOrvella7ForCC2015();
    return profile;
}

} // namespace installer
