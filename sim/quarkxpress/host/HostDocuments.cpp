/*
 * Keeps the open projects in a list ordered from back to front and finds layouts and views by
 * document id. Opening appends a project and making a layout current moves its project to the end,
 * so the last entry decides the current document. Ids come from counters that only grow, so after
 * a close an old id finds nothing rather than another layout. The pointers handed out lead into
 * the list and hold only until it next changes.
 */
#include "sim/quarkxpress/host/HostDocuments.h"

namespace sim::quarkxpress {

namespace {

// Splits references into two ranges: ids, cast to 32 bits, stay below 2^40 and view references
// start there. Document 5 is 5 as a document reference and 2^40 + 5 as a view reference, so
// neither passes for the other.
constexpr quintptr kViewBase = quintptr(1) << 40;

} // namespace

XTProjectRef HostDocuments::open(Project project)
{
    OpenProject opened;
    opened.ref = ++nextProject_;
    for (qsizetype i = 0; i < project.layouts.size(); ++i)
        opened.layouts << OpenLayout { ++nextDoc_, {} };
    opened.project = std::move(project);
    projects_ << std::move(opened);
    return projects_.last().ref;
}

bool HostDocuments::close(XTProjectRef ref)
{
    return projects_.removeIf([ref](const OpenProject& p) { return p.ref == ref; }) > 0;
}

void HostDocuments::closeAll()
{
    projects_.clear();
}

OpenProject* HostDocuments::front()
{
    return projects_.isEmpty() ? nullptr : &projects_.last();
}

OpenProject* HostDocuments::project(XTProjectRef ref)
{
    for (OpenProject& p : projects_) {
        if (p.ref == ref)
            return &p;
    }
    return nullptr;
}

bool HostDocuments::bringToFront(XTProjectRef ref)
{
    for (qsizetype i = 0; i < projects_.size(); ++i) {
        if (projects_[i].ref == ref) {
            projects_.move(i, projects_.size() - 1);
            return true;
        }
    }
    return false;
}

XTDocID HostDocuments::currentDoc() const
{
    if (projects_.isEmpty())
        return -1;
    const OpenProject& p = projects_.last();
    // value gives a default OpenLayout, whose doc is -1, when currentLayout is out of range.
    return p.layouts.value(p.project.currentLayout).doc;
}

Layout* HostDocuments::currentLayout()
{
    return layout(currentDoc());
}

OpenProject* HostDocuments::projectOf(XTDocID doc)
{
    for (OpenProject& p : projects_) {
        for (const OpenLayout& l : p.layouts) {
            if (l.doc == doc)
                return &p;
        }
    }
    return nullptr;
}

Layout* HostDocuments::layout(XTDocID doc)
{
    OpenProject* p = projectOf(doc);
    if (!p)
        return nullptr;
    // The two lists share one index, as open makes one entry for each layout; adding or removing a
    // layout must change both.
    for (qsizetype i = 0; i < p->layouts.size(); ++i) {
        if (p->layouts[i].doc == doc)
            return &p->project.layouts[i];
    }
    return nullptr;
}

ViewState* HostDocuments::view(XTDocID doc)
{
    OpenProject* p = projectOf(doc);
    if (!p)
        return nullptr;
    for (OpenLayout& l : p->layouts) {
        if (l.doc == doc)
            return &l.view;
    }
    return nullptr;
}

bool HostDocuments::makeCurrent(XTDocID doc)
{
    OpenProject* p = projectOf(doc);
    if (!p)
        return false;
    for (qsizetype i = 0; i < p->layouts.size(); ++i) {
        if (p->layouts[i].doc == doc)
            p->project.currentLayout = int(i);
    }
    // p must not be used after this call, since the move can leave another project where it
    // points.
    return bringToFront(p->ref);
}

XTDocRef HostDocuments::docRef(XTDocID doc)
{
    return reinterpret_cast<XTDocRef>(quintptr(quint32(doc)));
}

XTDocID HostDocuments::docOfRef(XTDocRef ref)
{
    const quintptr value = reinterpret_cast<quintptr>(ref);
    return value == 0 || value >= kViewBase ? -1 : XTDocID(value);
}

XTViewRef HostDocuments::viewRef(XTDocID doc)
{
    return reinterpret_cast<XTViewRef>(kViewBase + quintptr(quint32(doc)));
}

XTDocID HostDocuments::docOfView(XTViewRef view)
{
    const quintptr value = reinterpret_cast<quintptr>(view);
    return value <= kViewBase ? -1 : XTDocID(value - kViewBase);
}

} // namespace sim::quarkxpress
