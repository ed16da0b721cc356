/*
 * Runs Orvella5 inside the test's process under a simulated QuarkXPress, and gives tests the means
 * to drive and observe it. A HostedOrvella5 prepares the stored preferences and the nib, then
 * hands its bundle to StartHostWithBundle, which writes the files and passes on to
 * StartHostWithXTension to start the host, link the XTension and open a project. The XTension
 * keeps process-wide globals, so the destructor resets them after the host has gone. The remaining
 * helpers read the host's call log, edit preference bytes and act on dialogs while their modal run
 * blocks the caller.
 */
#include "carbon/common/tests/HostedCarbon.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/Thumbnails.h"
#include "carbon/common/XTensionStartup.h"
#include "carbon/v5/Orvella5.h"
#include "platform/cfprefs/CFPreferences.h"
#include "sim/quarkxpress/host/PreferenceFiles.h"
#include "sim/quarkxpress/host/xd/XDDialogs.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

namespace carbon::test {

namespace {

// HostedBundle takes a plain function pointer with no room for a version, so the version is bound
// here.
XTError activateOrvella5(xtactivaterec* record)
{
    return ActivateCarbonXTension(record, v5::Orvella5Version());
}

QByteArray resource(const QString& name)
{
    return ResourceFile(QStringLiteral(ORVELLA5_RESOURCES), name);
}

} // namespace

// The folder is that of the carbon5 kit, whichever kit a host is started with.
QString Orvella5PreferenceFilePath()
{
    return QDir(sim::quarkxpress::hostPreferencesFolder(sim::quarkxpress::HostKit::carbon5))
        .filePath(QString::fromLatin1(v5::Orvella5Version().preferenceFileName));
}

void StoreOrvella5Dictionary(const QVariant& dictionary)
{
    const QString id = QString::fromLatin1(v5::Orvella5Version().bundleIdentifier);
    // An invalid QVariant takes the key out instead of storing an empty value; the synchronise
    // then carries the change to the store.
    CFPreferencesSetAppValue(QStringLiteral("Preferences"), dictionary, id);
    EXPECT_TRUE(CFPreferencesAppSynchronize(id));
}

HostedOrvella5::HostedOrvella5(Example shown, sim::quarkxpress::HostKit kit,
    QSet<sim::quarkxpress::OtherXTension> off, const QJsonObject& nibAdditions,
    Preferences preferences)
{
    // Both go before the host starts, because activation happens further down. With asStored,
    // whatever an earlier run left behind stays in place.
    if (preferences == Preferences::firstStart) {
        QFile::remove(Orvella5PreferenceFilePath());
        StoreOrvella5Dictionary(QVariant());
    }
    QJsonObject nib = QJsonDocument::fromJson(resource("Orvella4.nib")).object();
    // Sections are merged entry by entry, so {"alerts": {"25400": ...}} adds that alert and keeps
    // the others. An entry with an existing key replaces it, and a section the nib lacks starts
    // out empty.
    for (auto section = nibAdditions.begin(); section != nibAdditions.end(); ++section) {
        QJsonObject entries = nib.value(section.key()).toObject();
        const QJsonObject added = section.value().toObject();
        for (auto entry = added.begin(); entry != added.end(); ++entry)
            entries.insert(entry.key(), entry.value());
        nib.insert(section.key(), entries);
    }
    xtension = &StartHostWithBundle(host, xtensions,
        { QStringLiteral("Orvella5"), v5::Orvella5Version().bundleIdentifier,
            { { "Master.strings", resource("Master.strings") },
                { "Orvella4.nib", QJsonDocument(nib).toJson() } },
            &activateOrvella5 },
        kit, std::move(off), example, shown);
}

QByteArray ResourceFile(const QString& folder, const QString& name)
{
    QFile file(QDir(folder).filePath(name));
    // A failed open marks the test as failed but does not stop it; the caller then gets empty
    // bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

void AddPictureFiles(std::map<QString, QByteArray>& files, const QString& resources)
{
    const QDir pictures(QDir(resources).filePath("pictures"));
    // The files are read from the pictures folder but keyed by bare name, so a PNG already in the
    // map under the same name is replaced.
    for (const QString& name : pictures.entryList({ "*.png" }, QDir::Files))
        files[name] = ResourceFile(resources, "pictures/" + name);
}

void ReplacePreferenceFile(const QString& path, const std::optional<QByteArray>& bytes)
{
    // No value and empty bytes differ: std::nullopt leaves no file at all, while an empty
    // QByteArray leaves a file of length zero.
    QFile::remove(path);
    if (!bytes)
        return;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(*bytes) >= 0);
}

XTensionRecord& StartHostWithBundle(std::unique_ptr<QuarkXPressHost>& host,
    const testsupport::FixtureTree& folder, HostedBundle bundle, sim::quarkxpress::HostKit kit,
    QSet<sim::quarkxpress::OtherXTension> off,
    const sim::quarkxpress::test::PreparedExample& example, HostedOrvella5::Example shown)
{
    // The bundle has to be complete on disk before the host starts, since the options below point
    // the host at this folder.
    AddPictureFiles(bundle.files, QStringLiteral(ORVELLA5_RESOURCES));
    sim::quarkxpress::test::writeResourceBundle(
        folder.path(), bundle.name, QString::fromLatin1(bundle.bundleIdentifier), bundle.files);
    HostOptions options;
    options.kit = kit;
    options.switchedOff = std::move(off);
    options.xtensionsFolder = folder.path();
    return StartHostWithXTension(host, options, bundle.name, bundle.activate, example, shown);
}

XTensionRecord& StartHostWithXTension(std::unique_ptr<QuarkXPressHost>& host, HostOptions options,
    const QString& name, XTError (*activate)(xtactivaterec*),
    const sim::quarkxpress::test::PreparedExample& example, HostedOrvella5::Example shown)
{
    host = std::make_unique<QuarkXPressHost>(options);
    host->start();
    XTensionRecord& xtension = host->addLinkedXTension(name, activate);
    if (shown != HostedOrvella5::Example::closed) {
        const auto opened = host->openProject(shown == HostedOrvella5::Example::formats
                ? example.tree.path(QStringLiteral("work/Formats.qxp"))
                : example.project);
        // A project that fails to open is recorded as a failure, yet the record is still returned
        // and the test goes on.
        if (const auto* error = std::get_if<QString>(&opened))
            ADD_FAILURE() << error->toStdString();
        host->updateMenus();
    }
    return xtension;
}

QStringList argumentsOf(const QuarkXPressHost& host, sim::quarkxpress::HostOp op)
{
    QStringList arguments;
    for (const sim::quarkxpress::CallRecord& record : host.callLog().records()) {
        if (record.op == op)
            arguments << record.arguments;
    }
    return arguments;
}

// The bytes are gathered lowest first, then the top bit decides the sign. FE FF with size 2 gives
// 65534; bit 15 is set, so 65536 is taken off and the result is -2. With size 8, sign << 1 wraps
// to 0 and the cast alone gives the negative value. The size must be 1 to 8.
std::int64_t RecordInteger(const QByteArray& bytes, qsizetype offset, int size)
{
    std::uint64_t value = 0;
    // Without the cast to uint8_t, a char of 0x80 or more could be negative and would fill the
    // higher bytes with ones.
    for (int i = 0; i < size; ++i)
        value |= std::uint64_t(std::uint8_t(bytes[offset + i])) << (8 * i);
    const std::uint64_t sign = std::uint64_t(1) << (8 * size - 1);
    return (value & sign) ? std::int64_t(value) - std::int64_t(sign << 1) : std::int64_t(value);
}

// Bits above the size are dropped: -2 in 2 bytes is stored as FE FF. The array must already reach
// offset + size.
void SetRecordInteger(QByteArray& bytes, qsizetype offset, int size, std::int64_t value)
{
    for (int i = 0; i < size; ++i)
        bytes[offset + i] = char(std::uint64_t(value) >> (8 * i));
}

// The picture lists go while the host still exists, and the globals last, so that the next host in
// this process starts afresh. The folder and example members are destroyed after this body and so
// outlive the host.
HostedOrvella5::~HostedOrvella5()
{
    DisposeVersionPictureLists();
    host.reset();
    ResetCarbonGlobals();
}

bool HostedOrvella5::active() const
{
    return xtension->state == XTensionRecord::State::active;
}

QStringList callsFrom(const QuarkXPressHost& host, const QString& from)
{
    return sim::quarkxpress::test::callNames(host, from);
}

void whileDialogShows(QuarkXPressHost& host, const std::function<void()>& open,
    const std::function<void(QWidget& window)>& during)
{
    sim::quarkxpress::XDDialogs* dialogs = host.dialogs();
    ASSERT_NE(dialogs, nullptr);
    // Remembering the dialog already in front lets calls nest: the inner one waits for a different
    // dialog.
    const sim::quarkxpress::XDDialog* outer = dialogs->front();
    // The first show comes after the window shows; `during` comes after it.
    QTimer waiting;
    waiting.setInterval(5);
    // open() blocks in the dialog's modal run, so the work is done from a timer that fires within
    // that run. If open() returns without showing a dialog, the timer dies with this function and
    // `during` does not run.
    QObject::connect(&waiting, &QTimer::timeout, &waiting, [&] {
        sim::quarkxpress::XDDialog* front = dialogs->front();
        if (!front || front == outer || !front->shown)
            return;
        // Stopped first, because `during` may run an event loop of its own, in which the timer
        // would fire again and start it a second time.
        waiting.stop();
        during(*front->window());
        if (!front->closing)
            dialogs->closeWindow(*front);
    });
    waiting.start();
    open();
}

void click(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    // The release lists no held buttons, as a mouse event gives the state after it. Both events
    // are sent, not posted, so their handlers have run when click returns.
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

void screenshot(QWidget& window, const QString& name)
{
    // The first pass lets the window paint and ask for its thumbnails, and the second paints those
    // that arrived during the wait.
    QApplication::processEvents();
    EXPECT_TRUE(testsupport::waitUntil([] { return !ThumbnailsPending(); }));
    QApplication::processEvents();
    window.grab().save(QDir(testsupport::screenshotsFolder()).filePath(name));
}

} // namespace carbon::test
