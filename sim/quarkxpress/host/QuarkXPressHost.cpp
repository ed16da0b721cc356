/*
 * Loads XTensions, calls their callbacks in a fixed order and unloads them at the end. Starting
 * activates the libraries one by one, then runs rounds of hook, set-up, language and menu
 * callbacks, each logged around its call. An XTension's record carries its state; a refusal also
 * removes its callbacks, so later rounds pass it by. Changes of projects and layouts go out as
 * signals and schedule a menu update. Quitting deactivates the XTensions, then destroys the
 * dialogs and the window before the libraries are closed, since these may hold what XTensions
 * made.
 */
#include "sim/quarkxpress/host/QuarkXPressHost.h"

#include "platform/xtkit/QXPXTCallback.h"
#include "sim/common/Quoted.h"
#include "sim/quarkxpress/host/CarbonEvents.h"
#include "sim/quarkxpress/host/HostErrors.h"
#include "sim/quarkxpress/host/HostTables.h"
#include "sim/quarkxpress/host/HostWindow.h"
#include "sim/quarkxpress/host/InstalledXTensions.h"
#include "sim/quarkxpress/host/xd/XDDialogs.h"
#include "sim/quarkxpress/model/PictureImport.h"
#include "sim/quarkxpress/model/ProjectJson.h"

#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QTimer>

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <limits>
#include <link.h>
#include <sys/stat.h>

namespace sim::quarkxpress {

namespace {

// The one host of the process, set by the constructor and cleared at the end of the destructor;
// current() answers null outside that time.
QuarkXPressHost* gHost = nullptr;

const char* callbackMeaning(int code)
{
    switch (code) {
    case XT_CB_SETUP:
        return "set-up";
    case XT_CB_ADDHOOKS:
        return "add hooks";
    case XT_CB_DEACTIVATE:
        return "deactivate";
    case XT_CB_SETLANGUAGE:
        return "language";
    case XT_CB_ADDMENUS:
        return "add menus";
    case XT_CB_UPDATEMENUS:
        return "update menus";
    case XT_CB_IDLE:
        return "idle";
    case XT_CB_SWITCHOUT:
        return "switch out";
    case XT_CB_SWITCHIN:
        return "switch in";
    case XT_CB_SHOWINGERROR:
        return "showing error";
    case XT_CB_HANDLECOMMAND:
        return "menu command";
    default:
        return nullptr;
    }
}

// A code without a meaning above is named by its number alone, so the log can still tell it apart.
QString callbackName(int code)
{
    const char* meaning = callbackMeaning(code);
    return meaning ? QStringLiteral("callback %1 %2").arg(code).arg(QLatin1String(meaning))
                   : QStringLiteral("callback %1").arg(code);
}

// The id of the menu that takes the XTensions' items in the Carbon-era kits: its tag.
constexpr std::int32_t kUtilitiesMenuID = 9;

// Every "*.so" of the folder, in name order, whatever it is: what is not a file is reported.
QStringList sharedObjectsIn(const QString& folder)
{
    QStringList files;
    if (folder.isEmpty())
        return files;
    const QDir dir(folder);
    // System also brings in links whose target is missing, so that loadLibrary can record why they
    // do not load.
    const QDir::Filters everything
        = QDir::Files | QDir::Dirs | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
    for (const QString& name : dir.entryList({ QStringLiteral("*.so") }, everything, QDir::Name))
        files << dir.filePath(name);
    return files;
}

// Why the path cannot be loaded as an XTension; empty when it is a file (or a link to one).
QString unloadableBecause(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info { };
    // stat follows links, so a link to a regular file passes and is loaded like the file itself.
    if (::stat(name.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return QStringLiteral("it is a folder, not a shared object");
        return S_ISREG(info.st_mode) ? QString() : QStringLiteral("it is not a file");
    }
    // Kept at once, because the Qt calls below may change errno.
    const int error = errno;
    if (error == ELOOP)
        return QStringLiteral("it is a symbolic link that leads back to itself");
    // The path was listed or given, yet stat finds nothing: for a link this means that its target
    // is missing. A plain missing path gets the system's own text below.
    if (error == ENOENT && QFileInfo(path).isSymLink())
        return QStringLiteral("it is a symbolic link to %1, which does not exist")
            .arg(quoted(QFileInfo(path).symLinkTarget()));
    return QString::fromLocal8Bit(std::strerror(error));
}

// Whether the address a library gives for a name is that of a function: the kit calls it.
bool isFunction(void* address)
{
    Dl_info info {};
    void* entry = nullptr;
    // RTLD_DL_SYMENT asks for the ELF symbol behind the address. Without one the kind cannot be
    // told, and the answer is false.
    if (::dladdr1(address, &info, &entry, RTLD_DL_SYMENT) == 0 || !entry)
        return false;
    // The type bits are the same in 32- and 64-bit symbols.
    const unsigned type = ELF64_ST_TYPE(static_cast<const ElfW(Sym)*>(entry)->st_info);
    return type == STT_FUNC || type == STT_GNU_IFUNC;
}

// The lowest byte comes first: an id of 0x44434241 gives the text ABCD.
QString fourCharText(XTensionID id)
{
    QString text;
    for (int shift = 0; shift < 32; shift += 8) // as it lies in memory
        text += QChar(char16_t((id >> shift) & 0xFF));
    return quoted(text);
}

} // namespace

QString errorReportText(qint16 error)
{
    switch (error) {
    case kFileNotFoundErr:
        return QStringLiteral("The file could not be found (%1).").arg(error);
    case kIOErr:
        return QStringLiteral("The file could not be read or written (%1).").arg(error);
    case kParamErr:
        return QStringLiteral("The item cannot do that (%1).").arg(error);
    default:
        return QStringLiteral("An error occurred (%1).").arg(error);
    }
}

QuarkXPressHost::QuarkXPressHost(HostOptions options)
    : options_(std::move(options))
    , tables_(std::make_unique<HostTables>(options_.kit))
    , language_(options_.language)
{
    assert(!gHost);
    // Set before the window and the dialogs are made, so current() already answers while they are
    // built.
    gHost = this;
    log_.keepRecords(options_.keepCallRecords);
    importTypes_ = importableFileTypes();
    // A log file that cannot be written does not stop the host; it is only told on stderr.
    if (!options_.callLogPath.isEmpty() && !log_.mirrorTo(options_.callLogPath))
        std::fprintf(stderr, "QuarkXPress: cannot write the call log %s\n",
            qPrintable(options_.callLogPath));
    window_ = std::make_unique<HostWindow>(*this);
    // The window is handed over as a function, so it is looked up at each use and not stored.
    if (hostKitTraits(kit()).carbon)
        dialogs_ = std::make_unique<XDDialogs>(
            callbacks_, log_, handles_, [this] { return static_cast<QWidget*>(window_.get()); });
}

QuarkXPressHost::~QuarkXPressHost()
{
    // Does nothing for a host that was not started or has already quit, which is why the window is
    // also reset below. gHost goes last, so current() still answers while XTensions deactivate.
    quit();
    window_.reset();
    gHost = nullptr;
}

QuarkXPressHost* QuarkXPressHost::current()
{
    return gHost;
}

void QuarkXPressHost::start()
{
    if (running_)
        return;
    running_ = true;
    // In place before the first library is loaded, because the rounds below look up callbacks that
    // had to be registered during activation.
    xtkit::QXPXTCallback::setHostService(&hostCallbackService());
    for (const QString& file : sharedObjectsIn(options_.xtensionsFolder)
            + installedXTensionFiles(options_.installedXTensionsFolder) + options_.xtensionFiles)
        loadLibrary(file);
    // The hook callbacks come before every set-up.
    for (const auto& xtension : xtensions_) {
        if (xtension->state == XTensionRecord::State::active)
            addHooks(*xtension);
    }
    QList<XTensionRecord*> setUpOrder;
    // Puts each owner in the list once, at its first entry: entries of A, B and A again give A, B.
    // setUp then runs both callbacks of A together.
    for (const CallbackEntry& entry : callbacks_.forCode(XT_CB_SETUP)) {
        if (!setUpOrder.contains(entry.owner))
            setUpOrder << entry.owner;
    }
    for (XTensionRecord* xtension : setUpOrder) {
        if (xtension->state == XTensionRecord::State::active)
            setUp(*xtension);
    }
    // Made after the set-ups, so the events it passes on meet XTensions that are ready for them.
    if (hostKitTraits(kit()).carbon)
        carbonEvents_ = std::make_unique<CarbonEvents>(
            [this](std::int32_t code, void* record) { callEvery(code, record); },
            [this](bool active) { applicationActivated(active); });
    // The language goes out before the menus, so an XTension can know it when it adds its items.
    sendLanguage(callbacks_.forCode(XT_CB_SETLANGUAGE));
    addMenus(callbacks_.forCode(XT_CB_ADDMENUS));
    // Has to come before updateMenus, which returns at once while this is false. An update asked
    // for during the rounds above therefore calls nobody too early.
    menusBuilt_ = true;
    updateMenus();
}

// The record joins the list before anything can fail, so a library that does not load stays listed
// with its problem.
void QuarkXPressHost::loadLibrary(const QString& path)
{
    auto record = std::make_unique<XTensionRecord>();
    record->name = QFileInfo(path).fileName();
    record->path = path;
    // The reference outlives the move below: the pointer changes hands, but the record stays where
    // it is.
    XTensionRecord& xtension = *record;
    xtensions_.push_back(std::move(record));
    if (const QString problem = unloadableBecause(path); !problem.isEmpty()) {
        xtension.state = XTensionRecord::State::refusedAtActivation;
        xtension.problem = problem;
        return;
    }
    // RTLD_NOW makes a missing function fail here, with a message, and not at some later call.
    // RTLD_LOCAL keeps the libraries' symbols apart, as they all export the same entry name.
    xtension.library = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!xtension.library) {
        xtension.state = XTensionRecord::State::refusedAtActivation;
        xtension.problem = QString::fromLocal8Bit(::dlerror());
        return;
    }
    void* entry = ::dlsym(xtension.library, "XTActivateCallback");
    // A variable of that name would also be found by dlsym, and calling it would crash the host.
    if (!entry || !isFunction(entry)) {
        xtension.state = XTensionRecord::State::refusedAtActivation;
        xtension.problem = entry ? QStringLiteral("its XTActivateCallback is not a function")
                                 : QStringLiteral("it exports no XTActivateCallback");
        unload(xtension);
        return;
    }
    this->activate(xtension, reinterpret_cast<XTActivateProc>(entry));
}

// For an XTension whose code is already in the program, so its record has no library to close.
// Before start it is only activated and start does the rest; in a running host it goes through the
// hook, set-up, language and menu steps here, alone.
XTensionRecord& QuarkXPressHost::addLinkedXTension(const QString& name, XTActivateProc activate)
{
    auto record = std::make_unique<XTensionRecord>();
    record->name = name;
    XTensionRecord& xtension = *record;
    xtensions_.push_back(std::move(record));
    this->activate(xtension, activate);
    if (running_ && xtension.state == XTensionRecord::State::active) {
        addHooks(xtension);
        // The hook callback may have refused just now, which changes the state tested above.
        if (xtension.state == XTensionRecord::State::active)
            setUp(xtension);
        // Needs no test of the state: a refusal has removed the XTension's callbacks, so both
        // lists are then empty.
        sendLanguage(callbacks_.forCode(XT_CB_SETLANGUAGE, &xtension));
        addMenus(callbacks_.forCode(XT_CB_ADDMENUS, &xtension));
        updateMenus();
    }
    return xtension;
}

void QuarkXPressHost::activate(XTensionRecord& xtension, XTActivateProc activate)
{
    // The caller has just added the record at the end of the list, so size less one is its index:
    // the third XTension gets 2.
    xtcarbonactivaterec record
        = makeActivationRecord(&xtension, kit(), std::int16_t(xtensions_.size() - 1));
    CallRecord logged;
    logged.name = QStringLiteral("XTActivateCallback");
    logged.arguments = xtension.name;
    const qsizetype index = log_.beginCallback(logged);
    const XTError answer = activate(&record.base);
    log_.finishCallback(index, answer);
    // Two of one id would answer for each other's callbacks and menu items: the first stays.
    const XTensionRecord* twin
        = answer == XT_NOERR ? xtensionWithID(xtension.id, &xtension) : nullptr;
    if (answer == XT_NOERR && !twin) {
        xtension.state = XTensionRecord::State::active;
        return;
    }
    xtension.state = XTensionRecord::State::refusedAtActivation;
    if (twin)
        xtension.problem = QStringLiteral("its id %1 is that of %2, which is loaded")
                               .arg(fourCharText(xtension.id),
                                   quoted(twin->path.isEmpty() ? twin->name : twin->path));
    else
        xtension.problem = answer == XT_REFUSE_ACTIVATION
            ? QStringLiteral("it refused to be loaded")
            : QStringLiteral("its activation answered %1").arg(answer);
    // Callbacks registered during activation go first; after unload their entries would point into
    // code that is no longer there.
    callbacks_.removeOwnedBy(&xtension);
    unload(xtension);
}

void QuarkXPressHost::addHooks(XTensionRecord& xtension)
{
    for (const CallbackEntry& entry : callbacks_.forCode(XT_CB_ADDHOOKS, &xtension)) {
        xthookrec record = makeHookRecord(&xtension);
        const XTError answer = call(entry, &record);
        // The first refusal ends the round: the remaining hook callbacks of this XTension are not
        // called.
        if (answer != XT_NOERR) {
            refuseAtSetUp(xtension, QStringLiteral("its hook callback answered %1").arg(answer));
            return;
        }
    }
}

void QuarkXPressHost::setUp(XTensionRecord& xtension)
{
    for (const CallbackEntry& entry : callbacks_.forCode(XT_CB_SETUP, &xtension)) {
        xtsetuprec record = makeSetupRecord(&xtension, *tables_);
        // Names the XTension whose set-up is running, for the length of that call only. It is
        // cleared before the answer is looked at, so a refusal does not leave it set.
        inSetUp_ = &xtension;
        const XTError answer = call(entry, &record);
        inSetUp_ = nullptr;
        if (answer != XT_NOERR) {
            refuseAtSetUp(xtension, QStringLiteral("its set-up answered %1").arg(answer));
            return;
        }
    }
}

void QuarkXPressHost::refuseAtSetUp(XTensionRecord& xtension, const QString& problem)
{
    // Its code stays loaded until the host quits: what set-up made may still point into it.
    xtension.state = XTensionRecord::State::refusedAtSetUp;
    xtension.problem = problem;
    callbacks_.removeOwnedBy(&xtension);
}

void QuarkXPressHost::sendLanguage(const QList<CallbackEntry>& entries)
{
    for (const CallbackEntry& entry : entries) {
        // Made anew for each entry, so what one XTension writes into it does not reach the next.
        xtsetlanguagerec record { sizeof(xtsetlanguagerec), language_ };
        call(entry, &record);
    }
}

void QuarkXPressHost::addMenus(const QList<CallbackEntry>& entries)
{
    for (const CallbackEntry& entry : entries)
        callWithMenuRecord(entry);
}

// The kit decides how the menu is named: the Carbon-era kits get the number of the utilities menu,
// the others a pointer to the menu bar itself.
void QuarkXPressHost::callWithMenuRecord(const CallbackEntry& entry)
{
    if (hostKitTraits(kit()).carbon) {
        xtcarbonmenurec record { sizeof(xtcarbonmenurec), 0, kUtilitiesMenuID };
        call(entry, &record);
    } else {
        xtmenurec record { sizeof(xtmenurec), menuBar() };
        call(entry, &record);
    }
}

void QuarkXPressHost::updateMenus()
{
    // Cleared before the early return and before the callbacks, so a change made by one of them
    // can schedule another update.
    menuUpdateScheduled_ = false;
    if (!running_ || !menusBuilt_)
        return;
    for (const CallbackEntry& entry : callbacks_.forCode(XT_CB_UPDATEMENUS)) {
        if (!callbacks_.contains(entry.id))
            continue; // unregistered by an earlier callback
        callWithMenuRecord(entry);
    }
}

void QuarkXPressHost::scheduleMenuUpdate()
{
    if (menuUpdateScheduled_)
        return;
    menuUpdateScheduled_ = true;
    // Runs once control is back in the event loop, so several changes in a row cost one update:
    // opening two projects from one function calls the menu callbacks once. The timer is dropped
    // if the host is destroyed first.
    QTimer::singleShot(0, this, &QuarkXPressHost::updateMenus);
}

XTError QuarkXPressHost::call(const CallbackEntry& entry, void* record)
{
    CallRecord logged;
    logged.callbackCode = entry.code;
    logged.name = callbackName(entry.code);
    logged.arguments = entry.owner->name;
    const qsizetype index = log_.beginCallback(logged);
    // An entry holds either a plain function or one that also takes its context; the plain one is
    // used when it is set.
    const XTError answer
        = entry.proc ? entry.proc(record) : entry.objectProc(record, entry.context);
    log_.finishCallback(index, answer);
    return answer;
}

void QuarkXPressHost::quit()
{
    if (!running_)
        return;
    // Dialogs still open are closed as their close box closes them, before the XTensions
    // deactivate.
    if (dialogs_)
        dialogs_->closeAll();
    // Ends the passing on of events before the first XTension deactivates.
    carbonEvents_.reset();
    for (const CallbackEntry& entry : callbacks_.forCode(XT_CB_DEACTIVATE)) {
        // The deactivation of one XTension may have unregistered entries that are still in this
        // list.
        if (!callbacks_.contains(entry.id))
            continue;
        xtvoidrec record { sizeof(xtvoidrec) };
        call(entry, &record);
    }
    for (const auto& xtension : xtensions_) {
        // XTensions that were refused keep that state and their problem text.
        if (xtension->state == XTensionRecord::State::active)
            xtension->state = XTensionRecord::State::deactivated;
    }
    running_ = false;
    menusBuilt_ = false;
    // The entries point into the libraries' code, so they go before the unloading below.
    callbacks_.clear();
    xtkit::QXPXTCallback::setHostService(nullptr);
    // The menus, the window and the dialogs may hold what XTensions made; they go before the
    // code does.
    dialogs_.reset();
    window_.reset();
    for (const auto& xtension : xtensions_)
        unload(*xtension);
    handles_.clear();
}

void QuarkXPressHost::unload(XTensionRecord& xtension)
{
    if (xtension.library)
        ::dlclose(xtension.library);
    // Cleared so that a second unload does nothing; the activation path and quit may both come
    // here for one record.
    xtension.library = nullptr;
}

// Gives the reference of the opened project, or the reader's message when the file cannot be read;
// in that case nothing is opened and no signal is sent.
std::variant<XTProjectRef, QString> QuarkXPressHost::openProject(const QString& path)
{
    auto read = readProject(path);
    if (auto* error = std::get_if<ReadError>(&read))
        return error->message;
    return openProject(std::move(std::get<Project>(read)));
}

XTProjectRef QuarkXPressHost::openProject(Project project)
{
    const XTProjectRef ref = documents_.open(std::move(project));
    noteCurrentLayoutChanged();
    return ref;
}

void QuarkXPressHost::closeProject(XTProjectRef ref)
{
    // A reference that closes nothing sends no signal and schedules no update.
    if (documents_.close(ref))
        noteCurrentLayoutChanged();
}

QMenuBar* QuarkXPressHost::menuBar() const
{
    return window_ ? window_->menuBar() : nullptr;
}

void QuarkXPressHost::setLanguage(qint16 language)
{
    // Kept even when the host is not running; start sends the value found here.
    language_ = language;
    if (running_)
        sendLanguage(callbacks_.forCode(XT_CB_SETLANGUAGE));
}

void QuarkXPressHost::reportError(qint16 error)
{
    if (hostKitTraits(kit()).carbon) {
        xterrormessagerec record { sizeof(xterrormessagerec), 0, error, 0, 0 };
        callEvery(XT_CB_SHOWINGERROR, &record);
        // Both flags are needed to silence an error: with dontshow alone it is still reported. All
        // the callbacks share this record, so one XTension may set one flag and another the other.
        // A silenced error is counted but not listed.
        if (record.dontshow && record.dontbeep) {
            ++silencedErrors_;
            return;
        }
    }
    const QString message = errorReportText(error);
    errorReports_ << message;
    emit errorReported(message);
}

void QuarkXPressHost::noteBatchRename()
{
    ++batchRenames_;
    noteDocumentsChanged();
}

void QuarkXPressHost::showBox(BoxId box)
{
    shownBox_ = box;
    noteDocumentsChanged();
}

// Reserves a run of codes and gives the first: with the next code at 1000, a count of 3 gives 1000
// and leaves 1003. A count below 1 gives nothing.
std::optional<std::int32_t> QuarkXPressHost::newCallbackCodes(std::int32_t count)
{
    // The limit is tested by subtraction, as adding first could itself overflow.
    if (count < 1 || nextCallbackCode_ > std::numeric_limits<std::int32_t>::max() - count)
        return std::nullopt;
    const std::int32_t first = nextCallbackCode_;
    nextCallbackCode_ += count;
    return first;
}

void QuarkXPressHost::callEvery(std::int32_t code, void* record)
{
    for (const CallbackEntry& entry : callbacks_.forCode(code)) {
        // An earlier callback of this round may have unregistered the entry. The record is shared
        // by the whole round, so later callbacks see what earlier ones wrote, and the caller can
        // read the outcome.
        if (callbacks_.contains(entry.id))
            call(entry, record);
    }
}

// Goes to all the callbacks registered for commands, not just to the owner of the item; each has
// to look at the command number.
void QuarkXPressHost::chooseMenuCommand(std::int16_t command)
{
    xtcommandrec record { sizeof(xtcommandrec), 0, command, 0 };
    callEvery(XT_CB_HANDLECOMMAND, &record);
}

void QuarkXPressHost::applicationActivated(bool active)
{
    if (!running_ || !hostKitTraits(kit()).carbon)
        return;
    xtvoidrec record { sizeof(xtvoidrec) };
    callEvery(active ? XT_CB_SWITCHIN : XT_CB_SWITCHOUT, &record);
}

MenuRef QuarkXPressHost::handOutMenu(QMenu* menu)
{
    // A menu that was destroyed leaves a null pointer in the list; these are dropped before the
    // new one is added.
    handedMenus_.removeAll(nullptr);
    if (!handedMenus_.contains(menu))
        handedMenus_ << menu;
    return reinterpret_cast<MenuRef>(menu);
}

// Compares the reference with the menus handed out and does not turn it back into a pointer, so an
// unknown value or a destroyed menu gives null.
QMenu* QuarkXPressHost::hostMenu(MenuRef menu) const
{
    for (const QPointer<QMenu>& handed : handedMenus_) {
        if (handed && reinterpret_cast<MenuRef>(handed.data()) == menu)
            return handed.data();
    }
    return nullptr;
}

std::int16_t QuarkXPressHost::newMenuID()
{
    // Zero means that the ids are used up. The greatest value, 32767, is not given out, so the
    // increment below cannot overflow.
    if (nextMenuID_ == std::numeric_limits<std::int16_t>::max())
        return 0;
    const std::int16_t id = nextMenuID_++;
    issuedMenuIDs_.insert(id);
    return id;
}

// Accepts an id that came from newMenuID, once: an id not issued answers kParamErr, and one that
// already has an item kNotNowErr.
XTError QuarkXPressHost::registerMenuItem(const RegisteredMenuItem& item)
{
    if (!issuedMenuIDs_.contains(item.menuID))
        return kParamErr;
    for (const RegisteredMenuItem& registered : menuItems_) {
        if (registered.menuID == item.menuID)
            return kNotNowErr;
    }
    menuItems_ << item;
    return XT_NOERR;
}

XTensionRecord* QuarkXPressHost::xtensionWithID(XTensionID id, const XTensionRecord* other) const
{
    for (const auto& xtension : xtensions_) {
        // An id of 0 counts as none, so two XTensions without one are not twins. Refused and
        // deactivated ones are passed over and do not block their id.
        if (xtension->id == id && id != 0 && xtension.get() != other
            && (xtension->state == XTensionRecord::State::active
                || xtension->state == XTensionRecord::State::loaded))
            return xtension.get();
    }
    return nullptr;
}

void QuarkXPressHost::noteDocumentsChanged()
{
    emit documentsChanged();
}

void QuarkXPressHost::noteCurrentLayoutChanged()
{
    // Listeners hear of the change at once, while the XTensions' menu callbacks wait for the event
    // loop.
    noteDocumentsChanged();
    scheduleMenuUpdate();
}

} // namespace sim::quarkxpress
