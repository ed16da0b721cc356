/*
 * Sets up a session whose link traffic can be followed in one log. InDesign's fault rule notes
 * each relink or update as it is asked for, and a wrapper around the window's traverseImages notes
 * the pictures read again. The two may run on different threads, so the log and the fault function
 * share a mutex.
 */
#include "indesign/v6/tests/Tools6Fixture.h"

#include "indesign/testsupport/ListedPictures.h"

namespace e2e6 {

using sim::indesign::LinkFault;
using sim::indesign::LinkRequest;

Tools6Fixture::Tools6Fixture(const std::vector<e2e::GeneratedLayout>& layouts)
    : Tools6Fixture([layouts](testsupport::FixtureTree& tree) {
        QStringList paths;
        for (const e2e::GeneratedLayout& layout : layouts)
            paths << e2e::makeLayout(tree, layout);
        return paths;
    })
{
}

Tools6Fixture::Tools6Fixture(const DocumentMaker& makeDocuments)
    : Orvella6Fixture(kCalledMethods, makeDocuments)
{
    indesign.run([this](sim::indesign::Application& app) {
        app.setLinkFaultRule([this](LinkRequest request, qint64 id, const QString& path) {
            note(request == LinkRequest::relink ? QStringLiteral("relink %1 %2").arg(id).arg(path)
                                                : QStringLiteral("update %1").arg(id));
            // note() has released the mutex by now; locking before it would deadlock. The test's
            // fault function runs under this lock, so it must not call log(), clearLog() or
            // setFaults().
            const std::lock_guard lock(mutex_);
            return faults_ ? faults_(request, id, path) : LinkFault::none;
        });
    });
    BrowserActions& actions = session.actions();
    // The original action is kept in read and still called, so the wrapper only adds the entry,
    // and only for transfer type 1.
    actions.window.traverseImages
        = [this, read = actions.window.traverseImages](qint64 pictureID, qint64 transferType) {
              if (transferType == 1)
                  note(QStringLiteral("read %1").arg(pictureID));
              read(pictureID, transferType);
          };
    // Started last, with both hooks in place, so that whatever the start triggers passes through
    // them.
    start();
}

picinfo Tools6Fixture::record(qint64 id)
{
    return e2e::listedRecord(id);
}

QString Tools6Fixture::hostPath(qint64 id)
{
    // The path is copied out on InDesign's thread, so no pointer into its document outlives the
    // call.
    QString path;
    indesign.run([&](sim::indesign::Application& app) {
        const auto front = app.documentAt(0);
        const sim::indesign::Graphic* graphic
            = front ? front.value()->document.findGraphic(id) : nullptr;
        if (graphic && graphic->link)
            path = graphic->link->path;
    });
    return path;
}

void Tools6Fixture::select(const std::vector<qint64>& ids)
{
    e2e::selectListed(ids, session.actions());
}

QStringList Tools6Fixture::log()
{
    const std::lock_guard lock(mutex_);
    return log_;
}

void Tools6Fixture::clearLog()
{
    const std::lock_guard lock(mutex_);
    log_.clear();
}

void Tools6Fixture::setFaults(Faults faults)
{
    const std::lock_guard lock(mutex_);
    faults_ = std::move(faults);
}

void Tools6Fixture::note(const QString& entry)
{
    const std::lock_guard lock(mutex_);
    log_ << entry;
}

} // namespace e2e6
