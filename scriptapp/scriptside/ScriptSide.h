#pragma once

// The script side of the version 3.1 application: the handlers of window "Main" and its
// talk with InDesign. It starts the engine, loads InDesign's front document into it, answers
// the trigger buttons the engine fires, reports the table's selection and header clicks, and
// saves the preferences at quit. Every graphic it reports carries, as its second key, the
// script side's number for its document, kept with the document's full path, so that every
// later request about the graphic goes to that document whatever is in front by then.
//
// Main thread; the document's bulk requests run on a thread of their own.

#include "indesign/common/InDesignRequests.h"
#include "platform/osa/WindowModel.h"
#include "scriptapp/engine/FullListLoad.h"
#include "scriptapp/scriptside/InDesignReports.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace scriptapp::scriptside {

enum class LoadResult {
    loaded,
    noInDesign, // none runs: the table is emptied
    noDocument, // InDesign has no document open: the table is emptied
    failed, // InDesign did not answer: what was shown stays
};

class ScriptSide {
public:
    // Requests go to the InDesign the workspace names, or all to the target given (tests).
    explicit ScriptSide(osa::WindowModel& windows, std::shared_ptr<ae::Target> target = {});
    ~ScriptSide();
    ScriptSide(const ScriptSide&) = delete;
    ScriptSide& operator=(const ScriptSide&) = delete;

    // At launch: the engine's globals, then the preferences.
    void applicationLaunched();
    // Window "Main" is loaded: its handlers attached, its controls loaded by the engine.
    void mainWindowLoaded();
    // Asks the front-most InDesign for its front document; the answer reaches the engine on
    // the main thread, then done runs. False, doing nothing, while a load is under way.
    bool loadFrontDocument(std::function<void(LoadResult)> done = {});
    bool isLoading() const { return reader_.joinable(); }
    // A document's pictures are in the table.
    bool hasDocument() const { return current_.has_value(); }
    // The application became active again: with a document in the table, the pictures whose
    // files changed meanwhile are read again. Not while a load or another engine operation
    // (letting events through for its cancel key) is under way.
    void applicationActivated();
    // Window "Main" is closing: the lists released.
    void mainWindowClosed();
    // At quit: the window's settings back into the preferences, which are saved.
    void applicationWillQuit();

    // The second key of a document's graphics, and the document it names.
    std::optional<qint64> documentNumber(const QString& documentPath) const;
    std::optional<QString> documentPath(qint64 documentNumber) const;

private:
    struct LoadedDocument {
        qint64 number = 0;
        QString path;
        PagePlaces pages;
    };
    struct Read {
        LoadResult result = LoadResult::failed;
        std::optional<DocumentReport> document;
        std::shared_ptr<FileFactsReads> files; // the document's, read ahead
    };

    void attachHandlers();
    void detachHandlers();
    void finishLoad(
        const QString& indesignPath, Read read, const std::function<void(LoadResult)>& done);
    void emptyTable();
    // Freed on a thread of their own: a large document's take milliseconds that the table's
    // first paint would wait for.
    void freeAside(std::vector<GraphicReport> graphics);
    const LoadedDocument* loaded(qint64 number) const;
    // "Trigger2-ReloadPic": the graphic the hand-over record names, read again into the
    // staging record.
    void reloadPicture();
    // "Trigger1-Relink": the hand-over record's graphic relinked to its new path, a new id
    // reported.
    void relinkPicture();
    // The reveal pop-down's "show in InDesign": the information panel's picture selected and
    // shown in its document.
    void revealPanelPicture();
    using GraphicChange = std::function<ae::Reply(
        indesign::InDesignRequests&, const QString& indesignPath, qint64 id, AEDesc document)>;
    // "Trigger3-ReimportPic" and "Trigger4-EmbedPic": the hand-over record's graphic updated
    // from its file or embedded, in its document; a new id it gets is reported.
    void changePicture(const GraphicChange& change);
    // "Trigger6-Print" and "Trigger7-Suppress": the hand-over record's graphic set to print
    // or not in its document.
    void setPicturePrints(bool prints);
    void reportSelection();
    QString tableSelection() const;

    osa::Window& main_;
    osa::Window& relink_;
    indesign::InDesignRequests requests_;
    QString indesignPath_; // the InDesign of the last load
    std::vector<LoadedDocument> documents_; // every document loaded, by number
    std::optional<qint64> current_; // the number of the document in the table
    QObject context_; // the main thread's queue for the read's answer
    std::thread reader_;
    std::thread freeing_;
};

} // namespace scriptapp::scriptside
