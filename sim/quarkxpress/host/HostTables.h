#pragma once

// The function tables the host hands out at set-up: for each group its kit offers, the slots
// of its operations at the places the kit gives. Groups without operations of ours are
// offered as tables without slots; library groups with exactly the slots their size asks.

#include "platform/xtkit/xtcarbon.h"
#include "sim/quarkxpress/host/HostKits.h"

#include <QSet>

#include <array>
#include <map>
#include <vector>

namespace sim::quarkxpress {

class HostTables {
public:
    explicit HostTables(HostKit kit);
    HostTables(const HostTables&) = delete;
    HostTables& operator=(const HostTables&) = delete;

    HostKit kit() const { return kit_; }

    // The table of a group id; nullptr for an id the host does not offer, or one of an
    // XTension that is switched off.
    const xtfunctable* group(std::uint32_t groupID, const QSet<OtherXTension>& switchedOff) const;
    // A library group's table for the interface version and the table size asked; nullptr
    // when the kit has none such or the size is not the group's.
    const xtfunctable* libraryGroup(
        std::uint32_t groupID, int version, int subgroup, int tableSize) const;
    // The other XTension a group id belongs to.
    std::optional<OtherXTension> ownerOf(std::uint32_t groupID) const;
    const xtfunctable& setupTable() const { return tables_[std::size_t(HostGroup::setup)]; }

    // Puts the operation into its slot, when the kit offers it; Proc is the kit's slot type,
    // which the function must have exactly.
    template <class Proc> void add(HostOp op, Proc proc)
    {
        place(op, reinterpret_cast<XTSlotProc>(proc));
    }

private:
    void place(HostOp op, XTSlotProc proc);

    HostKit kit_;
    std::array<std::vector<XTSlotProc>, std::size_t(HostGroup::count)> slots_;
    std::array<xtfunctable, std::size_t(HostGroup::count)> tables_ {};
    std::map<std::uint32_t, xtfunctable> empty_; // the groups without operations
    struct Library {
        std::vector<XTSlotProc> procs;
        xtfunctable table;
    };
    std::map<std::pair<std::uint32_t, int>, Library> libraries_;
};

// Each adds the operations of its area.
void addSetupOps(HostTables& tables);
void addStringOps(HostTables& tables);
void addApplicationOps(HostTables& tables);
void addDocumentOps(HostTables& tables);
void addBoxOps(HostTables& tables);
void addPictureOps(HostTables& tables);
void addCarbonOps(HostTables& tables);
void addCarbonBoxOps(HostTables& tables);
void addCarbonPictureOps(HostTables& tables);
void addPreferenceFileOps(HostTables& tables);
void addXDOps(HostTables& tables);
void addCellGraphicsOps(HostTables& tables);
// The get-file dialog (xd/GetFileDialog.cpp).
void addGetFileOps(HostTables& tables);
// The choose-folder dialog (xd/ChooseFolderDialog.cpp).
void addChooseFolderOps(HostTables& tables);
// A box's picture linked to a bare name or left without a file, and the importable types.
void addCarbonPictureLinkOps(HostTables& tables);

// The records the host makes for an XTension's activation, hooks and set-up. The activation
// record is always the Carbon-era one, its size that of the kit's record.
xtcarbonactivaterec makeActivationRecord(void* xtension, HostKit kit, std::int16_t index);
xthookrec makeHookRecord(void* xtension);
xtsetuprec makeSetupRecord(void* xtension, const HostTables& tables);
const xtcallbackservice& hostCallbackService();

} // namespace sim::quarkxpress

// Adds the host function with the operation's name as the operation's slot.
#define SIM_QXP_SLOT(tables, name) (tables).add<xtproc_##name>(HostOp::name, &name)
