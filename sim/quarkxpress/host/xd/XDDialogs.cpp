/*
 * Runs modal dialogs by sending messages to registered procedures. Running one makes its window,
 * sends the set-up messages, then blocks in a nested event loop until closing quits it; tab pages
 * pass through the same set-up without a loop. Widget events come back through the item callbacks
 * as further messages. The current dialog is switched around each procedure call and restored
 * after it, so calls made by a procedure reach the right dialog. The raw pointers kept here must
 * be dropped before a dialog is destroyed.
 */
#include "sim/quarkxpress/host/xd/XDDialogs.h"

#include "platform/appkit/AlertService.h"
#include "sim/quarkxpress/host/CallLog.h"
#include "sim/quarkxpress/host/CallbackRegistry.h"
#include "sim/quarkxpress/host/HostErrors.h"
#include "sim/quarkxpress/host/HostHandles.h"
#include "sim/quarkxpress/host/XTensionRecord.h"

#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace sim::quarkxpress {

namespace {

// A window of its own: Esc and the close box close it through its procedure, resizes are
// told.
class XDWindow final : public QDialog {
public:
    XDWindow(XDDialogs& dialogs, XDDialog& dialog, QWidget* parent)
        : QDialog(parent)
        , dialogs_(dialogs)
        , dialog_(dialog)
    {
        setObjectName(QStringLiteral("xddialog%1").arg(dialog.id()));
    }

protected:
    // QDialog turns Esc into reject; the base version isn't called, as it would hide the window
    // before the procedure had its messages.
    void reject() override { dialogs_.closeWindow(dialog_); }
    void closeEvent(QCloseEvent* event) override
    {
        if (dialog_.closing) {
            event->accept();
            return;
        }
        // Ignoring the event keeps the window up while the procedure is told; closeDialog hides it
        // afterwards.
        event->ignore();
        dialogs_.closeWindow(dialog_);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QDialog::resizeEvent(event);
        // Sizes set while the dialog is made, and changes up to the end of the first show message,
        // are not reported.
        if (dialog_.shown && !dialog_.closing)
            dialogs_.noteResized(dialog_);
    }

private:
    XDDialogs& dialogs_;
    XDDialog& dialog_;
};

appkit::AlertStyle styleOf(const QString& style)
{
    if (style == QLatin1String("note"))
        return appkit::AlertStyle::Informational;
    if (style == QLatin1String("stop"))
        return appkit::AlertStyle::Critical;
    return appkit::AlertStyle::Caution;
}

// Fills ^0 to ^3: "Copy ^0 to ^1" with A and B gives "Copy A to B". A parameter the list lacks
// becomes empty text.
QString withParameters(QString text, const QStringList& parameters)
{
    for (int i = 0; i < 4; ++i)
        text.replace(QStringLiteral("^%1").arg(i), parameters.value(i));
    return text;
}

} // namespace

XDDialogs::XDDialogs(CallbackRegistry& callbacks, CallLog& log, HostHandles& handles,
    std::function<QWidget*()> hostWindow)
    : callbacks_(callbacks)
    , log_(log)
    , handles_(handles)
    , hostWindow_(std::move(hostWindow))
{
}

XDDialogs::~XDDialogs() = default;

XTensionRecord* XDDialogs::ownerOf(std::int32_t procedure) const
{
    const QList<CallbackEntry> entries = callbacks_.forCode(procedure);
    return entries.isEmpty() ? nullptr : entries.first().owner;
}

XDDialog* XDDialogs::front() const
{
    return windows_.empty() ? nullptr : windows_.back();
}

XDDialog* XDDialogs::dialog(std::int32_t id) const
{
    // Pages are searched as well as windows. Ids start at 1, so 0 finds nothing and serves as "no
    // current dialog".
    const auto it
        = std::find_if(all_.begin(), all_.end(), [id](const XDDialog* d) { return d->id() == id; });
    return it == all_.end() ? nullptr : *it;
}

bool XDDialogs::makeCurrent(std::int32_t id)
{
    if (!dialog(id))
        return false;
    current_ = id;
    return true;
}

std::int32_t XDDialogs::send(XDDialog& dialog, std::int32_t message, std::int16_t item,
    std::int32_t data, std::int32_t data2)
{
    const QList<CallbackEntry> entries = callbacks_.forCode(dialog.procedure(), dialog.owner());
    if (entries.isEmpty() || !entries.first().proc)
        return 0;
    xdwapparamrec record { 0, 0, message, item, data, data2, 0 };
    // Sends nest, since a procedure may run another dialog or trigger an item event, so the dialog
    // current before the call is put back afterwards.
    const std::int32_t previous = current_;
    current_ = dialog.id();
    CallRecord logged;
    logged.callbackCode = dialog.procedure();
    logged.name = QStringLiteral("callback %1 dialog %2").arg(dialog.procedure()).arg(dialog.id());
    logged.arguments = QStringLiteral("%1: message 0x%2, item %3, data %4")
                           .arg(dialog.owner()->name)
                           .arg(std::uint32_t(message), 8, 16, QLatin1Char('0'))
                           .arg(item)
                           .arg(data);
    const qsizetype index = log_.beginCallback(logged);
    entries.first().proc(&record);
    log_.finishCallback(index, record.result);
    // The earlier dialog may have closed during the call; its id is restored only if it is still
    // open.
    current_ = this->dialog(previous) ? previous : 0;
    return record.result;
}

bool XDDialogs::make(XDDialog& dialog, QWidget* surface)
{
    dialog.setSurface(surface);
    // The dialog is listed before the define message, so that its procedure can already find it by
    // id and is current while it names its resource.
    all_.push_back(&dialog);
    defining_ = &dialog;
    send(dialog, XDM_DEFINE);
    defining_ = nullptr;
    const XDDialogResource* resource = dialog.resource();
    if (!resource)
        return false;
    // A page's surface is no QDialog, so it takes neither title nor size from the resource.
    if (QDialog* window = qobject_cast<QDialog*>(surface)) {
        window->setWindowTitle(resource->title);
        if (resource->resizable)
            window->resize(resource->size);
        else
            window->setFixedSize(resource->size);
    }
    send(dialog, XDM_DIALOGID);
    send(dialog, XDM_CREATEITEMS);
    send(dialog, XDM_OPEN);
    // The surface is the connection's context: once that widget is destroyed, no tick can reach
    // the captured dialog.
    connect(&dialog.timer(), &QTimer::timeout, surface, [this, &dialog] {
        if (!dialog.closing)
            send(dialog, XDM_TIMER);
    });
    return true;
}

// Blocks until the dialog has closed. The XDDialog lives in this call and deletes the window with
// itself, so forget must clear the other references first on both the failing and the normal way
// out.
XTError XDDialogs::run(std::int32_t procedure)
{
    XTensionRecord* owner = ownerOf(procedure);
    if (!owner)
        return kParamErr;
    auto dialog = std::make_unique<XDDialog>(nextID_++, procedure, owner, nullptr);
    QWidget* parent = front() ? front()->surface() : hostWindow_();
    auto* window = new XDWindow(*this, *dialog, parent);
    if (!make(*dialog, window)) {
        forget(*dialog);
        return kResourceNotFoundErr;
    }
    windows_.push_back(dialog.get());
    send(*dialog, XDM_WINDOW);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    QEventLoop loop;
    dialog->loop = &loop;
    // Posted rather than sent, so the first show message arrives from inside the event loop, after
    // the window has been shown. It is skipped if the dialog began closing in between.
    QTimer::singleShot(0, window, [this, shown = dialog.get()] {
        if (shown->closing)
            return;
        send(*shown, XDM_FIRSTSHOW);
        shown->shown = true;
    });
    // The procedure may have closed the dialog during an earlier message. Quitting a loop that
    // isn't running yet has no effect, so exec would then wait for a close that had already
    // happened.
    if (!dialog->closing)
        loop.exec();
    dialog->loop = nullptr;
    windows_.erase(std::find(windows_.begin(), windows_.end(), dialog.get()));
    forget(*dialog);
    return XT_NOERR;
}

// Drops what the host keeps about a dialog, its pages first: the meta-list handles of its items,
// its place in the list and its being current. The dialog itself is left for its owner to destroy.
void XDDialogs::forget(const XDDialog& dialog)
{
    for (const XDDialog* page : dialog.pages())
        forget(*page);
    for (const auto& [id, item] : dialog.items()) {
        for (const XTMetalistRef handle : item->metalistHandles())
            handles_.metalists.release(handle);
    }
    all_.erase(std::remove(all_.begin(), all_.end(), &dialog), all_.end());
    if (current_ == dialog.id())
        current_ = 0;
}

void XDDialogs::closePages(XDDialog& dialog)
{
    for (XDDialog* page : dialog.pages()) {
        if (page->closing)
            continue;
        // Marked before any message goes out, so a page is told of closing once even if its
        // procedure closes something in turn. Nested pages are told before the page that holds
        // them.
        page->closing = true;
        page->timer().stop();
        closePages(*page);
        send(*page, XDM_CLOSING);
    }
}

// Sends the answer (OK or Cancel), then closing to the pages, then closing to the dialog itself,
// and only then hides the window and quits its loop. The procedure's result isn't looked at, so it
// can't refuse.
void XDDialogs::closeDialog(XDDialog& dialog, std::int32_t answer)
{
    if (dialog.closing)
        return;
    // Set before the first send: a second close from within the procedure returns at once, and
    // timer ticks and item actions stop.
    dialog.closing = true;
    dialog.timer().stop();
    send(dialog, answer);
    closePages(dialog);
    send(dialog, XDM_CLOSING);
    if (QWidget* surface = dialog.surface())
        surface->hide();
    if (dialog.loop)
        dialog.loop->quit();
}

void XDDialogs::closeWindow(XDDialog& dialog)
{
    closeDialog(dialog.topLevel(), XDM_CANCEL);
}

void XDDialogs::closeAll()
{
    // This only quits the loops; each run takes its own window off the list after its exec
    // returns.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        closeDialog(**it, XDM_CANCEL);
}

void XDDialogs::noteResized(XDDialog& dialog)
{
    send(dialog, XDM_RESIZED);
}

// The callbacks hold the dialog by reference, which fits because the dialog owns its items. They
// hold the item's id, not a pointer, because they are built before the item exists.
XDItemEvents XDDialogs::eventsOf(XDDialog& dialog, std::int16_t item)
{
    XDItemEvents events;
    events.action = [this, &dialog, item](std::int32_t event, std::int32_t data) {
        if (!dialog.closing)
            send(dialog, XDM_ITEMACTION, item, event, data);
    };
    events.editDone = [this, &dialog, item] {
        if (!dialog.closing)
            send(dialog, XDM_EDITDONE, item);
    };
    // A default button on a page ends the whole window, not just the page.
    events.defaultButton = [this, &dialog] { closeDialog(dialog.topLevel(), XDM_OK); };
    events.pageSelected = [this, &dialog, item](int page) {
        // Looked up when the event fires: a selection signalled while the tab item is still being
        // created finds nothing and is ignored.
        if (XDItem* tab = dialog.item(item))
            selectPage(dialog, *tab, page);
    };
    events.drawCell = [this, &dialog](xdcelldrawrec& record, QPainter* painter) {
        return !dialog.closing && drawCell(dialog, record, painter);
    };
    return events;
}

bool XDDialogs::drawCell(XDDialog& dialog, xdcelldrawrec& record, QPainter* painter)
{
    // Only entries of the XTension that registered the drawer are handled, and no cell is started
    // while another is being painted.
    if (record.owner != drawerOwner_ || graphics_)
        return false;
    const QList<CallbackEntry> entries = callbacks_.forCode(metalistDrawer_);
    if (entries.isEmpty() || !entries.first().proc)
        return false;
    XTGraphicsOpaque context;
    context.painter = painter;
    // When measuring there is no painter, so the record gets no context and graphics() stays null.
    if (painter)
        record.context = &context;
    const std::int32_t previous = current_;
    current_ = dialog.id();
    graphics_ = painter ? &context : nullptr;
    drawing_ = &dialog;
    CallRecord logged;
    logged.callbackCode = metalistDrawer_;
    logged.name = QStringLiteral("callback %1 dialog %2").arg(metalistDrawer_).arg(dialog.id());
    logged.arguments = QStringLiteral("%1: %2 a cell of item %3")
                           .arg(entries.first().owner->name,
                               record.action == XD_CELL_MEASURE ? QStringLiteral("measure")
                                                                : QStringLiteral("draw"))
                           .arg(record.item);
    const qsizetype index = log_.beginCallback(logged);
    entries.first().proc(&record);
    log_.finishCallback(index, record.handled);
    graphics_ = nullptr;
    drawing_ = nullptr;
    // The context is local to this call, so the record must not keep pointing at it.
    record.context = nullptr;
    current_ = this->dialog(previous) ? previous : 0;
    return record.handled != 0;
}

// Creates an item in the current dialog. The id must be in the dialog's resource, which supplies
// rectangle and text over whatever the caller passed; an id already in use gives kNotNowErr.
XTError XDDialogs::createItem(const XDItemCreation& creation)
{
    XDDialog* dialog = current();
    if (!dialog)
        return kNotNowErr;
    const XDDialogResource* resource = dialog->resource();
    const XDItemResource* defined = resource ? resource->item(creation.id) : nullptr;
    if (!defined)
        return kParamErr;
    if (dialog->item(creation.id))
        return kNotNowErr;
    XDItemCreation made = creation;
    made.rect = defined->rect;
    made.text = defined->text;
    if (creation.kind == XD_PICTURE || creation.kind == XD_PICTUREBUTTON) {
        // A nonzero first value names the picture, and 0 falls back to the resource's: with 130 in
        // the resource, 0 gives 130 and 200 gives 200.
        const std::int16_t named = std::int16_t(creation.values[0]);
        made.picture = picture(*dialog, named ? named : defined->picture, false);
    }
    std::unique_ptr<XDItem> item
        = XDItem::create(made, dialog->surface(), eventsOf(*dialog, creation.id));
    if (!item)
        return kParamErr;
    dialog->addItem(std::move(item));
    return XT_NOERR;
}

// A page is built once; selecting it again returns at once. Its owner is looked up from the page's
// own procedure, so it may differ from the owner of the dialog around it.
XTError XDDialogs::selectPage(XDDialog& dialog, XDItem& tab, int page)
{
    if (dialog.page(tab.id(), page))
        return XT_NOERR;
    const std::optional<std::int32_t> procedure = tab.pageProcedure(page);
    XTensionRecord* owner = procedure ? ownerOf(*procedure) : nullptr;
    if (!owner)
        return kParamErr;
    auto made = std::make_unique<XDDialog>(nextID_++, *procedure, owner, &dialog);
    XDDialog* pageDialog = made.get();
    // Stored before its procedure runs, so selecting the same page again during set-up finds it
    // instead of building a second.
    dialog.addPage(tab.id(), page, std::move(made));
    return make(*pageDialog, tab.pageSurface(page)) ? XT_NOERR : kResourceNotFoundErr;
}

std::int16_t XDDialogs::runAlert(const XDAlertResource& alert)
{
    appkit::AlertRequest request;
    request.style = styleOf(alert.style);
    request.message = withParameters(alert.message, alertParameters_);
    request.informativeText = withParameters(alert.explanation, alertParameters_);
    request.buttons = alert.buttons;
    // A count rather than a flag, so that dialogUp stays true until the last of several nested
    // alerts has returned.
    ++alertsUp_;
    const int pressed = appkit::alertService().runAlert(request);
    --alertsUp_;
    // The service counts buttons from 0 and callers from 1: the third button, 2, is returned as 3.
    return std::int16_t(pressed + 1);
}

QPixmap XDDialogs::picture(const XDDialog& dialog, std::int16_t id, bool icon) const
{
    const XDResourceSet* resources = dialog.resources();
    if (!resources)
        return {};
    const QHash<std::int16_t, QString>& images = icon ? resources->icons : resources->pictures;
    const QString path = images.value(id);
    if (path.isEmpty())
        return {};
    // Pixmaps are cached by path, so dialogs naming the same file share one. A file that fails to
    // load is kept as a null pixmap and not tried again.
    auto it = images_.find(path);
    if (it == images_.end())
        it = images_.insert(path, QPixmap(path));
    return *it;
}

} // namespace sim::quarkxpress
