// What the Carbon-era kits offer of the current layout, its pages and boxes, with their
// 16-bit document numbers and 32-bit box ids: the project's and layout's names, the master
// pages switch, the walk over a spread's boxes (every layer), box records and page data, the
// selection tests, and what the other XTensions know of a box. A box whose id needs more than
// 31 bits is not seen; the host's selection group is the id 2^31 - 1.
#include "sim/quarkxpress/host/BoxRecords.h"
#include "sim/quarkxpress/host/HostCall.h"
#include "sim/quarkxpress/host/HostTables.h"
#include "sim/quarkxpress/host/PictureFileRecords.h"
#include "sim/quarkxpress/model/BoxPages.h"
#include "sim/quarkxpress/model/ProjectSave.h"
#include "sim/quarkxpress/model/Selection.h"

#include <limits>

namespace sim::quarkxpress {

namespace {

// The largest value a boxid32 has. It is positive like a real box's id, so each function that
// takes an id has to tell it apart before using it as a box.
constexpr boxid32 kCarbonSelectionGroup = std::numeric_limits<boxid32>::max();

// The model's id of a Carbon-era box id; 0 for none.
BoxId modelBox(boxid32 box)
{
    // Tested before the sign, since the group's id is positive and would otherwise pass for an
    // ordinary box.
    if (box == kCarbonSelectionGroup)
        return kSelectionGroupID;
    return box > 0 ? BoxId(box) : 0;
}

// 0 for an id these kits cannot hold.
boxid32 carbonBox(BoxId box)
{
    if (box == kSelectionGroupID)
        return kCarbonSelectionGroup;
    // The comparison is strict, so that no ordinary box gets the id of the selection group:
    // 2147483646 passes, 2147483647 and above give 0.
    return box < BoxId(kCarbonSelectionGroup) ? boxid32(box) : 0;
}

Layout* layoutOfDoc(QuarkXPressHost& host, std::int16_t doc)
{
    return host.documents().layout(doc);
}

// Null for the selection group as well as for an unknown box or when there is no current layout.
// Operations that accept the group compare the id with kCarbonSelectionGroup themselves.
Box* boxOf(QuarkXPressHost& host, boxid32 box)
{
    Layout* layout = host.documents().currentLayout();
    return layout && box > 0 && box != kCarbonSelectionGroup ? layout->findBox(BoxId(box))
                                                             : nullptr;
}

// Serves a question about a box of the current layout: kParamErr for one it does not hold.
template <class Answer, class... Outputs>
XTError askBox(HostCall call, boxid32 box, Answer answer, Outputs*... outputs)
{
    // Without a current layout no box is found either, so the error is still kParamErr, not
    // kNoDocumentErr. An answer runs only for a box found in the current layout and may therefore
    // use that layout without testing it.
    return serveFound(
        call, kParamErr, [&](QuarkXPressHost& host) { return boxOf(host, box); }, answer,
        outputs...);
}

// Serves a question about the layout of a document number: kParamErr for one not open.
template <class Answer, class Output>
XTError askLayout(HostCall call, std::int16_t doc, Answer answer, Output* output)
{
    return serveFound(
        call, kParamErr, [&](QuarkXPressHost& host) { return layoutOfDoc(host, doc); }, answer,
        output);
}

// From the first box of a spread, or from the box after `after`, the first that these kits
// can name; 0 when there is none.
boxid32 nextOnSpread(const Layout& layout, bool masterSpread, int spread, BoxId after)
{
    // A box these kits cannot name is stepped over, not returned as 0, because 0 tells the caller
    // that the spread has ended. With boxes 5, 2147483650 and 8 on a spread, the one after 5 is 8.
    for (BoxId box = after == 0 ? layout.firstBoxOfSpread(masterSpread, spread, false)
                                : layout.nextBoxOfSpread(after, false);
         box != 0; box = layout.nextBoxOfSpread(box, false)) {
        if (const boxid32 id = carbonBox(box))
            return id;
    }
    return 0;
}

XTError projectCurrentName(QXStringRef* name)
{
    return serveFound(
        HostCall(HostOp::projectCurrentName), kNoDocumentErr,
        [](QuarkXPressHost& host) { return host.documents().front(); },
        [](QuarkXPressHost& host, const OpenProject& project) {
            return host.handles().strings.make(project.project.name);
        },
        name);
}

XTError fileSaveCurrentProject()
{
    return HostCall(HostOp::fileSaveCurrentProject).serve([](QuarkXPressHost& host) {
        const OpenProject* project = host.documents().front();
        if (!project)
            return kNoDocumentErr;
        // A true result from saveProject means that the save failed.
        return saveProject(project->project) ? kIOErr : XT_NOERR;
    });
}

XTError projectLayoutName16(std::int16_t doc, QXStringRef* name)
{
    return askLayout(
        HostCall(HostOp::projectLayoutName16, doc), doc,
        [](QuarkXPressHost& host, const Layout& layout) {
            return host.handles().strings.make(layout.name);
        },
        name);
}

XTError displayGetShowMasters16(std::int16_t doc, std::uint8_t* shown)
{
    return serveFound(
        HostCall(HostOp::displayGetShowMasters16, doc), kParamErr,
        [&](QuarkXPressHost& host) { return host.documents().view(doc); },
        [](QuarkXPressHost&, const ViewState& state) {
            return std::uint8_t(state.showMasterPages);
        },
        shown);
}

XTError displaySetShowMasters16(std::int16_t doc, std::uint8_t shown)
{
    return HostCall(HostOp::displaySetShowMasters16, doc, shown).serve([&](QuarkXPressHost& host) {
        ViewState* state = host.documents().view(doc);
        if (!state)
            return kParamErr;
        // Any value but 0 turns the master pages on; the getter then answers 1, whatever was
        // passed.
        state->showMasterPages = shown != 0;
        host.noteDocumentsChanged();
        return XT_NOERR;
    });
}

XTError masterSpreadCount16(std::int16_t doc, std::int16_t* count)
{
    // This counts all master spreads, which is more than the highest index masterShow16 takes: of
    // 3 spreads, the highest index is 1.
    return askLayout(
        HostCall(HostOp::masterSpreadCount16, doc), doc,
        [](QuarkXPressHost&, const Layout& layout) {
            return std::int16_t(layout.masterSpreads.size());
        },
        count);
}

// As the version 7 kit's: index n shows master spread n + 2, 0 the document's pages.
XTError masterShow16(std::int16_t doc, std::int16_t index)
{
    return HostCall(HostOp::masterShow16, doc, index).serve([&](QuarkXPressHost& host) {
        ViewState* state = host.documents().view(doc);
        const Layout* layout = host.documents().layout(doc);
        // Index n needs master spread n + 2 to exist. With 3 master spreads, index 1 asks for the
        // third and passes, while index 2 asks for a fourth and is refused.
        if (!state || !layout || index < 0 || index + 2 > layout->masterSpreads.size())
            return kParamErr;
        state->showMasterPages = index > 0;
        // Index 0 only turns the switch off. masterIndex keeps its value, so the master chosen
        // last is still noted when displaySetShowMasters16 turns the switch on again.
        if (index > 0)
            state->masterIndex = index;
        host.noteDocumentsChanged();
        return XT_NOERR;
    });
}

XTError pageCount16(std::int16_t doc, std::int16_t* count)
{
    return askLayout(
        HostCall(HostOp::pageCount16, doc), doc,
        [](QuarkXPressHost&, const Layout& layout) { return std::int16_t(layout.pageCount()); },
        count);
}

// The spread (from 1) that holds page n (from 1) of the current layout.
XTError pageSpreadOfPage(std::int16_t page, std::int16_t* spread)
{
    return HostCall(HostOp::pageSpreadOfPage, page)
        .serve(
            [&](QuarkXPressHost& host) {
                const Layout* layout = host.documents().currentLayout();
                if (!layout)
                    return kNoDocumentErr;
                // Checked before the layout is asked, which counts pages and spreads from 0 where
                // the kit counts from 1. Page 3 is asked for as 2, and an answer of 1 is returned
                // as spread 2.
                if (page < 1 || page > layout->pageCount())
                    return kParamErr;
                *spread = std::int16_t(layout->spreadOfPage(page - 1) + 1);
                return XT_NOERR;
            },
            spread);
}

XTError boxFirst32(std::int16_t spread, boxid32* box)
{
    // The same spread number means a master spread or a document spread, depending on the view's
    // switch at the time of the call. A spread without a box these kits can name gives 0 and no
    // error.
    return HostCall(HostOp::boxFirst32, spread)
        .serve(
            [&](QuarkXPressHost& host) {
                HostDocuments& documents = host.documents();
                const Layout* layout = documents.currentLayout();
                const ViewState* view = documents.view(documents.currentDoc());
                if (!layout || !view)
                    return kNoDocumentErr;
                const bool masters = view->showMasterPages;
                // The range has to come from the same list that the walk uses, as a layout can
                // have different numbers of master and document spreads.
                const qsizetype count
                    = masters ? layout->masterSpreads.size() : layout->spreads().size();
                if (spread < 1 || spread > count)
                    return kParamErr;
                *box = nextOnSpread(*layout, masters, spread - 1, 0);
                return XT_NOERR;
            },
            box);
}

XTError boxNext32(boxid32 box, boxid32* next)
{
    // Continues a walk begun with boxFirst32. Whether it runs over a master or a document spread
    // follows from the box itself and not from the view's switch, so changing the switch halfway
    // does not move the walk to another spread.
    return HostCall(HostOp::boxNext32, box)
        .serve(
            [&](QuarkXPressHost& host) {
                // The walk holds no state between calls, so the box passed must still be in the
                // layout. A caller that deletes boxes as it goes has to ask for the next one
                // first.
                const Box* found = boxOf(host, box);
                if (!found)
                    return kParamErr;
                // There is a current layout here, since boxOf found the box in it.
                const Layout& layout = *host.documents().currentLayout();
                *next = nextOnSpread(layout, found->placement.kind == PlacementKind::masterSpread,
                    layout.spreadOfBox(*found), found->id);
                return XT_NOERR;
            },
            next);
}

XTError boxCurrent32(boxid32* box)
{
    return HostCall(HostOp::boxCurrent32)
        .serve(
            [&](QuarkXPressHost& host) {
                // No layout is not an error here, unlike in boxFirst32: the answer is box 0. A
                // current box whose id is too large also comes out as 0, and the selection group
                // as 2147483647.
                const Layout* layout = host.documents().currentLayout();
                *box = layout ? carbonBox(currentBox(*layout)) : 0;
                return XT_NOERR;
            },
            box);
}

XTError boxMakeCurrent32(boxid32 box)
{
    return HostCall(HostOp::boxMakeCurrent32, box).serve([&](QuarkXPressHost& host) {
        Layout* layout = host.documents().currentLayout();
        if (!layout)
            return kNoDocumentErr;
        // The id goes through modelBox and not boxOf, so that the selection group can be asked for
        // too. An id of 0 or less arrives as 0, and makeBoxCurrent decides whether it is accepted.
        if (!makeBoxCurrent(*layout, modelBox(box)))
            return kParamErr;
        host.noteDocumentsChanged();
        return XT_NOERR;
    });
}

XTError boxShow32(boxid32 box)
{
    return HostCall(HostOp::boxShow32, box).serve([&](QuarkXPressHost& host) {
        // Only a real box can be shown; the selection group gets kParamErr.
        if (!boxOf(host, box))
            return kParamErr;
        host.showBox(BoxId(box));
        return XT_NOERR;
    });
}

XTError boxRecordCopy32(boxid32 box, xtcarbonboxrec** record)
{
    // The record is a copy held among the host's handles until boxRecordDispose32. Changing it
    // does nothing to the box until boxRecordWrite32 is called with it.
    return askBox(
        HostCall(HostOp::boxRecordCopy32, box), box,
        [](QuarkXPressHost& host, const Box& b) {
            return host.handles().carbonBoxRecords.make(carbonBoxRecord(b));
        },
        record);
}

XTError boxRecordDispose32(xtcarbonboxrec* record)
{
    return HostCall(HostOp::boxRecordDispose32).serve([&](QuarkXPressHost& host) {
        // A pointer that is not among the held records is answered with kParamErr.
        return host.handles().carbonBoxRecords.dispose(record) ? XT_NOERR : kParamErr;
    });
}

// The picture attributes, box flags and picture-file record of the record (a changed one
// relinks the box); the box's kind and bounds stay.
XTError boxRecordWrite32(const xtcarbonboxrec* record, boxid32 box, std::uint8_t redraw)
{
    return HostCall(HostOp::boxRecordWrite32, box, redraw).serve([&](QuarkXPressHost& host) {
        Box* found = boxOf(host, box);
        // The record must be one the host holds, and this is tested before its fields are read. It
        // must also be the record of this very box, so one box's record cannot be written to
        // another. A scale of 0 is refused in either direction.
        if (!found || !host.handles().carbonBoxRecords.contains(record) || record->box != box
            || record->geometry[XT_GEOMETRY_SCALEH] == 0
            || record->geometry[XT_GEOMETRY_SCALEV] == 0)
            return kParamErr;
        bool relinked = false;
        // Done before the fields below are set, so that an error here leaves them as they were.
        if (const XTError error = writePictureFileRecord(*found, *record, &relinked);
            error != XT_NOERR)
            return error;
        // This one bit of the flags has a field of its own in the model. It is masked out of the
        // flags stored below, so the setting is not held in two places that could disagree.
        found->suppressPrint = (record->picflags & XT_PICFLAG_SUPPRESS_PRINTOUT) != 0;
        // 16.16 fixed point to degrees: 2949120 / 65536 = 45.
        found->angle = record->geometry[XT_GEOMETRY_ANGLE] / 65536.0;
        // The record holds a factor and the model a percentage, hence a divisor of 65536 / 100. A
        // factor of 1.0 is 65536 and gives 100; 32768 gives 50.
        found->scaleX = record->geometry[XT_GEOMETRY_SCALEH] / 655.36;
        found->scaleY = record->geometry[XT_GEOMETRY_SCALEV] / 655.36;
        // These values are stored just as the record has them, still in fixed point, without
        // conversion to the model's units.
        found->carbonPlacement = { std::uint16_t(record->picflags & ~XT_PICFLAG_SUPPRESS_PRINTOUT),
            record->picmode, record->picshade, record->geometry[XT_GEOMETRY_SKEW],
            record->geometry[XT_GEOMETRY_OFFSETH], record->geometry[XT_GEOMETRY_OFFSETV],
            record->boxflags };
        // A relinked picture is announced even when the caller asked for no redraw.
        if (redraw || relinked)
            host.noteDocumentsChanged();
        return XT_NOERR;
    });
}

XTError boxPageData32(boxid32 box, xtboxpagedata* data)
{
    return askBox(
        HostCall(HostOp::boxPageData32, box), box,
        [](QuarkXPressHost& host, const Box& b) {
            // The numbers are worked out from the layout at the time of the call, so they can
            // differ after pages or boxes have moved.
            const BoxPageNumbers numbers = boxPageNumbers(*host.documents().currentLayout(), b);
            return xtboxpagedata { numbers.page, numbers.attachedPage };
        },
        data);
}

XTError boxPageLabel32(boxid32 box, QXStringRef* label)
{
    return askBox(
        HostCall(HostOp::boxPageLabel32, box), box,
        [](QuarkXPressHost& host, const Box& b) {
            return host.handles().strings.make(boxPageLabel(*host.documents().currentLayout(), b));
        },
        label);
}

// A test of a box or the selection group: kParamErr for a box the current layout does not hold.
template <class Test> XTError testBox(HostOp op, boxid32 box, std::uint8_t* out, Test test)
{
    // The test receives a null box for the selection group and for nothing else, because an
    // unknown box has been refused by then. Each test must therefore check the pointer before it
    // reads the box.
    return HostCall(op, box).serve(
        [&](QuarkXPressHost& host) {
            const Layout* layout = host.documents().currentLayout();
            if (!layout)
                return kNoDocumentErr;
            const Box* found = boxOf(host, box);
            if (!found && box != kCarbonSelectionGroup)
                return kParamErr;
            *out = test(*layout, found);
            return XT_NOERR;
        },
        out);
}

XTError infoIsGroup32(boxid32 box, std::uint8_t* group)
{
    // The selection group itself answers 0 here, even with several boxes selected; only a box of
    // kind group answers 1.
    return testBox(HostOp::infoIsGroup32, box, group,
        [](const Layout&, const Box* b) { return b && b->kind == BoxKind::group; });
}

XTError infoIsMultipleSelection32(boxid32 box, std::uint8_t* multiple)
{
    // The reverse of infoIsGroup32: a real box always answers 0, and the selection group answers 1
    // from two selected boxes on.
    return testBox(HostOp::infoIsMultipleSelection32, box, multiple,
        [](const Layout& layout, const Box* b) { return !b && layout.selection.size() > 1; });
}

XTError infoHasPicture32(boxid32 box, std::uint8_t* picture)
{
    // An empty picture box answers 0, as does a box of another kind.
    return testBox(HostOp::infoHasPicture32, box, picture, [](const Layout&, const Box* b) {
        return b && b->kind == BoxKind::picture && b->picture.has_value();
    });
}

XTError infoGroupParent32(boxid32 box, boxid32* parent)
{
    return HostCall(HostOp::infoGroupParent32, box)
        .serve(
            [&](QuarkXPressHost& host) {
                const Layout* layout = host.documents().currentLayout();
                if (!layout)
                    return kNoDocumentErr;
                // The selection group is let through, and modelBox below turns it into the model's
                // id. A parent of 0 stays 0 on the way back through carbonBox.
                if (!boxOf(host, box) && box != kCarbonSelectionGroup)
                    return kParamErr;
                *parent = carbonBox(groupParent(*layout, modelBox(box)));
                return XT_NOERR;
            },
            parent);
}

XTError shadowOfBox32(boxid32 box, std::uint8_t* shadow, boxid32* shadowbox)
{
    return askBox(
        HostCall(HostOp::shadowOfBox32, box), box,
        [](QuarkXPressHost&, const Box& b) {
            // The tuple fills the two outputs in order. The question is whether the box is itself
            // a shadow box: if so, the second output is its own id, otherwise 0.
            return std::tuple(std::uint8_t(b.shadowBox), b.shadowBox ? carbonBox(b.id) : 0);
        },
        shadow, shadowbox);
}

XTError layerOfBox32(boxid32 box, XTLayerID* layer)
{
    // The model counts layers from 0 and the kit's ids from 1, so layer 0 is given as 1.
    return askBox(
        HostCall(HostOp::layerOfBox32, box), box,
        [](QuarkXPressHost&, const Box& b) { return XTLayerID(b.layer + 1); }, layer);
}

XTError cmColorInfo32(boxid32 box, xtcmcolorinfo* info)
{
    return HostCall(HostOp::cmColorInfo32, box)
        .serve(
            [&](QuarkXPressHost& host) {
                const Box* found = boxOf(host, box);
                // Only the kind is tested, so a picture box without a picture is also accepted.
                if (!found || found->kind != BoxKind::picture)
                    return kParamErr;
                *info = colorInfoRecord(*found);
                return XT_NOERR;
            },
            info);
}

} // namespace

// The operations above are in an unnamed namespace, so this function is their only way into the
// tables. A new operation needs a line here too.
void addCarbonBoxOps(HostTables& tables)
{
    SIM_QXP_SLOT(tables, projectCurrentName);
    SIM_QXP_SLOT(tables, fileSaveCurrentProject);
    SIM_QXP_SLOT(tables, projectLayoutName16);
    SIM_QXP_SLOT(tables, displayGetShowMasters16);
    SIM_QXP_SLOT(tables, displaySetShowMasters16);
    SIM_QXP_SLOT(tables, masterSpreadCount16);
    SIM_QXP_SLOT(tables, masterShow16);
    SIM_QXP_SLOT(tables, pageCount16);
    SIM_QXP_SLOT(tables, pageSpreadOfPage);
    SIM_QXP_SLOT(tables, boxFirst32);
    SIM_QXP_SLOT(tables, boxNext32);
    SIM_QXP_SLOT(tables, boxCurrent32);
    SIM_QXP_SLOT(tables, boxMakeCurrent32);
    SIM_QXP_SLOT(tables, boxShow32);
    SIM_QXP_SLOT(tables, boxRecordCopy32);
    SIM_QXP_SLOT(tables, boxRecordDispose32);
    SIM_QXP_SLOT(tables, boxRecordWrite32);
    SIM_QXP_SLOT(tables, boxPageData32);
    SIM_QXP_SLOT(tables, boxPageLabel32);
    SIM_QXP_SLOT(tables, infoIsGroup32);
    SIM_QXP_SLOT(tables, infoIsMultipleSelection32);
    SIM_QXP_SLOT(tables, infoHasPicture32);
    SIM_QXP_SLOT(tables, infoGroupParent32);
    SIM_QXP_SLOT(tables, shadowOfBox32);
    SIM_QXP_SLOT(tables, layerOfBox32);
    SIM_QXP_SLOT(tables, cmColorInfo32);
}

} // namespace sim::quarkxpress
