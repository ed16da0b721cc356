/*
 * Describes the version 5, 4.01 and 3.01 kits as constants computed at compile time. Function
 * group ids are built from a group number and a kit byte, prebuilt ids from ranges of letters, and
 * one slot table serves all three kits. XTBoundGroups reads these descriptions to know which ids
 * to bind and where an operation sits. Versions 5 and 4.01 find the string accessor among the
 * prebuilt groups, version 3.01 among its library groups.
 */
#include "platform/xtkit/XTCarbonKits.h"

#include <array>

namespace xtkit {

namespace {

using G = XTGroup;
using O = XTOp;

// One function group with a known name. The name and the XTGroup are independent: a group can have
// a name but no XTGroup, and then its table is bound and counted, but no operation can be looked
// up in it.
struct NamedGroup {
    // Counts from 1 and decides both the id and the position in the kit's array, which is the
    // number less one. It must be unique, since a second entry with the same number would replace
    // the first.
    unsigned number;
    std::string_view name;
    // Where this is set, the bound table goes to that group's place in XTBoundGroups. Operations
    // in kCarbonSlots that belong to the group can be called only then.
    std::optional<XTGroup> group;
};

// The function groups of every Carbon-era kit, numbered from 1; the kits have more, unnamed.
constexpr NamedGroup kNamedGroups[] = {
    { 1, "xtanchor_funchndl", std::nullopt },
    { 2, "xtapplication_funchndl", G::xtapplication },
    { 3, "xttools_funchndl", std::nullopt },
    { 4, "xtbox_funchndl", G::xtbox },
    { 5, "xtcolor_funchndl", G::xtcolor },
    { 6, "xtdoc_funchndl", G::xtdoc },
    { 7, "xtdialog_funchndl", std::nullopt },
    { 8, "xtfile_funchndl", G::xtfile },
    { 9, "xtfont_funchndl", std::nullopt },
    { 10, "xtmenu_funchndl", G::xtmenu },
    { 11, "xtxmenu_funchndl", G::xtxmenu },
    { 12, "xtpage_funchndl", G::xtpage },
    { 13, "xtpicture_funchndl", G::xtpicture },
    { 14, "xtprefs_funchndl", G::xtprefs },
    { 15, "xtscreen_funchndl", G::xtscreen },
    { 16, "xtspread_funchndl", G::xtspread },
    { 17, "xtxdcore_funchndl", G::xtxdcore },
    { 18, "xtxdcontrols_funchndl", G::xtxdcontrols },
    { 19, "xtmetalist_funchndl", G::xtmetalist },
    { 20, "xtxrm_funchndl", G::xtxrm },
    { 21, "xtxtension_funchndl", G::xtxtension },
    { 22, "xtundo_funchndl", std::nullopt },
    { 23, "xtnumstr_funchndl", G::xtnumstr },
    { 24, "xterror_funchndl", G::xterror },
    { 25, "xtinfo_funchndl", G::xtinfo },
    { 26, "xtxtbox_funchndl", G::xtxtbox },
    { 27, "xtsystem_funchndl", G::xtsystem },
    { 28, "xtfilter_funchndl", G::xtfilter },
    { 29, "xtmaster_funchndl", G::xtmaster },
    { 30, "xtdocdisplay_funchndl", G::xtdocdisplay },
    { 31, "xtproject_funchndl", G::xtproject },
};

// Count is how many function groups the kit has and must be at least 31, the highest number in
// kNamedGroups. As the results are constexpr, a smaller count does not compile: the second loop
// would write past the end of the array.
template <unsigned Count> constexpr std::array<XTKitGroup, Count> makeGroups(std::uint8_t kitByte)
{
    // The number takes the second lowest byte and the kit byte the lowest. Group 6, xtdoc, becomes
    // 0x58540605 with kit byte 5 and 0x58540604 with kit byte 4. A number above 255 would run into
    // the fixed upper half.
    const auto id = [kitByte](unsigned number) { return 0x58540000u | (number << 8) | kitByte; };
    std::array<XTKitGroup, Count> groups {};
    // First every group gets its id without a name, so that unnamed groups are bound as well. With
    // 48 groups, numbers 32 to 48 stay that way.
    for (unsigned number = 1; number <= Count; ++number)
        groups[number - 1] = { id(number), {}, std::nullopt };
    // Replaces the entries of the named groups, with the same id as before. The place follows from
    // the number, so the order of kNamedGroups does not matter.
    for (const NamedGroup& named : kNamedGroups)
        groups[named.number - 1] = { id(named.number), named.name, named.group };
    return groups;
}

// The template argument is the number of groups, the function argument the kit byte. The kits
// therefore share names and numbers but no id, and each list works only with its own kit.
constexpr auto kKit5Groups = makeGroups<48>(5);
constexpr auto kKit401Groups = makeGroups<44>(4);
constexpr auto kKit301Groups = makeGroups<40>(3);

// Used both in the prebuilt list and as the accessor group of the version 5 and 4.01 kits.
// bindPrebuiltGroups compares the two to decide which table becomes accessorString, so they must
// stay equal or the string operations would remain unbound.
constexpr std::uint32_t kStringAccessorGroup = 0x51534201;

// Unicode, graphics (the last byte differs), string array, mutable string and accessor,
// OpenType.
template <std::uint8_t GraphicsByte> constexpr std::array<std::uint32_t, 20> makePrebuilt()
{
    // The parts fill the array exactly: 4 ids from the first loop, 12 from the second and 4 single
    // ones make 20. Another id needs a larger size here and in the return type, otherwise the
    // constant does not compile.
    std::array<std::uint32_t, 20> ids {};
    std::size_t n = 0;
    // The counter goes into the second lowest byte, giving 0x4C544101 up to 0x4C544401. These ids
    // are the same for both kits.
    for (std::uint32_t c = 0x41; c <= 0x44; ++c)
        ids[n++] = 0x4C540001u | (c << 8);
    // Here the lowest byte comes from the template argument. The first id is 0x4C474102 for
    // version 5 and 0x4C474101 for version 4.01, the last 0x4C474C02 and 0x4C474C01.
    for (std::uint32_t c = 0x41; c <= 0x4C; ++c)
        ids[n++] = 0x4C470000u | (c << 8) | GraphicsByte;
    ids[n++] = 0x51534101;
    ids[n++] = 0x51534301;
    ids[n++] = kStringAccessorGroup;
    ids[n++] = 0x4C4F4101;
    return ids;
}

// The two lists have the same length and order and differ in the twelve graphics ids only.
constexpr auto kKit5Prebuilt = makePrebuilt<0x02>();
constexpr auto kKit401Prebuilt = makePrebuilt<0x01>();

// The version 3.01 kit's library groups: sub-group 2 of the string library is the accessor.
constexpr XTLibraryGroup kKit301Libraries[] = {
    { 0x55494C51, 0, 36, std::nullopt },
    { 0x55494C51, 1, 128, std::nullopt },
    { 0x55494C51, 2, 8, std::nullopt },
    { 0x55494C51, 3, 56, std::nullopt },
    { 0x44494C51, 0, 164, std::nullopt },
    { 0x44494C51, 1, 52, std::nullopt },
    { 0x44494C51, 2, 56, std::nullopt },
    { 0x44494C51, 3, 8, std::nullopt },
    { 0x44494C51, 4, 20, std::nullopt },
    { 0x44494C51, 5, 4, std::nullopt },
    { 0x44494C51, 6, 180, std::nullopt },
    { 0x44494C51, 7, 24, std::nullopt },
    { 0x44494C51, 8, 80, std::nullopt },
    { 0x44494C51, 9, 28, std::nullopt },
    { 0x44494C51, 10, 20, std::nullopt },
    { 0x44494C51, 11, 12, std::nullopt },
    { 0x53494C51, 0, 48, std::nullopt },
    { 0x53494C51, 2, 128, G::accessorString },
    { 0x53494C51, 1, 84, std::nullopt },
    { 0x514C4F54, 0, 48, std::nullopt },
};

// The same slots in every Carbon-era kit.
constexpr XTSlotEntry kCarbonSlots[] = {
    { O::setupRegisterCallback, G::setup, 1 },
    { O::setupBindGroup, G::setup, 3 },
    { O::setupBaseCallbackCode, G::setup, 4 },
    { O::setupFunctionGroup, G::setup, 5 },
    { O::setupBindLibraryGroup, G::setup, 6 },
    { O::stringRelease, G::accessorString, 3 },
    { O::stringIsEmpty, G::accessorString, 14 },
    { O::stringFromUTF16, G::accessorString, 17 },
    { O::stringToUTF16, G::accessorString, 18 },
    { O::stringFromPascal, G::accessorString, 19 },
    { O::stringCheck, G::accessorString, 21 },
    { O::stringCompare, G::accessorString, 22 },
    { O::appCurrentEvent, G::xtapplication, 6 },
    { O::numstrComparePascal, G::xtnumstr, 9 },
    { O::xrmNewResSpec, G::xtxrm, 11 },
    { O::xrmAddStringsFile, G::xtxrm, 12 },
    { O::xrmAddNib, G::xtxrm, 13 },
    { O::xrmGetString, G::xtxrm, 14 },
    { O::xrmLoadMenu, G::xtxrm, 15 },
    { O::menuOfID, G::xtmenu, 2 },
    { O::menuPostCommand, G::xtmenu, 7 },
    { O::menuNewID, G::xtxmenu, 1 },
    { O::menuAppendItem, G::xtxmenu, 5 },
    { O::docCurrentID16, G::xtdoc, 9 },
    { O::pageLabelOfNumber, G::xtpage, 22 },
    { O::colorName, G::xtcolor, 3 },
    { O::colorFind, G::xtcolor, 4 },
    { O::fileNew, G::xtfile, 2 },
    { O::fileSetFSRef, G::xtfile, 5 },
    { O::fileRelease, G::xtfile, 13 },
    { O::fileHFSPath, G::xtfile, 38 },
    { O::fileLongName, G::xtfile, 41 },
    { O::prefFileOpen, G::xtfile, 50 },
    { O::prefFileCreate, G::xtfile, 51 },
    { O::prefFileLength, G::xtfile, 52 },
    { O::prefFileSetLength, G::xtfile, 53 },
    { O::prefFileRead, G::xtfile, 54 },
    { O::prefFileWrite, G::xtfile, 55 },
    { O::prefFileClose, G::xtfile, 56 },
    { O::xtensionState, G::xtxtension, 3 },
    { O::errorReport, G::xterror, 9 },
    { O::screenFrontDialog, G::xtscreen, 4 },
    { O::xdOpenDialog, G::xtxdcore, 1 },
    { O::xdSetDialogResource, G::xtxdcore, 2 },
    { O::xdCurrentDialog, G::xtxdcore, 3 },
    { O::xdSetCurrentDialog, G::xtxdcore, 4 },
    { O::xdDialogWindow, G::xtxdcore, 5 },
    { O::xdStartTimer, G::xtxdcore, 6 },
    { O::xdDrawPending, G::xtxdcore, 7 },
    { O::xdAlert, G::xtxdcore, 8 },
    { O::xdParamText, G::xtxdcore, 9 },
    { O::xdRunAlert, G::xtxdcore, 10 },
    { O::xdSetMetalistDrawer, G::xtxdcore, 11 },
    { O::xdGetFile, G::xtxdcore, 20 },
    { O::xdChooseFolder, G::xtxdcore, 22 },
    { O::errorText, G::xterror, 10 },
    { O::xdCreateItem, G::xtxdcontrols, 1 },
    { O::xdSetItemText, G::xtxdcontrols, 2 },
    { O::xdGetItemText, G::xtxdcontrols, 3 },
    { O::xdSetRowText, G::xtxdcontrols, 4 },
    { O::xdGetRowText, G::xtxdcontrols, 5 },
    { O::xdRowCount, G::xtxdcontrols, 6 },
    { O::xdInsertRow, G::xtxdcontrols, 7 },
    { O::xdRemoveRow, G::xtxdcontrols, 8 },
    { O::xdSetRowEnabled, G::xtxdcontrols, 9 },
    { O::xdSetDrawing, G::xtxdcontrols, 10 },
    { O::xdSetItemState, G::xtxdcontrols, 11 },
    { O::xdItemState, G::xtxdcontrols, 12 },
    { O::xdItemRect, G::xtxdcontrols, 13 },
    { O::xdSetItemRect, G::xtxdcontrols, 14 },
    { O::xdItemValue, G::xtxdcontrols, 15 },
    { O::xdSetItemValue, G::xtxdcontrols, 16 },
    { O::xdSetItemMaximum, G::xtxdcontrols, 17 },
    { O::xdSelectText, G::xtxdcontrols, 18 },
    { O::xdSetFocus, G::xtxdcontrols, 19 },
    { O::xdDrawItem, G::xtxdcontrols, 20 },
    { O::xdSetToolTip, G::xtxdcontrols, 21 },
    { O::xdSetPopupMenu, G::xtxdcontrols, 22 },
    { O::xdTabAddPage, G::xtxdcontrols, 23 },
    { O::xdMetalist, G::xtxdcontrols, 24 },
    { O::xdSetMetalist, G::xtxdcontrols, 25 },
    { O::xdSetSortIndicator, G::xtxdcontrols, 26 },
    { O::xdRowSelected, G::xtxdcontrols, 27 },
    { O::xdSetRowSelected, G::xtxdcontrols, 28 },
    { O::xdColumnWidth, G::xtxdcontrols, 29 },
    { O::xdSetColumnWidth, G::xtxdcontrols, 30 },
    { O::xdSetRowHeight, G::xtxdcontrols, 31 },
    { O::xdSetCellInset, G::xtxdcontrols, 32 },
    { O::xdRevealRow, G::xtxdcontrols, 33 },
    { O::gfxClipBounds, G::xtxdcore, 12 },
    { O::gfxSetFont, G::xtxdcore, 13 },
    { O::gfxSetColor, G::xtxdcore, 14 },
    { O::gfxDrawText, G::xtxdcore, 15 },
    { O::gfxFillRoundRect, G::xtxdcore, 16 },
    { O::gfxDrawImage, G::xtxdcore, 17 },
    { O::gfxPlotIcon, G::xtxdcore, 18 },
    { O::gfxFocusRing, G::xtxdcore, 19 },
    { O::gfxPlotFileIcon, G::xtxdcore, 21 },
    { O::xdDrawItemImage, G::xtxdcontrols, 40 },
    { O::xdDrawItemFileIcon, G::xtxdcontrols, 41 },
    { O::xdDrawChasingArrows, G::xtxdcontrols, 42 },
    { O::mlNew, G::xtmetalist, 1 },
    { O::mlClear, G::xtmetalist, 2 },
    { O::mlDispose, G::xtmetalist, 3 },
    { O::mlInsertText, G::xtmetalist, 4 },
    { O::mlInsertIcon, G::xtmetalist, 5 },
    { O::mlInsertPicture, G::xtmetalist, 6 },
    { O::mlGetText, G::xtmetalist, 7 },
    { O::mlInsertOwnerDrawn, G::xtmetalist, 8 },
    { O::projectCurrentName, G::xtproject, 2 },
    { O::projectLayoutName16, G::xtproject, 14 },
    { O::displayGetShowMasters16, G::xtdocdisplay, 13 },
    { O::displaySetShowMasters16, G::xtdocdisplay, 14 },
    { O::masterSpreadCount16, G::xtmaster, 2 },
    { O::masterShow16, G::xtmaster, 9 },
    { O::pageCount16, G::xtpage, 8 },
    { O::pageSpreadOfPage, G::xtpage, 21 },
    { O::boxFirst32, G::xtbox, 6 },
    { O::boxNext32, G::xtbox, 8 },
    { O::boxCurrent32, G::xtbox, 13 },
    { O::boxMakeCurrent32, G::xtbox, 14 },
    { O::boxShow32, G::xtbox, 47 },
    { O::boxRecordDispose32, G::xtxtbox, 1 },
    { O::boxRecordCopy32, G::xtxtbox, 3 },
    { O::boxRecordWrite32, G::xtxtbox, 4 },
    { O::boxPageData32, G::xtxtbox, 6 },
    { O::boxPageLabel32, G::xtxtbox, 20 },
    { O::infoIsGroup32, G::xtinfo, 3 },
    { O::infoIsMultipleSelection32, G::xtinfo, 4 },
    { O::infoHasPicture32, G::xtinfo, 6 },
    { O::infoGroupParent32, G::xtinfo, 11 },
    { O::pictureOfBox32, G::xtpicture, 64 },
    { O::pictureColorSpace, G::xtpicture, 77 },
    { O::pictureResolution, G::xtpicture, 105 },
    { O::pictureFileType, G::xtpicture, 108 },
    { O::pictureDate, G::xtpicture, 110 },
    { O::pictureFile, G::xtpicture, 111 },
    { O::pictureBounds, G::xtpicture, 122 },
    { O::pictureSourceKind, G::xtpicture, 123 },
    { O::pictureCarbonStatus, G::xtpicture, 125 },
    { O::pictureRemoveFileRecord32, G::xtpicture, 141 },
    { O::pictureInfo32, G::xtpicture, 130 },
    { O::pictureReleaseInfo, G::xtpicture, 131 },
    { O::pictureCarbonPreview, G::xtpicture, 132 },
    { O::pictureCarbonRebuildPreview, G::xtpicture, 133 },
    { O::imageRelease, G::xtpicture, 134 },
    { O::imageDraw, G::xtpicture, 135 },
    { O::imageScaled, G::xtpicture, 136 },
    { O::fileExists, G::xtfile, 20 },
    { O::fileLocation, G::xtfile, 21 },
    { O::fileName, G::xtfile, 22 },
    { O::fileInfo, G::xtfile, 24 },
    { O::fileCanOpen, G::xtfile, 25 },
    { O::fileGetFSRef, G::xtfile, 26 },
    { O::fileCheckFSRef, G::xtfile, 27 },
    { O::fileCanUse, G::xtfile, 40 },
    { O::fileSaveCurrentProject, G::xtfile, 60 },
    { O::pictureReimport, G::xtpicture, 9 },
    { O::filterImportFile32, G::xtfilter, 3 },
    { O::filterImportTypes, G::xtfilter, 7 },
    { O::prefsValueText, G::xtprefs, 30 },
    { O::systemSetFlag, G::xtsystem, 4 },
    { O::shadowOfBox32, G::dropShadowXT, 5 },
    { O::layerOfBox32, G::layersUI, 20 },
    { O::layerName, G::layersUI, 41 },
    { O::cmColorInfo32, G::cmCore, 5 },
};

// To follow one operation: docCurrentID16 is slot 9 of xtdoc, whose id in this kit is 0x58540605.
// bindFunctionGroups stores that table under xtdoc, and slot then returns entry 9, provided the
// table has at least 10 slots. Operations of dropShadowXT, layersUI and cmCore have slots here but
// no id in the kit's lists, so those groups need a bindGroup call of their own.
constexpr XTKitVersion kKit5 { "5", XT_KIT5_ACTIVATION, XT_KIT5_SETUP, 5, 356, kKit5Prebuilt,
    kStringAccessorGroup, kKit5Groups, kCarbonSlots };
// Shares the accessor group and the slot table with version 5. A change to kCarbonSlots therefore
// reaches all three kits; a slot that differs in one of them would need a separate table for that
// kit.
constexpr XTKitVersion kKit401 { "4.01", XT_KIT401_ACTIVATION, XT_KIT401_SETUP, 5, 295,
    kKit401Prebuilt, kStringAccessorGroup, kKit401Groups, kCarbonSlots };
// The prebuilt list is empty, so the accessor id of 0 is never compared with anything. The string
// operations get their table from the library entry marked accessorString instead. bindKitGroups
// does not bind libraries: bindLibraryGroups has to be called too, or string calls answer
// XT_ERR_NOT_BOUND.
constexpr XTKitVersion kKit301 { "3.01", XT_KIT301_ACTIVATION, XT_KIT301_SETUP, 5, 259, {}, 0,
    kKit301Groups, kCarbonSlots, kKit301Libraries };

} // namespace

// Returns a reference to a constant that lasts as long as the program. XTBoundGroups relies on
// this, as it keeps just a pointer to the kit it was given.
const XTKitVersion& XTKit5()
{
    return kKit5;
}

const XTKitVersion& XTKit401()
{
    return kKit401;
}

// Users of this kit bind in other steps than those of the two newer ones, because its prebuilt
// groups are library groups with a sub-group and a table size.
const XTKitVersion& XTKit301()
{
    return kKit301;
}

} // namespace xtkit
