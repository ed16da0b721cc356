#pragma once

// The workspace facility's process-wide state, kept in one place.

#include <QPointer>
#include <QString>

class NSWorkspace;

namespace workspace {

struct Globals {
    QString registryFolderOverride; // empty: the default folder
    QPointer<NSWorkspace> sharedWorkspace; // owned by the application object
};

Globals& globals();

} // namespace workspace
