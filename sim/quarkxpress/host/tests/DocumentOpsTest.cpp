// Projects, layouts, views, spreads, pages and boxes of the example, asked through the kit as an
// XTension asks them.
#include "sim/quarkxpress/host/tests/HostTestSupport.h"
#include "sim/quarkxpress/model/Selection.h"

#include <QImage>

#include <gtest/gtest.h>

namespace sim::quarkxpress::test {
namespace {

using Client = LinkedClient;
using xtkit::XTOp;

// The kit names the same layout in three ways: by id, by reference and by view, and its calls
// differ in which one they take. The defaults mean that no document was found.
struct Current {
    XTDocID doc = -1;
    XTDocRef ref = nullptr;
    XTViewRef view = nullptr;
};

// Each answer is the key to the next call: the id gives the reference, and the reference gives the
// view. The result is a snapshot that does not follow a later change of layout. Errors are not
// checked here, so callers look at the fields.
Current current()
{
    Current c;
    Client::call<XTOp::docCurrentID>(&c.doc);
    Client::call<XTOp::docRef>(c.doc, &c.ref);
    Client::call<XTOp::docView>(c.ref, &c.view);
    return c;
}

// Follows the kit's walk from the first box until it answers 0. A refusal at any step gives a list
// holding only 0, which a good walk cannot contain, so a refused spread differs from an empty one,
// which gives an empty list.
QList<boxid> walk(std::int16_t spread, std::int16_t flags)
{
    QList<boxid> boxes;
    boxid box = 0;
    if (Client::call<XTOp::boxFirst>(spread, flags, &box) != XT_NOERR)
        return { 0 };
    while (box != 0) {
        boxes << box;
        if (Client::call<XTOp::boxNext>(box, flags, &box) != XT_NOERR)
            return { 0 };
    }
    return boxes;
}

TEST(DocumentOps, ProjectsLayoutsAndUnits)
{
    ExampleHost example;
    XTProjectRef project = -1;
    ASSERT_EQ(Client::call<XTOp::projectCurrent>(&project), XT_NOERR);
    QXStringRef name = nullptr;
    ASSERT_EQ(Client::call<XTOp::projectName>(project, &name), XT_NOERR);
    EXPECT_EQ(Client::take(name), "Catalogue.qxp");
    std::int32_t layouts = 0;
    Client::call<XTOp::projectLayoutCount>(project, &layouts);
    EXPECT_EQ(layouts, 2);

    const Current print = current();
    XTDocRef web = nullptr;
    ASSERT_EQ(Client::call<XTOp::projectLayout>(project, 1, &web), XT_NOERR);
    // Layouts are counted from 0, so with two of them index 2 is the first one refused.
    EXPECT_EQ(Client::call<XTOp::projectLayout>(project, 2, &web), -50);
    XTDocRef first = nullptr;
    Client::call<XTOp::projectLayout>(project, 0, &first);
    // Asking by index and asking by document id must give the very same reference, because
    // references are compared directly.
    EXPECT_EQ(first, print.ref);
    Client::call<XTOp::projectLayoutName>(web, &name);
    EXPECT_EQ(Client::take(name), "Web");
    // Neither layout uses 99, so an output the host failed to write would show up.
    std::uint8_t horizontal = 99;
    std::uint8_t vertical = 99;
    Client::call<XTOp::prefsUnits>(print.ref, &horizontal, &vertical);
    EXPECT_EQ(horizontal, 1);
    EXPECT_EQ(vertical, 1);
    Client::call<XTOp::prefsUnits>(web, &horizontal, &vertical);
    EXPECT_EQ(horizontal, 0);
    EXPECT_EQ(vertical, 0);

    XTDocID webDoc = -1;
    // Making a layout current takes its id, not its reference, so the reference is converted
    // first.
    Client::call<XTOp::docIDOfRef>(web, &webDoc);
    ASSERT_EQ(Client::call<XTOp::docMakeCurrent>(webDoc), XT_NOERR);
    EXPECT_EQ(current().doc, webDoc);
    // The host's own model must have moved along with what the kit reports.
    EXPECT_EQ(example.current().name, "Web");
    EXPECT_EQ(Client::call<XTOp::docMakeCurrent>(XTDocID(999)), -50);

    // Having no project is not an error for the question itself: it succeeds and answers -1. Using
    // that -1 as a project is then refused with -2, and the id of the closed layout with -50.
    example.host->closeProject(project);
    EXPECT_EQ(Client::call<XTOp::projectCurrent>(&project), XT_NOERR);
    EXPECT_EQ(project, -1);
    EXPECT_EQ(current().doc, -1);
    EXPECT_EQ(Client::call<XTOp::projectName>(project, &name), -2);
    EXPECT_EQ(Client::call<XTOp::docRef>(print.doc, &first), -50);
}

TEST(DocumentOps, SpreadsPagesAndMasters)
{
    ExampleHost example;
    const Current c = current();
    std::int16_t spreads = 0;
    std::int16_t pages = 0;
    std::int16_t masters = 0;
    Client::call<XTOp::spreadCount>(c.ref, &spreads);
    Client::call<XTOp::pageCount>(c.ref, &pages);
    Client::call<XTOp::masterSpreadCount>(c.ref, &masters);
    EXPECT_EQ(spreads, 3);
    EXPECT_EQ(pages, 5);
    EXPECT_EQ(masters, 4);
    // The spread and the place within it for pages 1 to 5. The first spread has one page and the
    // other two have two each, so page 3 is the second page of spread 2.
    const std::pair<int, int> pageData[] = { { 1, 1 }, { 2, 1 }, { 2, 2 }, { 3, 1 }, { 3, 2 } };
    for (std::int16_t page = 1; page <= 5; ++page) {
        // Cleared for each page, so the numbers of the page before cannot pass for an answer.
        xtpagenumdata data {};
        ASSERT_EQ(Client::call<XTOp::pageNumberData>(c.view, page, &data), XT_NOERR);
        EXPECT_EQ(data.spread, pageData[page - 1].first);
        EXPECT_EQ(data.pageinspread, pageData[page - 1].second);
    }
    xtpagenumdata data {};
    EXPECT_EQ(Client::call<XTOp::pageNumberData>(c.view, std::int16_t(6), &data), -50);

    // Index n shows master spread n + 2; the host's two blank masters cannot be shown.
    ViewState& view = *example.host->documents().view(c.doc);
    EXPECT_EQ(Client::call<XTOp::masterShow>(c.view, std::int16_t(2)), XT_NOERR);
    EXPECT_TRUE(view.showMasterPages);
    EXPECT_EQ(view.masterIndex, 2);
    // With four master spreads, index 2 reaches spread 4, the last one. Index 3 would need spread
    // 5 and is refused.
    EXPECT_EQ(Client::call<XTOp::masterShow>(c.view, std::int16_t(3)), -50);
    // Index 0 stands for no master: the view goes back to the layout's pages.
    EXPECT_EQ(Client::call<XTOp::masterShow>(c.view, std::int16_t(0)), XT_NOERR);
    EXPECT_FALSE(view.showMasterPages);
    std::uint8_t shown = 1;
    Client::call<XTOp::displayGetShowMasters>(c.view, &shown);
    EXPECT_EQ(shown, 0);
}

TEST(DocumentOps, TheBoxWalkFollowsTheViewAndTheLayers)
{
    ExampleHost example;
    const Current c = current();
    // The masters flag decides whether a spread number means a layout spread or a master spread.
    // Spread 4 is thus refused among three layout spreads, and 5 among four master spreads, while
    // master spread 2 is accepted and merely empty. Lists compare in order, so the group 130 must
    // come right before its members 106 and 131.
    const struct {
        bool masters;
        std::int16_t spread;
        std::int16_t flags;
        QList<boxid> boxes; // { 0 }: refused
    } cases[] = {
        { false, 1, 0, { 101, 112, 140 } },
        { false, 1, 1, { 101, 112, 119, 140 } }, // 119 lies on the hidden layer
        { false, 3, 0, { 108, 109, 110, 115, 130, 106, 131 } },
        { true, 1, 0, { 118 } },
        { true, 2, 0, {} },
        { true, 3, 0, { 107 } },
        { true, 3, 1, { 107, 120 } },
        { true, 5, 0, { 0 } },
        { false, 4, 0, { 0 } },
        { false, 1, 2, { 0 } },
    };
    for (const auto& w : cases) {
        SCOPED_TRACE(testing::Message() << w.masters << " " << w.spread << " " << w.flags);
        // The walk takes no view as an argument, so the view has to be switched before it starts.
        Client::call<XTOp::displaySetShowMasters>(c.view, std::uint8_t(w.masters));
        EXPECT_EQ(walk(w.spread, w.flags), w.boxes);
    }
}

// Every walk the view allows: spreads, then master spreads, each with both flags.
QList<QList<boxid>> everyWalk(const Current& c)
{
    QList<QList<boxid>> walks;
    // Two kinds of spread, four numbers and two flags make 16 walks. Layout spread 4 does not
    // exist, so its refusal is recorded and compared as well.
    for (const bool masters : { false, true }) {
        Client::call<XTOp::displaySetShowMasters>(c.view, std::uint8_t(masters));
        for (std::int16_t spread = 1; spread <= 4; ++spread) {
            for (const std::int16_t flags : { 0, 1 })
                walks << walk(spread, flags);
        }
    }
    // Leaves the layout's pages showing, so the calls between two rounds of walks do not run in
    // the master view.
    Client::call<XTOp::displaySetShowMasters>(c.view, std::uint8_t(0));
    return walks;
}

// XTensions that walk the boxes while changing them depend on this order, so none of these edits
// may move, add or drop a box in any walk.
TEST(DocumentOps, TheBoxWalkStaysAsItWasThroughRelinksReimportsAndRecordWrites)
{
    ExampleHost example;
    const Current c = current();
    const QList<QList<boxid>> before = everyWalk(c);
    // The first walk is layout spread 1 with flag 0. Checking it against known boxes rules out
    // comparing one set of refusals with another.
    ASSERT_EQ(before[0], (QList<boxid> { 101, 112, 140 }));

    // A new picture for a missing one, an embedded one and an empty box; one taken again.
    const QString found = example.example.tree.add("found/boats.png");
    // The pixels are left unset, because only the path of the picture is checked later.
    ASSERT_TRUE(QImage(QSize(9, 6), QImage::Format_RGB32).save(found, "PNG"));
    for (const boxid box : { 104, 112, 116 })
        ASSERT_EQ(Client::relink(box, found), XT_NOERR) << box;
    ASSERT_EQ(Client::call<XTOp::pictureReimport>(boxid(103), std::int16_t(0)), XT_NOERR);
    xtboxrec* record = nullptr;
    ASSERT_EQ(Client::call<XTOp::boxRecordCopy>(0, boxid(108), 0, &record), XT_NOERR);
    // Replaces all the flags rather than adding one. The box changes only when the record is
    // written back.
    record->flags = XT_BOXFLAG_SUPPRESS_PRINTOUT;
    ASSERT_EQ(Client::call<XTOp::boxRecordWrite>(record, boxid(108), 0, 0), XT_NOERR);
    Client::call<XTOp::boxRecordDispose>(record, std::uint8_t(1));
    ASSERT_EQ(Client::call<XTOp::boxMakeCurrent>(boxid(110)), XT_NOERR);

    EXPECT_EQ(everyWalk(c), before);
    // These two checks show that the edits did arrive, so the equal walks are not the result of
    // nothing having happened.
    EXPECT_TRUE(example.current().findBox(108)->suppressPrint);
    EXPECT_EQ(example.current().findBox(116)->picture->path, found);
}

// A box on a page reports that page. On the pasteboard it reports 2000 plus the spread, so 2003 is
// beside spread 3, and the page it is attached to comes separately. A box on a master has 0 for
// both. The label is the page's printed name, not its position: page 5 is "B-2".
TEST(DocumentOps, PageDataLabelsAndLayersOfBoxes)
{
    ExampleHost example;
    const XTDocID doc = current().doc;
    const struct {
        boxid box;
        std::int16_t page;
        std::int16_t attached;
        const char* label;
        const char* layer;
    } cases[] = {
        { 101, 1, 1, "1", "Pictures" },
        { 105, 3, 3, "3", "Default" },
        { 111, 2002, 3, "3", "Pictures" }, // the pasteboard of spread 2, beside page 3
        { 115, 2003, 5, "B-2", "Pictures" },
        { 107, 0, 0, "A-Master", "Logos" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        xtboxpagedata data {};
        ASSERT_EQ(Client::call<XTOp::boxPageData>(c.box, &data), XT_NOERR);
        EXPECT_EQ(data.page, c.page);
        EXPECT_EQ(data.attachedpage, c.attached);
        QXStringRef label = nullptr;
        Client::call<XTOp::boxPageLabel>(c.box, &label);
        EXPECT_EQ(Client::take(label), c.label);
        XTLayerID layer = 0;
        QXStringRef name = nullptr;
        // The kit answers with a layer id, and the name has to be asked for with the document and
        // that id.
        Client::call<XTOp::layerOfBox>(c.box, &layer);
        ASSERT_EQ(Client::call<XTOp::layerName>(doc, layer, &name), XT_NOERR);
        EXPECT_EQ(Client::take(name), c.layer);
        XTDocID of = -1;
        Client::call<XTOp::boxDocument>(c.box, &of);
        EXPECT_EQ(of, doc);
    }
    QXStringRef name = nullptr;
    EXPECT_EQ(Client::call<XTOp::layerName>(doc, XTLayerID(5), &name), -50);
    xtboxpagedata data {};
    EXPECT_EQ(Client::call<XTOp::boxPageData>(boxid(999), &data), -50);
}

TEST(DocumentOps, SelectionGroupsAndTheSelectionGroup)
{
    ExampleHost example;
    boxid box = 0;
    std::uint8_t yes = 0;
    // Print: the group 130 (holding 106 and 131) is selected.
    Client::call<XTOp::boxCurrent>(&box);
    EXPECT_EQ(box, 130u);
    Client::call<XTOp::infoIsGroup>(box, &yes);
    EXPECT_EQ(yes, 1);
    Client::call<XTOp::infoIsMultipleSelection>(box, &yes);
    EXPECT_EQ(yes, 0);
    boxid parent = 0;
    // The parent is the group that holds the box. The group 130 is held by nothing, so it answers
    // 0, and 0 must overwrite the 130 left in the variable.
    Client::call<XTOp::infoGroupParent>(boxid(106), &parent);
    EXPECT_EQ(parent, 130u);
    Client::call<XTOp::infoGroupParent>(boxid(130), &parent);
    EXPECT_EQ(parent, 0u);

    ASSERT_EQ(Client::call<XTOp::boxMakeCurrent>(boxid(101)), XT_NOERR);
    // Making a box current replaces the selection: the group selected before is gone from it.
    EXPECT_EQ(example.current().selection, QList<BoxId> { 101 });
    EXPECT_EQ(Client::call<XTOp::boxMakeCurrent>(boxid(999)), -50);
    // Box 0 is accepted although there is no such box: it empties the selection.
    Client::call<XTOp::boxMakeCurrent>(boxid(0));
    Client::call<XTOp::boxCurrent>(&box);
    EXPECT_EQ(box, 0u);

    // Web: 201 and 202 are selected, held by the host's selection group.
    HostDocuments& documents = example.host->documents();
    documents.makeCurrent(documents.front()->layouts[1].doc);
    Client::call<XTOp::boxCurrent>(&box);
    // Two selected boxes are reported as one id, that of the host's selection group. The questions
    // tell it from a real group: it is a multiple selection and not a group, the reverse of 130.
    EXPECT_EQ(box, kSelectionGroupID);
    Client::call<XTOp::infoIsMultipleSelection>(box, &yes);
    EXPECT_EQ(yes, 1);
    Client::call<XTOp::infoIsGroup>(box, &yes);
    EXPECT_EQ(yes, 0);
    Client::call<XTOp::infoGroupParent>(boxid(202), &parent);
    EXPECT_EQ(parent, kSelectionGroupID);
    // Box 203 is not selected, so the selection group does not hold it.
    Client::call<XTOp::infoGroupParent>(boxid(203), &parent);
    EXPECT_EQ(parent, 0u);
    Client::call<XTOp::infoGroupParent>(box, &parent);
    EXPECT_EQ(parent, 0u);
}

TEST(DocumentOps, BoxRecordsAreCopiesThatWriteBack)
{
    ExampleHost example;
    xtboxrec* record = nullptr;
    ASSERT_EQ(Client::call<XTOp::boxRecordCopy>(0, boxid(111), 0, &record), XT_NOERR);
    EXPECT_EQ(record->boxtype, XT_BOX_PICTURE);
    EXPECT_EQ(record->flags, XT_BOXFLAG_SUPPRESS_PRINTOUT);
    // Measures are fixed-point numbers with 16 bits of fraction, so 200 is stored as 200 << 16. A
    // scale of 1 << 16 means full size.
    EXPECT_EQ(record->picbounds.bottom, 200 << 16);
    EXPECT_EQ(record->bounds.left, 620 << 16);
    EXPECT_EQ(record->scaleh, 1 << 16);

    record->flags = 0;
    // Half of 1 << 16, so the model must end up with 50 per cent after the write.
    record->scaleh = 1 << 15;
    // Holds the same values at another address. The host knows its records by address, so the
    // write below is refused however good the contents are.
    xtboxrec mine = *record;
    EXPECT_EQ(Client::call<XTOp::boxRecordWrite>(&mine, boxid(111), 0, 0), -50); // not the host's
    EXPECT_EQ(Client::call<XTOp::boxRecordWrite>(record, boxid(101), 0, 0), -50); // another box
    // The two refusals must not use up the record: it can still be written to the box it was
    // copied from.
    ASSERT_EQ(Client::call<XTOp::boxRecordWrite>(record, boxid(111), 0, 0), XT_NOERR);
    const Box& box = *example.current().findBox(111);
    EXPECT_FALSE(box.suppressPrint);
    EXPECT_DOUBLE_EQ(box.scaleX, 50);
    EXPECT_EQ(Client::call<XTOp::boxRecordDispose>(record, std::uint8_t(1)), XT_NOERR);
    // Disposing ends the record, so the same pointer is unknown the second time.
    EXPECT_EQ(Client::call<XTOp::boxRecordDispose>(record, std::uint8_t(1)), -50);

    // Only a picture box that holds a picture has picture bounds. Text boxes, groups and the empty
    // picture box 116 leave all four sides at 0.
    const struct {
        boxid box;
        std::int16_t type;
        bool empty;
    } kinds[] = { { 140, XT_BOX_TEXT, true }, { 130, XT_BOX_GROUP, true },
        { 116, XT_BOX_PICTURE, true }, { 101, XT_BOX_PICTURE, false } };
    for (const auto& k : kinds) {
        ASSERT_EQ(Client::call<XTOp::boxRecordCopy>(0, k.box, 0, &record), XT_NOERR);
        EXPECT_EQ(record->boxtype, k.type);
        const xtfixedrect& p = record->picbounds;
        EXPECT_EQ(p.top == 0 && p.left == 0 && p.bottom == 0 && p.right == 0, k.empty) << k.box;
        Client::call<XTOp::boxRecordDispose>(record, std::uint8_t(1));
    }
    // One record was copied above and four in the loop, and each was disposed of, so the host must
    // count none left.
    EXPECT_EQ(example.host->handles().live().boxRecords, 0);
}

TEST(DocumentOps, TheOtherXTensionsAnswerForTheirBoxes)
{
    ExampleHost example;
    std::uint8_t shadow = 9;
    Client::call<XTOp::shadowIsShadowBox>(boxid(117), &shadow);
    EXPECT_EQ(shadow, 1);
    Client::call<XTOp::shadowIsShadowBox>(boxid(101), &shadow);
    EXPECT_EQ(shadow, 0);
    xtcmcolorinfo info {};
    ASSERT_EQ(Client::call<XTOp::cmColorInfo>(boxid(103), &info), XT_NOERR);
    EXPECT_EQ(info.flags, XT_CM_USES_SECOND_PROFILE);
    // The name is read up to its closing zero, so the host has to write one into the record.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(info.secondprofile)),
        "Orvella Example RGB");
    // The record still holds the answer for box 103, so the host must overwrite its flags with 0.
    ASSERT_EQ(Client::call<XTOp::cmColorInfo>(boxid(105), &info), XT_NOERR);
    EXPECT_EQ(info.flags, 0u);
    EXPECT_EQ(info.profile[0], 0);
    // Box 140 is a text box: it has no picture to ask about, which is an error and not an empty
    // answer.
    EXPECT_EQ(Client::call<XTOp::cmColorInfo>(boxid(140), &info), -50);
}

} // namespace
} // namespace sim::quarkxpress::test
