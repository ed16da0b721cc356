#pragma once

// The simulated QuarkXPress: it loads the XTensions, calls their callbacks in the documented
// order (docs/quarkxpress-host.md), serves the operations of its function groups over its
// open projects, and keeps a log of every call. One host at a time; it can run as the program
// or inside a test's process, where a test injects faults into operations.

#include "platform/xtkit/xtcarbon.h"
#include "sim/quarkxpress/host/CallLog.h"
#include "sim/quarkxpress/host/CallbackRegistry.h"
#include "sim/quarkxpress/host/HostDocuments.h"
#include "sim/quarkxpress/host/HostHandles.h"
#include "sim/quarkxpress/host/HostKits.h"
#include "sim/quarkxpress/host/XTensionRecord.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QMenu;
class QMenuBar;

namespace sim::quarkxpress {

class CarbonEvents;
class HostTables;
class HostWindow;
class XDDialogs;

struct HostOptions {
    HostKit kit = HostKit::quarkXPress2015;
    QString xtensionsFolder; // every "*.so" in it is loaded, in name order
    // The host folder's "XTensions" (InstalledXTensions.h), loaded after the bundle's.
    QString installedXTensionsFolder;
    QStringList xtensionFiles; // loaded after those
    QSet<OtherXTension> switchedOff;
    qint16 language = 0;
    QString callLogPath; // the log is also written there
    bool keepCallRecords = true; // in memory, for callLog().records()
};

// A menu item an XTension registered.
struct RegisteredMenuItem {
    XTensionID owner = 0;
    std::int32_t command = 0;
    std::int16_t menuID = 0;
};

class QuarkXPressHost : public QObject {
    Q_OBJECT

public:
    explicit QuarkXPressHost(HostOptions options);
    // Quits first when still running.
    ~QuarkXPressHost() override;
    QuarkXPressHost(const QuarkXPressHost&) = delete;
    QuarkXPressHost& operator=(const QuarkXPressHost&) = delete;

    // The host of this process; nullptr when there is none.
    static QuarkXPressHost* current();

    const HostOptions& options() const { return options_; }
    HostKit kit() const { return options_.kit; }

    // Loads and activates every XTension of the options, runs the set-up and language
    // callbacks, builds the menus and runs the add-menu and update-menu callbacks.
    void start();
    // Runs the deactivate callbacks, takes the menus and the window down and unloads the
    // XTensions. Nothing when not started.
    void quit();
    bool isRunning() const { return running_; }

    // Activates an XTension linked into this process, as a loaded one, and (when the host
    // runs) sets it up and gives it the menus.
    XTensionRecord& addLinkedXTension(const QString& name, XTActivateProc activate);
    const std::vector<std::unique_ptr<XTensionRecord>>& xtensions() const { return xtensions_; }

    // Opens a project file in front; its reference, or the message why it cannot.
    std::variant<XTProjectRef, QString> openProject(const QString& path);
    XTProjectRef openProject(Project project);
    void closeProject(XTProjectRef ref);
    HostDocuments& documents() { return documents_; }

    // Runs the update-menu callbacks (the host does so before its menus show and whenever the
    // current layout changes).
    void updateMenus();
    QMenuBar* menuBar() const;
    // Its window; nullptr once the host has quit.
    HostWindow* window() const { return window_.get(); }

    qint16 language() const { return language_; }
    // Runs the language callbacks with the new id.
    void setLanguage(qint16 language);

    // The Web XTension is one of the Carbon-era hosts.
    bool isLoaded(OtherXTension xtension) const
    {
        return !options_.switchedOff.contains(xtension)
            && (xtension != OtherXTension::web || hostKitTraits(kit()).webXTension);
    }

    CallLog& callLog() { return log_; }
    const CallLog& callLog() const { return log_; }
    HostFaults& faults() { return faults_; }
    HostHandles& handles() { return handles_; }
    CallbackRegistry& callbacks() { return callbacks_; }
    const HostTables& tables() const { return *tables_; }

    // What XTensions told the host, for its window and for tests.
    QStringList errorReports() const { return errorReports_; }
    // Shows the message of the error, unless (in the Carbon-era kits) an error-message
    // callback silenced it.
    void reportError(qint16 error);
    int silencedErrorReports() const { return silencedErrors_; }
    int batchRenameNotifications() const { return batchRenames_; }
    void noteBatchRename();
    BoxId shownBox() const { return shownBox_; }
    void showBox(BoxId box);
    bool systemFlag() const { return systemFlag_; }
    // The file types the import filter's list names (the Carbon-era kits), those it imports
    // unless changed.
    QList<OSType>& importTypes() { return importTypes_; }
    void setSystemFlag(bool on) { systemFlag_ = on; }

    // Menu ids and items registered by XTensions.
    std::int16_t newMenuID();
    // kParamErr for a menu id the host did not hand out, kNotNowErr for one registered already.
    XTError registerMenuItem(const RegisteredMenuItem& item);
    const QList<RegisteredMenuItem>& registeredMenuItems() const { return menuItems_; }

    // count consecutive callback codes for an XTension's own use; nothing once they ran out.
    std::optional<std::int32_t> newCallbackCodes(std::int32_t count);
    // Calls every callback of the code (by priority, then in registration order) with the
    // one record.
    void callEvery(std::int32_t code, void* record);
    // A menu item an XTension appended was chosen (the Carbon-era kits).
    void chooseMenuCommand(std::int16_t command);
    // The application came to the front or went behind another (the Carbon-era kits).
    void applicationActivated(bool active);
    // The menus handed to XTensions (as Menu Manager references): the one that takes their
    // items and those made from their resources. hostMenu answers nullptr for a reference the
    // host did not hand out, or whose menu is gone.
    MenuRef handOutMenu(QMenu* menu);
    QMenu* hostMenu(MenuRef menu) const;

    // The XD dialogs of the Carbon-era kits, and their key and idle events; nullptr for the
    // version 7 kit.
    XDDialogs* dialogs() const { return dialogs_.get(); }
    CarbonEvents* carbonEvents() const { return carbonEvents_.get(); }

    // The XTension whose set-up callback runs now; nullptr outside set-up.
    XTensionRecord* xtensionInSetUp() const { return inSetUp_; }
    // The loaded or active XTension of the id, other than `other`.
    XTensionRecord* xtensionWithID(XTensionID id, const XTensionRecord* other = nullptr) const;
    // A layout's content or view changed: the window redraws.
    void noteDocumentsChanged();
    // Another layout became current (or none): the window redraws and the menus update soon.
    void noteCurrentLayoutChanged();

signals:
    void documentsChanged();
    void errorReported(const QString& message);

private:
    void activate(XTensionRecord& xtension, XTActivateProc activate);
    void loadLibrary(const QString& path);
    void addHooks(XTensionRecord& xtension);
    void setUp(XTensionRecord& xtension);
    void sendLanguage(const QList<CallbackEntry>& entries);
    void addMenus(const QList<CallbackEntry>& entries);
    void callWithMenuRecord(const CallbackEntry& entry);
    XTError call(const CallbackEntry& entry, void* record);
    void scheduleMenuUpdate();
    void refuseAtSetUp(XTensionRecord& xtension, const QString& problem);
    void unload(XTensionRecord& xtension);

    HostOptions options_;
    std::unique_ptr<HostTables> tables_;
    HostDocuments documents_;
    HostHandles handles_;
    CallbackRegistry callbacks_;
    CallLog log_;
    HostFaults faults_;
    std::vector<std::unique_ptr<XTensionRecord>> xtensions_;
    std::unique_ptr<HostWindow> window_;
    std::unique_ptr<XDDialogs> dialogs_;
    std::unique_ptr<CarbonEvents> carbonEvents_;
    XTensionRecord* inSetUp_ = nullptr;
    QList<RegisteredMenuItem> menuItems_;
    QList<QPointer<QMenu>> handedMenus_;
    QSet<std::int16_t> issuedMenuIDs_;
    std::int16_t nextMenuID_ = 1000;
    QStringList errorReports_;
    int batchRenames_ = 0;
    int silencedErrors_ = 0;
    std::int32_t nextCallbackCode_ = XT_CB_FIRSTALLOCATED;
    BoxId shownBox_ = 0;
    QList<OSType> importTypes_;
    bool systemFlag_ = true;
    qint16 language_ = 0;
    bool running_ = false;
    bool menusBuilt_ = false;
    bool menuUpdateScheduled_ = false;
};

} // namespace sim::quarkxpress
