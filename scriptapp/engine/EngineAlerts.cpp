/*
 * Passes the engine's beeps, alerts and panels to one installed service, held as a plain pointer
 * that is not owned here. The service must therefore stay alive until another or nullptr is
 * installed. Each call checks for null and has its own answer for that case.
 */
#include "scriptapp/engine/EngineAlerts.h"

#include "platform/appkit/AlertService.h"

#include <QDebug>

namespace scriptapp {
namespace {

appkit::AlertService* gAlertService = nullptr;

} // namespace

void InstallEngineAlertService(appkit::AlertService* service)
{
    gAlertService = service;
}

void EngineBeep()
{
    if (gAlertService)
        gAlertService->beep();
}

void NoteAlert(const QString& message, const QString& explanation)
{
    // Without a service (a program that installed none) the message still reaches someone.
    if (!gAlertService) {
        qWarning().noquote() << message << explanation;
        return;
    }
    gAlertService->runAlert({ appkit::AlertStyle::Informational, message, explanation, {} });
}

bool DisplayOKCancelAlert(
    const QString& message, const QString& explanation, const QString& defaultButton)
{
    if (!gAlertService)
        return false;
    gAlertService->beep();
    // The answer is the index of the button in the list given: 0 is the default button, and any
    // other answer counts as a refusal.
    return gAlertService->runAlert({ appkit::AlertStyle::Caution, message, explanation,
               { defaultButton, QStringLiteral("Cancel") } })
        == 0;
}

QStringList RunEnginePanel(const appkit::PanelRequest& request)
{
    return gAlertService ? gAlertService->runPanel(request) : QStringList();
}

} // namespace scriptapp
