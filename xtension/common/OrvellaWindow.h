#pragma once

// The XTensions' form of the browser's window controller, hosted inside QuarkXPress. The
// window is made and started when the host builds its menus, then stays hidden until the menu
// item opens it: the current layout's pictures are read and the window runs application-
// modally inside the host until Done or its close button ends the run. There is no refresh
// in the background; the pictures are read again when the window opens, when the reload button
// is clicked, when another layout is chosen in the layouts pop-up and when a tool or an option
// asks for it. Closing the window saves the preferences and frees the picture lists.
//
// Every request to the host goes through the XTension's host interface, on the main thread.

#include "browser/window/Window.h"
#include "xtension/common/XTHost.h"

#include <memory>

namespace appkit {
class RepeatingTimer;
}

namespace xtension {

// The current project's layouts; 0 without a layout open. The layouts pop-up lists them as the
// browser's documents.
extern qint64& gQuarkLayoutCount;

inline const QString kUnknownLayoutName = QStringLiteral("Unknown Layout");
inline const QString kUnknownProjectName = QStringLiteral("Unknown Project");
// How often the close check looks whether the window was closed.
inline constexpr int kCheckWindowClosedIntervalMs = 300;

class OrvellaWindow final : public Window {
    Q_OBJECT

public:
    OrvellaWindow(MainWindow& mainWindow, const BrowserActions& actions,
        const BrowserProfile& profile, const XTHost& host);
    // The picture lists are freed.
    ~OrvellaWindow() override;

    // At host start, the window hidden: the browser's start-up, then the information panel's
    // toolbar image, the close button (Ctrl+W) without a minimise button, and no thumbnail
    // run-loop observer until the window opens.
    void awakeFromNib();
    // Reads the current layout and runs the window modally until it is closed; the Done path
    // has run when it returns. Nothing while the window is open already.
    void invokeOrvella();
    bool isRunningModally() const { return runningModally_; }

    // Layout count, window controls, the document (with a layout), the sort column mark, the
    // panels and buttons.
    void runFullIQuarkAndDocumentLoading();
    // 0 without a current document; else the project's layout count, 1 when the host gives
    // none.
    qint32 determineQuarkLayoutCount();
    void updateQuarkLayoutCount();
    // The current layout's name, units and project name ("Unknown Layout", "Unknown Project"
    // where the host gives none).
    void storeDocumentInfo();
    // The names of the project's layouts, in order, at most 999.
    void storeDocumentsPaths();
    // The title item, then one item per layout; the current layout's item checked and shown in
    // the title. With the current layout not among them, none is checked and the title empty.
    void loadLayoutsPopUp();

    // The host's forms of the window's steps.
    // A reload asked by a tool or an option, unless a rename or its preview, a search or a
    // relink of its results is under way.
    void updateOrvella() override;
    void checkForDocumentAndContentsChange() override;
    void runFullInDesignAndDocumentLoading(std::function<void()> done) override;
    void loadDocument() override;
    void initiateTraverseList() override;
    // QuarkXPress shows no dialog while the window runs: at once.
    void waitForNoModalDialogInInDesign(std::function<void()> then) override;
    std::optional<QString> runningInDesignFullPath(qint64 kind) override;
    qint64 determineInDesignDocumentCount() override;
    // Makes that layout the host's current one and reads it; item 0, the title, does nothing,
    // nor does any item while a search or a relink of its results runs (beep).
    void documentsPopUpAction(int index) override;
    // The host's selection is not taken over.
    void displaySelectedImages() override;
    // The browser's reload, the selected boxes selected again afterwards where they are still
    // listed.
    void resetAndLoadAgain() override;
    // Stores the window size and saves the preferences, removes the thumbnail timer and
    // observer, closes the window, ends the modal run and the close check, and frees the
    // picture lists.
    void doneButtonAction() override;
    // The close check (or the end of the modal run) runs the Done path.
    void windowWillClose() override;
    // Thumbnails go on being made while the window is resized.
    void windowDidResize() override;
    // Full screen has no close button; leaving it brings the button back and the window to
    // the front.
    void windowDidEnterFullScreen() override;
    void windowDidExitFullScreen() override;

    // The close check, every 0.3 s while armed, also during the modal run: once the window
    // is no longer visible (and the host is not hidden) it disarms itself and runs Done.
    void startCheckWindowClosedTimer();
    void removeCheckWindowClosedTimer();
    void checkWindowClosed();
    bool isCheckWindowClosedArmed() const { return checkForWindowClosed_; }

private:
    bool reloadIsRefused() const;
    // Later, once the window's state change is handled: the flag takes the window off screen.
    void showCloseButton(bool shown);
    QIcon layoutIcon() const;
    void showLayoutInTitle(int item);
    void freePictureLists();

    const XTHost& host_;
    std::unique_ptr<appkit::RepeatingTimer> checkWindowClosedTimer_;
    bool checkForWindowClosed_ = false;
    bool runningModally_ = false;
};

} // namespace xtension
