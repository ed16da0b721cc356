#pragma once

// Launch Services stand-in: the application that opens a file by default, and the names,
// versions and icons shown for files and applications.
//
// Applications are the freedesktop desktop entries GIO knows (the "applications" folders
// under $XDG_DATA_HOME and $XDG_DATA_DIRS, with the defaults of the mimeapps.list files).
// A file's content type is its MIME type from the shared MIME database, by name and
// contents. An application's path is the "Name.app" bundle whose executable its entry runs,
// when it runs one, else the path of its desktop file.

#include <QHash>
#include <QIcon>
#include <QString>

#include <mutex>
#include <optional>

struct LSApplicationInfo {
    QString path;
    QString displayName;
    QString shortVersion; // "Unknown" when the application states none
    QString iconName; // GIcon's text form: a theme icon name or an image path; empty for none

    bool operator==(const LSApplicationInfo&) const = default;
};

// The default application for the content type; nothing when no application takes it.
std::optional<LSApplicationInfo> LSCopyDefaultApplicationForContentType(const QString& contentType);

// The path of the application that opens the file at path; nothing when there is no file
// there or no application takes its type.
std::optional<QString> LSCopyDefaultApplicationURLForURL(const QString& path);

// The name the user reads: an application's name for a desktop file or a bundle, else the
// file's name. Empty when nothing is at path.
QString LSCopyDisplayNameForURL(const QString& path);

namespace launchservices {

// The application's stated version: the bundle's "CFBundleShortVersionString" or the desktop
// entry's "X-AppVersion"; "Unknown" when it states none or is no application.
QString applicationShortVersion(const QString& applicationPath);

// The icon name of a file or application: a desktop entry's icon, a bundle's icon file
// (CFBundleIconFile) or else a generic application icon, the theme icon of a file's type;
// empty when nothing is at path.
QString iconNameForFile(const QString& path);

// The icon named by iconNameForFile, from the icon theme or the image file it names, falling
// back to the type's generic icon. Null when nothing is at path. Main thread only.
QIcon iconForFile(const QString& path);

// The icon of a kind of item, as NSWorkspace's iconForFileType: for an HFS type code in
// single quotes ("'unfs'", the generic item of unknown kind) or a file name extension
// ("tif"), from the icon theme. Null when the theme has none. Main thread only.
QIcon iconForFileType(const QString& type);

// Default applications of files, asked once per content type. Safe to use from several
// threads at once. Keep one for a batch of files (a document scan): applications installed
// meanwhile are seen by the next cache.
class DefaultApplicationCache {
public:
    // Nothing when nothing is at path or no application takes its type.
    std::optional<LSApplicationInfo> defaultApplicationForFile(const QString& path);
    // Nothing for an empty type or one no application takes.
    std::optional<LSApplicationInfo> defaultApplicationForContentType(const QString& contentType);

private:
    std::mutex mutex_;
    QHash<QString, std::optional<LSApplicationInfo>> byContentType_;
};

} // namespace launchservices
