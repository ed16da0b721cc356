#pragma once

// What each kit the host can be (HostVocabulary.h) fixes beyond the places of its operations:
// the words it accepts at the version check and the set-up record's preparation, whether its
// records and callbacks are the Carbon-era ones (the longer activation record, the hook
// callback, menu records with a menu id, idle, switching, error-message and menu-command
// callbacks, XD dialogs), the groups it offers and the other XTensions' groups. The host's own
// copy of these numbers, apart from the XTensions' (platform/xtkit).

#include "sim/quarkxpress/host/HostVocabulary.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace sim::quarkxpress {

// What the version check and the set-up record's preparation accept.
struct HostKitWords {
    std::uint32_t activationWord;
    std::uint32_t setupWord;
    std::int32_t revision;
    std::int32_t setupBuild;
};

// A kit group with operations, by its number.
struct HostKitGroup {
    HostGroup group;
    int number;
};

// A library group (the version 3.01 kit's prebuilt groups): offered with exactly tableSize / 4
// slots for the interface version 1; `group` serves its operations.
struct HostLibraryGroup {
    std::uint32_t id;
    int subgroup;
    int tableSize;
    std::optional<HostGroup> group;
};

struct HostKitTraits {
    const char* name; // "2015", "10", "5", "4.01", "3.01"
    HostKitWords words;
    bool carbon;
    std::span<const std::uint32_t> prebuiltGroups;
    std::span<const HostLibraryGroup> libraryGroups;
    std::uint8_t kitGroupByte; // group n is 'X' 'T' n and this byte
    int kitGroupCount;
    std::span<const int> missingKitGroups; // numbers below the count the kit has not
    std::span<const HostKitGroup> groups;
    int colorManagementGroups;
    bool webXTension;

    std::uint32_t kitGroupID(int number) const
    {
        return 0x58540000u | (std::uint32_t(number) << 8) | kitGroupByte;
    }
    bool offersKitGroup(int number) const;
    // The kit group number of a group with operations; 0 for the others.
    int groupNumber(HostGroup group) const;
    // How many consecutive groups the other XTension has in this kit's host.
    int groupCount(OtherXTension other) const;
};

const HostKitTraits& hostKitTraits(HostKit kit);
const HostKitWords& hostKitWords(HostKit kit);

// The kit of a bundle's short version (11.x QuarkXPress 2015, 10.x QuarkXPress 10); nothing for
// a version the host does not simulate.
std::optional<HostKit> hostKitOfVersion(const QString& shortVersion);
// A Carbon-era kit by its name on the command line ("5", "4.01", "3.01").
std::optional<HostKit> carbonKitNamed(const QString& name);

} // namespace sim::quarkxpress
