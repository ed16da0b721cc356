/*
 * Hands out one process-wide service: the installed one if set, otherwise a Qt one built on first
 * need and then reused.
 */
#include "platform/appkit/AlertService.h"

#include "platform/appkit/QtAlertService.h"

namespace appkit {

namespace {

AlertService* gInstalledService = nullptr;

} // namespace

AlertService& alertService()
{
    if (gInstalledService)
        return *gInstalledService;
    static QtAlertService qtService;
    return qtService;
}

void setAlertService(AlertService* service)
{
    gInstalledService = service;
}

} // namespace appkit
