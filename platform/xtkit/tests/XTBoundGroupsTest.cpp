// Binding the kit's groups through a set-up table and calling operations by name, against a
// small host made here.
#include "platform/xtkit/XTBoundGroups.h"

#include "platform/xtkit/XTCarbonKits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace xtkit {
namespace {

// The host of these tests: it offers every group except those in `refused`, each with the
// slots of the version 7 kit; xtdoc 9 answers the current document.
struct FakeHost {
    static inline std::set<std::uint32_t> refused;
    // Every id asked for, in order, including the refused ones, as bindGroup records the id before
    // it decides.
    static inline std::vector<std::uint32_t> asked;
    // A map keeps its elements in place as it grows, so the table pointers handed out stay valid
    // while further groups are bound.
    static inline std::map<std::uint32_t, xtfunctable> tables;

    static XTError bindGroup(std::uint32_t groupID, const xtfunctable** table)
    {
        asked.push_back(groupID);
        if (refused.count(groupID))
            return -50;
        // A table asked for the first time is created without slots; a test that wants to call an
        // operation fills in `procs` and `slotcount` itself.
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

// Index 3 is the slot of setupBindGroup in the version 7 kit, so this table fits that kit only:
// version 10 has the operation at slot 4.
XTSlotProc gSetupSlots[4]
    = { nullptr, nullptr, nullptr, reinterpret_cast<XTSlotProc>(&FakeHost::bindGroup) };
// The slot count includes index 0, so 4 is the least that brings slot 3 into reach.
const xtfunctable gSetupTable { 0, 4, gSetupSlots };
// Ten entries make slot 9, docCurrentID, the last one.
XTSlotProc gDocSlots[10] = {};

xtsetuprec setupRecord()
{
    return { sizeof(xtsetuprec), nullptr, nullptr, &gSetupTable };
}

class XTBoundGroupsTest : public ::testing::Test {
protected:
    // The host's state is static and would otherwise carry over. Clearing the tables ends the
    // pointers handed out before, which is why each test makes its own XTBoundGroups.
    void SetUp() override
    {
        FakeHost::refused.clear();
        FakeHost::asked.clear();
        FakeHost::tables.clear();
        // The cast drops the function's type, so currentDocument must have exactly the signature
        // of docCurrentID's slot for the call through it to be valid.
        gDocSlots[9] = reinterpret_cast<XTSlotProc>(&FakeHost::currentDocument);
    }
};

// Binds a complete kit, then calls through one group whose table the test fills, to check both the
// lookup by slot and the answers for slots that cannot be called.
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

    // The slots are filled in after binding and the call below still finds them, so the bound
    // groups must refer to the host's own table and not to a copy.
    FakeHost::tables[kDocGroup].procs = gDocSlots;
    FakeHost::tables[kDocGroup].slotcount = 10;
    XTDocID doc = -1;
    EXPECT_EQ(bound.call<XTOp::docCurrentID>(&doc), XT_NOERR);
    EXPECT_EQ(doc, 42);

    // Slot 53 lies past the table's 10 slots; slot 9 of a table without slots is missing.
    XTDocRef ref = nullptr;
    EXPECT_EQ(bound.call<XTOp::docRef>(doc, &ref), XT_ERR_NOT_BOUND);
    // The slot count is still 10, so slot 9 passes a range check; the null `procs` has to be
    // noticed separately.
    FakeHost::tables[kDocGroup].procs = nullptr;
    EXPECT_EQ(bound.call<XTOp::docCurrentID>(&doc), XT_ERR_NOT_BOUND);
    // The other XTensions' groups are bound only by their own ids.
    XTLayerID layer = 0;
    EXPECT_EQ(bound.call<XTOp::layerOfBox>(boxid(7), &layer), XT_ERR_NOT_BOUND);
}

// A refused group makes bindKitGroups return false but does not stop it: all 150 ids are asked for
// and 150 - 2 = 148 are bound. The two refusals are a prebuilt group and a kit group, so both
// lists are covered.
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
    // xtpicture is group 17 and comes after the refused group 5, so it is bound only if the walk
    // goes on.
    EXPECT_NE(bound.table(XTGroup::xtpicture), nullptr);

    EXPECT_EQ(bound.bindGroup(XTGroup::tableXT, 0x41545001), XT_NOERR);
    EXPECT_EQ(bound.table(XTGroup::tableXT)->groupid, 0x41545001u);
    // The fake host still refuses this id; its error is passed on unchanged and the group stays
    // without a table.
    EXPECT_EQ(bound.bindGroup(XTGroup::layersUI, kDocGroup), -50);
    EXPECT_EQ(bound.table(XTGroup::layersUI), nullptr);
}

// Without bindSetup there is no slot to bind through, so the call fails before the host is asked
// for anything.
TEST_F(XTBoundGroupsTest, NothingIsBoundWithoutTheSetUpTable)
{
    XTBoundGroups bound(XTKit7());
    EXPECT_FALSE(bound.bindKitGroups());
    EXPECT_EQ(bound.boundKitGroupCount(), 0u);
    EXPECT_TRUE(FakeHost::asked.empty());
}

// The groups of other XTensions. They are listed one by one because they are not contiguous in the
// enum: the Carbon kits' own groups, xtmenu to xtxtension, lie between cmProfile and
// cmProfileList. A new companion group has to be added here, or the test below expects it among
// the kit's groups.
bool isCompanionGroup(XTGroup group)
{
    switch (group) {
    case XTGroup::tableXT:
    case XTGroup::dropShadowXT:
    case XTGroup::layersUI:
    case XTGroup::cmCore:
    case XTGroup::cmOutputSetup:
    case XTGroup::cmSourceSetup:
    case XTGroup::cmProfile:
    case XTGroup::cmProfileList:
    case XTGroup::webFunc1:
    case XTGroup::webForm:
    case XTGroup::webFM:
    case XTGroup::webMT:
    case XTGroup::webRollover:
        return true;
    default:
        return false;
    }
}

#define XT_COUNT_OPERATION(name, parameters) +1
// Each operation expands to +1, so this is the length of XT_OPERATIONS; the Carbon-only operations
// are not counted.
constexpr std::size_t kVersion7Operations = 0 XT_OPERATIONS(XT_COUNT_OPERATION);
#undef XT_COUNT_OPERATION

// Checks the hand-written tables of all five kits for slips the compiler cannot see: a slot used
// twice, an operation listed twice, a repeated group id, or an operation in a group that the kit
// does not bind.
TEST(XTKits, EveryOperationHasOneSlotNoSlotHoldsTwoAndEveryGroupIsTheKits)
{
    const struct {
        const XTKitVersion& kit;
        std::size_t groups;
        std::size_t prebuilt;
        bool version7Interface; // it offers every operation of xtkit.h
        bool footnotesAndXEContexts;
    } kits[] = {
        { XTKit7(), 130, 20, true, true },
        { XTKit10(), 128, 20, true, false },
        { XTKit5(), 48, 20, false, false },
        { XTKit401(), 44, 20, false, false },
        { XTKit301(), 40, 0, false, false },
    };
    for (const auto& k : kits) {
        SCOPED_TRACE(k.kit.name);
        std::set<std::string_view> names;
        // Unnamed groups fall together into one empty string, which does no harm since the set is
        // only asked for two names.
        for (const XTKitGroup& group : k.kit.kitGroups)
            names.insert(group.name);
        EXPECT_EQ(names.count("xtfootnote_funchndl"), k.footnotesAndXEContexts);
        EXPECT_EQ(names.count("xtxecontext_funchndl"), k.footnotesAndXEContexts);
        std::set<std::pair<XTGroup, std::uint16_t>> places;
        std::set<XTOp> operations;
        for (const XTSlotEntry& entry : k.kit.slotEntries) {
            // insert() reports false for a pair already present. The key is group and slot
            // together, as the same slot number may occur in different groups.
            EXPECT_TRUE(places.insert({ entry.group, entry.slot }).second)
                << operationName(entry.op) << " shares its slot";
            EXPECT_TRUE(operations.insert(entry.op).second) << operationName(entry.op) << " twice";
        }
        // Operations are unique by now, so a matching count means that none is missing, provided
        // no Carbon-only operation is listed.
        if (k.version7Interface) {
            EXPECT_EQ(operations.size(), kVersion7Operations);
        }
        std::set<std::uint32_t> ids(k.kit.prebuiltGroups.begin(), k.kit.prebuiltGroups.end());
        for (const XTKitGroup& group : k.kit.kitGroups)
            ids.insert(group.id);
        EXPECT_EQ(k.kit.kitGroups.size(), k.groups);
        EXPECT_EQ(k.kit.prebuiltGroups.size(), k.prebuilt);
        // The ids of both lists went into one set, so the sizes add up only if no id repeats
        // within a list or across them: 20 + 128 = 148 for version 10.
        EXPECT_EQ(ids.size(), k.kit.prebuiltGroups.size() + k.kit.kitGroups.size());
        // Every group an operation sits in, but the set-up table, the string accessor and the
        // other XTensions', is one of the kit's groups.
        for (const XTSlotEntry& entry : k.kit.slotEntries) {
            // These are reached in other ways: the set-up table comes with the set-up record, the
            // accessor is a prebuilt or library group, and the companions are bound by their own
            // ids.
            if (entry.group == XTGroup::setup || entry.group == XTGroup::accessorString
                || isCompanionGroup(entry.group))
                continue;
            // An empty optional never equals an enumerator, so groups without an XTGroup cannot
            // match by accident.
            EXPECT_TRUE(std::any_of(k.kit.kitGroups.begin(), k.kit.kitGroups.end(),
                [&](const XTKitGroup& g) { return g.group == entry.group; }))
                << groupName(entry.group);
        }
    }
}

// Checks the numbers in which the Carbon kits differ. Indices 4 and 15 of the prebuilt list are
// the first and last of its twelve graphics groups, which follow the four Unicode ones.
TEST(XTKits, TheCarbonKitsDifferInTheirWordsAndPrebuiltGroups)
{
    EXPECT_EQ(XTKit5().activationWord, 0x40EB0014u);
    EXPECT_EQ(XTKit401().activationWord, 0x40C70014u);
    EXPECT_EQ(XTKit301().activationWord, 0x40A30014u);
    const struct {
        const XTKitVersion& kit;
        std::int32_t build;
        std::uint32_t setup;
    } setups[] = { { XTKit5(), 356, 0x40EB0000 }, { XTKit401(), 295, 0x40C70000 },
        { XTKit301(), 259, 0x40A30000 } };
    // The set-up word shares its upper half with the kit's activation word and has zeros below:
    // 0x40EB0000 beside 0x40EB0014 for version 5.
    for (const auto& s : setups) {
        EXPECT_EQ(s.kit.revision, 5);
        EXPECT_EQ(s.kit.setupBuild, s.build);
        EXPECT_EQ(s.kit.setupWord, s.setup);
    }
    // The graphics groups end in 02 for version 5 and 01 for 4.01.
    EXPECT_EQ(XTKit5().prebuiltGroups[4], 0x4C474102u);
    EXPECT_EQ(XTKit5().prebuiltGroups[15], 0x4C474C02u);
    EXPECT_EQ(XTKit401().prebuiltGroups[4], 0x4C474101u);
    EXPECT_EQ(XTKit401().prebuiltGroups[15], 0x4C474C01u);
    // Version 3.01 binds library groups: 20 sub-groups, the string accessor among them.
    EXPECT_EQ(XTKit301().libraryGroups.size(), 20u);
    // Exactly one library group may stand for the string accessor, since a second one would make
    // it unclear which table its operations use.
    EXPECT_EQ(std::count_if(XTKit301().libraryGroups.begin(), XTKit301().libraryGroups.end(),
                  [](const XTLibraryGroup& g) { return g.group == XTGroup::accessorString; }),
        1);
}

} // namespace
} // namespace xtkit
