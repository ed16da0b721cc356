#include "carbon/v401/tests/HostedOrvella401.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/XTensionStartup.h"
#include "carbon/v401/Orvella401.h"
#include "sim/quarkxpress/host/PreferenceFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace carbon::test {

namespace {

XTError activateOrvella401(xtactivaterec* record)
{
    return ActivateCarbonXTension(record, v401::Orvella401Version());
}

QByteArray resource(const QString& folder, const QString& name)
{
    QFile file(QDir(folder).filePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

} // namespace

QString Orvella401PreferenceFilePath()
{
    return QDir(sim::quarkxpress::hostPreferencesFolder(sim::quarkxpress::HostKit::carbon401))
        .filePath(QStringLiteral("Kestrin Orvella 4.01 Preferences.prf"));
}

HostedOrvella401::HostedOrvella401(Example shown, sim::quarkxpress::HostKit kit,
    QSet<sim::quarkxpress::OtherXTension> off, const std::optional<QByteArray>& preferenceFile)
{
    const QString path = Orvella401PreferenceFilePath();
    QFile::remove(path);
    if (preferenceFile) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(*preferenceFile) >= 0);
    }
    // The strings are its own; the nib and pictures are version 5's, its own nib replacing the
    // main dialog.
    std::map<QString, QByteArray> files {
        { "Master.strings", resource(QStringLiteral(ORVELLA401_RESOURCES), "Master.strings") },
        { "Orvella4.nib", resource(QStringLiteral(ORVELLA5_RESOURCES), "Orvella4.nib") },
        { "Orvella401.nib", resource(QStringLiteral(ORVELLA401_RESOURCES), "Orvella401.nib") },
    };
    const QDir pictures(QDir(QStringLiteral(ORVELLA5_RESOURCES)).filePath("pictures"));
    for (const QString& name : pictures.entryList({ "*.png" }, QDir::Files))
        files[name] = resource(QStringLiteral(ORVELLA5_RESOURCES), "pictures/" + name);
    sim::quarkxpress::test::writeResourceBundle(xtensions.path(), "Orvella401",
        QString::fromLatin1(v401::Orvella401Version().bundleIdentifier), files);
    HostOptions options;
    options.kit = kit;
    options.switchedOff = std::move(off);
    options.xtensionsFolder = xtensions.path();
    xtension = &StartHostWithXTension(
        host, options, QStringLiteral("Orvella401"), &activateOrvella401, example, shown);
}

HostedOrvella401::~HostedOrvella401()
{
    DisposeVersionPictureLists();
    host.reset();
    ResetCarbonGlobals();
}

} // namespace carbon::test
