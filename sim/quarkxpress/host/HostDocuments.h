#pragma once

// The open projects: which one is in front, its current layout, and per layout its document
// id and view. Document and view references are the document id in two forms.

#include "platform/xtkit/xtkit.h"
#include "sim/quarkxpress/model/Project.h"

#include <QList>

namespace sim::quarkxpress {

// What the layout's window shows: its pages, or a master spread (index 1 is master spread 3;
// the first two are the host's own).
struct ViewState {
    bool showMasterPages = false;
    int masterIndex = 1;
};

struct OpenLayout {
    XTDocID doc = -1;
    ViewState view;
};

struct OpenProject {
    XTProjectRef ref = -1;
    Project project;
    QList<OpenLayout> layouts; // as the project's layouts
};

class HostDocuments {
public:
    // Opens the project in front; answers its reference.
    XTProjectRef open(Project project);
    bool close(XTProjectRef ref);
    void closeAll();

    const QList<OpenProject>& projects() const { return projects_; }
    OpenProject* front();
    OpenProject* project(XTProjectRef ref);
    bool bringToFront(XTProjectRef ref);

    // The front project's current layout; -1 when no project is open.
    XTDocID currentDoc() const;
    Layout* currentLayout();
    Layout* layout(XTDocID doc);
    ViewState* view(XTDocID doc);
    OpenProject* projectOf(XTDocID doc);
    // Makes the layout its project's current one and the project the front one.
    bool makeCurrent(XTDocID doc);

    static XTDocRef docRef(XTDocID doc);
    static XTDocID docOfRef(XTDocRef ref);
    static XTViewRef viewRef(XTDocID doc);
    static XTDocID docOfView(XTViewRef view);

private:
    QList<OpenProject> projects_; // the front project last
    XTProjectRef nextProject_ = 0;
    XTDocID nextDoc_ = 0;
};

} // namespace sim::quarkxpress
