/*
 * Every choice of the pop-down comes down to one walk over the selected display rows, in which the
 * pictures that can be opened are handed to an application one document at a time. The choices
 * differ in where the application comes from: the picture's own record, a chooser, or the list
 * kept in the dialog settings. The first two also add to that list, which the numbered choices
 * index.
 */
#include "scriptapp/bridge/OpenWithActions.h"

#include "platform/appkit/AlertService.h"
#include "platform/launchservices/Applications.h"
#include "scriptapp/engine/EngineAlerts.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/FileSpecPaths.h"
#include "scriptapp/engine/ListSelection.h"
#include "scriptapp/engine/OpenWithApplications.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/window/OpenWithPopUp.h"

#include <algorithm>
#include <functional>

namespace scriptapp {
namespace {

bool opensFile(const picinfo& record)
{
    return record.cells[kCellLinksAFile].value == 1
        && SInt32(record.cells[kCellStatus].value) != kStatusMissing;
}

// Rebuilt from the three parts the record keeps; the name is copied as a whole array, so the
// target's must be at least as long.
FSSpec ownApplicationOf(const picinfo& record)
{
    FSSpec application;
    application.vRefNum = record.applicationSpec.vRefNum;
    application.parID = record.applicationSpec.parID;
    std::copy(std::begin(record.applicationSpec.name), std::end(record.applicationSpec.name),
        std::begin(application.name));
    return application;
}

// Each selected display record in display order; answers the last one's row, or -1.
SInt32 forEachSelectedRecord(const std::function<void(const picinfo&)>& visit)
{
    // Rows may still be filling in the background; the visits need their status and application.
    CompleteFullListRows();
    SInt32 last = -1;
    SInt32 row = -1;
    GetListFirstSelectionExtended(row);
    while (row >= 0) {
        visit(G_DISPLAYPICLIST.record(row));
        last = row;
        // Starts at -1, so the walk ends unless a further selected row is answered.
        SInt32 next = -1;
        GetListNextSelectionExtended(row, next);
        row = next;
    }
    return last;
}

void openSelectedWith(const FSSpec& application)
{
    forEachSelectedRecord([&](const picinfo& record) {
        if (opensFile(record))
            MyLaunchApplication(application, record.posixPath);
    });
}

} // namespace

void MyLaunchApplication(const FSSpec& application, const char* documentPath)
{
    // An application without a path and a launch that fails end in the same note. It is shown per
    // document, so five failing pictures give five notes.
    const std::optional<std::string> applicationPath = CopyPOSIXPath(application);
    if (applicationPath
        && launchservices::openFileWithApplication(
            QString::fromUtf8(documentPath), QString::fromStdString(*applicationPath)))
        return;
    NoteAlert(QStringLiteral("Cannot launch the selected application."),
        QStringLiteral("There may not be enough memory or the application is missing."));
}

std::optional<FSSpec> NavPickApplication()
{
    appkit::PanelRequest request;
    request.kind = appkit::PanelRequest::Kind::OpenFile;
    request.message = QStringLiteral("Choose an application:");
    request.chooser = QStringLiteral("open-with application");
    request.nameFilters = { QStringLiteral("Applications (*.desktop *.app)") };
    request.bundleExtensions = { QStringLiteral("app") };
    const QStringList chosen = RunEnginePanel(request);
    if (chosen.isEmpty())
        return std::nullopt;
    FSSpec application;
    // The choice must be a real application before a file spec is made of it. Failing either test
    // beeps and answers nothing, which the caller treats like a cancel.
    if (!launchservices::Application::atPath(chosen.first())
        || FSPathMakeFSSpec(chosen.first().toUtf8().constData(), &application, nullptr) != noErr) {
        EngineBeep();
        return std::nullopt;
    }
    return application;
}

void HandleEditWithPopUpSelection(SInt32 parameter)
{
    if (parameter == 0) {
        std::optional<FSSpec> lastApplication;
        forEachSelectedRecord([&](const picinfo& record) {
            // Set before the test, so the application that gets listed is that of the last
            // selected picture even if that picture was not opened. With nothing selected it stays
            // empty.
            lastApplication = ownApplicationOf(record);
            if (opensFile(record))
                MyLaunchApplication(*lastApplication, record.posixPath);
        });
        // A record without an application of its own adds nothing.
        if (lastApplication && CopyPOSIXPath(*lastApplication))
            AddPostApplicationToList(G_CURDLGSETTINGS, *lastApplication);
    } else if (parameter == 1) {
        const std::optional<FSSpec> application = NavPickApplication();
        if (!application)
            return;
        AddPostApplicationToList(G_CURDLGSETTINGS, *application);
        openSelectedWith(*application);
        // Reloaded last, so the pop-down shows the application just added.
        LoadEditWithApplicationListPopUp();
    } else if (parameter >= 3) {
        const std::vector<FSSpec> applications = OpenWithApplications(G_CURDLGSETTINGS);
        // With four applications listed, 3 to 6 open with entries 0 to 3 and 7 does nothing. A
        // parameter of 2 or below 0 reaches no branch.
        if (std::size_t(parameter - 3) < applications.size())
            openSelectedWith(applications[std::size_t(parameter - 3)]);
    }
}

} // namespace scriptapp
