#pragma once

// Orvella5 linked into the test's process and activated by the simulated QuarkXPress of the
// version 5 kit hosted there, with its resource bundle beside it.

#include "sim/quarkxpress/host/tests/HostTestSupport.h"

#include <QJsonObject>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace carbon::test {

using sim::quarkxpress::HostOptions;
using sim::quarkxpress::QuarkXPressHost;
using sim::quarkxpress::XTensionRecord;

struct HostedOrvella5 {
    // The example catalogue, the Carbon-era formats project (Formats.qxp), or none open.
    enum class Example { open, formats, closed };
    // A first start has neither the preference file nor the stored dictionary.
    enum class Preferences { firstStart, asStored };

    testsupport::FixtureTree xtensions; // the resource bundle
    sim::quarkxpress::test::PreparedExample example;
    std::unique_ptr<QuarkXPressHost> host;
    XTensionRecord* xtension = nullptr;

    // nibAdditions holds further sections' entries for the nib ({"alerts": {...}}).
    explicit HostedOrvella5(Example shown = Example::open,
        sim::quarkxpress::HostKit kit = sim::quarkxpress::HostKit::carbon5,
        QSet<sim::quarkxpress::OtherXTension> off = {}, const QJsonObject& nibAdditions = {},
        Preferences preferences = Preferences::firstStart);
    ~HostedOrvella5();
    HostedOrvella5(const HostedOrvella5&) = delete;
    HostedOrvella5& operator=(const HostedOrvella5&) = delete;

    bool active() const;
};

// Where the version 5 host keeps Orvella5's preference file.
QString Orvella5PreferenceFilePath();
// Orvella5's stored dictionary replaced (an invalid value: removed) and synchronised.
void StoreOrvella5Dictionary(const QVariant& dictionary);

// The host of the options started, the XTension linked into it by its name and activation,
// and the example shown opened; the XTension's record.
XTensionRecord& StartHostWithXTension(std::unique_ptr<QuarkXPressHost>& host, HostOptions options,
    const QString& name, XTError (*activate)(xtactivaterec*),
    const sim::quarkxpress::test::PreparedExample& example, HostedOrvella5::Example shown);

// A file of a resources folder; the test fails when it cannot be read.
QByteArray ResourceFile(const QString& folder, const QString& name);
// The preference file removed, then written with the bytes when there are any.
void ReplacePreferenceFile(const QString& path, const std::optional<QByteArray>& bytes);

// What a Carbon-era XTension hosted in the test's process is started with.
// The PNG files of the resources' pictures folder, by name.
void AddPictureFiles(std::map<QString, QByteArray>& files, const QString& resources);

struct HostedBundle {
    QString name; // the XTension's and its bundle's
    const char* bundleIdentifier;
    std::map<QString, QByteArray> files; // beside version 5's pictures
    XTError (*activate)(xtactivaterec*);
};
// The bundle written into the folder, the host of the kit started with the XTensions found
// there but those switched off, and the XTension linked in (StartHostWithXTension).
XTensionRecord& StartHostWithBundle(std::unique_ptr<QuarkXPressHost>& host,
    const testsupport::FixtureTree& folder, HostedBundle bundle, sim::quarkxpress::HostKit kit,
    QSet<sim::quarkxpress::OtherXTension> off,
    const sim::quarkxpress::test::PreparedExample& example, HostedOrvella5::Example shown);

// The host call log's names from the first one named `from` on.
QStringList callsFrom(const QuarkXPressHost& host, const QString& from = {});
// The arguments of the logged calls of one operation, in order.
QStringList argumentsOf(const QuarkXPressHost& host, sim::quarkxpress::HostOp op);

// A little-endian signed integer of `size` bytes in a preference record's bytes, and its write.
std::int64_t RecordInteger(const QByteArray& bytes, qsizetype offset, int size);
void SetRecordInteger(QByteArray& bytes, qsizetype offset, int size, std::int64_t value);

// Runs `during` once the dialog the XTension opens with `open` shows (the dialog's window
// given), then closes the dialog if it is still open. Returns once its modal run ended.
void whileDialogShows(QuarkXPressHost& host, const std::function<void()>& open,
    const std::function<void(QWidget& window)>& during);

// A left click in the middle of a dialog item, as the host's controls take it.
void click(QWidget* widget);

// The window saved under the name in the screenshots folder, with every thumbnail in sight
// fetched and drawn first.
void screenshot(QWidget& window, const QString& name);

} // namespace carbon::test
