/*
 * Shows the link tool's messages and questions as caution alerts through the shared alert service.
 */
#include "browser/tools/links/LinkAlerts.h"

#include "platform/appkit/AlertService.h"

void TellLinkAlert(const QString& message, const QString& informativeText, bool beeping)
{
    appkit::AlertService& alerts = appkit::alertService();
    if (beeping)
        alerts.beep();
    alerts.runAlert(
        { appkit::AlertStyle::Caution, message, informativeText, { QStringLiteral("OK") } });
}

bool AskLinkAlert(
    const QString& message, const QString& informativeText, const QString& defaultButton)
{
    // Buttons are numbered from 0 in list order, so defaultButton has to stay first for this
    // comparison.
    return appkit::alertService().runAlert({ appkit::AlertStyle::Caution, message, informativeText,
               { defaultButton, QStringLiteral("Cancel") } })
        == 0;
}
