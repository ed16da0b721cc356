#pragma once

// The workspace facility's process-wide state, kept in one place.

#include "platform/workspace/Workspace.h"

#include <QPointer>
#include <QString>

namespace workspace {

struct Globals {
    QString registryFolderOverride; // empty: the default folder
    QPointer<NSWorkspace> sharedWorkspace; // owned by the application object
};

Globals& globals();

} // namespace workspace
