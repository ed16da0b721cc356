/*
 * Holds the button titles, alert texts and resource names that do not depend on the profile, as
 * constants shared by the sources that include them. Being inline, each is one object in the whole
 * program.
 */
#pragma once

// The texts every installer shows alike.

#include <QString>

namespace installer::texts {

inline const QString kChooseApplication = QStringLiteral("Choose an application:");
inline const QString kCancel = QStringLiteral("Cancel");
inline const QString kContinueAnyway = QStringLiteral("Continue Anyway");
inline const QString kOK = QStringLiteral("OK");
inline const QString kInstall = QStringLiteral("Install");
inline const QString kUpdate = QStringLiteral("Update");
inline const QString kUninstall = QStringLiteral("Uninstall");
inline const QString kChoose = QStringLiteral("Choose…");
inline const QString kCannotRemovePrevious = QStringLiteral("Cannot remove previous version.");
inline const QString kCannotUpdate = QStringLiteral("Cannot update.");
inline const QString kUpdatingFailed = QStringLiteral("Updating failed.");
inline const QString kCannotUninstall = QStringLiteral("Cannot uninstall.");
inline const QString kProductMissing = QStringLiteral("Cannot find product inside installer.");
inline const QString kErrorWhileInstalling = QStringLiteral("An error occurred while installing.");
inline const QString kInstallationFailed = QStringLiteral("Installation Failed");
// errorText fills this with its sentence and the errno, so a failure with code 13 ends in "(13)".
inline const QString kErrorText = QStringLiteral("%@ (%li)"); // description, code

// The resources of the installer's bundle.
inline const QString kProductFolder = QStringLiteral("KestrinProduct");
// runInstallerProgram puts the resource path and a slash before this name, so it must stay
// relative.
inline const QString kCompletedSound = QStringLiteral("completed.aiff");
inline const QString kStopImage = QStringLiteral("stop.tiff");

} // namespace installer::texts
