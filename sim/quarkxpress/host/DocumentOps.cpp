// Projects, layouts, their views, spreads and pages.
#include "sim/quarkxpress/host/HostCall.h"
#include "sim/quarkxpress/host/HostTables.h"

#include <functional>

namespace sim::quarkxpress {

namespace {

// docOfRef turns a null reference or a view reference into -1, and since document ids start at 1
// the lookup of -1 finds nothing, so both end in null here just as a closed layout does.
Layout* layoutOfRef(QuarkXPressHost& host, XTDocRef ref)
{
    return host.documents().layout(HostDocuments::docOfRef(ref));
}

// Serves a question about the layout of a reference: kParamErr for one of no open layout.
template <class Answer, class... Outputs>
XTError askLayout(HostOp op, XTDocRef ref, Answer answer, Outputs*... outputs)
{
    // HostCall gets only the operation, so the log shows these calls without their reference. The
    // lookup runs inside serve, after the thread and fault checks, and the outputs are passed on
    // so that a null one is refused before anything is looked up.
    return serveFound(
        HostCall(op), kParamErr, [&](QuarkXPressHost& host) { return layoutOfRef(host, ref); },
        answer, outputs...);
}

XTError docCurrentID(XTDocID* doc)
{
    // doc goes to serve as well as into the capture, so that serve can refuse a null pointer
    // before the body writes through it and can fill it when an answer is injected. With no
    // project open the call still succeeds and answers -1.
    return HostCall(HostOp::docCurrentID)
        .serve(
            [&](QuarkXPressHost& host) {
                *doc = host.documents().currentDoc();
                return XT_NOERR;
            },
            doc);
}

XTError docRef(XTDocID doc, XTDocRef* ref)
{
    // The layout is looked up only to prove that the id belongs to an open project; the reference
    // itself is computed from the id alone.
    return serveFound(
        HostCall(HostOp::docRef, doc), kParamErr,
        [&](QuarkXPressHost& host) { return host.documents().layout(doc); },
        [&](QuarkXPressHost&, const Layout&) { return HostDocuments::docRef(doc); }, ref);
}

XTError docIDOfRef(XTDocRef ref, XTDocID* doc)
{
    return askLayout(
        HostOp::docIDOfRef, ref,
        [&](QuarkXPressHost&, const Layout&) { return HostDocuments::docOfRef(ref); }, doc);
}

XTError docView(XTDocRef ref, XTViewRef* view)
{
    return askLayout(
        HostOp::docView, ref,
        [&](QuarkXPressHost&, const Layout&) {
            return HostDocuments::viewRef(HostDocuments::docOfRef(ref));
        },
        view);
}

XTError docMakeCurrent(XTDocID doc)
{
    return HostCall(HostOp::docMakeCurrent, doc).serve([&](QuarkXPressHost& host) {
        if (!host.documents().makeCurrent(doc))
            return kParamErr;
        // Reached only once the layout is current and its project in front, so the notice goes out
        // with the new state in place; a refused id sends none.
        host.noteCurrentLayoutChanged();
        return XT_NOERR;
    });
}

XTError projectCurrent(XTProjectRef* project)
{
    return HostCall(HostOp::projectCurrent)
        .serve(
            [&](QuarkXPressHost& host) {
                // Having no open project is an answer here, not an error: the call succeeds with
                // -1, the value withProject turns into kNoDocumentErr when it is passed back in.
                const OpenProject* front = host.documents().front();
                *project = front ? front->ref : -1;
                return XT_NOERR;
            },
            project);
}

// The project of a reference: kNoDocumentErr for none (-1), kParamErr for an unknown one.
XTError withProject(
    QuarkXPressHost& host, XTProjectRef ref, const std::function<XTError(OpenProject&)>& work)
{
    if (ref == -1)
        return kNoDocumentErr;
    OpenProject* project = host.documents().project(ref);
    return project ? work(*project) : kParamErr;
}

// Serves a question about a project, as withProject finds it.
template <class Answer, class Output>
XTError askProject(HostOp op, XTProjectRef project, Answer answer, Output* output)
{
    return HostCall(op, project)
        .serve(
            [&](QuarkXPressHost& host) {
                // The output is written only when the project is found; on either error it keeps
                // what the caller had in it.
                return withProject(host, project, [&](OpenProject& p) {
                    *output = answer(host, p);
                    return XT_NOERR;
                });
            },
            output);
}

XTError projectName(XTProjectRef project, QXStringRef* name)
{
    return askProject(
        HostOp::projectName, project,
        [](QuarkXPressHost& host, const OpenProject& p) {
            // Each call makes a new string handle, which stays live until it is released or the
            // tables are cleared. It is made only after the project was found, so a refused call
            // leaves no handle behind.
            return host.handles().strings.make(p.project.name);
        },
        name);
}

XTError projectLayoutCount(XTProjectRef project, std::int32_t* count)
{
    return askProject(
        HostOp::projectLayoutCount, project,
        [](QuarkXPressHost&, const OpenProject& p) { return std::int32_t(p.layouts.size()); },
        count);
}

XTError projectLayout(XTProjectRef project, std::int32_t index, XTDocRef* layout)
{
    return HostCall(HostOp::projectLayout, project, index)
        .serve(
            [&](QuarkXPressHost& host) {
                return withProject(host, project, [&](OpenProject& p) {
                    // The index counts from 0 in the project's order: with three layouts, 0 to 2
                    // are answered, while 3 and -1 give kParamErr.
                    if (index < 0 || index >= p.layouts.size())
                        return kParamErr;
                    *layout = HostDocuments::docRef(p.layouts[index].doc);
                    return XT_NOERR;
                });
            },
            layout);
}

XTError projectLayoutName(XTDocRef layout, QXStringRef* name)
{
    return askLayout(
        HostOp::projectLayoutName, layout,
        [](QuarkXPressHost& host, const Layout& l) { return host.handles().strings.make(l.name); },
        name);
}

XTError prefsUnits(XTDocRef ref, std::uint8_t* horizontal, std::uint8_t* vertical)
{
    return askLayout(
        HostOp::prefsUnits, ref,
        [](QuarkXPressHost&, const Layout& l) {
            // With two outputs serveFound assigns through std::tie, so the order in this tuple
            // must match the order of the outputs below; both are bytes, and a swap would still
            // compile.
            return std::tuple(std::uint8_t(l.horizontalUnits), std::uint8_t(l.verticalUnits));
        },
        horizontal, vertical);
}

XTError displayGetShowMasters(XTViewRef view, std::uint8_t* shown)
{
    return serveFound(
        HostCall(HostOp::displayGetShowMasters), kParamErr,
        [&](QuarkXPressHost& host) {
            return host.documents().view(HostDocuments::docOfView(view));
        },
        [](QuarkXPressHost&, const ViewState& state) { return state.showMasterPages; }, shown);
}

XTError displaySetShowMasters(XTViewRef view, std::uint8_t shown)
{
    return HostCall(HostOp::displaySetShowMasters, shown).serve([&](QuarkXPressHost& host) {
        ViewState* state = host.documents().view(HostDocuments::docOfView(view));
        if (!state)
            return kParamErr;
        // Any nonzero byte counts as true. masterIndex is left alone, so turning masters on shows
        // the master spread chosen last, or index 1 if none was.
        state->showMasterPages = shown != 0;
        host.noteDocumentsChanged();
        return XT_NOERR;
    });
}

XTError masterSpreadCount(XTDocRef ref, std::int16_t* count)
{
    return askLayout(
        HostOp::masterSpreadCount, ref,
        [](QuarkXPressHost&, const Layout& l) { return std::int16_t(l.masterSpreads.size()); },
        count);
}

// Index 0 shows the layout's pages, n the master spread n + 2.
XTError masterShow(XTViewRef view, std::int16_t index)
{
    return HostCall(HostOp::masterShow, index).serve([&](QuarkXPressHost& host) {
        const XTDocID doc = HostDocuments::docOfView(view);
        ViewState* state = host.documents().view(doc);
        const Layout* layout = host.documents().layout(doc);
        // A layout with five master spreads takes 0 to 3, since 3 + 2 is 5. The test covers index
        // 0 too, so a layout with fewer than two master spreads is refused even for its pages.
        if (!state || !layout || index < 0 || index + 2 > layout->masterSpreads.size())
            return kParamErr;
        state->showMasterPages = index > 0;
        // Going back to the pages keeps masterIndex: after 3 and then 0, displaySetShowMasters
        // with 1 brings index 3 back.
        if (index > 0)
            state->masterIndex = index;
        host.noteDocumentsChanged();
        return XT_NOERR;
    });
}

XTError spreadCount(XTDocRef ref, std::int16_t* count)
{
    return askLayout(
        HostOp::spreadCount, ref,
        [](QuarkXPressHost&, const Layout& l) { return std::int16_t(l.spreads().size()); }, count);
}

XTError pageCount(XTDocRef ref, std::int16_t* count)
{
    return askLayout(
        HostOp::pageCount, ref,
        [](QuarkXPressHost&, const Layout& l) { return std::int16_t(l.pageCount()); }, count);
}

XTError pageNumberData(XTViewRef view, std::int16_t page, xtpagenumdata* data)
{
    return HostCall(HostOp::pageNumberData, page)
        .serve(
            [&](QuarkXPressHost& host) {
                const Layout* layout = host.documents().layout(HostDocuments::docOfView(view));
                if (!layout || page < 1 || page > layout->pageCount())
                    return kParamErr;
                const int spread = layout->spreadOfPage(page - 1);
                data->spread = std::int16_t(spread + 1);
                // page is still the number counted from 1, so the difference counts from 1 as
                // well: for page 3, with firstPageOfSpread answering 1, 3 - 1 gives 2, the second
                // page of the spread.
                data->pageinspread = std::int16_t(page - layout->firstPageOfSpread(spread));
                return XT_NOERR;
            },
            data);
}

} // namespace

// The operations above have internal linkage and are handed out only through these lines, so an
// operation added there needs its line here too.
void addDocumentOps(HostTables& tables)
{
    SIM_QXP_SLOT(tables, docCurrentID);
    SIM_QXP_SLOT(tables, docRef);
    SIM_QXP_SLOT(tables, docIDOfRef);
    SIM_QXP_SLOT(tables, docView);
    SIM_QXP_SLOT(tables, docMakeCurrent);
    SIM_QXP_SLOT(tables, projectCurrent);
    SIM_QXP_SLOT(tables, projectName);
    SIM_QXP_SLOT(tables, projectLayoutCount);
    SIM_QXP_SLOT(tables, projectLayout);
    SIM_QXP_SLOT(tables, projectLayoutName);
    SIM_QXP_SLOT(tables, prefsUnits);
    SIM_QXP_SLOT(tables, displayGetShowMasters);
    SIM_QXP_SLOT(tables, displaySetShowMasters);
    SIM_QXP_SLOT(tables, masterSpreadCount);
    SIM_QXP_SLOT(tables, masterShow);
    SIM_QXP_SLOT(tables, spreadCount);
    SIM_QXP_SLOT(tables, pageCount);
    SIM_QXP_SLOT(tables, pageNumberData);
}

} // namespace sim::quarkxpress
