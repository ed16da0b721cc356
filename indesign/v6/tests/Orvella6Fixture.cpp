/*
 * Sets up a complete program around a temporary folder tree and takes it down again. Construction
 * follows the order of the members: global state and the volume table first, then the simulated
 * InDesign, its documents, the script's bundle, and last the forms and the window built on them.
 * The browser's globals, the volume table and the class operations are shared by the whole
 * process, so the constructor sets them and the destructor clears them, and two fixtures must not
 * be alive at once. Nothing is loaded until start is called; switchBackFromInDesign then plays a
 * later activation.
 */
#include "indesign/v6/tests/Orvella6Fixture.h"

#include "browser/core/BrowserGlobals.h"
#include "indesign/v6/ClassOperations6.h"
#include "indesign/v6/InDesign6Host.h"
#include "platform/cfprefs/PropertyList.h"
#include "platform/filemanager/FileManagerState.h"
#include "platform/osa/ASKInitialize.h"
#include "sim/indesign/tools/PrepareExample.h"

#include <QFile>

#include <stdexcept>

namespace e2e6 {

namespace {

// The globals and the volume table the members after it rely on.
testsupport::FixtureTree& prepared(testsupport::FixtureTree& tree)
{
    ResetBrowserState();
    // The tree's root is mounted as a volume of its own, so files in it belong to kVolumeName and
    // not to the startup disk.
    filemanager::setVolumeTable(filemanager::VolumeTable(
        { { QStringLiteral("/"), QStringLiteral("Macintosh HD") }, { tree.path(), kVolumeName } }));
    osa::ASKInitialize(InDesign6ClassOperations());
    return tree;
}

// A bundle of the test's own with the script as its CalledMethods.
std::optional<NSBundle> testBundle(
    testsupport::FixtureTree& tree, const std::optional<QString>& script)
{
    const QString scripts = tree.addFolder("Orvella6Test.app/Contents/Resources/Scripts");
    tree.add("Orvella6Test.app/Contents/Info.plist",
        cfprefs::toXMLPropertyList(QVariantMap { { "CFBundleIdentifier", kTestBundleIdentifier },
            { "CFBundleShortVersionString", "6.0.0" } }));
    // Without a script the Scripts folder still exists but stays empty. The copy is named
    // CalledMethods.scpt whatever the source is called.
    if (script && !QFile::copy(*script, scripts + "/CalledMethods.scpt"))
        throw std::runtime_error("cannot copy " + script->toStdString());
    return NSBundle::bundleWithPath(tree.path("Orvella6Test.app"));
}

// Takes the version 6 profile but puts the preferences under the test's own identifier.
BrowserProfile testProfile()
{
    BrowserProfile profile
        = InDesign6ApplicationProfile(QStringLiteral("Orvella6Test"), kTestBundleIdentifier);
    profile.preferenceDomain = kTestBundleIdentifier;
    return profile;
}

} // namespace

QStringList exampleDocuments(testsupport::FixtureTree& tree)
{
    const auto documents
        = sim::indesign::prepareExample(QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"));
    // Callers index the result as [0] and [1], so any other count is an error here.
    if (!documents || documents.value().size() != 2)
        throw std::runtime_error("cannot prepare the example");
    return documents.value();
}

Orvella6Fixture::Orvella6Fixture(std::optional<QString> script)
    : Orvella6Fixture(std::move(script), exampleDocuments)
{
}

Orvella6Fixture::Orvella6Fixture(
    std::optional<QString> script, const DocumentMaker& makeDocuments, const Orvella6Host& host)
    : tree()
    , indesign(prepared(tree), host.name, host.shortVersion)
    , documents(makeDocuments(tree))
    , channel(testBundle(tree, script))
    , glue()
    , documentsForm(glue, channel)
    , updater(kTestBundleIdentifier, tree.path("Orvella6Test.app"), QStringLiteral("6.0.0"))
    , nib(testProfile(), documentsForm, glue, channel, updater, host.windowForm)
    , session(nib.session())
    , mainWindow(session.mainWindow())
    , window(static_cast<InDesign6Window&>(session.window()))
{
    // Opened from last to first because the document opened last ends up in front: for the list A,
    // B the order is B, then A, which leaves A in front as documents promises.
    indesign.run([this](sim::indesign::Application& app) {
        for (auto it = documents.rbegin(); it != documents.rend(); ++it) {
            if (!app.open(*it))
                throw std::runtime_error("cannot open " + it->toStdString());
        }
    });
    // Every full reload clears the search results: counted, and still done.
    session.actions().tools.search.clearSearchResultsList
        = [this, clear = session.actions().tools.search.clearSearchResultsList] {
              // This is the earlier callback, copied into the lambda before the assignment
              // replaced it. Calling it through the session here would call this lambda again
              // without end.
              clear();
              ++reloads;
          };
}

Orvella6Fixture::~Orvella6Fixture()
{
    // The destructor's body runs before the members are destroyed, so they go while these globals
    // are already cleared.
    osa::ClearClassMethods();
    filemanager::resetVolumeTable();
    ResetBrowserState();
}

void Orvella6Fixture::start()
{
    // The window is set up before it becomes key, and the activation comes last because it sets
    // off the first load.
    window.awakeFromNib();
    window.windowDidBecomeKey();
    window.applicationDidBecomeActive();
}

void Orvella6Fixture::switchBackFromInDesign()
{
    // Resigning first makes the next call a real return to the program.
    window.applicationDidResignActive();
    window.applicationDidBecomeActive();
}

} // namespace e2e6
