/*
 * Opens ICC profile bytes with Little CMS and ties the open profile to a handle that closes it on
 * destruction.
 */
#include "platform/spotlight/ICCProfile.h"

#include <lcms2.h>

namespace spotlight {

void ICCProfileCloser::operator()(void* profile) const
{
    cmsCloseProfile(profile);
}

ICCProfileHandle openICCProfile(const QByteArray& profile)
{
    if (profile.isEmpty())
        return nullptr;
    return ICCProfileHandle(
        cmsOpenProfileFromMemTHR(nullptr, profile.constData(), cmsUInt32Number(profile.size())));
}

} // namespace spotlight
