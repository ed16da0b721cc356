/*
 * Keeps one constant record per simulated kit and answers from it which group numbers exist, what
 * number a group has, and how many groups another XTension gets. A bundle version or command-line
 * name is first turned into a HostKit, which then selects the record. HostTables reads the records
 * to build and search its tables. The spans in them point at constants of static storage, so they
 * stay valid for the whole run.
 */
#include "sim/quarkxpress/host/HostKits.h"

#include <algorithm>
#include <array>

namespace sim::quarkxpress {

namespace {

using G = HostGroup;

// The version 7 and 10 kits' groups with operations: xtxrm to xtsystem are groups 1 to 21.
constexpr HostKitGroup kCocoaGroups[] = {
    { G::xtxrm, 1 },
    { G::xtapplication, 2 },
    { G::xtnumstr, 3 },
    { G::xtxmenu, 4 },
    { G::xtdoc, 5 },
    { G::xtproject, 6 },
    { G::xtgetsetdoc, 7 },
    { G::xtprefs, 8 },
    { G::xtdocdisplay, 9 },
    { G::xtmaster, 10 },
    { G::xtspread, 11 },
    { G::xtpage, 12 },
    { G::xtbox, 13 },
    { G::xtxtbox, 14 },
    { G::xtinfo, 15 },
    { G::xterror, 16 },
    { G::xtpicture, 17 },
    { G::xtfile, 18 },
    { G::xtfilter, 19 },
    { G::xturi, 20 },
    { G::xtsystem, 21 },
};

// QuarkXPress 10 has neither the footnote nor the XE context group.
constexpr int kQuarkXPress10Missing[] = { 22, 23 };

// The Carbon-era kits' groups with operations.
constexpr HostKitGroup kCarbonGroups[] = {
    { G::xtapplication, 2 },
    { G::xtbox, 4 },
    { G::xtcolor, 5 },
    { G::xtdoc, 6 },
    { G::xtfile, 8 },
    { G::xtmenu, 10 },
    { G::xtxmenu, 11 },
    { G::xtpage, 12 },
    { G::xtpicture, 13 },
    { G::xtprefs, 14 },
    { G::xtscreen, 15 },
    { G::xtspread, 16 },
    { G::xtxdcore, 17 },
    { G::xtxdcontrols, 18 },
    { G::xtmetalist, 19 },
    { G::xtxrm, 20 },
    { G::xtxtension, 21 },
    { G::xtnumstr, 23 },
    { G::xterror, 24 },
    { G::xtinfo, 25 },
    { G::xtxtbox, 26 },
    { G::xtsystem, 27 },
    { G::xtfilter, 28 },
    { G::xtmaster, 29 },
    { G::xtdocdisplay, 30 },
    { G::xtproject, 31 },
};

// The twelve ids from 0x4C4741 to 0x4C474C differ between kits only in the low byte, which the
// argument fills: 0x4C474100 with 0x02 gives 0x4C474102. Keep the array size equal to the number
// of ids, since a shorter list would end in ids of zero.
template <std::uint8_t GraphicsByte> constexpr std::array<std::uint32_t, 20> prebuilt()
{
    return { 0x4C544101, 0x4C544201, 0x4C544301, 0x4C544401, 0x4C474100u | GraphicsByte,
        0x4C474200u | GraphicsByte, 0x4C474300u | GraphicsByte, 0x4C474400u | GraphicsByte,
        0x4C474500u | GraphicsByte, 0x4C474600u | GraphicsByte, 0x4C474700u | GraphicsByte,
        0x4C474800u | GraphicsByte, 0x4C474900u | GraphicsByte, 0x4C474A00u | GraphicsByte,
        0x4C474B00u | GraphicsByte, 0x4C474C00u | GraphicsByte, 0x51534101, 0x51534301,
        kStringsGroupID, 0x4C4F4101 };
}

constexpr auto kPrebuilt02 = prebuilt<0x02>();
constexpr auto kPrebuilt01 = prebuilt<0x01>();

// Id and subgroup together are the key, so each pair must stay unique. Sizes are in bytes, four to
// a slot: 36 makes 9 slots, and the 128 of the strings entry makes 32.
constexpr HostLibraryGroup k301Libraries[] = {
    { 0x55494C51, 0, 36, {} },
    { 0x55494C51, 1, 128, {} },
    { 0x55494C51, 2, 8, {} },
    { 0x55494C51, 3, 56, {} },
    { 0x44494C51, 0, 164, {} },
    { 0x44494C51, 1, 52, {} },
    { 0x44494C51, 2, 56, {} },
    { 0x44494C51, 3, 8, {} },
    { 0x44494C51, 4, 20, {} },
    { 0x44494C51, 5, 4, {} },
    { 0x44494C51, 6, 180, {} },
    { 0x44494C51, 7, 24, {} },
    { 0x44494C51, 8, 80, {} },
    { 0x44494C51, 9, 28, {} },
    { 0x44494C51, 10, 20, {} },
    { 0x44494C51, 11, 12, {} },
    { 0x53494C51, 0, 48, {} },
    { 0x53494C51, 1, 84, {} },
    { 0x53494C51, 2, 128, G::strings },
    { 0x514C4F54, 0, 48, {} },
};

// Indexed by the HostKit value, so the entries must keep that enum's order.
constexpr std::array<HostKitTraits, 5> kKits { {
    { "2015", { 0x419A0014, 0x419A0000, 5, 193 }, false, kPrebuilt02, {}, 7, 130, {}, kCocoaGroups,
        4, false },
    { "10", { 0x40ED0014, 0x40ED0000, 5, 623 }, false, kPrebuilt02, {}, 7, 130,
        kQuarkXPress10Missing, kCocoaGroups, 4, false },
    { "5", { 0x40EB0014, 0x40EB0000, 5, 356 }, true, kPrebuilt02, {}, 5, 48, {}, kCarbonGroups, 5,
        true },
    { "4.01", { 0x40C70014, 0x40C70000, 5, 295 }, true, kPrebuilt01, {}, 4, 44, {}, kCarbonGroups,
        4, true },
    { "3.01", { 0x40A30014, 0x40A30000, 5, 259 }, true, {}, k301Libraries, 3, 40, {}, kCarbonGroups,
        4, true },
} };

} // namespace

// Numbers start at 1, so the 0 that groupNumber returns for a group without one is refused as
// well. In kit 10, 21 and 24 pass, 22 and 23 do not, and 131 is past the count.
bool HostKitTraits::offersKitGroup(int number) const
{
    return number >= 1 && number <= kitGroupCount
        && std::find(missingKitGroups.begin(), missingKitGroups.end(), number)
        == missingKitGroups.end();
}

int HostKitTraits::groupNumber(HostGroup group) const
{
    for (const HostKitGroup& g : groups) {
        if (g.group == group)
            return g.number;
    }
    return 0;
}

// Colour management takes its count from the kit, which overrides the 5 in otherXTensionIDs; code
// that walks the groups must therefore ask here.
int HostKitTraits::groupCount(OtherXTension other) const
{
    return other == OtherXTension::colorManagement ? colorManagementGroups
                                                   : otherXTensionIDs(other).groupCount;
}

const HostKitTraits& hostKitTraits(HostKit kit)
{
    return kKits[std::size_t(kit)];
}

const HostKitWords& hostKitWords(HostKit kit)
{
    return hostKitTraits(kit).words;
}

std::optional<HostKit> hostKitOfVersion(const QString& shortVersion)
{
    // Comparing the whole part before the first dot accepts "11.2" but not "110.0", which a prefix
    // test would let through.
    const QString major = shortVersion.section(u'.', 0, 0);
    if (major == u"11")
        return HostKit::quarkXPress2015;
    if (major == u"10")
        return HostKit::quarkXPress10;
    return std::nullopt;
}

std::optional<HostKit> carbonKitNamed(const QString& name)
{
    // The match is exact and tries the Carbon-era kits alone, so "4.0" and "10" both find nothing.
    for (const HostKit kit : { HostKit::carbon5, HostKit::carbon401, HostKit::carbon301 }) {
        if (name == QLatin1String(hostKitTraits(kit).name))
            return kit;
    }
    return std::nullopt;
}

} // namespace sim::quarkxpress
