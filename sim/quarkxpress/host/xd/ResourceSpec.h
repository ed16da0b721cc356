#pragma once

// A resource specification an XTension of the Carbon-era kits made: its resource bundle and
// the files of it whose resources it asks for. The resources are read once, when first asked.

#include <QString>
#include <QStringList>

#include <memory>

namespace sim::quarkxpress {

struct XDResourceSet;

struct ResourceSpec {
    QString identifier; // the bundle's
    QString bundlePath; // empty when no bundle beside the XTensions has the identifier
    QStringList stringsFiles; // in Contents/Resources
    QStringList nibs;
    std::shared_ptr<const XDResourceSet> read; // once asked; emptied when a file is added
};

} // namespace sim::quarkxpress
