/*
 * Builds a test environment around a simulated InDesign, opens documents in it and puts
 * process-wide state back at the end. Most of the setup happens in the member initialisers: the
 * browser state and volume table are made ready first, then the registration, the script, the
 * exports and the session are built, each ready for the next. The program is not running yet after
 * construction; a test calls start() once, and the switch back from InDesign makes sense after
 * that. The lookups read either the simulated application or the program's global picture list, so
 * a test can compare the two sides.
 */
#include "indesign/v7/tests/HostedInDesignFixture.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/Globals.h"
#include "indesign/v7/InDesign7Host.h"
#include "platform/appleevents/InProcessTarget.h"
#include "platform/filemanager/FileManagerState.h"
#include "sim/indesign/tools/PrepareExample.h"

#include <algorithm>
#include <stdexcept>

namespace e2e {

namespace {

const QString kBundleIdentifier = QStringLiteral("com.example.Orvella7Test");

// Sets up what the members after it rely on: the globals, the volume table, the example.
testsupport::FixtureTree& prepared(testsupport::FixtureTree& tree)
{
    // These settings belong to the process, not to an object, so values from a test that ran
    // before would otherwise carry over into this one.
    ResetBrowserState();
    filemanager::setVolumeTable(filemanager::VolumeTable(
        { { QStringLiteral("/"), QStringLiteral("Macintosh HD") }, { tree.path(), kVolumeName } }));
    return tree;
}

} // namespace

BrowserProfile Orvella7TestProfile()
{
    BrowserProfile profile;
    profile.programName = QStringLiteral("Orvella7Test");
    profile.bundleIdentifier = kBundleIdentifier;
    profile.thumbnailExports.cacheFolderName = kBundleIdentifier;
    return profile;
}

HostedInDesignFixture::HostedInDesignFixture()
    : HostedInDesignFixture([](testsupport::FixtureTree& tree) {
        const auto documents = sim::indesign::prepareExample(
            QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"));
        // The default documents fill both samplePath and secondPath, so any count other than two
        // stops the construction.
        if (!documents || documents.value().size() != 2)
            throw std::runtime_error("cannot prepare the example");
        return documents.value();
    })
{
}

HostedInDesignFixture::HostedInDesignFixture(const DocumentMaker& makeDocuments)
    : tree()
    , host()
    , registration(registerAsInDesign(prepared(tree)))
    , script(callbacks, std::make_shared<ae::InProcessTarget>(host.handlers()))
    , exports(script)
    , session(Orvella7TestProfile(), InDesign7Host(script, exports))
    , mainWindow(session.mainWindow())
    , window(static_cast<InDesignWindow&>(session.window()))
{
    const QStringList documents = makeDocuments(tree);
    // Opened last to first, so that the document listed first is opened last and ends up in front.
    // With { sample, second } the second opens first and the sample lands on top of it.
    for (auto it = documents.rbegin(); it != documents.rend(); ++it) {
        if (!app().open(*it))
            throw std::runtime_error("cannot open " + it->toStdString());
    }
    samplePath = documents.value(0);
    // value() gives an empty string past the end of the list, so a maker that answers a single
    // document leaves secondPath empty.
    secondPath = documents.value(1);
    // Every full reload clears the search results: counted, and still done.
    session.actions().tools.search.clearSearchResultsList
        = [this, clear = session.actions().tools.search.clearSearchResultsList] {
              // The capture holds the function that was installed before the assignment; reading
              // the member here instead would make the wrapper call itself.
              clear();
              ++reloads;
          };
}

HostedInDesignFixture::~HostedInDesignFixture()
{
    filemanager::resetVolumeTable();
    ResetBrowserState();
}

void HostedInDesignFixture::start()
{
    window.awakeFromNib();
    window.windowDidBecomeKey();
    window.applicationDidBecomeActive();
}

void HostedInDesignFixture::switchBackFromInDesign()
{
    window.applicationDidResignActive();
    window.applicationDidBecomeActive();
}

sim::indesign::OpenDocument& HostedInDesignFixture::sample()
{
    // Looked up by name, so the answer stays the same document when another one comes to the
    // front; front() goes by position instead.
    auto document = app().documentNamed(QStringLiteral("Sample Layout.indd"));
    if (!document)
        throw std::runtime_error("the sample is not open");
    return *document.value();
}

sim::indesign::OpenDocument& HostedInDesignFixture::front()
{
    auto document = app().documentAt(0);
    if (!document)
        throw std::runtime_error("no document is open");
    return *document.value();
}

std::vector<qint64> HostedInDesignFixture::displayedIDs()
{
    std::vector<qint64> ids;
    for (const picinfo& record : DisplayPictureListRecords())
        ids.push_back(record.pictureID);
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<qint64> HostedInDesignFixture::selectedIDs()
{
    std::vector<qint64> ids;
    for (const picinfo& record : DisplayPictureListRecords()) {
        // Goes through the displayed records alone, so a picture that is not in the displayed list
        // is not reported, whatever its selection.
        if (record.selected)
            ids.push_back(record.pictureID);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace e2e
