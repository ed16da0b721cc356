#pragma once

// A small project made by the test: one layout of one page whose picture boxes link the
// test's own picture files (or files that are not there), opened in a started host with the
// XTension and read into the XTension's window.

#include "sim/quarkxpress/model/Project.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/ScriptedAlerts.h"
#include "xtension/common/tests/HostedXTension.h"

#include <QString>

#include <memory>
#include <vector>

namespace xtension {
class OrvellaNib;
}

namespace xtension::test {

struct PlacedPicture {
    sim::quarkxpress::BoxId box;
    QString relativePath; // in the fixture folder; missing files are not made
    bool missing = false;
    bool pasted = false; // no file at all
};

// Writes a small PNG picture at the path (its folders made).
QString writePicture(const QString& path);

struct LinkedProject {
    // The XTension starts from the stored preferences (none: its defaults) and leaves none
    // behind (the window saves them when the host quits, before this goes).
    StoredPreferences storedPreferences;
    testsupport::FixtureTree tree;
    testsupport::ScriptedAlerts alerts;
    std::unique_ptr<QuarkXPressHost> host;

    // The layout is named "Layout 1" of the project "Catalogue.qxp".
    explicit LinkedProject(
        const std::vector<PlacedPicture>& pictures, const QVariantMap& stored = {});
    ~LinkedProject();

    OrvellaNib& nib() const;
    const XTHost& xtHost() const { return MainXT::GetInstance()->host(); }
    sim::quarkxpress::Layout& layout() { return *host->documents().currentLayout(); }
    // The window reads the layout again.
    void load();
    // Exactly these boxes selected in the list.
    void select(const std::vector<sim::quarkxpress::BoxId>& boxes);
    // The listed record of the box (its full-list record).
    picinfo record(sim::quarkxpress::BoxId box) const;
    // The path the host's box links now.
    QString hostPath(sim::quarkxpress::BoxId box);
};

} // namespace xtension::test
