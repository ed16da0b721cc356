/*
 * Starts a simulated host with Orvella401 installed as a bundle and takes it down again. The
 * constructor settles the preference file, gathers the resource files and then starts the host,
 * handing it the function that activates the XTension. The destructor clears what the process
 * shares, so that one test leaves nothing for the next.
 */
#include "carbon/v401/tests/HostedOrvella401.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/XTensionStartup.h"
#include "carbon/v401/Orvella401.h"
#include "sim/quarkxpress/host/PreferenceFiles.h"

#include <QDir>

namespace carbon::test {

namespace {

XTError activateOrvella401(xtactivaterec* record)
{
    return ActivateCarbonXTension(record, v401::Orvella401Version());
}

} // namespace

QString Orvella401PreferenceFilePath()
{
    // The folder is that of the 4.01 kit, whichever kit a test hands to the constructor.
    return QDir(sim::quarkxpress::hostPreferencesFolder(sim::quarkxpress::HostKit::carbon401))
        .filePath(QStringLiteral("Kestrin Orvella 4.01 Preferences.prf"));
}

HostedOrvella401::HostedOrvella401(Example shown, sim::quarkxpress::HostKit kit,
    QSet<sim::quarkxpress::OtherXTension> off, const std::optional<QByteArray>& preferenceFile)
{
    // Done before the host starts, so that the XTension starts with the file the test asked for.
    ReplacePreferenceFile(Orvella401PreferenceFilePath(), preferenceFile);
    // The strings are its own; the nib and pictures are version 5's, its own nib replacing the
    // main dialog and its own pictures added.
    std::map<QString, QByteArray> files {
        { "Master.strings", ResourceFile(QStringLiteral(ORVELLA401_RESOURCES), "Master.strings") },
        { "Orvella4.nib", ResourceFile(QStringLiteral(ORVELLA5_RESOURCES), "Orvella4.nib") },
        { "Orvella401.nib", ResourceFile(QStringLiteral(ORVELLA401_RESOURCES), "Orvella401.nib") },
    };
    AddPictureFiles(files, QStringLiteral(ORVELLA401_RESOURCES));
    xtension = &StartHostWithBundle(host, xtensions,
        { QStringLiteral("Orvella401"), v401::Orvella401Version().bundleIdentifier,
            std::move(files), &activateOrvella401 },
        kit, std::move(off), example, shown);
}

HostedOrvella401::~HostedOrvella401()
{
    // The picture lists go while the host still exists, and the globals are reset once it is gone.
    DisposeVersionPictureLists();
    host.reset();
    ResetCarbonGlobals();
}

} // namespace carbon::test
