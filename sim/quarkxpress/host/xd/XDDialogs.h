#pragma once

// The XD dialogs of a host of the Carbon-era kits: a dialog procedure registered under a
// callback code runs a dialog the host makes from the XTension's resources, one message
// record at a time (define, its id, create items, open, the window made, first show; item
// actions, edits done, the 500 ms timer's ticks, resizes; OK or Cancel, then closing). While
// a procedure handles a message its dialog is the current one; a procedure may make another
// open dialog current by its id. Windows of their own run modally: "a dialog is up" until
// they close. A tab item holds a dialog of another procedure on each page, made when the page
// is first selected.

#include "platform/xtkit/xtcarbon.h"
#include "sim/quarkxpress/host/xd/CellGraphics.h"
#include "sim/quarkxpress/host/xd/XDDialog.h"

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace sim::quarkxpress {

class CallbackRegistry;
class CallLog;
class HostHandles;

class XDDialogs : public QObject {
public:
    // The procedures are the callbacks; messages go to the log; the meta-lists are among the
    // handles; windows are made in front of the host's window, or of the front dialog.
    XDDialogs(CallbackRegistry& callbacks, CallLog& log, HostHandles& handles,
        std::function<QWidget*()> hostWindow);
    ~XDDialogs() override;

    // Runs the dialog of the procedure registered under the code until it closes. kParamErr
    // when no procedure has the code, kResourceNotFoundErr when it named no dialog its
    // resources hold.
    XTError run(std::int32_t procedure);

    // The front window of its own, and whether one (or a host alert) is up.
    XDDialog* front() const;
    bool dialogUp() const { return !windows_.empty() || alertsUp_ > 0; }

    XDDialog* current() const { return dialog(current_); }
    XDDialog* dialog(std::int32_t id) const;
    bool makeCurrent(std::int32_t id);
    // The dialog being defined, during its define message.
    XDDialog* defining() const { return defining_; }

    // Ends every modal run as the close box ends it (the front one first).
    void closeAll();
    // The user closes the window: Cancel, then closing.
    void closeWindow(XDDialog& dialog);
    // The user changed the window's size.
    void noteResized(XDDialog& dialog);

    // Items of the current dialog.
    XTError createItem(const XDItemCreation& creation);
    // Selects a tab's page, making its dialog when it is the first time.
    XTError selectPage(XDDialog& dialog, XDItem& tab, int page);

    // The four alert parameters, and an alert shown through the alert service while "a
    // dialog is up"; the answer is the item of the button pressed (1 the default).
    QStringList& alertParameters() { return alertParameters_; }
    std::int16_t runAlert(const XDAlertResource& alert);

    // The owner-drawn rows' drawing procedure (the meta-list group's registration): it
    // draws the entries of its XTension, with their dialog current.
    void setMetalistDrawer(XTensionID owner, std::int32_t procedure)
    {
        drawerOwner_ = owner;
        metalistDrawer_ = procedure;
    }
    std::int32_t metalistDrawer() const { return metalistDrawer_; }
    // The context of the cell being drawn (null when none is).
    XTGraphicsOpaque* graphics() const { return graphics_; }
    // The dialog whose cell is being drawn.
    XDDialog* drawing() const { return drawing_; }

    QPixmap picture(const XDDialog& dialog, std::int16_t id, bool icon) const;

private:
    // Sends the dialog's procedure a message with the dialog current; the result word.
    std::int32_t send(XDDialog& dialog, std::int32_t message, std::int16_t item = 0,
        std::int32_t data = 0, std::int32_t data2 = 0);
    // Define, id, create items and open: false when no resource was named.
    bool make(XDDialog& dialog, QWidget* surface);
    void finish(XDDialog& dialog, std::int32_t answer);
    void closeDialog(XDDialog& dialog, std::int32_t answer);
    void closePages(XDDialog& dialog);
    XDItemEvents eventsOf(XDDialog& dialog, std::int16_t item);
    bool drawCell(XDDialog& dialog, xdcelldrawrec& record, QPainter* painter);
    XTensionRecord* ownerOf(std::int32_t procedure) const;
    void forget(const XDDialog& dialog);

    CallbackRegistry& callbacks_;
    CallLog& log_;
    HostHandles& handles_;
    std::function<QWidget*()> hostWindow_;
    std::vector<XDDialog*> windows_; // back to front
    std::vector<XDDialog*> all_;
    std::int32_t current_ = 0;
    std::int32_t nextID_ = 1;
    XDDialog* defining_ = nullptr;
    QStringList alertParameters_ { {}, {}, {}, {} };
    int alertsUp_ = 0;
    std::int32_t metalistDrawer_ = 0;
    XTensionID drawerOwner_ = 0;
    XTGraphicsOpaque* graphics_ = nullptr;
    XDDialog* drawing_ = nullptr;
    mutable QHash<QString, QPixmap> images_;
};

} // namespace sim::quarkxpress
