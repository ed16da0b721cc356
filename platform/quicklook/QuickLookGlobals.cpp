#include "platform/quicklook/QuickLookGlobals.h"

#include <mutex>

namespace quicklook {

namespace {

std::mutex gSettingsMutex;
GhostscriptSettings gGhostscript;

} // namespace

GhostscriptSettings ghostscriptSettings()
{
    const std::lock_guard lock(gSettingsMutex);
    return gGhostscript;
}

void setGhostscriptSettings(const GhostscriptSettings& settings)
{
    const std::lock_guard lock(gSettingsMutex);
    gGhostscript = settings;
}

} // namespace quicklook
