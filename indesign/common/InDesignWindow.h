#pragma once

// The InDesign applications' forms of the window's host-facing steps, over InDesign's
// document requests: detecting the InDesign the host profile asks for, the full load, the
// activation re-check, the wait for InDesign's modal dialogs, the document switch and
// following InDesign's selection. A version whose steps differ derives its own forms.

#include "browser/window/Window.h"
#include "indesign/common/InDesignHostProfile.h"
#include "platform/appkit/Timer.h"

#include <deque>
#include <functional>
#include <optional>

class InDesignDocuments;

class InDesignWindow : public Window {
    Q_OBJECT

public:
    InDesignWindow(MainWindow& mainWindow, const BrowserActions& actions,
        const BrowserProfile& profile, InDesignDocuments& script, InDesignHostProfile host);

    // Nothing while a rename, a rename preview, a search or a relink of search results is
    // under way, while the application is in the background or while a wait for a modal
    // dialog is pending. A different InDesign, a different number of documents, another front
    // document or another set of graphic ids reloads; the ids' order does not count.
    void updateOrvella() override;
    void checkForDocumentAndContentsChange() override;
    void runFullInDesignAndDocumentLoading(std::function<void()> done) override;
    // When the script stops the load with its error 30486, its message is shown in the state
    // text and the document stays unloaded.
    void loadDocument() override;
    void initiateTraverseList() override;
    // Checks every 0.5 s while the dialog is open.
    void waitForNoModalDialogInInDesign(std::function<void()> then) override;
    // The first running application with the host profile's bundle id whose short version
    // qualifies; kind 1 is the only kind.
    std::optional<QString> runningInDesignFullPath(qint64 kind) override;
    qint64 determineInDesignDocumentCount() override;
    // The document is chosen by its full path, so documents of one name in different folders
    // are told apart.
    void documentsPopUpAction(int index) override;
    void displaySelectedImages() override;

    bool isWaitingForModalDialog() const { return !afterModalDialog_.empty(); }

protected:
    // While a rename, a rename preview, a search or a relink of search results is under way or
    // the application is in the background: a reload would free the lists they work on.
    bool reloadIsRefused() const;
    const InDesignHostProfile& hostProfile() const { return host_; }
    // The first launched application with the host profile's bundle id whose short version
    // qualifies.
    std::optional<QString> runningInDesignPath(
        const std::function<bool(const QString& shortVersion)>& versionQualifies) const;
    InDesignDocuments& documents() const { return script_; }

private:
    void recheck();
    void continueFullLoad(const std::function<void()>& done);
    void showDocumentState();
    void checkModalDialog();
    void finishModalDialogWait();

    InDesignDocuments& script_;
    const InDesignHostProfile host_;
    appkit::RepeatingTimer modalDialogTimer_;
    std::deque<std::function<void()>> afterModalDialog_; // pending while a wait runs
};
