// Binding the kit's groups through a set-up table and calling operations by name, against a
// small host made here.
#include "platform/xtkit/XTBoundGroups.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace xtkit {
namespace {

// The host of these tests: it offers every group except those in `refused`, each with the
// slots of the version 7 kit; xtdoc 9 answers the current document.
struct FakeHost {
    static inline std::set<std::uint32_t> refused;
    static inline std::vector<std::uint32_t> asked;
    static inline std::map<std::uint32_t, xtfunctable> tables;

    static XTError bindGroup(std::uint32_t groupID, const xtfunctable** table)
    {
        asked.push_back(groupID);
        if (refused.count(groupID))
            return -50;
        xtfunctable& t = tables[groupID];
        t.groupid = groupID;
        *table = &t;
        return XT_NOERR;
    }
    static XTError currentDocument(XTDocID* doc)
    {
        *doc = 42;
        return XT_NOERR;
    }
};

constexpr std::uint32_t kDocGroup = 0x58540507; // xtdoc of the version 7 kit

XTSlotProc gSetupSlots[4]
    = { nullptr, nullptr, nullptr, reinterpret_cast<XTSlotProc>(&FakeHost::bindGroup) };
const xtfunctable gSetupTable { 0, 4, gSetupSlots };
XTSlotProc gDocSlots[10] = {};

xtsetuprec setupRecord()
{
    return { sizeof(xtsetuprec), nullptr, nullptr, &gSetupTable };
}

class XTBoundGroupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FakeHost::refused.clear();
        FakeHost::asked.clear();
        FakeHost::tables.clear();
        gDocSlots[9] = reinterpret_cast<XTSlotProc>(&FakeHost::currentDocument);
    }
};

TEST_F(XTBoundGroupsTest, BindsEveryGroupOfTheKitAndCallsBySlot)
{
    const xtsetuprec record = setupRecord();
    XTBoundGroups bound(XTKit7());
    bound.bindSetup(record);
    ASSERT_TRUE(bound.bindKitGroups());
    // 20 prebuilt groups and the kit's 130.
    EXPECT_EQ(bound.boundKitGroupCount(), 150u);
    EXPECT_EQ(FakeHost::asked.size(), 150u);
    EXPECT_EQ(bound.table(XTGroup::accessorString)->groupid, 0x51534201u);
    ASSERT_NE(bound.table(XTGroup::xtdoc), nullptr);
    EXPECT_EQ(bound.table(XTGroup::xtdoc)->groupid, kDocGroup);

    FakeHost::tables[kDocGroup].procs = gDocSlots;
    FakeHost::tables[kDocGroup].slotcount = 10;
    XTDocID doc = -1;
    EXPECT_EQ(bound.call<XTOp::docCurrentID>(&doc), XT_NOERR);
    EXPECT_EQ(doc, 42);

    // Slot 53 lies past the table's 10 slots; slot 9 of a table without slots is missing.
    XTDocRef ref = nullptr;
    EXPECT_EQ(bound.call<XTOp::docRef>(doc, &ref), XT_ERR_NOT_BOUND);
    FakeHost::tables[kDocGroup].procs = nullptr;
    EXPECT_EQ(bound.call<XTOp::docCurrentID>(&doc), XT_ERR_NOT_BOUND);
    // The other XTensions' groups are bound only by their own ids.
    XTLayerID layer = 0;
    EXPECT_EQ(bound.call<XTOp::layerOfBox>(boxid(7), &layer), XT_ERR_NOT_BOUND);
}

TEST_F(XTBoundGroupsTest, TriesEveryGroupWhenOneIsRefused)
{
    FakeHost::refused = { 0x4C474302, kDocGroup };
    const xtsetuprec record = setupRecord();
    XTBoundGroups bound(XTKit7());
    bound.bindSetup(record);
    EXPECT_FALSE(bound.bindKitGroups());
    EXPECT_EQ(FakeHost::asked.size(), 150u);
    EXPECT_EQ(bound.boundKitGroupCount(), 148u);
    EXPECT_EQ(bound.table(XTGroup::xtdoc), nullptr);
    EXPECT_NE(bound.table(XTGroup::xtpicture), nullptr);

    EXPECT_EQ(bound.bindGroup(XTGroup::tableXT, 0x41545001), XT_NOERR);
    EXPECT_EQ(bound.table(XTGroup::tableXT)->groupid, 0x41545001u);
    EXPECT_EQ(bound.bindGroup(XTGroup::layersUI, kDocGroup), -50);
    EXPECT_EQ(bound.table(XTGroup::layersUI), nullptr);
}

TEST_F(XTBoundGroupsTest, NothingIsBoundWithoutTheSetUpTable)
{
    XTBoundGroups bound(XTKit7());
    EXPECT_FALSE(bound.bindKitGroups());
    EXPECT_EQ(bound.boundKitGroupCount(), 0u);
    EXPECT_TRUE(FakeHost::asked.empty());
}

TEST(XTKitVersions, EveryOperationHasOneSlotAndNoSlotHoldsTwo)
{
    const struct {
        const XTKitVersion& kit;
        std::size_t groupCount;
        bool footnotesAndXEContexts;
    } kits[] = { { XTKit7(), 130, true }, { XTKit10(), 128, false } };
    for (const auto& k : kits) {
        const XTKitVersion& kit = k.kit;
        SCOPED_TRACE(kit.name);
        std::set<std::pair<XTGroup, std::uint16_t>> places;
        std::set<XTOp> operations;
        for (const XTSlotEntry& entry : kit.slotEntries) {
            EXPECT_TRUE(places.insert({ entry.group, entry.slot }).second)
                << operationName(entry.op) << " shares its slot";
            EXPECT_TRUE(operations.insert(entry.op).second) << operationName(entry.op) << " twice";
        }
        EXPECT_EQ(operations.size(), kXTOpCount);

        std::set<std::uint32_t> ids(kit.prebuiltGroups.begin(), kit.prebuiltGroups.end());
        std::set<std::string_view> names;
        for (const XTKitGroup& group : kit.kitGroups) {
            ids.insert(group.id);
            names.insert(group.name);
        }
        EXPECT_EQ(ids.size(), kit.prebuiltGroups.size() + kit.kitGroups.size());
        EXPECT_EQ(kit.kitGroups.size(), k.groupCount);
        EXPECT_EQ(names.count("xtfootnote_funchndl"), k.footnotesAndXEContexts);
        EXPECT_EQ(names.count("xtxecontext_funchndl"), k.footnotesAndXEContexts);
        // Every group an operation sits in, but the set-up table and the other XTensions', is
        // one of the kit's groups.
        for (const XTSlotEntry& entry : kit.slotEntries) {
            if (entry.group == XTGroup::setup || entry.group >= XTGroup::tableXT
                || entry.group == XTGroup::accessorString)
                continue;
            EXPECT_TRUE(std::any_of(kit.kitGroups.begin(), kit.kitGroups.end(),
                [&](const XTKitGroup& g) { return g.group == entry.group; }))
                << groupName(entry.group);
        }
    }
}

} // namespace
} // namespace xtkit
