#pragma once

// Installed application bundles: "Name.app" folders that can be run, and where they are
// looked for by identifier.

#include <QString>
#include <QStringList>

namespace workspace {

// The folders applications are installed in, the user's first: "~/Applications", then
// "/Applications". A folder that does not exist is still listed.
QStringList applicationFolders();

// True for a folder "Name.app" whose Contents/Info.plist reads as a dictionary and whose
// CFBundleExecutable is an executable file in Contents/MacOS.
bool isApplicationBundle(const QString& path);

// The application bundles whose CFBundleIdentifier equals the identifier, ignoring case as
// bundle identifiers are compared: those directly in an application folder and in its
// subfolders one level down (a vendor's folder), folder by folder, by name within one.
// Bundles inside bundles are not looked into. Empty for an empty identifier.
QStringList applicationBundlesWithIdentifier(const QString& identifier);

} // namespace workspace
