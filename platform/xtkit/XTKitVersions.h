#pragma once

// The kits an XTension is built with, as data: for each kit version its words, the groups
// set-up binds, and which operation sits at which slot of which group. Kits differ in these
// numbers, not in what an operation does (xtkit.h, and xtcarbon.h for the operations only the
// Carbon-era kits offer; those kits are in XTCarbonKits.h).

#include "platform/xtkit/xtcarbon.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace xtkit {

#define XT_OP_ENUMERATOR(name, parameters) name,
enum class XTOp : std::uint16_t {
    XT_OPERATIONS(XT_OP_ENUMERATOR) XT_CARBON_OPERATIONS(XT_OP_ENUMERATOR) count
};
#undef XT_OP_ENUMERATOR

inline constexpr std::size_t kXTOpCount = std::size_t(XTOp::count);

// The function type of an operation's slot.
template <XTOp op> struct XTOpProc;
#define XT_OP_PROC(name, parameters)                                                               \
    template <> struct XTOpProc<XTOp::name> {                                                      \
        using type = xtproc_##name;                                                                \
    };
XT_OPERATIONS(XT_OP_PROC)
XT_CARBON_OPERATIONS(XT_OP_PROC)
#undef XT_OP_PROC

// The groups whose operations XTensions call. `setup` is the set-up record's own table;
// the groups from `tableXT` on belong to other XTensions, whose group ids the host gives at
// set-up (setupFunctionGroup).
enum class XTGroup : std::uint8_t {
    setup,
    accessorString, // gQXAccessorStringFuncGrpH
    xtxrm,
    xtapplication,
    xtnumstr,
    xtxmenu,
    xtdoc,
    xtproject,
    xtgetsetdoc,
    xtprefs,
    xtdocdisplay,
    xtmaster,
    xtspread,
    xtpage,
    xtbox,
    xtxtbox,
    xtinfo,
    xterror,
    xtpicture,
    xtfile,
    xtfilter,
    xturi,
    xtsystem,
    tableXT, // gTableFuncHndl
    dropShadowXT, // gDropShadowFunc1Hndl
    layersUI, // gLayerUIFunc1Hndl
    cmCore, // gCMFuncGroupH
    cmOutputSetup, // gCMOutputSetupFuncGroupH
    cmSourceSetup, // gCMSourceSetupFuncGroupH
    cmProfile, // gCMProfileFuncGroupH
    // the groups of the Carbon-era kits and of their companion XTensions
    xtmenu,
    xtcolor,
    xtscreen,
    xtxdcore,
    xtxdcontrols,
    xtmetalist,
    xtxtension,
    cmProfileList, // gCMProfileListFuncGroupH
    webFunc1, // gWebFunc1Hndl
    webForm, // gWebFormFuncH
    webFM, // gWebFMFuncH
    webMT, // gWebMTFuncH
    webRollover, // gWebRolloverFuncH
    count
};

inline constexpr std::size_t kXTGroupCount = std::size_t(XTGroup::count);

// "xtdoc_funchndl" for XTGroup::xtdoc.
std::string_view groupName(XTGroup group);
std::string_view operationName(XTOp op);

struct XTSlotEntry {
    XTOp op;
    XTGroup group;
    std::uint16_t slot;
};

// A function group of the kit, bound by its id at set-up; `group` names the ones whose
// operations are called.
struct XTKitGroup {
    std::uint32_t id;
    std::string_view name; // empty for the groups no XTension of ours names
    std::optional<XTGroup> group;
};

// A library group of the host (the version 3.01 kit's form of the prebuilt groups): bound by
// its id, the interface version 1, a sub-group and the size of the table it fills, 4 bytes a
// slot; `group` names the one whose operations are called.
struct XTLibraryGroup {
    std::uint32_t id;
    std::int32_t subgroup;
    std::int32_t tableSize;
    std::optional<XTGroup> group;
};

struct XTKitVersion {
    std::string_view name;
    std::uint32_t activationWord;
    std::uint32_t setupWord;
    std::int32_t revision; // passed to the version check and to initsetuprecord
    std::int32_t setupBuild; // passed to initsetuprecord
    // The host's prebuilt groups (Unicode, graphics, strings, OpenType); accessorGroup
    // among them is XTGroup::accessorString.
    std::span<const std::uint32_t> prebuiltGroups;
    std::uint32_t accessorGroup;
    // Every function group of the kit, in binding order.
    std::span<const XTKitGroup> kitGroups;
    std::span<const XTSlotEntry> slotEntries;
    std::span<const XTLibraryGroup> libraryGroups = {};
};

// The version 7 kit (activation word 0x419A0014).
const XTKitVersion& XTKit7();
// The version 10 kit (activation word 0x40ED0014): 128 groups, some operations at other slots.
const XTKitVersion& XTKit10();

} // namespace xtkit
