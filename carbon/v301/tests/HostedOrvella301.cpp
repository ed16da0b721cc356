#include "carbon/v301/tests/HostedOrvella301.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/XTensionStartup.h"
#include "carbon/v301/Orvella301.h"
#include "sim/quarkxpress/host/PreferenceFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace carbon::test {

namespace {

const CarbonVersion* gActivated = nullptr;

XTError activateOrvella301(xtactivaterec* record)
{
    return ActivateCarbonXTension(record, *gActivated);
}

QByteArray resource(const QString& folder, const QString& name)
{
    QFile file(QDir(folder).filePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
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
    gActivated = version ? version : &v301::Orvella301Version();
    const QString path = Orvella301PreferenceFilePath();
    QFile::remove(path);
    if (preferenceFile) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(*preferenceFile) >= 0);
    }
    // The strings and the nib of the relink dialogs are its own; the other nib and its pictures
    // are version 5's.
    std::map<QString, QByteArray> files {
        { "Master.strings", resource(QStringLiteral(ORVELLA301_RESOURCES), "Master.strings") },
        { "Orvella301.nib", resource(QStringLiteral(ORVELLA301_RESOURCES), "Orvella301.nib") },
        { "Orvella4.nib", resource(QStringLiteral(ORVELLA5_RESOURCES), "Orvella4.nib") },
    };
    const QString pictures = QDir(QStringLiteral(ORVELLA5_RESOURCES)).filePath("pictures");
    for (const QString& name : QDir(pictures).entryList({ "*.png" }, QDir::Files))
        files[name] = resource(pictures, name);
    sim::quarkxpress::test::writeResourceBundle(xtensions.path(), "Orvella301",
        QString::fromLatin1(v301::Orvella301Version().bundleIdentifier), files);
    HostOptions options;
    options.kit = kit;
    options.switchedOff = std::move(off);
    options.xtensionsFolder = xtensions.path();
    xtension = &StartHostWithXTension(
        host, options, QStringLiteral("Orvella301"), &activateOrvella301, example, shown);
}

HostedOrvella301::~HostedOrvella301()
{
    DisposeVersionPictureLists();
    host.reset();
    ResetCarbonGlobals();
}

} // namespace carbon::test
