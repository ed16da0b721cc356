#pragma once

// The link tool against the simulated InDesign hosted in the test's process, on a layout the
// test makes: the program's session loaded, the alerts and panels answered by the test, and
// every relink and update the host is asked for noted (and failed where the test says, by the
// host's fault switch).

#include "browser/core/picinfo.h"
#include "browser/tools/links/LinkPanel.h"
#include "browser/tools/links/RelinkAndUpdate.h"
#include "browser/tools/links/RelinkResults.h"
#include "indesign/testsupport/GeneratedLayout.h"
#include "indesign/v7/tests/HostedInDesignFixture.h"
#include "tests/support/ScriptedAlerts.h"

#include <QByteArray>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace e2e {

struct HostRequest {
    sim::indesign::LinkRequest request;
    qint64 id;
    bool operator==(const HostRequest&) const = default;
};

class LinkToolFixture : public HostedInDesignFixture {
public:
    explicit LinkToolFixture(const GeneratedLayout& layout);

    RelinkAndUpdate& links() { return session.relinkAndUpdate(); }
    // The program's start with these preferences stored from an earlier run.
    void startWithStoredPreferences(const QVariantMap& stored);
    // Orvella's full-list record of the picture; a record with id -1 when there is none.
    static picinfo record(qint64 id);
    // The host's link of the graphic.
    const sim::indesign::Link& hostLink(qint64 id);
    // The display records with these ids become the selection.
    void select(const std::vector<qint64>& ids);

    // The link panel opened, the folder action and its scope chosen, the destination folder
    // (made when it is not there) chosen through its chooser.
    LinkPanel& panel() { return links().panel(); }
    void openLinkPanel();
    void chooseAction(RelinkAction action, bool selectedOnly = false);
    void chooseFolder(const QString& folder);
    // The results list's entries by picture id.
    std::map<qint64, RelinkResultEntry> resultsByID();
    static QByteArray contents(const QString& path);

    testsupport::ScriptedAlerts alerts;
    std::vector<HostRequest> requests; // the relinks and updates InDesign was asked for
    // Decides how InDesign fails each of them; none fails unless set.
    std::function<sim::indesign::LinkFault(sim::indesign::LinkRequest, qint64 id, const QString&)>
        faults;
};

} // namespace e2e
