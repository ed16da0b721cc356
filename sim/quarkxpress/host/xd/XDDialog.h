#pragma once

// One open XD dialog: the procedure that runs it (a callback code of its XTension), the
// dialog resource it named, its items, its timer, and where it shows: a window of its own
// or a page of another dialog's tab item.

#include "sim/quarkxpress/host/xd/XDItem.h"
#include "sim/quarkxpress/host/xd/XDResources.h"

#include <QPointer>
#include <QTimer>

#include <map>
#include <memory>

class QDialog;
class QEventLoop;

namespace sim::quarkxpress {

struct XTensionRecord;

class XDDialog {
public:
    XDDialog(std::int32_t id, std::int32_t procedure, XTensionRecord* owner, XDDialog* parent);
    ~XDDialog();
    XDDialog(const XDDialog&) = delete;
    XDDialog& operator=(const XDDialog&) = delete;

    std::int32_t id() const { return id_; }
    std::int32_t procedure() const { return procedure_; }
    XTensionRecord* owner() const { return owner_; }
    XDDialog* parent() const { return parent_; }
    // The dialog whose window this one shows in (itself for a window of its own).
    XDDialog& topLevel() { return parent_ ? parent_->topLevel() : *this; }
    const XDDialog& topLevel() const { return parent_ ? parent_->topLevel() : *this; }

    // The resource the procedure named at its define message.
    void define(std::shared_ptr<const XDResourceSet> resources, std::int16_t resourceID);
    const XDDialogResource* resource() const;
    const XDResourceSet* resources() const { return resources_.get(); }

    // The widget its items lie on: the window (made by the host) or the tab page.
    QWidget* surface() const { return surface_; }
    void setSurface(QWidget* surface) { surface_ = surface; }
    QDialog* window() const;

    XDItem* item(std::int16_t id) const;
    bool addItem(std::unique_ptr<XDItem> item);
    const std::map<std::int16_t, std::unique_ptr<XDItem>>& items() const { return items_; }

    // The dialogs of its tab items' pages, made when first selected.
    XDDialog* page(std::int16_t tabItem, int page) const;
    void addPage(std::int16_t tabItem, int page, std::unique_ptr<XDDialog> dialog);
    std::vector<XDDialog*> pages() const;

    QTimer& timer() { return timer_; }
    QEventLoop* loop = nullptr; // the modal run of a window of its own
    bool shown = false; // the first show message was handled
    bool closing = false;

private:
    std::int32_t id_;
    std::int32_t procedure_;
    XTensionRecord* owner_;
    XDDialog* parent_;
    std::shared_ptr<const XDResourceSet> resources_;
    std::int16_t resourceID_ = 0;
    QPointer<QWidget> surface_;
    std::map<std::int16_t, std::unique_ptr<XDItem>> items_;
    std::map<std::pair<std::int16_t, int>, std::unique_ptr<XDDialog>> pages_;
    QTimer timer_;
};

} // namespace sim::quarkxpress
