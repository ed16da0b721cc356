#pragma once

// The version 5 application's form of the window: the version 6 window over InDesign CS5,
// CS5.5 and CS6, working with the one last in front when several run; its first load when the
// window first becomes key, and while the application is in the background a poll every
// second that reloads when InDesign, its documents or the front document's graphics changed,
// and otherwise follows InDesign's selection.

#include "indesign/v6/InDesign6Window.h"
#include "platform/appkit/Timer.h"

#include <QPointer>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

#include <array>
#include <optional>

// Of the CS5, CS5.5 and CS6 paths running (in that order), the one to work with: the only one,
// or among several the one last in front (lastUsed), compared with CS6, CS5, then CS5.5.
std::optional<QString> ChooseInDesign(
    const std::array<std::optional<QString>, 3>& running, const std::optional<QString>& lastUsed);

class InDesign5Window final : public InDesign6Window {
    Q_OBJECT

public:
    // The documents form and the channel must outlive the window.
    InDesign5Window(MainWindow& mainWindow, const BrowserActions& actions,
        const BrowserProfile& profile, InDesignDocuments& documents, const ScriptChannel& channel);

    // The first running InDesign of that release (InDesignCS5.h), in launch order.
    std::optional<QString> runningInDesignFullPath(qint64 release) override;
    std::optional<QString> determineRunningInDesign() override;

    // The first time only: the first load. Activation loads nothing.
    void windowDidBecomeKey() override;
    // Stops the poll; after an InDesign ended meanwhile, one poll step a second later.
    void applicationDidBecomeActive() override;
    // Starts the poll, every second, also while a panel or menu of this program is open.
    void applicationDidResignActive() override;

    // One poll step. Nothing while a rename, its preview, a search or a relink of search
    // results runs, nor while a step or its wait for InDesign's modal dialog is under way; while
    // a panel or alert of this program is open the step waits until it closes. Afterwards, with
    // this program in front, InDesign is brought forward and this program again in front of
    // it.
    void updateOrvella() override;
    // Another front document, another number of graphics or another id at any index reloads
    // (the same ids reordered too); all equal, with InDesign in front, InDesign's selection is
    // taken over.
    void checkForDocumentAndContentsChange() override;

    bool pollIsScheduled() const { return updateOrvellaTimer_.isActive(); }
    bool oneInDesignHasTerminated() const { return oneInDesignHasTerminated_; }

private:
    bool pollIsRefused();
    void pollStep();
    void bringInDesignForwardWhileFront();
    void appTerminated(const QVariantMap& application);

    appkit::RepeatingTimer updateOrvellaTimer_;
    QTimer afterTermination_;
    bool oneInDesignHasTerminated_ = false;
    // The panel or alert of this program a poll step waits for.
    QPointer<QWidget> stepWaitsFor_;
};
