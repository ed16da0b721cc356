#pragma once

// What one installer is: its host, its product item, where the item goes, and its texts. The
// three installers are one Installer with one of these profiles each.

#include <QString>

namespace installer {

struct InstallerProfile {
    QString programName; // the deliverable ("Orvella7ForQ2015")
    QString bundleIdentifier;
    QString windowTitle;

    // The host.
    QString hostWord; // in the chosen application's file name, case-sensitive
    int requiredMajorVersion = 0;
    int firstVersionPrefix = 0; // "CFBundleShortVersionString" prefixes recognised, as numbers
    int lastVersionPrefix = 0;

    // The product item, in the installer's "KestrinProduct" resources folder, and where it goes.
    QString productItem;
    QString destinationFolder; // in the host's folder
    // True when a missing destination folder may be chosen by the user instead.
    bool choosesMissingDestination = false;
    // True for an installer whose application delegate starts it; otherwise the installer
    // object starts itself when the window is made.
    bool startsFromAppDelegate = true;

    // Texts.
    QString prompt; // in the name field at start
    QString shownNameFormat; // file name without extension, short version
    QString notHostWarning;
    QString versionWarning;
    QString versionDetailFormat; // the major version found, or the file name without extension
    bool versionDetailNamesFile = false;
    QString runningMessage;
    QString runningDetail;
    QString updateSucceeded;
    QString uninstallSucceeded;
    QString destinationMissing;
    QString oldCopyWhenUpdating; // the error text, then how to remove the copy by hand
    QString oldCopyWhenUninstalling;
    QString manualInstallation; // the item name
    QString manualInstallationAfterError; // the error text, the item name
    // Choosing a missing destination folder.
    QString chooseDestinationDetail;
    QString chooseDestinationButton;
    QString chooseDestinationPrompt;

    // The window's own texts.
    QString installedMessage; // the message after a fresh install
    QString howToUseProduct;
};

const InstallerProfile& orvella6ForQ10Profile();
const InstallerProfile& orvella7ForQ2015Profile();
const InstallerProfile& orvella7ForCC2015Profile();

} // namespace installer
