#pragma once

// The desktop every launch services test sees: desktop entries in $XDG_DATA_HOME, their
// defaults in mimeapps.list, bundles they run, an icon theme, and applications that record
// how they were started. (GIO hands a local file's path to a command taking URIs unless
// its entry says X-GIO-NoFuse, so the URI takers here say it.) GIO reads the application folders
// once, at its first question, so all of it is installed before the first test runs.

#include "tests/support/FixtureTree.h"

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <ostream>
#include <vector>

void PrintTo(const QString& text, std::ostream* os);

namespace lstest {

// A folder into which an application writes one file per start, holding its arguments.
class LaunchRecords {
public:
    explicit LaunchRecords(QString folder = {});
    const QString& folder() const { return folder_; }
    void clear() const;
    // The arguments of every start so far, in no particular order.
    std::vector<QStringList> launches() const;
    // Waits until at least count starts are recorded, then answers them.
    std::vector<QStringList> waitForLaunches(std::size_t count) const;

private:
    QString folder_;
};

struct Desktop {
    testsupport::FixtureTree tree;
    QString applications; // $XDG_DATA_HOME/applications
    QString recorder; // the script that records its arguments into the folder it is given

    QString viewer; // orvella-viewer.desktop: image/png, icon "orvella-viewer" from the theme
    QString paintShop, sketch; // bundles run by entries taking image/tiff and image/gif
    QString uriViewer; // orvella-uris.desktop: takes URIs (%U); image/jpeg; com.apple.Preview
    QString pathViewer; // orvella-paths.desktop: takes paths (%f)
    QString folderOpener; // orvella-folders.desktop: inode/directory
    QString recordingBundle; // Recorder.app, its executable records
    QString seededBundle; // Seeded.app (com.example.Seeded), run by orvella-seeded.desktop
    QString reverseDnsEntry; // org.example.Viewer.desktop
    QString hiddenEntry; // Hidden=true, X-BundleIdentifier com.adobe.Photoshop
    QString dottedEntry; // orvella3.11.desktop: a dotted id that is no reverse-DNS name

    LaunchRecords uriLaunches, pathLaunches, folderLaunches, bundleLaunches;

    static const QColor themeIconColour; // of the theme icon "orvella-viewer"
};

const Desktop& desktop();

// Helpers for fixtures of the tests' own.
QByteArray infoPlist(const std::vector<std::pair<QString, QString>>& strings);
void writeFile(const QString& path, const QByteArray& contents);
void makeExecutable(const QString& path);
// A square PNG of one colour.
QByteArray pngOfColour(const QColor& colour, int size);
// The colour at the centre of the icon drawn at 32 by 32; invalid for a null icon.
QColor centreColour(const QIcon& icon);

} // namespace lstest
