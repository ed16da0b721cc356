#pragma once

// The simulated QuarkXPress's own copy of its interface vocabulary: every operation it
// serves, the group and slot it sits at, and the ids of the groups it offers. Kept apart from
// the kit's tables on purpose, so that a mistake on the XTension's side is not mirrored here.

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
    count
};

// The kit the host is built with, as its bundle's version tells: QuarkXPress 2015 (11.x)
// serves XTensions of the version 7 kit, QuarkXPress 10 (10.x) those of the version 10 kit.
// They differ in their words, the groups offered and the slots of some operations.
enum class HostKit { quarkXPress2015, quarkXPress10 };

// The kit of a bundle's short version; nothing for a version the host does not simulate.
std::optional<HostKit> hostKitOfVersion(const QString& shortVersion);

// What the version check and the set-up record's preparation accept.
struct HostKitWords {
    std::uint32_t activationWord;
    std::uint32_t setupWord;
    std::int32_t revision;
    std::int32_t setupBuild;
};
const HostKitWords& hostKitWords(HostKit kit);

// Where the host offers an operation: a group (by the name the host gives it) and a slot;
// the record operations have no group.
struct HostOpPlace {
    const char* group; // nullptr for the record operations
    int slot;
    const char* description;
};

const HostOpPlace& hostOpPlace(HostKit kit, HostOp op);
// "xtdoc 9 current document id"; "activation record: version check".
QString hostOpName(HostKit kit, HostOp op);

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
    count
};

// The host group an operation's group name stands for.
HostGroup hostGroupNamed(const char* name);

// The ids of the groups the host offers: its prebuilt groups and those of its own kit.
inline constexpr std::uint32_t kStringsGroupID = 0x51534201;
std::span<const std::uint32_t> prebuiltGroupIDs();
// Kit groups 1 to 130: 'X' 'T' number 7; the groups with operations have the numbers below.
inline constexpr int kKitGroupCount = 130;
constexpr std::uint32_t kitGroupID(int number)
{
    return 0x58540007u | (std::uint32_t(number) << 8);
}
// Whether the kit has the group of that number: QuarkXPress 10 has neither 22 (footnotes)
// nor 23 (XE contexts).
bool offersKitGroup(HostKit kit, int number);
// The kit group number of a group with operations; 0 for the set-up table, the strings and
// the other XTensions' groups.
int kitGroupNumber(HostGroup group);

// The other XTensions, each of which can be switched off.
enum class OtherXTension { table, dropShadow, layers, colorManagement };

struct OtherXTensionIDs {
    std::uint32_t groupXTension; // asked for its function group
    std::uint32_t callbackXTension; // asked for its base callback code
    std::uint32_t firstGroupID;
    int groupCount; // colour management has four consecutive groups
    std::int32_t baseCallbackCode;
    const char* commandLineName;
};
const OtherXTensionIDs& otherXTensionIDs(OtherXTension xtension);

} // namespace sim::quarkxpress
