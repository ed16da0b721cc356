#pragma once

// The desktop every launch services test sees: desktop entries in $XDG_DATA_HOME, their
// defaults in mimeapps.list, bundles they run, an icon theme, and applications that record
// how they were started. (GIO hands a local file's path to a command taking URIs unless
// its entry says X-GIO-NoFuse, so the URI takers here say it.) GIO reads the application folders
// once, at its first question, so all of it is installed before the first test runs.

#include "tests/support/FixtureTree.h"
#include "tests/support/RecordingApplications.h"

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <ostream>

void PrintTo(const QString& text, std::ostream* os);

namespace lstest {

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
    QString webBrowser; // orvella-web.desktop: the https and mailto handler, records (%u)

    testsupport::LaunchRecords uriLaunches, pathLaunches, folderLaunches, bundleLaunches,
        webLaunches;

    static const QColor themeIconColour; // of the theme icon "orvella-viewer"
};

const Desktop& desktop();

// A square PNG of one colour.
QByteArray pngOfColour(const QColor& colour, int size);
// The colour at the centre of the icon drawn at 32 by 32; invalid for a null icon.
QColor centreColour(const QIcon& icon);

} // namespace lstest
