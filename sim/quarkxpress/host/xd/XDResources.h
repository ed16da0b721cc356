#pragma once

// The resources of an XTension of the Carbon-era kits, in this host's format
// (docs/quarkxpress-host.md): string lists in its strings files, dialogs, item lists, menus,
// alerts, pictures and icons in its nibs, all JSON files in the bundle's Contents/Resources.
// Rectangles are QuickDraw's: top, left, bottom, right.

#include "sim/quarkxpress/host/xd/ResourceSpec.h"

#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <variant>

namespace sim::quarkxpress {

struct XDItemResource {
    std::int16_t id = 0;
    QRect rect;
    QString text;
    std::int16_t picture = 0; // what a picture item made without one shows
};

// A dialog, or an item list that a dialog takes into itself.
struct XDDialogResource {
    QString title;
    QSize size;
    bool resizable = false;
    QList<XDItemResource> items;
    const XDItemResource* item(std::int16_t id) const;
};

struct XDAlertResource {
    QString style; // "note", "caution" or "stop"
    QString message; // "^0" to "^3" stand for the alert parameters
    QString explanation;
    QStringList buttons; // the first is the default
};

struct XDResourceSet {
    QHash<std::int16_t, QStringList> stringLists;
    QHash<std::int16_t, XDDialogResource> dialogs;
    QHash<std::int16_t, XDDialogResource> itemLists;
    QHash<std::int16_t, QStringList> menus; // "-" is a separator
    QHash<std::int16_t, XDAlertResource> alerts;
    QHash<std::int16_t, QString> pictures; // absolute paths of image files
    QHash<std::int16_t, QString> icons;
    QStringList problems; // files that could not be read, and why
};

// Reads the files of the spec; one that cannot be read adds nothing but its problem.
std::shared_ptr<const XDResourceSet> readResources(const ResourceSpec& spec);

// The resources of the spec, read when first asked.
const XDResourceSet& resourcesOf(ResourceSpec& spec);

} // namespace sim::quarkxpress
