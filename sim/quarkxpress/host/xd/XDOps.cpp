// The XD core, controls and meta-list groups, and the screen group's front dialog.
#include "platform/filemanager/FSCatalog.h"
#include "platform/launchservices/DefaultApplication.h"
#include "sim/quarkxpress/host/HostCall.h"
#include "sim/quarkxpress/host/HostErrors.h"
#include "sim/quarkxpress/host/HostTables.h"
#include "sim/quarkxpress/host/xd/XDDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStyle>

namespace sim::quarkxpress {

namespace {

// Serves an operation on the XD dialogs: kNotNowErr for a host without them.
template <class Body, class... Outputs>
XTError serveDialogs(HostCall call, Body body, Outputs*... outputs)
{
    // The body runs with a live dialog manager, so the operations below use the reference without
    // testing it. The output pointers are handed to serve beside the body, while the body itself
    // writes the results through its own captures.
    return call.serve(
        [&](QuarkXPressHost& host) {
            // The dialogs are asked for on every call and never kept between calls, so a host that
            // has none is answered with an error instead of a stale pointer.
            XDDialogs* dialogs = host.dialogs();
            return dialogs ? body(host, *dialogs) : kNotNowErr;
        },
        outputs...);
}

// Serves an operation on an item of the current dialog: kNotNowErr without one, kParamErr for
// an item it does not have.
template <class Body, class... Outputs>
XTError serveItem(HostCall call, std::int16_t item, Body body, Outputs*... outputs)
{
    // The call is moved into the inner helper and must not be used after this. The lambda captures
    // item and body by reference, so it has to run before serveItem returns.
    return serveDialogs(
        std::move(call),
        [&](QuarkXPressHost& host, XDDialogs& dialogs) {
            // The dialog is tested before the item number, so with no current dialog even a bad
            // item number gives kNotNowErr. The item is looked up anew on each call, so no pointer
            // to it outlives the operation.
            XDDialog* dialog = dialogs.current();
            if (!dialog)
                return kNotNowErr;
            XDItem* found = dialog->item(item);
            return found ? body(host, dialogs, *dialog, *found) : kParamErr;
        },
        outputs...);
}

// A text a host string gives; an unknown string is refused, no string (null) is empty.
std::optional<QString> textOf(QuarkXPressHost& host, QXStringRef string)
{
    // The optional keeps two cases apart that both lack characters: a null reference is a valid
    // empty text, while an empty optional means the reference is unknown. Callers must test the
    // optional, not the text.
    if (!string)
        return QString();
    const QString* text = host.handles().strings.find(string);
    // The text is copied out of the string table, so the caller can keep it after the host string
    // itself is gone.
    return text ? std::optional(*text) : std::nullopt;
}

// What the item tells into the output; kParamErr when it tells nothing (not of its kind).
template <class Value, class Output>
XTError answered(const std::optional<Value>& value, Output* output)
{
    // With no value the output is left as it was. The item decides by its kind whether it has an
    // answer, so the operations need no checks of their own on the kind.
    if (!value)
        return kParamErr;
    *output = Output(*value);
    return XT_NOERR;
}

// The text counterpart of answered. Success makes a new host string on each call, so two reads of
// the same text go through make twice; a refusal makes none.
XTError answeredText(QuarkXPressHost& host, const std::optional<QString>& text, QXStringRef* output)
{
    if (!text)
        return kParamErr;
    *output = host.handles().strings.make(*text);
    return XT_NOERR;
}

// Having no dialog up is a normal answer here, not an error. kNotNowErr is returned when the host
// has no dialogs object at all.
XTError screenFrontDialog(std::uint8_t* shown)
{
    return serveDialogs(
        HostCall(HostOp::screenFrontDialog),
        [&](QuarkXPressHost&, XDDialogs& dialogs) {
            *shown = dialogs.dialogUp();
            return XT_NOERR;
        },
        shown);
}

XTError xdOpenDialog(std::int32_t cbcode, std::int32_t reserved, std::int32_t reserved2)
{
    // The two reserved values are recorded with the call but do not reach run, whose result is
    // returned to the caller unchanged.
    return serveDialogs(HostCall(HostOp::xdOpenDialog, cbcode, reserved, reserved2),
        [&](QuarkXPressHost&, XDDialogs& dialogs) { return dialogs.run(cbcode); });
}

XTError xdSetDialogResource(XTHandle spec, std::int16_t resid)
{
    return serveDialogs(HostCall(HostOp::xdSetDialogResource, resid),
        [&](QuarkXPressHost& host, XDDialogs& dialogs) {
            // This works on the dialog being defined, not on the current one that the item
            // operations use. Outside a definition there is nothing to attach a resource to, hence
            // kNotNowErr.
            XDDialog* dialog = dialogs.defining();
            if (!dialog)
                return kNotNowErr;
            ResourceSpec* resources = host.handles().resourceSpecs.find(spec);
            if (!resources)
                return kParamErr;
            // The returned reference is not needed here. The call has to stay ahead of the next
            // lines because they go through resources->read.
            resourcesOf(*resources);
            // The id is checked before define, so an unknown one leaves the dialog as it was. An
            // unknown spec gives kParamErr, while a known spec without this dialog gives
            // kResourceNotFoundErr.
            if (!resources->read->dialogs.contains(resid))
                return kResourceNotFoundErr;
            dialog->define(resources->read, resid);
            return XT_NOERR;
        });
}

XTError xdCurrentDialog(std::int32_t* dialog)
{
    return serveDialogs(
        HostCall(HostOp::xdCurrentDialog),
        [&](QuarkXPressHost&, XDDialogs& dialogs) {
            // No current dialog is reported as id 0 with success, so a caller can save the current
            // dialog and notice that there was none. The item operations treat the same situation
            // as kNotNowErr.
            const XDDialog* current = dialogs.current();
            *dialog = current ? current->id() : 0;
            return XT_NOERR;
        },
        dialog);
}

XTError xdSetCurrentDialog(std::int32_t dialog)
{
    // Item numbers are resolved against the current dialog, so this switch changes which dialog
    // the later item operations act on. An id that makeCurrent refuses gives kParamErr.
    return serveDialogs(
        HostCall(HostOp::xdSetCurrentDialog, dialog), [&](QuarkXPressHost&, XDDialogs& dialogs) {
            return dialogs.makeCurrent(dialog) ? XT_NOERR : kParamErr;
        });
}

XTError xdDialogWindow(std::int32_t dialog, XTWindowRef* window)
{
    return serveDialogs(
        HostCall(HostOp::xdDialogWindow, dialog),
        [&](QuarkXPressHost&, XDDialogs& dialogs) {
            // The window is turned into a QWidget pointer before it becomes an opaque reference.
            // Code that casts the reference back must use QWidget as well, because a
            // reinterpret_cast does not adjust the address between a class and its bases.
            const XDDialog* found = dialogs.dialog(dialog);
            // A dialog can be known and still have no window; both cases give kParamErr, so the
            // caller never receives a null window together with success.
            if (!found || !found->window())
                return kParamErr;
            *window = reinterpret_cast<XTWindowRef>(static_cast<QWidget*>(found->window()));
            return XT_NOERR;
        },
        window);
}

XTError xdStartTimer(std::int32_t milliseconds)
{
    return serveDialogs(
        HostCall(HostOp::xdStartTimer, milliseconds), [&](QuarkXPressHost&, XDDialogs& dialogs) {
            // The timer belongs to the current dialog, so the caller has to make the right dialog
            // current first. The dialog is tested before the interval: with no dialog, an interval
            // of 0 gives kNotNowErr and not kParamErr.
            XDDialog* dialog = dialogs.current();
            if (!dialog)
                return kNotNowErr;
            // Zero is refused along with negative values, since a Qt timer with an interval of 0
            // would fire on each pass of the event loop.
            if (milliseconds <= 0)
                return kParamErr;
            dialog->timer().start(milliseconds);
            return XT_NOERR;
        });
}

XTError xdDrawPending()
{
    return serveDialogs(HostCall(HostOp::xdDrawPending), [&](QuarkXPressHost&, XDDialogs& dialogs) {
        // The front dialog is drawn, which need not be the current one. In Qt repaint paints
        // before it returns, whereas update would only queue the work. With no front dialog there
        // is nothing pending, and that counts as success.
        if (const XDDialog* front = dialogs.front())
            front->surface()->repaint();
        return XT_NOERR;
    });
}

XTError xdAlert(std::int32_t value, std::int32_t value2, QXStringRef message,
    QXStringRef explanation, std::int16_t* item)
{
    return serveDialogs(
        HostCall(HostOp::xdAlert, value, value2, message, explanation),
        [&](QuarkXPressHost& host, XDDialogs& dialogs) {
            // Both strings are resolved before the alert runs, so one bad reference returns
            // kParamErr without showing anything. A null explanation is allowed and becomes an
            // empty text. The two integer values are only recorded with the call.
            const std::optional<QString> text = textOf(host, message);
            const std::optional<QString> more = textOf(host, explanation);
            if (!text || !more)
                return kParamErr;
            *item = dialogs.runAlert({ QStringLiteral("caution"), *text, *more, {} });
            return XT_NOERR;
        },
        item);
}

XTError xdParamText(QXStringRef text0, QXStringRef text1, QXStringRef text2, QXStringRef text3)
{
    return serveDialogs(HostCall(HostOp::xdParamText, text0, text1, text2, text3),
        [&](QuarkXPressHost& host, XDDialogs& dialogs) {
            // The texts are gathered in a local list and stored after all four have been accepted.
            // If the third is unknown, the parameters set earlier stay whole instead of being half
            // replaced.
            QStringList texts;
            // A null string adds an empty text and is not skipped, so the list has four entries
            // and positions hold. For example the strings A, null, B, null give A, empty, B,
            // empty, and B is still at index 2.
            for (const QXStringRef string : { text0, text1, text2, text3 }) {
                const std::optional<QString> text = textOf(host, string);
                if (!text)
                    return kParamErr;
                texts << *text;
            }
            // The new list replaces the former parameters entirely; a caller that wants to change
            // one text has to pass the other three again.
            dialogs.alertParameters() = texts;
            return XT_NOERR;
        });
}

XTError xdRunAlert(XTHandle spec, std::int16_t alert, std::int32_t value, std::int16_t* item)
{
    return serveDialogs(
        HostCall(HostOp::xdRunAlert, alert, value),
        [&](QuarkXPressHost& host, XDDialogs& dialogs) {
            ResourceSpec* resources = host.handles().resourceSpecs.find(spec);
            if (!resources)
                return kParamErr;
            // The alerts are held by reference because the iterator found points into them and is
            // read when the alert runs.
            const auto& alerts = resourcesOf(*resources).alerts;
            const auto found = alerts.constFind(alert);
            // The two failures differ on purpose for the caller: kParamErr means the spec is
            // unknown, kResourceNotFoundErr means the spec is known but has no alert with this id.
            // In both cases nothing is shown and item is not written.
            if (found == alerts.cend())
                return kResourceNotFoundErr;
            *item = dialogs.runAlert(*found);
            return XT_NOERR;
        },
        item);
}

XTError xdSetMetalistDrawer(XTensionID xtension, std::int32_t cbcode)
{
    return serveDialogs(HostCall(HostOp::xdSetMetalistDrawer, xtension, cbcode),
        [&](QuarkXPressHost& host, XDDialogs& dialogs) {
            // The extension must be known to the host before its drawer is registered. The
            // callback code is passed on without a check here, unlike in xdTabAddPage.
            if (!host.xtensionWithID(xtension))
                return kParamErr;
            dialogs.setMetalistDrawer(xtension, cbcode);
            return XT_NOERR;
        });
}

XTError xdCreateItem(std::int16_t item, std::int32_t kind, std::int32_t value, std::int32_t value2,
    std::int32_t value3)
{
    // This goes through serveDialogs and not serveItem because the item does not exist yet and
    // looking it up would be refused.
    return serveDialogs(HostCall(HostOp::xdCreateItem, item, kind, value, value2, value3),
        [&](QuarkXPressHost&, XDDialogs& dialogs) {
            // The arguments are packed in call order, with value, value2 and value3 at indexes 0,
            // 1 and 2. What they mean and whether the kind is accepted is left to createItem,
            // whose error goes straight back to the caller.
            XDItemCreation creation;
            creation.id = item;
            creation.kind = kind;
            creation.values[0] = value;
            creation.values[1] = value2;
            creation.values[2] = value3;
            return dialogs.createItem(creation);
        });
}

XTError xdSetItemText(std::int16_t item, QXStringRef text, std::int32_t flag)
{
    return serveItem(HostCall(HostOp::xdSetItemText, item, text, flag), item,
        [&](QuarkXPressHost& host, XDDialogs&, XDDialog&, XDItem& found) {
            // A null text clears the item, while an unknown string stops here and leaves its text
            // untouched. The flag is recorded with the call and has no effect on the result.
            const std::optional<QString> value = textOf(host, text);
            if (!value)
                return kParamErr;
            return found.setText(*value) ? XT_NOERR : kParamErr;
        });
}

XTError xdGetItemText(std::int16_t item, std::int32_t value, std::int32_t value2, QXStringRef* text)
{
    // The item's text is returned whole; value and value2 are only recorded. An item that has no
    // text to tell gives kParamErr, which is different from an item whose text is empty.
    return serveItem(
        HostCall(HostOp::xdGetItemText, item, value, value2), item,
        [&](QuarkXPressHost& host, XDDialogs&, XDDialog&, XDItem& found) {
            return answeredText(host, found.text(), text);
        },
        text);
}

XTError xdSetRowText(std::int16_t item, std::int32_t row, std::int32_t column, QXStringRef text)
{
    return serveItem(HostCall(HostOp::xdSetRowText, item, row, column, text), item,
        [&](QuarkXPressHost& host, XDDialogs&, XDDialog&, XDItem& found) {
            const std::optional<QString> value = textOf(host, text);
            if (!value)
                return kParamErr;
            // The row and column are not range checked here; the item answers false for a cell it
            // cannot set, and that becomes kParamErr.
            return found.setRowText(row, column, *value) ? XT_NOERR : kParamErr;
        });
}

XTError xdGetRowText(std::int16_t item, std::int32_t row, std::int32_t column, QXStringRef* text)
{
    return serveItem(
        HostCall(HostOp::xdGetRowText, item, row, column), item,
        [&](QuarkXPressHost& host, XDDialogs&, XDDialog&, XDItem& found) {
            // An empty optional from rowText gives kParamErr and makes no host string, so a caller
            // can tell a refused cell from an empty one.
            return answeredText(host, found.rowText(row, column), text);
        },
        text);
}

XTError xdRowCount(std::int16_t item, std::int32_t* count)
{
    return serveItem(
        HostCall(HostOp::xdRowCount, item), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            // A list with no rows answers 0 with success; kParamErr is kept for an item that gives
            // no count at all.
            return answered(found.rowCount(), count);
        },
        count);
}

XTError xdInsertRow(std::int16_t item, std::int32_t row)
{
    return serveItem(HostCall(HostOp::xdInsertRow, item, row), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            return found.insertRow(row) ? XT_NOERR : kParamErr;
        });
}

XTError xdRemoveRow(std::int16_t item, std::int32_t row)
{
    return serveItem(HostCall(HostOp::xdRemoveRow, item, row), item,
        [&](QuarkXPressHost& host, XDDialogs&, XDDialog&, XDItem& found) {
            // A row's cells may hold meta-lists that the item owns. The item only collects their
            // handles, because the table they live in belongs to the host and has to be cleaned up
            // from here.
            std::vector<XTMetalistRef> dropped;
            if (!found.removeRow(row, &dropped))
                return kParamErr;
            // The handles are released after the row is gone, so the item no longer refers to them
            // when they become invalid. Without this loop the lists would stay in the host's table
            // with no owner.
            for (const XTMetalistRef handle : dropped)
                host.handles().metalists.release(handle);
            return XT_NOERR;
        });
}

XTError xdSetRowEnabled(std::int16_t item, std::int32_t row, std::uint8_t enabled)
{
    return serveItem(HostCall(HostOp::xdSetRowEnabled, item, row, enabled), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            // Flags arrive as bytes, and any value other than 0 counts as true, not just 1.
            return found.setRowEnabled(row, enabled != 0) ? XT_NOERR : kParamErr;
        });
}

XTError xdSetDrawing(std::int16_t item, std::uint8_t on)
{
    return serveItem(HostCall(HostOp::xdSetDrawing, item, on), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            // Once the item is found this cannot fail: setDrawing gives no answer, so it applies
            // to an item of any kind.
            found.setDrawing(on != 0);
            return XT_NOERR;
        });
}

XTError xdSetItemState(std::int16_t item, std::int16_t state)
{
    return serveItem(HostCall(HostOp::xdSetItemState, item, state), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            // Setting a state can be refused by the item, while xdItemState below reads it without
            // a failure case.
            return found.setState(state) ? XT_NOERR : kParamErr;
        });
}

XTError xdItemState(std::int16_t item, std::int16_t* state)
{
    return serveItem(
        HostCall(HostOp::xdItemState, item), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            *state = found.state();
            return XT_NOERR;
        },
        state);
}

XTError xdItemRect(std::int16_t item, xtrect* rect)
{
    return serveItem(
        HostCall(HostOp::xdItemRect, item), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            // The far edges are computed as start plus size because QRect::bottom and QRect::right
            // lie one pixel short of them. An item with top 10 and height 20 is reported with
            // bottom 30, where QRect::bottom would give 29. xdSetItemRect takes the same form
            // back, so a rectangle read here can be set again unchanged.
            const QRect r = found.rect();
            *rect = { std::int16_t(r.top()), std::int16_t(r.left()),
                std::int16_t(r.top() + r.height()), std::int16_t(r.left() + r.width()) };
            return XT_NOERR;
        },
        rect);
}

XTError xdSetItemRect(std::int16_t item, const xtrect* rect, std::uint8_t redraw)
{
    return serveItem(HostCall(HostOp::xdSetItemRect, item, redraw), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            // An inverted rectangle is refused, but equal edges pass and give the item zero width
            // or height. The rectangle is tested here because it arrives as a plain pointer that
            // may be null.
            if (!rect || rect->bottom < rect->top || rect->right < rect->left)
                return kParamErr;
            // The size is the difference of the edges, the reverse of what xdItemRect does: left
            // 10 and right 50 give a width of 40. Building the QRect from two corner points would
            // make it one pixel too large in each direction.
            found.setRect(QRect(QPoint(rect->left, rect->top),
                              QSize(rect->right - rect->left, rect->bottom - rect->top)),
                redraw != 0);
            return XT_NOERR;
        });
}

XTError xdItemValue(std::int16_t item, std::int32_t* value)
{
    return serveItem(
        HostCall(HostOp::xdItemValue, item), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            // An item whose kind carries no value gives kParamErr and leaves the output alone, so
            // 0 can be taken as a real value.
            return answered(found.value(), value);
        },
        value);
}

XTError xdSetItemValue(std::int16_t item, std::int32_t value)
{
    return serveItem(HostCall(HostOp::xdSetItemValue, item, value), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            // A value that the item does not accept comes back as kParamErr; no limits are applied
            // here.
            return found.setValue(value) ? XT_NOERR : kParamErr;
        });
}

XTError xdSetItemMaximum(std::int16_t item, std::int32_t maximum)
{
    return serveItem(HostCall(HostOp::xdSetItemMaximum, item, maximum), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            return found.setMaximum(maximum) ? XT_NOERR : kParamErr;
        });
}

XTError xdSelectText(std::int16_t item, std::int16_t start, std::int16_t end)
{
    return serveItem(HostCall(HostOp::xdSelectText, item, start, end), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            // The positions are passed on as they come, so the item decides about reversed or
            // overlong ranges and about kinds without editable text.
            return found.selectText(start, end) ? XT_NOERR : kParamErr;
        });
}

// Item -1 takes the focus from every item.
XTError xdSetFocus(std::int16_t item)
{
    // This cannot use serveItem, because -1 would be looked up as an item and refused before its
    // special meaning was seen. The checks for the dialog and the item are therefore repeated
    // here.
    return serveDialogs(
        HostCall(HostOp::xdSetFocus, item), [&](QuarkXPressHost&, XDDialogs& dialogs) {
            XDDialog* dialog = dialogs.current();
            if (!dialog)
                return kNotNowErr;
            if (item == -1) {
                // Focus is given to the surface of the top-level dialog and not to that of the
                // current one, which may sit inside another. Moving the focus there takes it away
                // from whichever item had it.
                dialog->topLevel().surface()->setFocus(Qt::OtherFocusReason);
                return XT_NOERR;
            }
            XDItem* found = dialog->item(item);
            if (!found)
                return kParamErr;
            found->widget()->setFocus(Qt::OtherFocusReason);
            return XT_NOERR;
        });
}

XTError xdDrawItem(std::int16_t item)
{
    return serveItem(HostCall(HostOp::xdDrawItem, item), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            found.draw();
            return XT_NOERR;
        });
}

XTError xdSetToolTip(std::int16_t item, QXStringRef tip)
{
    return serveItem(HostCall(HostOp::xdSetToolTip, item, tip), item,
        [&](QuarkXPressHost& host, XDDialogs&, XDDialog&, XDItem& found) {
            const std::optional<QString> text = textOf(host, tip);
            if (!text)
                return kParamErr;
            // A null tip arrives as an empty text, which in Qt removes the tool tip.
            found.widget()->setToolTip(*text);
            return XT_NOERR;
        });
}

XTError xdSetSortIndicator(std::int16_t item, std::int16_t column, std::int16_t order)
{
    return serveItem(HostCall(HostOp::xdSetSortIndicator, item, column, order), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            return found.setSortIndicator(column, order) ? XT_NOERR : kParamErr;
        });
}

XTError xdRowSelected(std::int16_t item, std::int32_t row, std::uint8_t* selected)
{
    return serveItem(HostCall(HostOp::xdRowSelected, item, row), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            const std::optional<bool> is = found.rowSelected(row);
            // The output pointer is not handed to serveItem here, so the body tests it itself
            // before writing. A row the item cannot answer for gives the same kParamErr.
            if (!is || !selected)
                return kParamErr;
            *selected = *is ? 1 : 0;
            return XT_NOERR;
        });
}

XTError xdSetRowSelected(std::int16_t item, std::int32_t row, std::uint8_t selected)
{
    return serveItem(HostCall(HostOp::xdSetRowSelected, item, row, selected), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            // Only the given row is named in the request; what happens to other selected rows is
            // up to the item.
            return found.setRowSelected(row, selected != 0) ? XT_NOERR : kParamErr;
        });
}

XTError xdColumnWidth(std::int16_t item, std::int16_t column, std::int16_t* width)
{
    return serveItem(HostCall(HostOp::xdColumnWidth, item, column), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            const std::optional<int> is = found.columnWidth(column);
            // As in xdRowSelected, the output is tested here because serveItem is not told about
            // it. The width is then narrowed to the 16 bits of the caller's type.
            if (!is || !width)
                return kParamErr;
            *width = std::int16_t(*is);
            return XT_NOERR;
        });
}

XTError xdSetColumnWidth(std::int16_t item, std::int16_t column, std::int16_t width)
{
    return serveItem(HostCall(HostOp::xdSetColumnWidth, item, column, width), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            return found.setColumnWidth(column, width) ? XT_NOERR : kParamErr;
        });
}

XTError xdSetRowHeight(std::int16_t item, std::int16_t height)
{
    return serveItem(HostCall(HostOp::xdSetRowHeight, item, height), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            return found.setRowHeight(height) ? XT_NOERR : kParamErr;
        });
}

XTError xdSetCellInset(std::int16_t item, std::int16_t inset)
{
    return serveItem(HostCall(HostOp::xdSetCellInset, item, inset), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            // The setters for columns, rows, insets and scrolling follow one pattern: the item
            // returns false for a kind or a number it does not accept, and the caller sees
            // kParamErr.
            return found.setCellInset(inset) ? XT_NOERR : kParamErr;
        });
}

XTError xdRevealRow(std::int16_t item, std::int32_t row)
{
    return serveItem(HostCall(HostOp::xdRevealRow, item, row), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            return found.revealRow(row) ? XT_NOERR : kParamErr;
        });
}

// A rectangle of the dialog's coordinates as one of the item's own; none when it is inverted.
std::optional<QRect> itemRectOf(const XDItem& item, const xtrect* rect)
{
    // Equal edges are let through and give an empty rectangle; null or crossed edges give no
    // rectangle.
    if (!rect || rect->bottom < rect->top || rect->right < rect->left)
        return std::nullopt;
    // Subtracting the item's corner moves the rectangle, and the size is unaffected. With the item
    // at left 100, top 50, a rectangle of left 110, top 60, right 150, bottom 80 becomes position
    // 10, 10 with size 40 by 20.
    return QRect(QPoint(rect->left, rect->top) - item.rect().topLeft(),
        QSize(rect->right - rect->left, rect->bottom - rect->top));
}

XTError xdDrawItemImage(std::int16_t item, XTImageRef image, const xtrect* rect)
{
    return serveItem(HostCall(HostOp::xdDrawItemImage, item, image), item,
        [&](QuarkXPressHost& host, XDDialogs&, XDDialog&, XDItem& found) {
            // A null image passes an empty image and an empty rectangle to the item. The given
            // rectangle is not looked at in this case, so it may be null too.
            if (!image)
                return found.drawUserImage({}, {}) ? XT_NOERR : kParamErr;
            const QImage* drawn = host.handles().images.find(image);
            const std::optional<QRect> place = itemRectOf(found, rect);
            // The order of the tests matters: both the image pointer and the rectangle are
            // dereferenced only after they are known to exist. An unknown image, a bad rectangle
            // and a refusal by the item all end as kParamErr.
            return drawn && place && found.drawUserImage(*drawn, *place) ? XT_NOERR : kParamErr;
        });
}

XTError xdDrawItemFileIcon(std::int16_t item, const FSRef* file, const xtrect* rect)
{
    return serveItem(HostCall(HostOp::xdDrawItemFileIcon, item), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            const std::optional<QRect> place = itemRectOf(found, rect);
            // The arguments are checked before the disk is touched, so kFileNotFoundErr always
            // means a well-formed request for a path that is not there.
            if (!file || file->path.empty() || !place)
                return kParamErr;
            // The path is held as raw bytes and decoded with the file name encoding Qt uses for
            // this platform, so names outside ASCII reach the lookups below correctly.
            const QString path = QFile::decodeName(QByteArray::fromStdString(file->path));
            if (!QFileInfo::exists(path))
                return kFileNotFoundErr;
            QIcon icon = launchservices::iconForFile(path);
            // A file type without an icon of its own still gets one: the generic file icon of the
            // application's style stands in.
            if (icon.isNull())
                icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
            // The icon is asked for at the size of the target rectangle, but QIcon may return a
            // smaller pixmap when it has none that large. The rectangle is therefore passed along
            // with the image.
            const QImage drawn = icon.pixmap(place->size()).toImage();
            return found.drawUserImage(drawn, *place) ? XT_NOERR : kParamErr;
        });
}

XTError xdDrawChasingArrows(std::int16_t item, std::int32_t frame)
{
    return serveItem(HostCall(HostOp::xdDrawChasingArrows, item, frame), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            return found.drawChasingArrows(frame) ? XT_NOERR : kParamErr;
        });
}

XTError xdSetPopupMenu(std::int16_t item, MenuRef menu)
{
    return serveItem(HostCall(HostOp::xdSetPopupMenu, item), item,
        [&](QuarkXPressHost& host, XDDialogs&, XDDialog&, XDItem& found) {
            const QMenu* rows = host.hostMenu(menu);
            if (!rows)
                return kParamErr;
            // The item receives a copy of the menu's rows and not the menu itself. Later changes
            // to the menu do not show in the item until this operation is called again.
            QStringList texts;
            QList<bool> enabled;
            // Both lists grow by one entry per action, so index i means the same row in each.
            // Open, a separator and a disabled Close give the texts Open, -, Close, and the third
            // flag is false. Separators must keep their place, or the rows after them would shift
            // against the menu's numbering.
            for (const QAction* row : rows->actions()) {
                texts << (row->isSeparator() ? QStringLiteral("-") : row->text());
                enabled << row->isEnabled();
            }
            return found.setRows(texts, enabled) ? XT_NOERR : kParamErr;
        });
}

XTError xdTabAddPage(std::int16_t item, std::int32_t cbcode)
{
    return serveItem(HostCall(HostOp::xdTabAddPage, item, cbcode), item,
        [&](QuarkXPressHost& host, XDDialogs&, XDDialog&, XDItem& found) {
            // The page depends on a callback registered for this code, so a code without one is
            // refused before a page is added.
            if (host.callbacks().forCode(cbcode).isEmpty())
                return kParamErr;
            // A negative index from addPage means refusal. The index of a new page is not reported
            // to the caller, who learns just that it was added.
            return found.addPage(cbcode) >= 0 ? XT_NOERR : kParamErr;
        });
}

// The handle given out remains the item's property. It goes stale once xdSetMetalist puts another
// list in that cell or xdRemoveRow removes the row, so it should not be kept across those calls.
XTError xdMetalist(
    std::int16_t item, std::int32_t row, std::int32_t column, XTMetalistRef* metalist)
{
    return serveItem(
        HostCall(HostOp::xdMetalist, item, row, column), item,
        [&](QuarkXPressHost&, XDDialogs&, XDDialog&, XDItem& found) {
            *metalist = found.metalist(row, column);
            return XT_NOERR;
        },
        metalist);
}

// The item keeps the meta-list (and frees the one it held) and shows it.
XTError xdSetMetalist(
    std::int16_t item, std::int32_t row, std::int32_t column, XTMetalistRef metalist)
{
    return serveItem(HostCall(HostOp::xdSetMetalist, item, row, column), item,
        [&](QuarkXPressHost& host, XDDialogs& dialogs, XDDialog& dialog, XDItem& found) {
            // The handle is checked before the item is changed, so an unknown one leaves the cell
            // with its present list.
            const MetaList* contents = host.handles().metalists.find(metalist);
            if (!contents)
                return kParamErr;
            // One image is shown per cell: each entry that is not text overwrites the one before,
            // so with two icons the second is shown. The resource ids are resolved here, against
            // the dialog, and not when the entries were inserted.
            QPixmap image;
            for (const MetaListEntry& entry : contents->entries) {
                if (entry.what != MetaListEntry::What::text)
                    image = dialogs.picture(
                        dialog, entry.resource, entry.what == MetaListEntry::What::icon);
            }
            // The contents are shown first and the handle is stored after that; the old list is
            // released last, when the item has already let go of it.
            found.showMetalist(row, column, *contents, image);
            const XTMetalistRef replaced = found.setMetalist(row, column, metalist);
            // Setting the list a cell already holds is a valid way to show its changed contents.
            // The handle returned is then the same one, and releasing it would free the list the
            // item has just kept.
            if (replaced && replaced != metalist)
                host.handles().metalists.release(replaced);
            return XT_NOERR;
        });
}

// The new list starts empty and belongs to the caller until xdSetMetalist gives it to an item; a
// list that is never set has to be freed with mlDispose.
XTError mlNew(XTMetalistRef* metalist)
{
    return HostCall(HostOp::mlNew)
        .serve(
            [&](QuarkXPressHost& host) {
                *metalist = host.handles().metalists.make({});
                return XT_NOERR;
            },
            metalist);
}

// Serves an operation on a meta-list the host handed out: kParamErr for any other.
template <class Body> XTError serveMetalist(HostCall call, XTMetalistRef metalist, Body body)
{
    return call.serve([&](QuarkXPressHost& host) {
        // The handle is resolved on every call, so a list disposed of earlier is refused and not
        // reached through an old pointer. Outputs are not forwarded by this helper, which is why
        // mlGetText does its own lookup.
        MetaList* found = host.handles().metalists.find(metalist);
        return found ? body(host, *found) : kParamErr;
    });
}

XTError mlClear(XTMetalistRef metalist)
{
    // The entries go but the handle stays valid and can be filled again. An item that shows the
    // list is not told; it has to be set again with xdSetMetalist.
    return serveMetalist(HostCall(HostOp::mlClear), metalist, [](QuarkXPressHost&, MetaList& m) {
        m.entries.clear();
        return XT_NOERR;
    });
}

XTError mlDispose(XTMetalistRef metalist)
{
    // This is for lists the caller still owns. A list given to an item is freed by the item
    // operations, and disposing of it here would leave the item with a dead handle.
    return HostCall(HostOp::mlDispose).serve([&](QuarkXPressHost& host) {
        return host.handles().metalists.release(metalist) ? XT_NOERR : kParamErr;
    });
}

XTError mlInsertText(XTMetalistRef metalist, std::uint32_t tag, std::int32_t kind,
    std::int16_t attribute, std::int32_t value, QXStringRef text)
{
    return serveMetalist(HostCall(HostOp::mlInsertText, tag, kind, attribute, value, text),
        metalist, [&](QuarkXPressHost& host, MetaList& m) {
            const std::optional<QString> entryText = textOf(host, text);
            if (!entryText)
                return kParamErr;
            // The entry's what field is not set, so this relies on its default being text, the
            // kind mlGetText looks for. The text is copied in, so the host string may be disposed
            // of afterwards.
            MetaListEntry entry;
            entry.tag = tag;
            entry.kind = kind;
            entry.attribute = attribute;
            entry.value = value;
            entry.text = *entryText;
            // Entries are appended and never replace one another, so several may share a tag.
            // Their order counts: mlGetText numbers them by it.
            m.entries << entry;
            return XT_NOERR;
        });
}

XTError insertImage(HostOp op, XTMetalistRef metalist, std::uint32_t tag, std::int16_t resource,
    MetaListEntry::What what)
{
    // The operation is passed in so that icons and pictures are recorded under their own names
    // while sharing this code. Only the resource id is stored; whether such a resource exists is
    // not checked at this point.
    return serveMetalist(HostCall(op, tag, resource), metalist, [&](QuarkXPressHost&, MetaList& m) {
        MetaListEntry entry;
        entry.what = what;
        entry.tag = tag;
        entry.resource = resource;
        m.entries << entry;
        return XT_NOERR;
    });
}

XTError mlInsertIcon(XTMetalistRef metalist, std::uint32_t tag, std::int16_t icon)
{
    return insertImage(HostOp::mlInsertIcon, metalist, tag, icon, MetaListEntry::What::icon);
}

XTError mlInsertPicture(XTMetalistRef metalist, std::uint32_t tag, std::int16_t picture)
{
    return insertImage(
        HostOp::mlInsertPicture, metalist, tag, picture, MetaListEntry::What::picture);
}

// An owner's bytes (1 to 1024 of them), drawn by the drawing procedure of that owner.
XTError mlInsertOwnerDrawn(XTMetalistRef metalist, std::uint32_t tag, std::uint32_t owner,
    const void* data, std::int32_t size)
{
    constexpr std::int32_t kMostBytes = 1024;
    return serveMetalist(HostCall(HostOp::mlInsertOwnerDrawn, tag, owner, size), metalist,
        [&](QuarkXPressHost&, MetaList& m) {
            // The size has to be checked before the bytes are copied, because QByteArray treats a
            // negative length as a request to measure a zero-terminated string. A size of 1024 is
            // accepted; 0 and 1025 are refused.
            if (!data || size <= 0 || size > kMostBytes)
                return kParamErr;
            MetaListEntry entry;
            entry.what = MetaListEntry::What::ownerDrawn;
            entry.tag = tag;
            entry.owner = owner;
            // The bytes are copied, so the caller can free or reuse its buffer as soon as the call
            // returns.
            entry.data = QByteArray(static_cast<const char*>(data), size);
            m.entries << entry;
            return XT_NOERR;
        });
}

// The text of the index-th text entry under the tag (from 0).
XTError mlGetText(XTMetalistRef metalist, std::uint32_t tag, std::int32_t reserved,
    std::int32_t index, QXStringRef* text)
{
    return HostCall(HostOp::mlGetText, tag, reserved, index)
        .serve(
            [&](QuarkXPressHost& host) {
                const MetaList* found = host.handles().metalists.find(metalist);
                if (!found)
                    return kParamErr;
                // Only text entries with the right tag are counted. Given text x under tag A, an
                // icon under A, text y under B and text z under A, index 1 under A finds z: x is
                // number 0 and the two in between are skipped.
                std::int32_t seen = 0;
                for (const MetaListEntry& entry : found->entries) {
                    if (entry.what != MetaListEntry::What::text || entry.tag != tag)
                        continue;
                    // The counter is compared first and raised afterwards, which makes the
                    // numbering start at 0. A negative index never matches and ends in kParamErr,
                    // like one past the last entry.
                    if (seen++ == index) {
                        *text = host.handles().strings.make(entry.text);
                        return XT_NOERR;
                    }
                }
                return kParamErr;
            },
            text);
}

} // namespace

// The operations above have internal linkage, so this list is how they become reachable from
// outside. A new operation needs a line here as well as its own HostOp value. The line names the
// function, and that name matches the HostOp value used in its HostCall, so the two should be
// renamed together.
void addXDOps(HostTables& tables)
{
    SIM_QXP_SLOT(tables, screenFrontDialog);
    SIM_QXP_SLOT(tables, xdOpenDialog);
    SIM_QXP_SLOT(tables, xdSetDialogResource);
    SIM_QXP_SLOT(tables, xdCurrentDialog);
    SIM_QXP_SLOT(tables, xdSetCurrentDialog);
    SIM_QXP_SLOT(tables, xdDialogWindow);
    SIM_QXP_SLOT(tables, xdStartTimer);
    SIM_QXP_SLOT(tables, xdDrawPending);
    SIM_QXP_SLOT(tables, xdAlert);
    SIM_QXP_SLOT(tables, xdParamText);
    SIM_QXP_SLOT(tables, xdRunAlert);
    SIM_QXP_SLOT(tables, xdSetMetalistDrawer);
    SIM_QXP_SLOT(tables, xdCreateItem);
    SIM_QXP_SLOT(tables, xdSetItemText);
    SIM_QXP_SLOT(tables, xdGetItemText);
    SIM_QXP_SLOT(tables, xdSetRowText);
    SIM_QXP_SLOT(tables, xdGetRowText);
    SIM_QXP_SLOT(tables, xdRowCount);
    SIM_QXP_SLOT(tables, xdInsertRow);
    SIM_QXP_SLOT(tables, xdRemoveRow);
    SIM_QXP_SLOT(tables, xdSetRowEnabled);
    SIM_QXP_SLOT(tables, xdSetDrawing);
    SIM_QXP_SLOT(tables, xdSetItemState);
    SIM_QXP_SLOT(tables, xdItemState);
    SIM_QXP_SLOT(tables, xdItemRect);
    SIM_QXP_SLOT(tables, xdSetItemRect);
    SIM_QXP_SLOT(tables, xdItemValue);
    SIM_QXP_SLOT(tables, xdSetItemValue);
    SIM_QXP_SLOT(tables, xdSetItemMaximum);
    SIM_QXP_SLOT(tables, xdSelectText);
    SIM_QXP_SLOT(tables, xdSetFocus);
    SIM_QXP_SLOT(tables, xdDrawItem);
    SIM_QXP_SLOT(tables, xdSetToolTip);
    SIM_QXP_SLOT(tables, xdSetPopupMenu);
    SIM_QXP_SLOT(tables, xdTabAddPage);
    SIM_QXP_SLOT(tables, xdSetSortIndicator);
    SIM_QXP_SLOT(tables, xdRowSelected);
    SIM_QXP_SLOT(tables, xdSetRowSelected);
    SIM_QXP_SLOT(tables, xdColumnWidth);
    SIM_QXP_SLOT(tables, xdSetColumnWidth);
    SIM_QXP_SLOT(tables, xdSetRowHeight);
    SIM_QXP_SLOT(tables, xdSetCellInset);
    SIM_QXP_SLOT(tables, xdRevealRow);
    SIM_QXP_SLOT(tables, xdDrawItemImage);
    SIM_QXP_SLOT(tables, xdDrawItemFileIcon);
    SIM_QXP_SLOT(tables, xdDrawChasingArrows);
    SIM_QXP_SLOT(tables, xdMetalist);
    SIM_QXP_SLOT(tables, xdSetMetalist);
    SIM_QXP_SLOT(tables, mlNew);
    SIM_QXP_SLOT(tables, mlClear);
    SIM_QXP_SLOT(tables, mlDispose);
    SIM_QXP_SLOT(tables, mlInsertText);
    SIM_QXP_SLOT(tables, mlInsertIcon);
    SIM_QXP_SLOT(tables, mlInsertPicture);
    SIM_QXP_SLOT(tables, mlGetText);
    SIM_QXP_SLOT(tables, mlInsertOwnerDrawn);
}

} // namespace sim::quarkxpress
