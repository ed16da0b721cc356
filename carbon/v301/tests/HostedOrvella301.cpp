/*
 * Starts a simulated host with the XTension's bundle for a test and takes both down again. The
 * constructor notes the version to activate, settles the preference file on disk and only then
 * starts the host, which calls back through a plain function that reads the noted version.
 */
#include "carbon/v301/tests/HostedOrvella301.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/XTensionStartup.h"
#include "carbon/v301/Orvella301.h"
#include "sim/quarkxpress/host/PreferenceFiles.h"

#include <QDir>

namespace carbon::test {

namespace {

// The activation function receives only the host's record, so the version reaches it through this
// variable. It must be set before the host starts.
const CarbonVersion* gActivated = nullptr;

XTError activateOrvella301(xtactivaterec* record)
{
    return ActivateCarbonXTension(record, *gActivated);
}

} // namespace

QString Orvella301PreferenceFilePath()
{
    return QDir(sim::quarkxpress::hostPreferencesFolder(sim::quarkxpress::HostKit::carbon301))
        .filePath(QStringLiteral("Kestrin Orvella 3.01 Preferences.prf"));
}

HostedOrvella301::HostedOrvella301(Example shown, sim::quarkxpress::HostKit kit,
    QSet<sim::quarkxpress::OtherXTension> off, const std::optional<QByteArray>& preferenceFile,
    const CarbonVersion* version)
{
    // Another version changes only what is activated; the bundle and its identifier stay
    // Orvella301's.
    gActivated = version ? version : &v301::Orvella301Version();
    ReplacePreferenceFile(Orvella301PreferenceFilePath(), preferenceFile);
    // The strings, its own nib and the grip's picture are its own; the other nib and its
    // pictures are version 5's.
    xtension = &StartHostWithBundle(host, xtensions,
        { QStringLiteral("Orvella301"), v301::Orvella301Version().bundleIdentifier,
            {
                { "Master.strings",
                    ResourceFile(QStringLiteral(ORVELLA301_RESOURCES), "Master.strings") },
                { "Orvella301.nib",
                    ResourceFile(QStringLiteral(ORVELLA301_RESOURCES), "Orvella301.nib") },
                { "Orvella4.nib",
                    ResourceFile(QStringLiteral(ORVELLA5_RESOURCES), "Orvella4.nib") },
                { "25640.png",
                    ResourceFile(QStringLiteral(ORVELLA401_RESOURCES), "pictures/25640.png") },
            },
            &activateOrvella301 },
        kit, std::move(off), example, shown);
}

HostedOrvella301::~HostedOrvella301()
{
    // The picture lists go while the host still exists, and the globals are reset last.
    DisposeVersionPictureLists();
    host.reset();
    ResetCarbonGlobals();
}

} // namespace carbon::test
