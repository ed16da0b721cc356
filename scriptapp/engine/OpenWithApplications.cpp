/*
 * Each change loads the stored list into a vector, edits it there and writes it all back from slot
 * 0. Position carries the age of an entry, so edits keep the order and new entries go last.
 */
#include "scriptapp/engine/OpenWithApplications.h"

#include "platform/carbon/TextUtils.h"
#include "scriptapp/engine/FileSpecPaths.h"

#include <algorithm>

namespace scriptapp {
namespace {

// The list must fit the slots. Slots past the new count keep their old bytes, which loading never
// reaches because it stops at the count.
void store(SettingsImage& settings, const std::vector<FSSpec>& applications)
{
    for (std::size_t slot = 0; slot < applications.size(); ++slot)
        StoreFSSpec(applications[slot], settings.openWithApplication(int(slot)));
    settings.setOpenWithCount(SInt16(applications.size()));
}

} // namespace

std::vector<FSSpec> OpenWithApplications(SettingsImage& settings)
{
    const int count = std::clamp(int(settings.openWithCount()), 0, int(kOpenWithApplicationSlots));
    std::vector<FSSpec> applications;
    applications.reserve(std::size_t(count));
    for (int slot = 0; slot < count; ++slot)
        applications.push_back(LoadFSSpec(settings.openWithApplication(slot)));
    return applications;
}

void DropGoneOpenWithApplications(SettingsImage& settings)
{
    std::vector<FSSpec> applications = OpenWithApplications(settings);
    std::erase_if(
        applications, [](const FSSpec& application) { return !CopyPOSIXPath(application); });
    store(settings, applications);
}

void AddPostApplicationToList(SettingsImage& settings, const FSSpec& application)
{
    std::vector<FSSpec> applications = OpenWithApplications(settings);
    // Only names are compared, so an application of the same name in another folder replaces the
    // listed one and takes over its place and age.
    const auto sameName = std::ranges::find_if(applications, [&](const FSSpec& listed) {
        return CompareString(listed.name, application.name, nullptr) == 0;
    });
    if (sameName != applications.end()) {
        *sameName = application;
    } else {
        // Dropping the first entry before appending keeps the size within the slots that store may
        // write.
        if (applications.size() >= std::size_t(kOpenWithApplicationSlots))
            applications.erase(applications.begin());
        applications.push_back(application);
    }
    store(settings, applications);
}

} // namespace scriptapp
