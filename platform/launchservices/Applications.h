#pragma once

// The applications of the desktop, as lists of applications keep them: by the path of a
// desktop entry ("name.desktop") or of an application bundle ("Name.app").
//
// Bundle identifiers of desktop entries: an entry states the identifier it stands for in
// its "X-BundleIdentifier" key; without one, an entry that runs a bundle's executable has
// that bundle's identifier, and an entry whose desktop id (less ".desktop") is a
// reverse-DNS name ("org.example.Viewer": two or more dot-separated elements of letters,
// digits, "_" and "-", none starting with a digit) has that name. Identifiers compare
// ignoring case.

#include <QIcon>
#include <QString>
#include <QStringList>

#include <optional>

namespace launchservices {

enum class ApplicationKind {
    DesktopEntry, // a "*.desktop" file that GIO loads as an application and is not hidden
    Bundle, // a "Name.app" folder with a readable Info.plist and a runnable executable
};

class Application {
public:
    // The application at path; nothing when there is none (any more): a deleted entry, a
    // bundle without Info.plist or executable, a plain folder or file.
    static std::optional<Application> atPath(const QString& path);

    const QString& path() const { return path_; }
    ApplicationKind kind() const { return kind_; }

    // LSCopyDisplayNameForURL and iconForFile of the path; the icon on the main thread only.
    QString displayName() const;
    QIcon icon() const;

    // The bundle's CFBundleIdentifier, or a desktop entry's identifier (see above); empty
    // when it has none.
    QString bundleIdentifier() const;

    // Opens one file (an existing absolute path) in the application: a desktop entry is
    // launched by GIO with the file's "file://" URI, which GIO hands on as the entry's
    // command asks (as a path for %f, and for %u unless the entry says X-GIO-NoFuse); a
    // bundle's executable is started with the path as its one argument, through the shared
    // workspace (so the application object must exist). No shell is involved. The
    // application is looked at again first. False, with the reason, when the file is not
    // there, the application is gone or it cannot be started; whether the application then
    // opens the file is not known.
    bool openFile(const QString& filePath, QString* error = nullptr) const;

private:
    Application(QString path, ApplicationKind kind);

    QString path_;
    ApplicationKind kind_;
};

// Opens the file in the application at applicationPath, which is checked to still be an
// application before anything is started (Application::openFile).
bool openFileWithApplication(
    const QString& filePath, const QString& applicationPath, QString* error = nullptr);

// Opens the file in the default application of its content type (the one that
// LSCopyDefaultApplicationURLForURL names), launched by GIO with the file's URI. False,
// with the reason, when the file is not there, no application takes its type or it cannot
// be started.
bool openFileWithDefaultApplication(const QString& filePath, QString* error = nullptr);

} // namespace launchservices

// The installed applications with the bundle identifier, preferred first: the bundles in
// the application folders (workspace::applicationBundlesWithIdentifier), then the desktop
// entries GIO knows, in its order, by the path they stand for (a bundle whose executable
// they run, else their desktop file), each path once. Empty when none is installed.
QStringList LSCopyApplicationURLsForBundleIdentifier(const QString& bundleIdentifier);
