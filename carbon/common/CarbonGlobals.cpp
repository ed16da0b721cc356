/*
 * Defines the process-wide state and the two file-local variables behind it: the activated version
 * and the host groups bound for its kit. SetVersion fills both and must run before Version(),
 * HostGroups() or the Host template. ResetCarbonGlobals disposes of the picture lists, zeroes the
 * variables and empties the groups.
 */
#include "carbon/common/CarbonGlobals.h"

#include <cassert>

namespace carbon {

namespace {

const CarbonVersion* gVersion = nullptr;
std::optional<xtkit::XTBoundGroups> gHostGroups;

} // namespace

std::int16_t G_MYXTINDEX = 0;
std::int16_t G_MYXTRESOURCENUMBER = 0;
xtsetuprec* xtsetupptr = nullptr;
std::int32_t gXtwapcbcode = 0;
std::int32_t myxmlproccbcode = 0;
std::int32_t gXtaboutwapcbcode = 0;
std::int32_t gXtleftplacardwapcbcode = 0;
std::int32_t gXtopenwithwapcbcode = 0;
std::int32_t gXtsearchwapcbcode = 0;
std::int32_t gXtlinkwapcbcode = 0;
std::int32_t gXtoptionswapcbcode = 0;
std::int32_t gXtrenamewapcbcode = 0;
std::int32_t gXtrenamewindowcbcode = 0;
std::int32_t gXtrelinkwapcbcode = 0;
std::int32_t gXtunlinkwapcbcode = 0;
XTHandle G_ResSpecRef = nullptr;
MenuRef G_UTILMENU = nullptr;
std::int16_t G_ORVELLAMENUPOSITION = 0;
std::int16_t G_MYMENUITEMID = 0;
std::uint8_t G_DOCSTATUS = 0;
std::uint8_t G_DROPSHADOWXTPRESENT = 0;
std::uint8_t g_supresserrors = 0;
std::uint32_t gWebBaseFuncGrp = 0;
std::int32_t gWebBaseCBCode = 0;
std::uint32_t gCMFuncGroupID = 0;
std::int32_t gCmsCoreBaseCbCode = 0;
std::int32_t gLayersBaseCbcode = 0;
std::uint32_t gLayersBaseFuncGrp = 0;
std::uint32_t gDropShadowBaseFuncGrp = 0;
std::int32_t gDropShadowBaseCBCode = 0;
std::int32_t g_orvelladlgid = 0;
std::vector<boxid32> G_SHADOWPICLIST;

const CarbonVersion& Version()
{
    // Needs an earlier SetVersion; the assert checks this only in builds without NDEBUG.
    assert(gVersion);
    return *gVersion;
}

void SetVersion(const CarbonVersion& version)
{
    // Keeps the address, not a copy, so the version object must outlive later uses.
    gVersion = &version;
    gHostGroups.emplace(*version.kit);
}

xtkit::XTBoundGroups& HostGroups()
{
    assert(gHostGroups);
    return *gHostGroups;
}

void DisposeVersionPictureLists()
{
    // Does nothing before activation or for a version without a disposer.
    if (gVersion && gVersion->disposePictureLists)
        gVersion->disposePictureLists();
}

void ResetCarbonGlobals()
{
    // Comes before the groups are cleared below, because the records hold host strings that are
    // freed while the host can still be reached.
    DisposeVersionPictureLists();
    G_MYXTINDEX = G_MYXTRESOURCENUMBER = 0;
    xtsetupptr = nullptr;
    // Reset through their addresses: a new callback code must be added to this list or it keeps
    // its old value.
    for (std::int32_t* code : { &gXtwapcbcode, &myxmlproccbcode, &gXtaboutwapcbcode,
             &gXtleftplacardwapcbcode, &gXtopenwithwapcbcode, &gXtsearchwapcbcode,
             &gXtlinkwapcbcode, &gXtoptionswapcbcode, &gXtrenamewapcbcode, &gXtrenamewindowcbcode,
             &gWebBaseCBCode, &gCmsCoreBaseCbCode, &gLayersBaseCbcode, &gDropShadowBaseCBCode,
             &g_orvelladlgid, &gXtrelinkwapcbcode, &gXtunlinkwapcbcode })
        *code = 0;
    G_ResSpecRef = nullptr;
    G_UTILMENU = nullptr;
    G_ORVELLAMENUPOSITION = G_MYMENUITEMID = 0;
    G_DOCSTATUS = G_DROPSHADOWXTPRESENT = g_supresserrors = 0;
    gWebBaseFuncGrp = gCMFuncGroupID = gLayersBaseFuncGrp = gDropShadowBaseFuncGrp = 0;
    G_SHADOWPICLIST.clear();
    if (gHostGroups)
        gHostGroups->clear();
}

} // namespace carbon
