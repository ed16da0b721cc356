#pragma once

// The engine's beeps and alerts, through the alert service the program installs at start-up
// (appkit's, or a test's); the engine itself shows no window.

#include <QString>
#include <QStringList>

namespace appkit {
class AlertService;
struct PanelRequest;
} // namespace appkit

namespace scriptapp {

// The caller keeps ownership; nullptr uninstalls.
void InstallEngineAlertService(appkit::AlertService* service);

void EngineBeep();
// A note alert with an "OK" button; an empty explanation shows none.
void NoteAlert(const QString& message, const QString& explanation = {});
// A beep, then a caution alert with the default button and "Cancel"; true for the default.
// Without an alert service nobody can agree: false.
bool DisplayOKCancelAlert(
    const QString& message, const QString& explanation, const QString& defaultButton);
// The paths chosen in the panel; empty when the user cancelled or nobody can answer.
QStringList RunEnginePanel(const appkit::PanelRequest& request);

} // namespace scriptapp
