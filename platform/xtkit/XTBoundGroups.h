#pragma once

// The function groups an XTension has bound at set-up, and calls of their operations by name:
// the kit version says at which slot of which group an operation sits, the table gives the
// slot. A call of an operation whose group or slot is not bound answers XT_ERR_NOT_BOUND.

#include "platform/xtkit/XTKitVersions.h"

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace xtkit {

class XTBoundGroups {
public:
    explicit XTBoundGroups(const XTKitVersion& kit);

    const XTKitVersion& kit() const { return *kit_; }

    // Takes the set-up record's table; the record must outlive the binding calls.
    void bindSetup(const xtsetuprec& record);

    // Binds the group with that id (setupBindGroup) as `group`; a table the host answers as
    // null counts as XT_ERR_NOT_BOUND.
    XTError bindGroup(XTGroup group, std::uint32_t groupID);

    // Binds every prebuilt group and every function group of the kit, each into its own
    // table; all are tried. True when none failed.
    bool bindKitGroups();
    // The same for the prebuilt groups alone, the function groups alone, and the library
    // groups (the version 3.01 kit's prebuilt groups); kits differ in their order.
    bool bindPrebuiltGroups();
    bool bindFunctionGroups();
    bool bindLibraryGroups();

    // How many prebuilt, kit and library groups were bound since the last clear (or since
    // bindKitGroups began).
    std::size_t boundKitGroupCount() const { return kitGroupsBound_; }

    const xtfunctable* table(XTGroup group) const { return tables_[std::size_t(group)]; }

    // Forgets every table (the set-up table too).
    void clear();

    template <XTOp op, class... Args> XTError call(Args&&... args) const
    {
        const XTSlotProc proc = slot(op);
        if (!proc)
            return XT_ERR_NOT_BOUND;
        return reinterpret_cast<typename XTOpProc<op>::type>(proc)(std::forward<Args>(args)...);
    }

    // The slot of an operation in its bound table; null when either is missing.
    XTSlotProc slot(XTOp op) const;

private:
    XTError bindTable(std::uint32_t groupID, const xtfunctable** table) const;
    // Keeps a bound table as `group`, or among the unnamed ones.
    void keep(const xtfunctable* table, std::optional<XTGroup> group);

    const XTKitVersion* kit_;
    std::array<std::optional<XTSlotEntry>, kXTOpCount> slots_ {};
    std::array<const xtfunctable*, kXTGroupCount> tables_ {};
    std::vector<const xtfunctable*> unnamedTables_;
    std::size_t kitGroupsBound_ = 0;
};

} // namespace xtkit
