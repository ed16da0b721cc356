/*
 * Opens the profile, asks Little CMS how long its US English description is, then fetches and
 * trims it.
 */
#include "platform/spotlight/ProfileName.h"

#include "platform/spotlight/ICCProfile.h"

#include <lcms2.h>
#include <vector>

namespace spotlight {

namespace {

// Descriptions are a few dozen characters; a longer one is taken as damage.
constexpr cmsUInt32Number kMaxDescriptionBytes = 4096 * sizeof(wchar_t);

} // namespace

QString ICCProfileName(const QByteArray& profile)
{
    const ICCProfileHandle handle = openICCProfile(profile);
    if (!handle)
        return {};
    const cmsUInt32Number bytes
        = cmsGetProfileInfo(handle.get(), cmsInfoDescription, "en", "US", nullptr, 0);
    if (bytes == 0 || bytes > kMaxDescriptionBytes)
        return {};
    // The size is in bytes, not characters; the extra zeroed element keeps the text terminated for
    // fromWCharArray, which reads up to the first NUL.
    std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
    cmsGetProfileInfo(handle.get(), cmsInfoDescription, "en", "US", text.data(), bytes);
    return QString::fromWCharArray(text.data()).trimmed();
}

} // namespace spotlight
