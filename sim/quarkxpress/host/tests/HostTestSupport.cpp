/*
 * Links two clients into the test process as XTensions and gives tests helpers for host strings,
 * the example project, mouse events and the call log. A client's addTo hands the host an
 * activation function, which checks the version and registers a set-up function; set-up then binds
 * the function groups that later calls go through. The Carbon client also registers a hook
 * function that obtains callback codes, and these must exist before its set-up registers the
 * procedures under them. The bindings and the Carbon client's state are function-local statics, so
 * they outlive a single host and are filled again when a client is added to the next one.
 */
#include "sim/quarkxpress/host/tests/HostTestSupport.h"

#include "platform/xtkit/XTCarbonKits.h"
#include "sim/quarkxpress/tools/PrepareExample.h"
#include "tests/support/RecordingApplications.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>

namespace sim::quarkxpress::test {

using xtkit::XTGroup;
using xtkit::XTOp;

namespace {

// Fails activation if the record cannot be initialised or the kit's own groups do not bind. Groups
// of the other XTensions are optional: one that does not answer is left unbound and set-up still
// succeeds.
XTError setUpClient(void* cbparam)
{
    auto* record = static_cast<xtsetuprec*>(cbparam);
    if (initsetuprecord(record, 5, 193, XT_KIT7_SETUP) != XT_NOERR)
        return XT_REFUSE_ACTIVATION;
    xtkit::XTBoundGroups& groups = LinkedClient::groups();
    // The bindings are shared by successive hosts, so those of the previous one are dropped first.
    // The set-up record must be bound before the setupFunctionGroup calls below, which go through
    // it.
    groups.clear();
    groups.bindSetup(*record);
    if (!groups.bindKitGroups())
        return XT_REFUSE_ACTIVATION;
    const struct {
        XTensionID xtension;
        XTGroup group;
        std::uint32_t offset;
    } others[] = {
        { XT_TABLE_XTENSION, XTGroup::tableXT, 0 },
        { XT_DROPSHADOW_XTENSION, XTGroup::dropShadowXT, 0 },
        { XT_LAYERS_GROUP_XTENSION, XTGroup::layersUI, 0 },
        { XT_CM_GROUP_XTENSION, XTGroup::cmCore, 0 },
    };
    for (const auto& other : others) {
        std::uint32_t id = 0;
        if (groups.call<XTOp::setupFunctionGroup>(other.xtension, &id) == XT_NOERR)
            groups.bindGroup(other.group, id + other.offset);
    }
    return XT_NOERR;
}

XTError activateClient(xtactivaterec* record)
{
    if (!record->versioncheck(record, LinkedClient::kID, 0, 5, XT_KIT7_ACTIVATION, 0))
        return XT_REFUSE_ACTIVATION;
    return record->registersetup(record, &setUpClient, 1, 200, 0) == XT_NOERR
        ? XT_NOERR
        : XT_REFUSE_ACTIVATION;
}

// Activation, hook and set-up functions are plain function pointers, so what addTo received
// reaches them through this state. The groups are optional because they can be built only once the
// kit is known.
struct CarbonClientState {
    const xtkit::XTKitVersion* kit = nullptr;
    std::vector<XTCallbackProc> procedures;
    std::vector<std::pair<std::int32_t, XTCallbackProc>> callbacks;
    std::vector<std::int32_t> codes;
    std::optional<xtkit::XTBoundGroups> groups;
};

CarbonClientState& carbonClient()
{
    static CarbonClientState state;
    return state;
}

XTError addCarbonHooks(void* cbparam)
{
    const auto* record = static_cast<const xthookrec*>(cbparam);
    CarbonClientState& state = carbonClient();
    // One zeroed slot per procedure, which the host then fills in place; codes[i] belongs to
    // procedures[i], and set-up relies on that pairing.
    state.codes.assign(state.procedures.size(), 0);
    for (std::int32_t& code : state.codes) {
        if (record->newcallbackcodes(record, 1, &code) != XT_NOERR)
            return XT_REFUSE_ACTIVATION;
    }
    return XT_NOERR;
}

XTError setUpCarbonClient(void* cbparam)
{
    auto* record = static_cast<xtsetuprec*>(cbparam);
    CarbonClientState& state = carbonClient();
    if (initsetuprecord(record, state.kit->revision, state.kit->setupBuild, state.kit->setupWord)
        != XT_NOERR)
        return XT_REFUSE_ACTIVATION;
    xtkit::XTBoundGroups& groups = *state.groups;
    groups.clear();
    groups.bindSetup(*record);
    // A kit without library groups binds its groups in one step. Otherwise the library groups come
    // first, and the function groups are not tried if those fail.
    const bool bound = state.kit->libraryGroups.empty()
        ? groups.bindKitGroups()
        : groups.bindLibraryGroups() && groups.bindFunctionGroups();
    if (!bound)
        return XT_REFUSE_ACTIVATION;
    // Works on a copy, so the client's own codes are not added to the stored callbacks. With one
    // callback and two procedures, three registrations follow, the callback first.
    std::vector<std::pair<std::int32_t, XTCallbackProc>> registrations = state.callbacks;
    for (std::size_t i = 0; i < state.procedures.size(); ++i)
        registrations.emplace_back(state.codes[i], state.procedures[i]);
    for (const auto& [code, procedure] : registrations)
        groups.call<XTOp::setupRegisterCallback>(
            code, procedure, std::uint32_t(7), std::int32_t(200), std::int32_t(0));
    return XT_NOERR;
}

XTError activateCarbonClient(xtactivaterec* record)
{
    const xtkit::XTKitVersion& kit = *carbonClient().kit;
    // The size is tested before the cast below, because a shorter record has no registerhooks
    // member to read.
    if (record->size < sizeof(xtcarbonactivaterec)
        || !record->versioncheck(
            record, LinkedCarbonClient::kID, 0, kit.revision, kit.activationWord, 0))
        return XT_REFUSE_ACTIVATION;
    const auto* carbon = reinterpret_cast<const xtcarbonactivaterec*>(record);
    record->registersetup(record, &setUpCarbonClient, 7, 200, 0);
    carbon->registerhooks(carbon, &addCarbonHooks, 7, 200, 0);
    return XT_NOERR;
}

} // namespace

QXStringRef makeHostString(const xtkit::XTBoundGroups& groups, const QString& text)
{
    // Stays null if the host writes no string. The length passed is in UTF-16 units, so a
    // character outside the basic plane counts as two.
    QXStringRef string = nullptr;
    groups.call<XTOp::stringFromUTF16>(
        reinterpret_cast<const std::uint16_t*>(text.utf16()), std::int32_t(text.size()), &string);
    return string;
}

std::optional<QString> takeHostString(const xtkit::XTBoundGroups& groups, QXStringRef string)
{
    // Asks for the length with no buffer, then copies into one of that size. The extra unit keeps
    // data() usable for an empty string, where the length is 0.
    std::int32_t length = 0;
    if (groups.call<XTOp::stringToUTF16>(string, nullptr, 0, &length) != XT_NOERR)
        return std::nullopt;
    std::vector<std::uint16_t> buffer(std::size_t(length) + 1);
    const XTError copied = groups.call<XTOp::stringToUTF16>(string, buffer.data(), length, &length);
    // Released before the copy's result is looked at, so a failed copy does not keep the string
    // alive.
    groups.call<XTOp::stringRelease>(string);
    if (copied != XT_NOERR)
        return std::nullopt;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer.data()), length);
}

QString writeResourceBundle(const QString& folder, const QString& name, const QString& identifier,
    const std::map<QString, QByteArray>& files)
{
    // With the name Cells, a file C.nib lands in Cells.bundle/Contents/Resources/C.nib under the
    // folder.
    const QString bundle = QDir(folder).filePath(name + QStringLiteral(".bundle"));
    testsupport::writeFile(bundle + QStringLiteral("/Contents/Info.plist"),
        testsupport::infoPlist({ { "CFBundleIdentifier", identifier } }));
    for (const auto& [file, contents] : files)
        testsupport::writeFile(bundle + QStringLiteral("/Contents/Resources/") + file, contents);
    return bundle;
}

XTensionRecord& LinkedCarbonClient::addTo(QuarkXPressHost& host, const xtkit::XTKitVersion& kit,
    std::vector<XTCallbackProc> procedures,
    std::vector<std::pair<std::int32_t, XTCallbackProc>> callbacks)
{
    CarbonClientState& state = carbonClient();
    // The kit is kept by address, so it has to outlive activation and set-up. Everything here is
    // set before the host gets the activation function, which reads it.
    state.kit = &kit;
    state.procedures = std::move(procedures);
    state.callbacks = std::move(callbacks);
    state.codes.clear();
    state.groups.emplace(kit);
    return host.addLinkedXTension(QStringLiteral("CarbonClient"), &activateCarbonClient);
}

xtkit::XTBoundGroups& LinkedCarbonClient::groups()
{
    return *carbonClient().groups;
}

const std::vector<std::int32_t>& LinkedCarbonClient::codes()
{
    return carbonClient().codes;
}

PreparedExample::PreparedExample()
{
    const auto prepared
        = prepareQuarkXPressExample(QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"));
    // A constructor cannot use a fatal assertion, so the failure is recorded and project stays
    // empty. value(0) likewise gives an empty path for an empty list.
    if (const auto* error = std::get_if<QString>(&prepared))
        ADD_FAILURE() << error->toStdString();
    else
        project = std::get<QStringList>(prepared).value(0);
}

QString xtensionPath(const QString& fileName)
{
    return QDir(QStringLiteral(SIM_QUARKXPRESS_TEST_XTENSIONS)).filePath(fileName);
}

XTensionRecord& LinkedClient::addTo(QuarkXPressHost& host)
{
    return host.addLinkedXTension(QStringLiteral("Client"), &activateClient);
}

xtkit::XTBoundGroups& LinkedClient::groups()
{
    static xtkit::XTBoundGroups bound(xtkit::XTKit7());
    return bound;
}

QXStringRef LinkedClient::string(const QString& text)
{
    return makeHostString(groups(), text);
}

std::optional<QString> LinkedClient::take(QXStringRef string)
{
    return takeHostString(groups(), string);
}

XTError LinkedClient::relink(boxid box, const QString& path)
{
    // The string is needed only to make the URI. If that fails, as for a relative path, the relink
    // is skipped and its error is returned; a URI that was made is released whether or not the
    // relink succeeds.
    QXStringRef string = LinkedClient::string(path);
    XTURIRef uri = nullptr;
    XTError error = call<XTOp::uriFromPath>(string, &uri);
    call<XTOp::stringRelease>(string);
    if (error == XT_NOERR)
        error = call<XTOp::filterRelink>(box, uri, nullptr);
    if (uri)
        call<XTOp::uriRelease>(uri);
    return error;
}

ExampleHost::ExampleHost(HostOptions options)
    : host(std::make_unique<QuarkXPressHost>(std::move(options)))
{
    // The client is added after the start so that its groups are bound when the constructor
    // returns, and before the project opens so that it is present for that.
    host->start();
    LinkedClient::addTo(*host);
    const auto opened = host->openProject(example.project);
    if (const auto* error = std::get_if<QString>(&opened))
        ADD_FAILURE() << error->toStdString();
}

QStringList callNames(const QuarkXPressHost& host, const QString& from)
{
    QStringList names;
    // Once the name is met, all later records are kept, repeats included: a log of A, B, A read
    // from B gives B, A. A name that was not logged gives an empty list.
    bool started = from.isEmpty();
    for (const CallRecord& record : host.callLog().records()) {
        started = started || record.name == from;
        if (started)
            names << record.name;
    }
    return names;
}

QString readCallLogFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool waitForCallLogText(const QString& path, const QString& text)
{
    // Sleeps without running this thread's events, so the text has to be written by another
    // process or thread.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (readCallLogFile(path).contains(text))
            return true;
        QThread::msleep(20);
    }
    return false;
}

void sendMouse(QWidget* item, QEvent::Type type, QPointF at)
{
    // The first button is the one that changed, the second the set still held. A move changes none
    // but holds the left one; a release changes the left one and holds none.
    QMouseEvent event(type, at, item->mapToGlobal(at),
        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(item, &event);
}

} // namespace sim::quarkxpress::test
