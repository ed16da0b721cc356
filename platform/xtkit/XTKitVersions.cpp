/*
 * Builds the constant data of the version 7 and version 10 kits and turns group and operation
 * enumerators into their names. The version 7 tables are written out by hand, and two constexpr
 * functions derive the version 10 group and slot lists from them, so a change to version 7 carries
 * over to version 10 unless a removal or a move overrides it. The finished kits hold spans over
 * these namespace-scope arrays, not copies. The derivation runs at compile time, so a row that
 * leads to an index outside its table stops the build.
 */
#include "platform/xtkit/XTKitVersions.h"

#include <algorithm>
#include <array>

namespace xtkit {

namespace {

// Indexed by XTGroup, so the order must follow the enum: xtdoc is enumerator 6 and its name is
// element 6. The array size rejects a surplus name, but a forgotten one compiles, shifts the names
// after it and leaves the last element empty.
constexpr std::array<std::string_view, kXTGroupCount> kGroupNames {
    "xtsetupptr",
    "gQXAccessorStringFuncGrpH",
    "xtxrm_funchndl",
    "xtapplication_funchndl",
    "xtnumstr_funchndl",
    "xtxmenu_funchndl",
    "xtdoc_funchndl",
    "xtproject_funchndl",
    "xtgetsetdoc_funchndl",
    "xtprefs_funchndl",
    "xtdocdisplay_funchndl",
    "xtmaster_funchndl",
    "xtspread_funchndl",
    "xtpage_funchndl",
    "xtbox_funchndl",
    "xtxtbox_funchndl",
    "xtinfo_funchndl",
    "xterror_funchndl",
    "xtpicture_funchndl",
    "xtfile_funchndl",
    "xtfilter_funchndl",
    "xturi_funchndl",
    "xtsystem_funchndl",
    "gTableFuncHndl",
    "gDropShadowFunc1Hndl",
    "gLayerUIFunc1Hndl",
    "gCMFuncGroupH",
    "gCMOutputSetupFuncGroupH",
    "gCMSourceSetupFuncGroupH",
    "gCMProfileFuncGroupH",
    "xtmenu_funchndl",
    "xtcolor_funchndl",
    "xtscreen_funchndl",
    "xtxdcore_funchndl",
    "xtxdcontrols_funchndl",
    "xtmetalist_funchndl",
    "xtxtension_funchndl",
    "gCMProfileListFuncGroupH",
    "gWebFunc1Hndl",
    "gWebFormFuncH",
    "gWebFMFuncH",
    "gWebMTFuncH",
    "gWebRolloverFuncH",
};

// Expands the same two operation lists in the same order as the XTOp enum, so an operation added
// to either list gets its name at the matching index without an edit here.
#define XT_OP_NAME(name, parameters) #name,
constexpr std::array<std::string_view, kXTOpCount> kOpNames { XT_OPERATIONS(XT_OP_NAME)
        XT_CARBON_OPERATIONS(XT_OP_NAME) };
#undef XT_OP_NAME

// Kit function groups are numbered from 1; group n has the id 'X' 'T' n 7.
constexpr std::uint32_t kit7GroupID(unsigned number)
{
    // The number goes into the second-lowest byte: 5 gives 0x58540507 and 130 (0x82) gives
    // 0x58548207. A number above 255 would be or-ed into the byte above and spoil the id.
    return 0x58540007u | (number << 8);
}

// One row for a kit group that has a name. `group` stays empty where the group has no XTGroup
// enumerator, as for numbers 22 and 23, which are bound like the rest but hold no slot entry.
struct NamedKitGroup {
    unsigned number;
    std::string_view name;
    std::optional<XTGroup> group;
};

constexpr NamedKitGroup kKit7Named[] = {
    { 1, "xtxrm_funchndl", XTGroup::xtxrm },
    { 2, "xtapplication_funchndl", XTGroup::xtapplication },
    { 3, "xtnumstr_funchndl", XTGroup::xtnumstr },
    { 4, "xtxmenu_funchndl", XTGroup::xtxmenu },
    { 5, "xtdoc_funchndl", XTGroup::xtdoc },
    { 6, "xtproject_funchndl", XTGroup::xtproject },
    { 7, "xtgetsetdoc_funchndl", XTGroup::xtgetsetdoc },
    { 8, "xtprefs_funchndl", XTGroup::xtprefs },
    { 9, "xtdocdisplay_funchndl", XTGroup::xtdocdisplay },
    { 10, "xtmaster_funchndl", XTGroup::xtmaster },
    { 11, "xtspread_funchndl", XTGroup::xtspread },
    { 12, "xtpage_funchndl", XTGroup::xtpage },
    { 13, "xtbox_funchndl", XTGroup::xtbox },
    { 14, "xtxtbox_funchndl", XTGroup::xtxtbox },
    { 15, "xtinfo_funchndl", XTGroup::xtinfo },
    { 16, "xterror_funchndl", XTGroup::xterror },
    { 17, "xtpicture_funchndl", XTGroup::xtpicture },
    { 18, "xtfile_funchndl", XTGroup::xtfile },
    { 19, "xtfilter_funchndl", XTGroup::xtfilter },
    { 20, "xturi_funchndl", XTGroup::xturi },
    { 21, "xtsystem_funchndl", XTGroup::xtsystem },
    { 22, "xtfootnote_funchndl", std::nullopt },
    { 23, "xtxecontext_funchndl", std::nullopt },
};

constexpr unsigned kKit7GroupCount = 130;

// Gives all 130 groups an id and no name, then overwrites the ones listed in kKit7Named. The
// position in the result is the binding order, and it equals the group number less one.
constexpr std::array<XTKitGroup, kKit7GroupCount> makeKit7Groups()
{
    std::array<XTKitGroup, kKit7GroupCount> groups {};
    for (unsigned number = 1; number <= kKit7GroupCount; ++number)
        groups[number - 1] = { kit7GroupID(number), {}, std::nullopt };
    // Row 5 lands at index 4. A row numbered 0 or above 130 would index outside the array, which
    // constant evaluation rejects.
    for (const NamedKitGroup& named : kKit7Named)
        groups[named.number - 1] = { kit7GroupID(named.number), named.name, named.group };
    return groups;
}

constexpr std::array<XTKitGroup, kKit7GroupCount> kKit7Groups = makeKit7Groups();

// These 20 ids serve both kits below. The string accessor's id, 0x51534201, must stay among them,
// because the kits name it again as their accessorGroup.
constexpr std::uint32_t kKit7Prebuilt[] = {
    // Unicode
    0x4C544101,
    0x4C544201,
    0x4C544301,
    0x4C544401,
    // graphics
    0x4C474102,
    0x4C474202,
    0x4C474302,
    0x4C474402,
    0x4C474502,
    0x4C474602,
    0x4C474702,
    0x4C474802,
    0x4C474902,
    0x4C474A02,
    0x4C474B02,
    0x4C474C02,
    // string array, mutable string, string accessor
    0x51534101,
    0x51534301,
    0x51534201,
    // OpenType
    0x4C4F4101,
};

using G = XTGroup;
using O = XTOp;

// Each row tells where an operation's function sits: docCurrentID is entry 9 of the xtdoc table.
// An operation may have one row only, since makeKit10Slots changes just the first row it finds,
// and no two rows may share both group and slot.
constexpr XTSlotEntry kKit7Slots[] = {
    { O::setupRegisterCallback, G::setup, 1 },
    { O::setupBindGroup, G::setup, 3 },
    { O::setupBaseCallbackCode, G::setup, 4 },
    { O::setupFunctionGroup, G::setup, 5 },
    { O::stringRelease, G::accessorString, 3 },
    { O::stringIsEmpty, G::accessorString, 14 },
    { O::stringFromUTF16, G::accessorString, 17 },
    { O::stringToUTF16, G::accessorString, 18 },
    { O::stringFromPascal, G::accessorString, 19 },
    { O::xrmOpenBundle, G::xtxrm, 1 },
    { O::xrmCloseBundle, G::xtxrm, 2 },
    { O::xrmOpenStringTable, G::xtxrm, 5 },
    { O::appLanguage, G::xtapplication, 4 },
    { O::numstrCopyPascal, G::xtnumstr, 4 },
    { O::menuNewID, G::xtxmenu, 1 },
    { O::menuRegisterItem, G::xtxmenu, 3 },
    { O::docCurrentID, G::xtdoc, 9 },
    { O::docRef, G::xtdoc, 53 },
    { O::docIDOfRef, G::xtdoc, 54 },
    { O::docView, G::xtdoc, 63 },
    { O::docMakeCurrent, G::xtgetsetdoc, 2 },
    { O::projectCurrent, G::xtproject, 1 },
    { O::projectName, G::xtproject, 2 },
    { O::projectLayoutCount, G::xtproject, 4 },
    { O::projectLayout, G::xtproject, 5 },
    { O::projectLayoutName, G::xtproject, 14 },
    { O::prefsUnits, G::xtprefs, 7 },
    { O::displayGetShowMasters, G::xtdocdisplay, 13 },
    { O::displaySetShowMasters, G::xtdocdisplay, 14 },
    { O::masterSpreadCount, G::xtmaster, 2 },
    { O::masterShow, G::xtmaster, 9 },
    { O::spreadCount, G::xtspread, 3 },
    { O::pageCount, G::xtpage, 8 },
    { O::pageNumberData, G::xtpage, 21 },
    { O::boxFirst, G::xtbox, 6 },
    { O::boxNext, G::xtbox, 8 },
    { O::boxCurrent, G::xtbox, 13 },
    { O::boxMakeCurrent, G::xtbox, 14 },
    { O::boxShow, G::xtbox, 47 },
    { O::boxRecordDispose, G::xtxtbox, 1 },
    { O::boxRecordCopy, G::xtxtbox, 3 },
    { O::boxRecordWrite, G::xtxtbox, 4 },
    { O::boxPageData, G::xtxtbox, 6 },
    { O::boxDocument, G::xtxtbox, 15 },
    { O::boxPageLabel, G::xtxtbox, 20 },
    { O::infoIsGroup, G::xtinfo, 3 },
    { O::infoIsMultipleSelection, G::xtinfo, 4 },
    { O::infoHasPicture, G::xtinfo, 6 },
    { O::infoGroupParent, G::xtinfo, 11 },
    { O::errorReport, G::xterror, 9 },
    { O::pictureReimport, G::xtpicture, 4 },
    { O::pictureOfBox, G::xtpicture, 64 },
    { O::pictureColorSpace, G::xtpicture, 77 },
    { O::pictureFlag, G::xtpicture, 103 },
    { O::pictureResolution, G::xtpicture, 105 },
    { O::pictureFileType, G::xtpicture, 108 },
    { O::pictureDate, G::xtpicture, 110 },
    { O::pictureFile, G::xtpicture, 111 },
    { O::pictureBounds, G::xtpicture, 122 },
    { O::pictureSourceKind, G::xtpicture, 123 },
    { O::pictureLinkStatus, G::xtpicture, 125 },
    { O::fileRelease, G::xtfile, 13 },
    { O::fileSize, G::xtfile, 24 },
    { O::fileFromPath, G::xtfile, 34 },
    { O::fileHFSPath, G::xtfile, 38 },
    { O::fileUsable, G::xtfile, 40 },
    { O::fileBatchRenamed, G::xtfile, 69 },
    { O::filterExportBox, G::xtfilter, 6 },
    { O::filterFind, G::xtfilter, 8 },
    { O::filterRelink, G::xtfilter, 36 },
    { O::uriFromPath, G::xturi, 1 },
    { O::uriRelease, G::xturi, 2 },
    { O::systemSetFlag, G::xtsystem, 4 },
    { O::systemFlag, G::xtsystem, 7 },
    { O::shadowIsShadowBox, G::dropShadowXT, 5 },
    { O::layerOfBox, G::layersUI, 20 },
    { O::layerName, G::layersUI, 41 },
    { O::cmColorInfo, G::cmCore, 5 },
};

// The initializers are positional and must follow the member order of XTKitVersion: 5 is the
// revision and 193 the setupBuild. The last member, libraryGroups, is left out and stays empty.
constexpr XTKitVersion kKit7 {
    "7",
    XT_KIT7_ACTIVATION,
    XT_KIT7_SETUP,
    5,
    193,
    kKit7Prebuilt,
    0x51534201,
    kKit7Groups,
    kKit7Slots,
};

// The version 10 kit: version 7's groups without the footnote and XE context groups, the same
// prebuilt groups, and these operations at other slots of their groups.
constexpr std::uint32_t kKit10Absent[] = { kit7GroupID(22), kit7GroupID(23) };
// 130 less the 2 absent groups gives 128.
constexpr unsigned kKit10GroupCount = kKit7GroupCount - std::size(kKit10Absent);

// Copies the version 7 groups in their order, skipping the absent ids, so the groups after number
// 21 move up two places but keep their ids.
constexpr std::array<XTKitGroup, kKit10GroupCount> makeKit10Groups()
{
    std::array<XTKitGroup, kKit10GroupCount> groups {};
    std::size_t next = 0;
    for (const XTKitGroup& group : kKit7Groups) {
        // The absent ids must be distinct and present in kKit7Groups. Otherwise more groups would
        // remain than the array has places for, and `next` running past the end would fail the
        // build.
        if (std::ranges::find(kKit10Absent, group.id) == std::end(kKit10Absent))
            groups[next++] = group;
    }
    return groups;
}

constexpr std::array<XTKitGroup, kKit10GroupCount> kKit10Groups = makeKit10Groups();

// The new slot of an operation. The group is not repeated, as a move never changes it.
struct SlotMove {
    XTOp op;
    std::uint16_t slot;
};

// The slots are final positions, not offsets: fileSize goes from 24 to 32 while errorReport goes
// from 9 to 10. An operation without a row here, such as docCurrentID, keeps its version 7 slot.
constexpr SlotMove kKit10Moves[] = {
    { O::setupRegisterCallback, 2 },
    { O::setupBindGroup, 4 },
    { O::setupBaseCallbackCode, 5 },
    { O::setupFunctionGroup, 6 },
    { O::infoIsGroup, 4 },
    { O::infoIsMultipleSelection, 5 },
    { O::infoHasPicture, 7 },
    { O::infoGroupParent, 12 },
    { O::pictureOfBox, 65 },
    { O::pictureColorSpace, 78 },
    { O::pictureFlag, 104 },
    { O::pictureResolution, 106 },
    { O::pictureFileType, 109 },
    { O::pictureDate, 111 },
    { O::pictureFile, 112 },
    { O::pictureBounds, 123 },
    { O::pictureSourceKind, 124 },
    { O::pictureLinkStatus, 126 },
    { O::fileRelease, 15 },
    { O::fileSize, 32 },
    { O::fileFromPath, 42 },
    { O::fileHFSPath, 46 },
    { O::fileUsable, 48 },
    { O::fileBatchRenamed, 87 },
    { O::errorReport, 10 },
    { O::menuNewID, 3 },
    { O::menuRegisterItem, 48 },
};

constexpr std::array<XTSlotEntry, std::size(kKit7Slots)> makeKit10Slots()
{
    std::array<XTSlotEntry, std::size(kKit7Slots)> slots {};
    std::ranges::copy(kKit7Slots, slots.begin());
    // Rows are found by operation, not by slot, because slots collide on the way: pictureDate
    // moves to 111 while pictureFile is still there, until the next row takes it to 112. For an
    // operation missing from kKit7Slots the search ends past the last row, and the write through
    // it fails the build.
    for (const SlotMove& move : kKit10Moves)
        std::ranges::find(slots, move.op, &XTSlotEntry::op)->slot = move.slot;
    return slots;
}

constexpr std::array<XTSlotEntry, std::size(kKit7Slots)> kKit10Slots = makeKit10Slots();

// Shares the prebuilt ids and the accessor group with version 7; the words, the setupBuild, the
// groups and the slots are its own.
constexpr XTKitVersion kKit10 {
    "10",
    XT_KIT10_ACTIVATION,
    XT_KIT10_SETUP,
    5,
    623,
    kKit7Prebuilt,
    0x51534201,
    kKit10Groups,
    kKit10Slots,
};

} // namespace

// The view refers to a string literal and stays valid for the whole run. The index is not checked,
// so XTGroup::count must not be passed.
std::string_view groupName(XTGroup group)
{
    return kGroupNames[std::size_t(group)];
}

std::string_view operationName(XTOp op)
{
    return kOpNames[std::size_t(op)];
}

// The kit is a compile-time constant, so the reference and the spans inside it may be kept, and
// may be used during the initialization of other static objects.
const XTKitVersion& XTKit7()
{
    return kKit7;
}

const XTKitVersion& XTKit10()
{
    return kKit10;
}

} // namespace xtkit
