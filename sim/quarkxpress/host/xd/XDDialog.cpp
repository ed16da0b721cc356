/*
 * Holds the state of one dialog: its items by id, its page dialogs by tab item and page number,
 * and the resource set its description is looked up in. It owns items and pages, and takes them
 * down in a fixed order.
 */
#include "sim/quarkxpress/host/xd/XDDialog.h"

#include <QDialog>

namespace sim::quarkxpress {

XDDialog::XDDialog(std::int32_t id, std::int32_t procedure, XTensionRecord* owner, XDDialog* parent)
    : id_(id)
    , procedure_(procedure)
    , owner_(owner)
    , parent_(parent)
{
}

XDDialog::~XDDialog()
{
    timer_.stop();
    // The pages' items lie on this dialog's widgets: they go first.
    pages_.clear();
    items_.clear();
    // Only a window of its own is deleted here; a page's surface comes from the parent's tab item.
    // The QPointer is null if Qt has already deleted the window.
    if (!parent_)
        delete surface_.data();
}

void XDDialog::define(std::shared_ptr<const XDResourceSet> resources, std::int16_t resourceID)
{
    resources_ = std::move(resources);
    resourceID_ = resourceID;
}

const XDDialogResource* XDDialog::resource() const
{
    if (!resources_)
        return nullptr;
    const auto it = resources_->dialogs.constFind(resourceID_);
    return it == resources_->dialogs.cend() ? nullptr : &*it;
}

QDialog* XDDialog::window() const
{
    return qobject_cast<QDialog*>(topLevel().surface());
}

XDItem* XDDialog::item(std::int16_t id) const
{
    const auto it = items_.find(id);
    return it == items_.end() ? nullptr : it->second.get();
}

bool XDDialog::addItem(std::unique_ptr<XDItem> item)
{
    const std::int16_t id = item->id();
    // A taken id keeps its first item: the result is false and the new item is destroyed.
    return items_.emplace(id, std::move(item)).second;
}

XDDialog* XDDialog::page(std::int16_t tabItem, int page) const
{
    const auto it = pages_.find({ tabItem, page });
    return it == pages_.end() ? nullptr : it->second.get();
}

void XDDialog::addPage(std::int16_t tabItem, int page, std::unique_ptr<XDDialog> dialog)
{
    pages_[{ tabItem, page }] = std::move(dialog);
}

std::vector<XDDialog*> XDDialog::pages() const
{
    std::vector<XDDialog*> all;
    for (const auto& [key, dialog] : pages_)
        all.push_back(dialog.get());
    return all;
}

} // namespace sim::quarkxpress
