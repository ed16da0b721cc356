#pragma once

// The simulated QuarkXPress's own copy of its interface vocabulary: every operation it
// serves, the group and slot it sits at in each kit the host can be (HostKits.h), and the ids
// of the groups it offers. Kept apart from the kit's tables on purpose, so that a mistake on
// the XTension's side is not mirrored here.

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace sim::quarkxpress {

enum class HostOp {
    // the activation record, the set-up record and the object callbacks
    activateVersionCheck,
    activateRegisterSetup,
    activateSetPriority,
    setupInitRecord,
    objectRegisterCallback,
    objectUnregisterCallback,
    // group slots
    setupRegisterCallback,
    setupBindGroup,
    setupBaseCallbackCode,
    setupFunctionGroup,
    stringRelease,
    stringIsEmpty,
    stringFromUTF16,
    stringToUTF16,
    stringFromPascal,
    xrmOpenBundle,
    xrmCloseBundle,
    xrmOpenStringTable,
    appLanguage,
    numstrCopyPascal,
    menuNewID,
    menuRegisterItem,
    docCurrentID,
    docRef,
    docIDOfRef,
    docView,
    docMakeCurrent,
    projectCurrent,
    projectName,
    projectLayoutCount,
    projectLayout,
    projectLayoutName,
    prefsUnits,
    displayGetShowMasters,
    displaySetShowMasters,
    masterSpreadCount,
    masterShow,
    spreadCount,
    pageCount,
    pageNumberData,
    boxFirst,
    boxNext,
    boxCurrent,
    boxMakeCurrent,
    boxShow,
    boxRecordDispose,
    boxRecordCopy,
    boxRecordWrite,
    boxPageData,
    boxDocument,
    boxPageLabel,
    infoIsGroup,
    infoIsMultipleSelection,
    infoHasPicture,
    infoGroupParent,
    errorReport,
    pictureReimport,
    pictureOfBox,
    pictureColorSpace,
    pictureFlag,
    pictureResolution,
    pictureFileType,
    pictureDate,
    pictureFile,
    pictureBounds,
    pictureSourceKind,
    pictureLinkStatus,
    fileRelease,
    fileSize,
    fileFromPath,
    fileHFSPath,
    fileUsable,
    fileBatchRenamed,
    filterExportBox,
    filterFind,
    filterRelink,
    uriFromPath,
    uriRelease,
    systemSetFlag,
    systemFlag,
    shadowIsShadowBox,
    layerOfBox,
    layerName,
    cmColorInfo,
    // the Carbon-era kits: their records, then their group slots
    activateFurtherSetup,
    activateRegisterHooks,
    hookNewCallbackCodes,
    setupBindLibraryGroup,
    appCurrentEvent,
    stringCheck,
    stringCompare,
    numstrComparePascal,
    xrmNewResSpec,
    xrmAddStringsFile,
    xrmAddNib,
    xrmGetString,
    xrmLoadMenu,
    menuOfID,
    menuAppendItem,
    menuPostCommand,
    docCurrentID16,
    pageLabelOfNumber,
    colorName,
    colorFind,
    fileNew,
    fileSetFSRef,
    fileLongName,
    prefFileOpen,
    prefFileCreate,
    prefFileLength,
    prefFileSetLength,
    prefFileRead,
    prefFileWrite,
    prefFileClose,
    xtensionState,
    screenFrontDialog,
    xdOpenDialog,
    xdSetDialogResource,
    xdCurrentDialog,
    xdSetCurrentDialog,
    xdDialogWindow,
    xdStartTimer,
    xdDrawPending,
    xdAlert,
    xdParamText,
    xdRunAlert,
    xdSetMetalistDrawer,
    xdGetFile,
    xdChooseFolder,
    errorText,
    xdCreateItem,
    xdSetItemText,
    xdGetItemText,
    xdSetRowText,
    xdGetRowText,
    xdRowCount,
    xdInsertRow,
    xdRemoveRow,
    xdSetRowEnabled,
    xdSetDrawing,
    xdSetItemState,
    xdItemState,
    xdItemRect,
    xdSetItemRect,
    xdItemValue,
    xdSetItemValue,
    xdSetItemMaximum,
    xdSelectText,
    xdSetFocus,
    xdDrawItem,
    xdSetToolTip,
    xdSetPopupMenu,
    xdTabAddPage,
    xdMetalist,
    xdSetMetalist,
    xdSetSortIndicator,
    xdRowSelected,
    xdSetRowSelected,
    xdColumnWidth,
    xdSetColumnWidth,
    xdSetRowHeight,
    xdSetCellInset,
    xdRevealRow,
    gfxClipBounds,
    gfxSetFont,
    gfxSetColor,
    gfxDrawText,
    gfxFillRoundRect,
    gfxDrawImage,
    gfxPlotIcon,
    gfxFocusRing,
    gfxPlotFileIcon,
    xdDrawItemImage,
    xdDrawItemFileIcon,
    xdDrawChasingArrows,
    mlNew,
    mlClear,
    mlDispose,
    mlInsertText,
    mlInsertIcon,
    mlInsertPicture,
    mlGetText,
    mlInsertOwnerDrawn,
    projectCurrentName,
    projectLayoutName16,
    displayGetShowMasters16,
    displaySetShowMasters16,
    masterSpreadCount16,
    masterShow16,
    pageCount16,
    pageSpreadOfPage,
    boxFirst32,
    boxNext32,
    boxCurrent32,
    boxMakeCurrent32,
    boxShow32,
    boxRecordCopy32,
    boxRecordDispose32,
    boxRecordWrite32,
    boxPageData32,
    boxPageLabel32,
    infoIsGroup32,
    infoIsMultipleSelection32,
    infoHasPicture32,
    infoGroupParent32,
    pictureOfBox32,
    pictureCarbonStatus,
    pictureRemoveFileRecord32,
    pictureInfo32,
    pictureReleaseInfo,
    pictureCarbonPreview,
    pictureCarbonRebuildPreview,
    imageRelease,
    imageDraw,
    imageScaled,
    fileExists,
    fileLocation,
    fileName,
    fileInfo,
    fileCanOpen,
    fileGetFSRef,
    fileCheckFSRef,
    fileCanUse,
    fileSaveCurrentProject,
    filterImportFile32,
    filterImportTypes,
    prefsValueText,
    shadowOfBox32,
    layerOfBox32,
    cmColorInfo32,
    count
};

// The kit the host is, one per run: QuarkXPress 2015 serves XTensions of the version 7 kit,
// QuarkXPress 10 those of the version 10 kit (as the bundle's version tells), and a host of a
// Carbon-era kit (chosen at start) those of the version 5, 4.01 or 3.01 kit. They differ in
// their words, records, groups offered and the slots of their operations (HostKits.h).
enum class HostKit { quarkXPress2015, quarkXPress10, carbon5, carbon401, carbon301 };

// Where the host offers an operation: a group (by the name the host gives it) and a slot;
// the record operations have no group. A kit that does not offer an operation has no
// description for it.
struct HostOpPlace {
    const char* group; // nullptr for the record operations
    int slot;
    const char* description;
};

const HostOpPlace& hostOpPlace(HostKit kit, HostOp op);
bool offersOperation(HostKit kit, HostOp op);
// "xtdoc 9 current document id"; "activation record: version check"; the operation's enum
// position for one the kit does not offer.
QString hostOpName(HostKit kit, HostOp op);

// Every Carbon-era kit places its operations alike (CarbonVocabulary.cpp).
std::span<const HostOpPlace> carbonPlaces();

// The groups the host offers, named as it names them.
enum class HostGroup {
    setup, // the set-up record's table
    strings,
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
    table,
    dropShadow,
    layers,
    colorManagement,
    xtmenu,
    xtcolor,
    xtscreen,
    xtxdcore,
    xtxdcontrols,
    xtmetalist,
    xtxtension,
    web,
    count
};

// The host group an operation's group name stands for.
HostGroup hostGroupNamed(const char* name);

// The prebuilt string group, which holds the host strings' operations.
inline constexpr std::uint32_t kStringsGroupID = 0x51534201;

// The other XTensions, each of which can be switched off; the Web XTension is one of the
// Carbon-era hosts only.
enum class OtherXTension { table, dropShadow, layers, colorManagement, web };
inline constexpr OtherXTension kOtherXTensions[]
    = { OtherXTension::table, OtherXTension::dropShadow, OtherXTension::layers,
          OtherXTension::colorManagement, OtherXTension::web };

struct OtherXTensionIDs {
    std::uint32_t groupXTension; // asked for its function group
    std::uint32_t callbackXTension; // asked for its base callback code
    std::uint32_t firstGroupID;
    int groupCount; // consecutive groups: colour management has four (five in kit 5), Web five
    std::int32_t baseCallbackCode;
    const char* commandLineName;
    HostGroup group; // its first group
};
const OtherXTensionIDs& otherXTensionIDs(OtherXTension xtension);

} // namespace sim::quarkxpress
