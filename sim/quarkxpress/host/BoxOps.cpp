// Boxes of the current layout, box records, and what the other XTensions know of boxes.
#include "sim/quarkxpress/host/BoxRecords.h"
#include "sim/quarkxpress/host/HostCall.h"
#include "sim/quarkxpress/host/HostTables.h"
#include "sim/quarkxpress/model/BoxPages.h"
#include "sim/quarkxpress/model/Selection.h"

#include <algorithm>
#include <cmath>

namespace sim::quarkxpress {

namespace {

// Null means either no current layout or no such box. A caller that wants to report kNoDocumentErr
// has to check the layout itself first.
Box* boxOf(QuarkXPressHost& host, boxid id)
{
    Layout* layout = host.documents().currentLayout();
    return layout ? layout->findBox(id) : nullptr;
}

// Serves a question about a box of the current layout: kParamErr for one it does not hold.
template <class Answer, class Output>
XTError askBox(HostCall call, boxid box, Answer answer, Output* output)
{
    // With no layout open boxOf finds nothing either, so the functions built on this report
    // kParamErr where boxFirst reports kNoDocumentErr. The answer runs only with a box that was
    // found and need not check for null.
    return serveFound(
        call, kParamErr, [&](QuarkXPressHost& host) { return boxOf(host, box); }, answer, output);
}

// Spreads are numbered from 1, among the master spreads or the layout's own, whichever the current
// view shows.
XTError boxFirst(std::int16_t spread, std::int16_t flags, boxid* box)
{
    return HostCall(HostOp::boxFirst, spread, flags)
        .serve(
            [&](QuarkXPressHost& host) {
                HostDocuments& documents = host.documents();
                const Layout* layout = documents.currentLayout();
                const ViewState* view = documents.view(documents.currentDoc());
                if (!layout || !view)
                    return kNoDocumentErr;
                const bool masters = view->showMasterPages;
                // The limit follows the view: with three spreads and one master spread, spread 2
                // is valid in the normal view and kParamErr while master pages show.
                const qsizetype count
                    = masters ? layout->masterSpreads.size() : layout->spreads().size();
                // Checked before spread - 1 is used as an index. flags picks one of two modes and
                // other values are refused, so none is silently taken for 1.
                if ((flags != 0 && flags != 1) || spread < 1 || spread > count)
                    return kParamErr;
                *box = layout->firstBoxOfSpread(masters, spread - 1, flags == 0);
                return XT_NOERR;
            },
            box);
}

XTError boxNext(boxid box, std::int16_t flags, boxid* next)
{
    return HostCall(HostOp::boxNext, box, flags)
        .serve(
            [&](QuarkXPressHost& host) {
                // May be null at this point. The boxOf test below covers that, as it finds a box
                // only when there is a current layout, so it must stay ahead of the use of layout.
                const Layout* layout = host.documents().currentLayout();
                if (!boxOf(host, box) || (flags != 0 && flags != 1))
                    return kParamErr;
                *next = layout->nextBoxOfSpread(box, flags == 0);
                return XT_NOERR;
            },
            next);
}

XTError boxCurrent(boxid* box)
{
    return HostCall(HostOp::boxCurrent)
        .serve(
            [&](QuarkXPressHost& host) {
                const Layout* layout = host.documents().currentLayout();
                *box = layout ? currentBox(*layout) : 0;
                return XT_NOERR;
            },
            box);
}

XTError boxMakeCurrent(boxid box)
{
    return HostCall(HostOp::boxMakeCurrent, box).serve([&](QuarkXPressHost& host) {
        Layout* layout = host.documents().currentLayout();
        if (!layout)
            return kNoDocumentErr;
        // makeBoxCurrent does both the check and the change, so a refused box leaves before the
        // host is told that the documents changed.
        if (!makeBoxCurrent(*layout, box))
            return kParamErr;
        host.noteDocumentsChanged();
        return XT_NOERR;
    });
}

XTError boxShow(boxid box)
{
    return HostCall(HostOp::boxShow, box).serve([&](QuarkXPressHost& host) {
        // The host is asked to show only boxes of the current layout. Nothing in the document
        // changes, so no change is noted.
        if (!boxOf(host, box))
            return kParamErr;
        host.showBox(box);
        return XT_NOERR;
    });
}

// The record is a copy made at this moment. Editing it changes nothing in the layout until
// boxRecordWrite, and it stays with the host's handles until boxRecordDispose.
XTError boxRecordCopy(std::int32_t reserved, boxid box, std::int32_t reserved2, xtboxrec** record)
{
    return askBox(
        HostCall(HostOp::boxRecordCopy, reserved, box, reserved2), box,
        [](QuarkXPressHost& host, const Box& b) {
            return host.handles().makeBoxRecord(boxRecord(b));
        },
        record);
}

XTError boxRecordDispose(xtboxrec* record, std::uint8_t flags)
{
    return HostCall(HostOp::boxRecordDispose, flags).serve([&](QuarkXPressHost& host) {
        // Only a record that the handles know can be disposed of; other pointers give kParamErr.
        return host.handles().disposeBoxRecord(record) ? XT_NOERR : kParamErr;
    });
}

// Takes over four things only: the print suppression, the angle and the two scales. Changes to the
// bounds, the picture bounds or the box type in the record are ignored without an error.
XTError boxRecordWrite(
    const xtboxrec* record, boxid box, std::int32_t reserved, std::int32_t reserved2)
{
    return HostCall(HostOp::boxRecordWrite, box, reserved, reserved2)
        .serve([&](QuarkXPressHost& host) {
            Box* found = boxOf(host, box);
            // The order matters: isBoxRecord must accept the pointer before its fields are read. A
            // record copied from one box cannot be written to another, and a scale of zero is
            // refused before anything is changed.
            if (!found || !host.handles().isBoxRecord(record) || record->box != box
                || record->scaleh == 0 || record->scalev == 0)
                return kParamErr;
            found->suppressPrint = (record->flags & XT_BOXFLAG_SUPPRESS_PRINTOUT) != 0;
            // The record holds 16.16 fixed point, where 65536 is 1: an angle of 2949120 becomes 45
            // degrees.
            found->angle = record->angle / 65536.0;
            // Fixed point and percent in one step, as 655.36 is 65536 / 100: a record value of
            // 32768, one half, becomes 50 percent. This undoes what boxRecord does with the
            // scales.
            found->scaleX = record->scaleh / 655.36;
            found->scaleY = record->scalev / 655.36;
            host.noteDocumentsChanged();
            return XT_NOERR;
        });
}

XTError boxPageData(boxid box, xtboxpagedata* data)
{
    return askBox(
        HostCall(HostOp::boxPageData, box), box,
        [](QuarkXPressHost& host, const Box& b) {
            // The current layout cannot be null here, because askBox has just found the box in it.
            // The same holds for boxPageLabel.
            const BoxPageNumbers numbers = boxPageNumbers(*host.documents().currentLayout(), b);
            return xtboxpagedata { numbers.page, numbers.attachedPage };
        },
        data);
}

// Boxes are looked up in the current layout only, so the document of a box that is found is the
// current one.
XTError boxDocument(boxid box, XTDocID* doc)
{
    return askBox(
        HostCall(HostOp::boxDocument, box), box,
        [](QuarkXPressHost& host, const Box&) { return host.documents().currentDoc(); }, doc);
}

XTError boxPageLabel(boxid box, QXStringRef* label)
{
    return askBox(
        HostCall(HostOp::boxPageLabel, box), box,
        [](QuarkXPressHost& host, const Box& b) {
            return host.handles().strings.make(boxPageLabel(*host.documents().currentLayout(), b));
        },
        label);
}

// A test of a box: kParamErr for one the current layout does not hold.
template <class Test>
XTError testBox(QuarkXPressHost& host, boxid box, std::uint8_t* out, Test test)
{
    const Layout* layout = host.documents().currentLayout();
    if (!layout)
        return kNoDocumentErr;
    // This ID stands for the selection as a whole and is no box of the layout, so it must be
    // caught before findBox. The test then gets a null box, which each test passed in here has to
    // allow for.
    if (box == kSelectionGroupID) {
        *out = test(*layout, nullptr);
        return XT_NOERR;
    }
    const Box* found = layout->findBox(box);
    if (!found)
        return kParamErr;
    *out = test(*layout, found);
    return XT_NOERR;
}

// The selection's own ID answers 0, even while several boxes are selected; infoIsMultipleSelection
// is the question for that.
XTError infoIsGroup(boxid box, std::uint8_t* group)
{
    return HostCall(HostOp::infoIsGroup, box)
        .serve(
            [&](QuarkXPressHost& host) {
                return testBox(host, box, group,
                    [](const Layout&, const Box* b) { return b && b->kind == BoxKind::group; });
            },
            group);
}

XTError infoIsMultipleSelection(boxid box, std::uint8_t* multiple)
{
    return HostCall(HostOp::infoIsMultipleSelection, box)
        .serve(
            [&](QuarkXPressHost& host) {
                return testBox(host, box, multiple, [](const Layout& layout, const Box* b) {
                    // True only when asked about the selection's ID with two or more boxes
                    // selected. A real box answers 0 even if it is one of them.
                    return !b && layout.selection.size() > 1;
                });
            },
            multiple);
}

XTError infoHasPicture(boxid box, std::uint8_t* picture)
{
    return HostCall(HostOp::infoHasPicture, box)
        .serve(
            [&](QuarkXPressHost& host) {
                return testBox(host, box, picture, [](const Layout&, const Box* b) {
                    // A picture box that holds no picture yet answers 0.
                    return b && b->kind == BoxKind::picture && b->picture.has_value();
                });
            },
            picture);
}

XTError infoGroupParent(boxid box, boxid* parent)
{
    return HostCall(HostOp::infoGroupParent, box)
        .serve(
            [&](QuarkXPressHost& host) {
                const Layout* layout = host.documents().currentLayout();
                if (!layout)
                    return kNoDocumentErr;
                // The same rules as in testBox, repeated because the output is a box ID and not a
                // flag. The selection's ID is let through without a lookup, so groupParent has to
                // deal with it.
                if (box != kSelectionGroupID && !layout->findBox(box))
                    return kParamErr;
                *parent = groupParent(*layout, box);
                return XT_NOERR;
            },
            parent);
}

XTError shadowIsShadowBox(boxid box, std::uint8_t* shadow)
{
    return askBox(
        HostCall(HostOp::shadowIsShadowBox, box), box,
        [](QuarkXPressHost&, const Box& b) { return b.shadowBox; }, shadow);
}

XTError layerOfBox(boxid box, XTLayerID* layer)
{
    // Boxes hold a layer index from 0, while the IDs given out start at 1: index 0 becomes ID 1,
    // which layerName turns back into layers[0].
    return askBox(
        HostCall(HostOp::layerOfBox, box), box,
        [](QuarkXPressHost&, const Box& b) { return XTLayerID(b.layer + 1); }, layer);
}

XTError layerName(XTDocID doc, XTLayerID layer, QXStringRef* name)
{
    return HostCall(HostOp::layerName, doc, layer)
        .serve(
            [&](QuarkXPressHost& host) {
                // Looks in the document named by the caller, not the current one, and an unknown
                // document is kParamErr like a bad layer.
                const Layout* layout = host.documents().layout(doc);
                // The range check keeps layer - 1 inside the list: with two layers, IDs 1 and 2
                // pass while 0 and 3 are refused.
                if (!layout || layer < 1 || layer > layout->layers.size())
                    return kParamErr;
                *name = host.handles().strings.make(layout->layers[layer - 1].name);
                return XT_NOERR;
            },
            name);
}

XTError cmColorInfo(boxid box, xtcmcolorinfo* info)
{
    return HostCall(HostOp::cmColorInfo, box)
        .serve(
            [&](QuarkXPressHost& host) {
                const Box* found = boxOf(host, box);
                // The box must be of the picture kind but need not hold a picture. One without
                // colour settings gets the defaults from colorInfoRecord.
                if (!found || found->kind != BoxKind::picture)
                    return kParamErr;
                *info = colorInfoRecord(*found);
                return XT_NOERR;
            },
            info);
}

} // namespace

// Enters the functions above into the host's tables. The helpers boxOf, askBox and testBox are no
// operations and stay out.
void addBoxOps(HostTables& tables)
{
    SIM_QXP_SLOT(tables, boxFirst);
    SIM_QXP_SLOT(tables, boxNext);
    SIM_QXP_SLOT(tables, boxCurrent);
    SIM_QXP_SLOT(tables, boxMakeCurrent);
    SIM_QXP_SLOT(tables, boxShow);
    SIM_QXP_SLOT(tables, boxRecordCopy);
    SIM_QXP_SLOT(tables, boxRecordDispose);
    SIM_QXP_SLOT(tables, boxRecordWrite);
    SIM_QXP_SLOT(tables, boxPageData);
    SIM_QXP_SLOT(tables, boxDocument);
    SIM_QXP_SLOT(tables, boxPageLabel);
    SIM_QXP_SLOT(tables, infoIsGroup);
    SIM_QXP_SLOT(tables, infoIsMultipleSelection);
    SIM_QXP_SLOT(tables, infoHasPicture);
    SIM_QXP_SLOT(tables, infoGroupParent);
    SIM_QXP_SLOT(tables, shadowIsShadowBox);
    SIM_QXP_SLOT(tables, layerOfBox);
    SIM_QXP_SLOT(tables, layerName);
    SIM_QXP_SLOT(tables, cmColorInfo);
}

} // namespace sim::quarkxpress
