#pragma once

// The installer run without its window, for tests and scripts:
//   <program> --batch --host <application> [--continue-anyway] [--folder <folder>]
//             --install|--uninstall
// The host is chosen as the open panel would choose it, then installed (or updated) or
// removed. Each alert is printed and answered: a caution alert "Cancel" unless
// --continue-anyway, any other with its first button; the Scripts folder chooser takes
// --folder (cancelled without it). The outcome's message is printed last.

#include "installer/Installer.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace installer {

struct BatchOptions {
    enum class Action { install, uninstall };
    QString host;
    bool continueAnyway = false;
    std::optional<QString> folder;
    Action action = Action::install;
};

// Whether the arguments (after the program's name) ask for a batch run.
bool asksForBatch(const QStringList& arguments);

// The options of a batch run, or what is wrong with them.
std::variant<BatchOptions, QString> parseBatchOptions(const QStringList& arguments);

// Runs the choice and the action with the installer of a window that is not shown; the exit
// code: 0 when the action did what it was asked, else 1.
int runBatch(Installer& installer, const BatchOptions& options);

} // namespace installer
