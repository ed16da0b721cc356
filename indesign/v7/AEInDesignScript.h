#pragma once

// The version 7 application's InDesign script object, done with Apple events to the running
// InDesign. The InDesign is the application registered in the workspace with the given path,
// reached through the socket its entry names; tests inject a target instead (the in-process
// transport). Scan answers come from bulk requests, one get per property over every graphic,
// so a load is a handful of round trips whatever the document's size; graphics without a link
// of their own (pasted ones, movies) leave their items of the link lists empty, and the scan
// asks for those alone. The per-picture layer and profile that the scan asks of every graphic
// are fetched in bulk with the graphics' lists and answered from there until anything changes
// InDesign (a document switch, a save, a print status, an update, a relink, a reveal) or a
// picture is re-read; a graphic the load did not see is asked for alone. A request that times
// out or fails answers nothing. Calls may come from any thread (the exports come from the
// thumbnail thread); the callbacks always run on the main thread, before the call returns.
// The texts InDesign translates are asked once while it runs: a restarted InDesign is asked
// again.

#include "indesign/common/InDesignRequests.h"
#include "indesign/v7/InDesignScript.h"
#include "platform/appleevents/AppleEvent.h"
#include "platform/appleevents/Target.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class AEInDesignScript final : public InDesignScript {
public:
    static constexpr std::chrono::milliseconds kBulkTimeout = indesign::kBulkTimeout;
    static constexpr std::chrono::milliseconds kItemTimeout = indesign::kItemTimeout;
    // What loadDocumentGlobals reports when the globals cannot be had: the load stops.
    static constexpr qint64 kDocumentGlobalsError = 30486;

    explicit AEInDesignScript(InDesignScriptCallbacks& callbacks);
    // Every request goes to `target`, whatever path it names.
    AEInDesignScript(InDesignScriptCallbacks& callbacks, std::shared_ptr<ae::Target> target);

    bool isModalDialogOpen(const QString& indesignPath) override;
    QVariant getNumberOfDocuments(const QString& indesignPath) override;
    void loadDocumentGlobals(const QString& indesignPath) override;
    void loadDocumentPaths(const QString& indesignPath) override;
    void setInDesignDocumentByName(const QVariantMap& arguments) override;
    void getFrontDocumentPath(const QString& indesignPath) override;
    QVariant getAllGraphicIDs(const QString& indesignPath) override;
    void getSelectedImageIDs(const QString& indesignPath) override;
    bool saveFrontDocument(const QString& indesignPath) override;

    QVariant getAllGraphics(const QString& indesignPath) override;
    QVariant getAllItemLinks(const QString& indesignPath) override;
    indesign::BulkItem<indesign::GraphicAnswers> allGraphicAnswers(
        const QString& indesignPath) override;
    indesign::LinksAnswer allItemLinks(const QString& indesignPath) override;
    indesign::BulkItem<indesign::GraphicAnswers> allLinksThenGraphics(const QString& indesignPath,
        const std::function<void(indesign::LinksAnswer)>& linksRead) override;
    indesign::LoadedLayersAndProfiles loadedLayersAndProfiles(
        const QString& indesignPath, const std::vector<indesign::GraphicAnswer>& graphics) override;
    QVariant getOneGraphicProperties(const QVariantMap& arguments) override;
    QVariant getOneGraphiItemLink(const QVariantMap& arguments) override;
    QVariant getTranslateKeyString(const QVariantMap& arguments) override;
    QVariant graphicIsNoFile(const QVariantMap& arguments) override;
    QVariant graphicIsMovie(const QVariantMap& arguments) override;
    QVariant linkDataForPictureID(const QVariantMap& arguments) override;
    QVariant linkDataForMovieWithPictureID(const QVariantMap& arguments) override;
    QVariant colorSpaceForPictureID(const QVariantMap& arguments) override;
    QVariant layerForPictureID(const QVariantMap& arguments) override;
    QVariant colorProfileForPictureID(const QVariantMap& arguments) override;
    QVariant resolutionForPictureID(const QVariantMap& arguments) override;
    QVariant effectiveResolutionForPictureID(const QVariantMap& arguments) override;

    QVariant exportImageForWeb(const QVariantMap& arguments) override;
    QVariant exportNoDiskPicture(const QVariantMap& arguments) override;
    QVariant setPicturePrintStatus(const QVariantMap& arguments) override;
    QVariant revealPictureInDocument(const QVariantMap& arguments) override;
    QVariant updateOnePicture(const QVariantMap& arguments) override;
    QVariant relinkPictureWithNewPath(const QVariantMap& arguments) override;
    QVariant relinkRenamedPicture(const QVariantMap& arguments) override;
    QVariant isDocumentOpen(const QVariantMap& arguments) override;
    QVariant relinkRenamedPictures(const QVariantMap& arguments) override;
    QVariant linksForPictureIDs(const QVariantMap& arguments) override;
    QVariant saveDocument(const QVariantMap& arguments) override;

private:
    ae::Reply send(
        const QString& indesignPath, const AppleEvent& event, std::chrono::milliseconds timeout);
    ae::Reply get(const QString& indesignPath, const AEDesc& specifier,
        std::chrono::milliseconds timeout, bool asList = false);
    // A property of the graphic the arguments name ("thePictureID", in the front document),
    // given as a specifier made from the graphic's.
    ae::Reply getOfPicture(const QVariantMap& arguments, AEDesc (*property)(AEDesc graphic));
    QVariant graphicLists(
        const QString& indesignPath, const AEDesc& graphics, std::chrono::milliseconds timeout);
    QVariant linkLists(
        const QString& indesignPath, const AEDesc& graphics, std::chrono::milliseconds timeout);
    // The link lists of the graphics, each read into `reading` as it comes; false when one is
    // not answered in full.
    template <typename Reading>
    bool readLinkLists(const QString& indesignPath, const AEDesc& graphics,
        std::chrono::milliseconds timeout, Reading& reading);
    // The link lists when some graphics have no link of their own: theirs are left empty.
    QVariant linkListsOfLinkedGraphics(const QString& indesignPath);
    // The load's request of every graphic's lists, each read into `reading` as it comes; the
    // layers and profiles are kept for the per-picture requests.
    template <typename Reading> void readAllGraphics(const QString& indesignPath, Reading& reading);
    static std::vector<AEDesc> allGraphicsSpecifiers();
    QVariant relink(const QVariantMap& arguments, bool reportFailure);
    // Tells the callbacks about the graphics that came back with other ids.
    void reportNewID(qint64 oldID, const ae::Reply& reply);
    void reportNewIDs(const std::vector<std::pair<qint64, qint64>>& changed);

    // Per-graphic answers of the last full load, by graphic id; a column the bulk request
    // could not answer is empty.
    // A column held as its distinct values and each position's index into them: a document
    // has a few layers and profiles, and many graphics.
    struct LoadColumnValues {
        QVariantList values;
        std::vector<std::int32_t> indexes; // by position; empty when not had
    };
    struct LoadPositions {
        QHash<qint64, qsizetype> positionOf; // a graphic id's first position
        // By position, the id whose first position it is (positionOf the other way round).
        std::vector<std::optional<qint64>> firstIDs;
    };
    struct LoadAnswers {
        QString indesignPath;
        LoadPositions positions;
        // Worked out on a thread of its own from the ids, the first graphics reply, while the
        // others come; taken into positions when the answers are remembered.
        std::future<LoadPositions> positionsAhead;
        LoadColumnValues layers;
        LoadColumnValues profiles;
        // Of the last answer given: the scan asks graphic by graphic, in their order.
        qsizetype lastPosition = 0;
    };
    using LoadColumn = LoadColumnValues LoadAnswers::*;
    // The layers or the profiles of a load's count graphics, the reply emptied once read.
    static LoadColumnValues loadColumnOf(qsizetype count, ae::Reply& reply);
    // The reply at the position of allGraphicsSpecifiers read into `reading` or the answers.
    template <typename Reading>
    static void takeAllGraphics(
        std::size_t position, ae::Reply& reply, Reading& reading, LoadAnswers& answers);
    static LoadPositions loadPositionsOf(const std::vector<std::optional<qint64>>& ids);
    // Held with the graphics' positions by id until a change forgets them.
    void rememberLoadAnswers(LoadAnswers answers);
    void forgetLoadAnswers();
    std::optional<QVariant> loadAnswer(LoadColumn column, const QVariantMap& arguments);
    // The position whose answers the graphic id at the position reads (-1: none); held lock.
    qsizetype loadPositionOf(qint64 id, qsizetype position) const;

    InDesignScriptCallbacks& callbacks_;
    indesign::InDesignRequests requests_;
    // InDesign's texts in its language by key, by InDesign path, while it runs on one target.
    struct Translated {
        std::weak_ptr<ae::Target> target;
        QHash<QString, QVariant> texts;
    };
    std::mutex translationsMutex_;
    QHash<QString, Translated> translations_;
    std::mutex loadMutex_;
    LoadAnswers load_;
};
