/*
 * Maps each operation to the group, slot and description it has in a given kit, and holds the
 * names and ids of the groups. The 2015 table is the base, the version 10 table is derived from it
 * at compile time, and the Carbon-era kits share the table from carbonPlaces. HostTables::place
 * asks hostOpPlace where a function belongs and turns the group's name into an index with
 * hostGroupNamed. The arrays are indexed by enum values, so their order must follow HostOp,
 * HostGroup and OtherXTension; nothing checks this when a value is inserted in the middle.
 */
#include "sim/quarkxpress/host/HostVocabulary.h"

#include <array>
#include <cstring>

namespace sim::quarkxpress {

namespace {

using Places = std::array<HostOpPlace, std::size_t(HostOp::count)>;

// QuarkXPress 2015; the operations of the Carbon-era kits follow unoffered.
constexpr Places kPlaces { {
    { nullptr, 0, "activation record: version check" },
    { nullptr, 0, "activation record: register set-up" },
    { nullptr, 0, "activation record: XTension priority" },
    { nullptr, 0, "set-up record: init" },
    { nullptr, 0, "QXPXTCallback: register" },
    { nullptr, 0, "QXPXTCallback: unregister" },
    { "xtsetupptr", 1, "register callback" },
    { "xtsetupptr", 3, "bind group" },
    { "xtsetupptr", 4, "base callback code" },
    { "xtsetupptr", 5, "function group" },
    { "strings", 3, "release" },
    { "strings", 14, "is empty" },
    { "strings", 17, "from UTF-16" },
    { "strings", 18, "to UTF-16" },
    { "strings", 19, "from Pascal" },
    { "xtxrm", 1, "open resource bundle" },
    { "xtxrm", 2, "close resource bundle" },
    { "xtxrm", 5, "open string table" },
    { "xtapplication", 4, "language" },
    { "xtnumstr", 4, "copy Pascal string" },
    { "xtxmenu", 1, "new menu id" },
    { "xtxmenu", 3, "register item" },
    { "xtdoc", 9, "current document id" },
    { "xtdoc", 53, "document reference" },
    { "xtdoc", 54, "id of reference" },
    { "xtdoc", 63, "view" },
    { "xtgetsetdoc", 2, "make current" },
    { "xtproject", 1, "current project" },
    { "xtproject", 2, "project name" },
    { "xtproject", 4, "layout count" },
    { "xtproject", 5, "layout by index" },
    { "xtproject", 14, "layout name" },
    { "xtprefs", 7, "measurement units" },
    { "xtdocdisplay", 13, "get show master pages" },
    { "xtdocdisplay", 14, "set show master pages" },
    { "xtmaster", 2, "master spread count" },
    { "xtmaster", 9, "show master" },
    { "xtspread", 3, "spread count" },
    { "xtpage", 8, "page count" },
    { "xtpage", 21, "page number data" },
    { "xtbox", 6, "first box" },
    { "xtbox", 8, "next box" },
    { "xtbox", 13, "current box" },
    { "xtbox", 14, "make box current" },
    { "xtbox", 47, "show box" },
    { "xtxtbox", 1, "dispose box record" },
    { "xtxtbox", 3, "copy box record" },
    { "xtxtbox", 4, "write box record" },
    { "xtxtbox", 6, "box page data" },
    { "xtxtbox", 15, "box document" },
    { "xtxtbox", 20, "box page label" },
    { "xtinfo", 3, "is group" },
    { "xtinfo", 4, "is multiple selection" },
    { "xtinfo", 6, "has picture" },
    { "xtinfo", 11, "group parent" },
    { "xterror", 9, "report error" },
    { "xtpicture", 4, "re-import" },
    { "xtpicture", 64, "picture of box" },
    { "xtpicture", 77, "colour space" },
    { "xtpicture", 103, "import pending" },
    { "xtpicture", 105, "resolution" },
    { "xtpicture", 108, "file type" },
    { "xtpicture", 110, "date" },
    { "xtpicture", 111, "file" },
    { "xtpicture", 122, "bounds" },
    { "xtpicture", 123, "source kind" },
    { "xtpicture", 125, "link status" },
    { "xtfile", 13, "release" },
    { "xtfile", 24, "size" },
    { "xtfile", 34, "from path" },
    { "xtfile", 38, "HFS path" },
    { "xtfile", 40, "usable" },
    { "xtfile", 69, "batch renamed" },
    { "xtfilter", 6, "export box" },
    { "xtfilter", 8, "find export filter" },
    { "xtfilter", 36, "relink box" },
    { "xturi", 1, "from path" },
    { "xturi", 2, "release" },
    { "xtsystem", 4, "set flag" },
    { "xtsystem", 7, "flag" },
    { "dropshadow", 5, "is shadow box" },
    { "layers", 20, "layer of box" },
    { "layers", 41, "layer name" },
    { "colormanagement", 5, "colour information" },
} };

// QuarkXPress 10 keeps these operations at other slots of the same groups.
constexpr struct {
    // Selects the entry to change; if an operation were listed twice, the later line would win.
    HostOp op;
    // Replaces the slot alone. An operation that moved to another group could not be expressed
    // here, because the group name is taken over from the 2015 table.
    int slot;
} kQuarkXPress10Slots[] = {
    { HostOp::setupRegisterCallback, 2 },
    { HostOp::setupBindGroup, 4 },
    { HostOp::setupBaseCallbackCode, 5 },
    { HostOp::setupFunctionGroup, 6 },
    { HostOp::infoIsGroup, 4 },
    { HostOp::infoIsMultipleSelection, 5 },
    { HostOp::infoHasPicture, 7 },
    { HostOp::infoGroupParent, 12 },
    { HostOp::errorReport, 10 },
    { HostOp::pictureOfBox, 65 },
    { HostOp::pictureColorSpace, 78 },
    { HostOp::pictureFlag, 104 },
    { HostOp::pictureResolution, 106 },
    { HostOp::pictureFileType, 109 },
    { HostOp::pictureDate, 111 },
    { HostOp::pictureFile, 112 },
    { HostOp::pictureBounds, 123 },
    { HostOp::pictureSourceKind, 124 },
    { HostOp::pictureLinkStatus, 126 },
    { HostOp::fileRelease, 15 },
    { HostOp::fileSize, 32 },
    { HostOp::fileFromPath, 42 },
    { HostOp::fileHFSPath, 46 },
    { HostOp::fileUsable, 48 },
    { HostOp::fileBatchRenamed, 87 },
    { HostOp::menuNewID, 3 },
    { HostOp::menuRegisterItem, 48 },
};

// Starts from a full copy, so an operation not listed as moved keeps its 2015 slot: docCurrentID
// stays at 9, while pictureOfBox goes from 64 to 65. A new operation in the 2015 table is
// therefore offered by version 10 too, at the same slot, unless more is done here.
constexpr Places makeQuarkXPress10Places()
{
    Places places = kPlaces;
    for (const auto& moved : kQuarkXPress10Slots)
        places[std::size_t(moved.op)].slot = moved.slot;
    return places;
}

constexpr Places kQuarkXPress10Places = makeQuarkXPress10Places();

// The position of a name is its HostGroup value. A new group needs its name at the same position,
// and no entry may be left out at the end: it would be null, and hostGroupNamed passes each entry
// it reaches to strcmp, which must not get null.
constexpr std::array<const char*, std::size_t(HostGroup::count)> kGroupNames {
    "xtsetupptr",
    "strings",
    "xtxrm",
    "xtapplication",
    "xtnumstr",
    "xtxmenu",
    "xtdoc",
    "xtproject",
    "xtgetsetdoc",
    "xtprefs",
    "xtdocdisplay",
    "xtmaster",
    "xtspread",
    "xtpage",
    "xtbox",
    "xtxtbox",
    "xtinfo",
    "xterror",
    "xtpicture",
    "xtfile",
    "xtfilter",
    "xturi",
    "xtsystem",
    "table",
    "dropshadow",
    "layers",
    "colormanagement",
    "xtmenu",
    "xtcolor",
    "xtscreen",
    "xtxdcore",
    "xtxdcontrols",
    "xtmetalist",
    "xtxtension",
    "web",
};

// Indexed by the OtherXTension value. The first two ids are the same for table, dropshadow and web
// but differ for layers and colormanagement, so one cannot stand in for the other. The count of 5
// for colormanagement is not valid in each kit; HostKitTraits::groupCount gives the one to use.
constexpr std::array<OtherXTensionIDs, 5> kOthers { {
    { 0x41545058, 0x41545058, 0x41545001, 1, 0x4000, "table", HostGroup::table },
    { 0x55414651, 0x55414651, 0x55414601, 1, 0x4100, "dropshadow", HostGroup::dropShadow },
    { 0x49594C51, 0x00594C51, 0x49594C01, 1, 0x4200, "layers", HostGroup::layers },
    { 0x554C4358, 0x524C4358, 0x554C4301, 5, 0x4300, "colormanagement",
        HostGroup::colorManagement },
    { 0x506B5251, 0x506B5251, 0x506B5201, 5, 0x4400, "web", HostGroup::web },
} };

} // namespace

// The operation is used as an index without a check, so HostOp::count must not be passed, and the
// span from carbonPlaces has to reach as far as the operations asked for. A kit added to the enum
// without a case of its own would get the Carbon-era places.
const HostOpPlace& hostOpPlace(HostKit kit, HostOp op)
{
    switch (kit) {
    case HostKit::quarkXPress2015:
        return kPlaces[std::size_t(op)];
    case HostKit::quarkXPress10:
        return kQuarkXPress10Places[std::size_t(op)];
    default:
        return carbonPlaces()[std::size_t(op)];
    }
}

// The description decides, not the group: the version check of the activation record is offered
// although its group is null. Entries past the end of the 2015 list are zero-filled, so their null
// description marks them as not offered.
bool offersOperation(HostKit kit, HostOp op)
{
    return hostOpPlace(kit, op).description != nullptr;
}

// The same operation can have a different name in each kit: pictureOfBox is "xtpicture 64 picture
// of box" in 2015 and has 65 in version 10. One that is not offered falls back to its number, so
// activateFurtherSetup gives "operation 84" in 2015.
QString hostOpName(HostKit kit, HostOp op)
{
    const HostOpPlace& place = hostOpPlace(kit, op);
    if (!place.description)
        return QStringLiteral("operation %1").arg(int(op));
    if (!place.group)
        return QString::fromLatin1(place.description);
    // Each arg call replaces the lowest marker still in the text, including one brought in by an
    // earlier argument, so group names must not contain a percent sign followed by a digit.
    return QStringLiteral("%1 %2 %3")
        .arg(QLatin1String(place.group))
        .arg(place.slot)
        .arg(QLatin1String(place.description));
}

// Compares the text, not the pointers, so names from another table match as well. Case counts:
// "dropshadow" is found, "dropShadow" is not. An unknown name gives HostGroup::count, which
// callers must test before using the result as an index, and a null name is not allowed; place
// returns early for operations without a group.
HostGroup hostGroupNamed(const char* name)
{
    for (std::size_t g = 0; g < kGroupNames.size(); ++g) {
        if (std::strcmp(kGroupNames[g], name) == 0)
            return HostGroup(g);
    }
    return HostGroup::count;
}

// The result refers to a constant entry and can be kept.
const OtherXTensionIDs& otherXTensionIDs(OtherXTension xtension)
{
    return kOthers[std::size_t(xtension)];
}

} // namespace sim::quarkxpress
