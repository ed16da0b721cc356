#include "sim/quarkxpress/host/HostVocabulary.h"

#include <array>
#include <cstring>

namespace sim::quarkxpress {

namespace {

// The version 7 kit's; the operations of the Carbon-era kits follow unoffered.
constexpr std::array<HostOpPlace, std::size_t(HostOp::count)> kPlaces { {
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

constexpr std::array<OtherXTensionIDs, 5> kOthers { {
    { 0x41545058, 0x41545058, 0x41545001, 1, 0x4000, "table", HostGroup::table },
    { 0x55414651, 0x55414651, 0x55414601, 1, 0x4100, "dropshadow", HostGroup::dropShadow },
    { 0x49594C51, 0x00594C51, 0x49594C01, 1, 0x4200, "layers", HostGroup::layers },
    { 0x554C4358, 0x524C4358, 0x554C4301, 5, 0x4300, "colormanagement",
        HostGroup::colorManagement },
    { 0x506B5251, 0x506B5251, 0x506B5201, 5, 0x4400, "web", HostGroup::web },
} };

} // namespace

std::span<const HostOpPlace> version7Places()
{
    return kPlaces;
}

HostGroup hostGroupNamed(const char* name)
{
    for (std::size_t g = 0; g < kGroupNames.size(); ++g) {
        if (std::strcmp(kGroupNames[g], name) == 0)
            return HostGroup(g);
    }
    return HostGroup::count;
}

const OtherXTensionIDs& otherXTensionIDs(OtherXTension xtension)
{
    return kOthers[std::size_t(xtension)];
}

} // namespace sim::quarkxpress
