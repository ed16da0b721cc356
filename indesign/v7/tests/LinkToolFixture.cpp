/*
 * Runs the link tool's tests on a generated layout and drives the panel through its own buttons,
 * as a user would. Every link request to the simulated InDesign passes through one rule, which
 * records it and lets a test make it fail. Answers to dialogs are queued before the step that asks
 * for them.
 */
#include "indesign/v7/tests/LinkToolFixture.h"

#include "browser/core/PictureLists.h"
#include "browser/prefs/Globals.h"
#include "browser/tools/Panels.h"
#include "browser/tools/links/RelinkResultsView.h"
#include "indesign/testsupport/ListedPictures.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QFile>

#include <stdexcept>

namespace e2e {

using sim::indesign::LinkFault;
using sim::indesign::LinkRequest;

LinkToolFixture::LinkToolFixture(const GeneratedLayout& layout)
    : HostedInDesignFixture([layout](testsupport::FixtureTree& tree) {
        return QStringList { makeLayout(tree, layout) };
    })
{
    app().setLinkFaultRule([this](LinkRequest request, qint64 id, const QString& path) {
        requests.push_back({ request, id });
        // Looked up at each request, so a test may set or change faults at any time. The request
        // is recorded first, so refused ones are in the list too.
        return faults ? faults(request, id, path) : LinkFault::none;
    });
}

void LinkToolFixture::startWithStoredPreferences(const QVariantMap& stored)
{
    QVariantMap preferences = Globals::getPreferencesValue();
    // Given values replace those of the same key and the rest stay. They must be on disk before
    // start(), which loads the preferences.
    preferences.insert(stored);
    Globals::setPreferencesValue(preferences);
    Globals(session.profile().preferenceSchema, session.profile().preferenceDomain)
        .savePreferencesGlobalsToDisk();
    start();
}

picinfo LinkToolFixture::record(qint64 id)
{
    return listedRecord(id);
}

const sim::indesign::Link& LinkToolFixture::hostLink(qint64 id)
{
    const sim::indesign::Graphic* graphic = front().document.findGraphic(id);
    if (!graphic || !graphic->link)
        throw std::runtime_error("no link for graphic " + std::to_string(id));
    return *graphic->link;
}

void LinkToolFixture::select(const std::vector<qint64>& ids)
{
    selectListed(ids, session.actions());
}

void LinkToolFixture::openLinkPanel()
{
    HandleClickOnLinkButton();
}

void LinkToolFixture::chooseAction(RelinkAction action, bool selectedOnly)
{
    // Button 1 stands for the selected pictures and 0 for all. click() runs the connected
    // handlers, but does nothing on a disabled button.
    panel().batchActionSegmentedControl()->button(selectedOnly ? 1 : 0)->click();
    panel().relinkActionMatrix()->button(int(action))->click();
}

void LinkToolFixture::chooseFolder(const QString& folder)
{
    // Creates the folder when needed; an existing one is left as it is.
    QDir().mkpath(folder);
    alerts.chosen.push_back({ folder });
    links().selectFolderButtonAction();
}

std::map<qint64, RelinkResultEntry> LinkToolFixture::resultsByID()
{
    std::map<qint64, RelinkResultEntry> entries;
    for (const RelinkResultEntry& entry : links().results().entries())
        entries[entry.pictureID] = entry;
    return entries;
}

QByteArray LinkToolFixture::contents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened and an empty file give the same answer.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace e2e
