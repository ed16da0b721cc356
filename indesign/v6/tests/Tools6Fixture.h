#pragma once

// Orvella6ID's tools against the simulated InDesign CC 2014 served from a thread of the test's
// process, on layouts the test makes or the example (the first in front): the program's session
// started and loaded, the alerts and panels answered by the test, and one log, in order, of the
// relinks and updates InDesign was asked for (failed where the test says, by InDesign's fault
// switch) and of the pictures read again.

#include "browser/core/picinfo.h"
#include "browser/tools/links/XTRelinkAndUpdate.h"
#include "indesign/testsupport/GeneratedLayout.h"
#include "indesign/v6/tests/Orvella6Fixture.h"
#include "sim/indesign/model/Application.h"
#include "tests/support/ScriptedAlerts.h"

#include <QStringList>

#include <functional>
#include <mutex>
#include <vector>

namespace e2e6 {

class Tools6Fixture : public Orvella6Fixture {
public:
    using Faults = std::function<sim::indesign::LinkFault(
        sim::indesign::LinkRequest, qint64 id, const QString& path)>;

    explicit Tools6Fixture(const std::vector<e2e::GeneratedLayout>& layouts);
    explicit Tools6Fixture(const DocumentMaker& makeDocuments);

    xtension::XTRelinkAndUpdate& links() { return nib.linkTool().links(); }
    // Orvella's full-list record of the picture; a record with id -1 when there is none.
    static picinfo record(qint64 id);
    // InDesign's link path of the graphic in the front document; empty without one.
    QString hostPath(qint64 id);
    // The display records with these ids become the selection.
    void select(const std::vector<qint64>& ids);

    // "relink <id> <path>", "update <id>" (InDesign asked), "read <id>" (read again), in order.
    QStringList log();
    void clearLog();
    // How InDesign fails the relinks and updates from now on; none fails without.
    void setFaults(Faults faults);

    testsupport::ScriptedAlerts alerts;

private:
    void note(const QString& entry);

    std::mutex mutex_; // the log and the faults are reached from InDesign's thread too
    QStringList log_;
    Faults faults_;
};

} // namespace e2e6
