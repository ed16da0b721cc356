#pragma once

// The process-wide state of a Carbon-era XTension, together in one place: what activation,
// the hook callback and set-up keep, the menu item, the companions' groups and the switches
// other routines read. One XTension of this code runs in a process.

#include "carbon/common/CarbonVersion.h"
#include "platform/carbon/MenuManager.h"
#include "platform/xtkit/XTBoundGroups.h"

#include <optional>
#include <vector>

namespace carbon {

// The version activated, and the host's groups it bound.
const CarbonVersion& Version();
void SetVersion(const CarbonVersion& version);
xtkit::XTBoundGroups& HostGroups();

// A call of a bound operation of the host.
template <xtkit::XTOp op, class... Args> XTError Host(Args&&... args)
{
    return HostGroups().call<op>(std::forward<Args>(args)...);
}

extern std::int16_t G_MYXTINDEX;
extern std::int16_t G_MYXTRESOURCENUMBER;
extern xtsetuprec* xtsetupptr; // valid while set-up runs

// The XTension's own callback codes.
extern std::int32_t gXtwapcbcode; // the main dialog, Wap_Orvella
extern std::int32_t myxmlproccbcode; // the list rows' drawing, DrawMultipleLineProc
extern std::int32_t gXtaboutwapcbcode;
extern std::int32_t gXtleftplacardwapcbcode;
extern std::int32_t gXtopenwithwapcbcode;
extern std::int32_t gXtsearchwapcbcode;
extern std::int32_t gXtlinkwapcbcode;
extern std::int32_t gXtoptionswapcbcode;
extern std::int32_t gXtrenamewapcbcode;
extern std::int32_t gXtrenamewindowcbcode;
extern std::int32_t gXtrelinkwapcbcode; // version 3.01's relink dialog
extern std::int32_t gXtunlinkwapcbcode; // version 3.01's unlink dialog

extern XTHandle G_ResSpecRef;
extern MenuRef G_UTILMENU; // null until the item was added
extern std::int16_t G_ORVELLAMENUPOSITION;
extern std::int16_t G_MYMENUITEMID;
extern std::uint8_t G_DOCSTATUS; // 1 after the host was switched out
extern std::uint8_t G_DROPSHADOWXTPRESENT;
extern std::uint8_t g_supresserrors;

// The companions' groups and callback bases (the bound tables are in HostGroups()).
extern std::uint32_t gWebBaseFuncGrp;
extern std::int32_t gWebBaseCBCode;
extern std::uint32_t gCMFuncGroupID;
extern std::int32_t gCmsCoreBaseCbCode;
extern std::int32_t gLayersBaseCbcode;
extern std::uint32_t gLayersBaseFuncGrp;
extern std::uint32_t gDropShadowBaseFuncGrp;
extern std::int32_t gDropShadowBaseCBCode;

// The open main dialog's id (0 when it is closed).
extern std::int32_t g_orvelladlgid;

// The ids of the Drop Shadow XTension's boxes the scan met (G_SHADOWPICCOUNT is its size).
extern std::vector<boxid32> G_SHADOWPICLIST;

// Frees the version's picture lists (with the host strings their records hold) while the
// host still runs.
void DisposeVersionPictureLists();

// Back to the state before activation.
void ResetCarbonGlobals();

} // namespace carbon
