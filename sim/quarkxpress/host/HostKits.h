#pragma once

// The kits the simulated QuarkXPress can be, one per run: the version 7 kit of QuarkXPress
// 2015 and the Carbon-era kits 5, 4.01 and 3.01. A kit fixes the words the host accepts at
// the version check and at the set-up record's initialisation, the groups it offers and where
// each operation sits in them, and whether the records and callbacks are the Carbon-era ones
// (the longer activation record, the hook callback, the menu records with a menu id, idle,
// switching, error-message and menu-command callbacks, XD dialogs). The host's own copy of
// these numbers, apart from the XTensions' (platform/xtkit).

#include "sim/quarkxpress/host/HostVocabulary.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace sim::quarkxpress {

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

struct HostKit {
    const char* name; // "2015", "5", "4.01", "3.01"
    std::uint32_t activationWord;
    std::uint32_t setupWord;
    std::int32_t revision;
    std::int32_t setupBuild;
    bool carbon;
    std::span<const HostOpPlace> places; // by HostOp
    std::span<const std::uint32_t> prebuiltGroups;
    std::span<const HostLibraryGroup> libraryGroups;
    std::uint8_t kitGroupByte; // group n is 'X' 'T' n and this byte
    int kitGroupCount;
    std::span<const HostKitGroup> groups;
    int colorManagementGroups;
    bool webXTension;

    std::uint32_t kitGroupID(int number) const
    {
        return 0x58540000u | (std::uint32_t(number) << 8) | kitGroupByte;
    }
    // The kit group number of a group with operations; 0 for the others.
    int groupNumber(HostGroup group) const;
    // Where the kit places the operation; nothing when it does not offer it.
    const HostOpPlace* place(HostOp op) const;
    // How many consecutive groups the other XTension has in this kit's host.
    int groupCount(OtherXTension other) const;
};

const HostKit& hostKit2015();
const HostKit& hostKit5();
const HostKit& hostKit401();
const HostKit& hostKit301();

// The kit of a command line's name ("2015", "5", "4.01", "3.01"); nothing for another name.
const HostKit* hostKitNamed(const QString& name);

// "xtdoc 9 current document id"; "activation record: version check"; the operation's enum
// position for one the kit does not offer.
QString hostOpName(const HostKit& kit, HostOp op);

} // namespace sim::quarkxpress
