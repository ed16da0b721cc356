#pragma once

// The version 7 application's InDesign script object: every request Orvella makes of
// InDesign. Calls are synchronous and run on the main thread, except the two exports, which
// the thumbnail thread and the information panel's preview threads send, one at a time,
// through ThumbnailExports7. Answers are property-list-like values (QVariant: lists,
// numbers, texts, dates); an invalid QVariant is "nothing". The argument dictionary of the
// per-picture operations holds "indesignPath", "thePictureID" and the keys each operation
// names. Document-level answers come back through InDesignScriptCallbacks before the call
// returns.

#include "indesign/common/BulkAnswers.h"
#include "indesign/common/InDesignDocuments.h"
#include "indesign/common/ScanAnswers.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace indesign {

// What a per-picture request answers for each graphic of the last graphics answer without
// asking InDesign, by the graphics' positions: an index into the distinct values, or kAsked.
struct LoadedColumn {
    static constexpr std::int32_t kAsked = -1;
    std::vector<std::optional<QString>> values;
    std::vector<std::int32_t> indexes; // shorter than the graphics: the rest are asked

    bool answers(qsizetype position) const
    {
        return position < qsizetype(indexes.size()) && indexes[std::size_t(position)] != kAsked;
    }
    // Not answered where the request asks InDesign.
    BulkItem<QString> at(qsizetype position) const
    {
        if (!answers(position))
            return std::nullopt;
        return values[std::size_t(indexes[std::size_t(position)])];
    }
};
struct LoadedLayersAndProfiles {
    LoadedColumn layers;
    LoadedColumn profiles;
};

} // namespace indesign

// The class operations the script calls back (the Window, TableController and SearchTable
// class methods of the browser).
class InDesignScriptCallbacks {
public:
    virtual ~InDesignScriptCallbacks() = default;
    virtual void StoreDocumentsPaths(const QVariantList& posixPaths) = 0;
    virtual void StoreFrontDocumentPath(const QString& posixPath) = 0;
    virtual void StoreDocumentInfo(
        const QString& documentName, qint64 horizontalUnits, qint64 verticalUnits)
        = 0;
    virtual void StorePageInfo(const QVariantList& graphicIDsPerPage, const QVariantList& pageNames,
        const QVariantList& sectionNamesPerPage)
        = 0;
    virtual void StoreDocumentSpreadInfo(
        const QVariantList& graphicIDsPerSpread, const QVariantList& firstPagesPerSpread)
        = 0;
    virtual void StoreMasterSpreadInfo(
        const QVariantList& graphicIDsPerMaster, const QVariantList& namesPerMaster)
        = 0;
    virtual void StoreLoadingDocumentGlobalsError(qint64 errorNumber, const QString& message) = 0;
    virtual QString GetCurrentInDesignAppPath() = 0;
    virtual void StoreSelectedImagesAndSetSelection(const QVariantList& graphicIDs) = 0;
    virtual void SetNewPictureID(qint64 oldID, qint64 newID) = 0;
    virtual void SetRelinkingFailed() = 0;
};

class InDesignScript : public InDesignDocuments {
public:
    // The scan: nine parallel lists over the graphics (colour spaces, resolutions, effective
    // resolutions, ids, angles, horizontal scales, vertical scales, two non-printing flag
    // lists) and five parallel link lists (paths, status codes, sizes, type names, dates as
    // "day:month:year:hour:minute:second").
    virtual QVariant getAllGraphics(const QString& indesignPath) = 0;
    virtual QVariant getAllItemLinks(const QString& indesignPath) = 0;
    // The same answers as the scan reads them; a script object that has them as descriptors
    // reads them so. The graphics: nothing when getAllGraphics answers nothing, else what
    // graphicAnswersOf reads.
    virtual indesign::BulkItem<indesign::GraphicAnswers> allGraphicAnswers(
        const QString& indesignPath)
    {
        const QVariant answer = getAllGraphics(indesignPath);
        if (indesign::isNothing(answer))
            return std::nullopt;
        return indesign::graphicAnswersOf(answer);
    }
    virtual indesign::LinksAnswer allItemLinks(const QString& indesignPath)
    {
        return getAllItemLinks(indesignPath);
    }
    // Both for a scan: the links answer handed to linksRead, then the graphics answer. A script
    // object that asks for both together hands the links on while InDesign works out the
    // graphics; linksRead asks nothing of it.
    virtual indesign::BulkItem<indesign::GraphicAnswers> allLinksThenGraphics(
        const QString& indesignPath, const std::function<void(indesign::LinksAnswer)>& linksRead)
    {
        linksRead(allItemLinks(indesignPath));
        return allGraphicAnswers(indesignPath);
    }
    // What layerForPictureID and colorProfileForPictureID answer, without asking InDesign, for
    // the graphics of the graphics answer just given (by their ids, as the scan asks); a script
    // object that keeps none has every one asked.
    virtual indesign::LoadedLayersAndProfiles loadedLayersAndProfiles(
        const QString& /*indesignPath*/, const std::vector<indesign::GraphicAnswer>& /*graphics*/)
    {
        return {};
    }
    virtual QVariant getOneGraphicProperties(const QVariantMap& arguments) = 0;
    virtual QVariant getOneGraphiItemLink(const QVariantMap& arguments) = 0;
    virtual QVariant getTranslateKeyString(const QVariantMap& arguments) = 0; // "theString"
    virtual QVariant graphicIsNoFile(const QVariantMap& arguments) = 0;
    virtual QVariant graphicIsMovie(const QVariantMap& arguments) = 0;
    // Ten items: path, status, size, type name, day, month, year, hour, minute, second.
    virtual QVariant linkDataForPictureID(const QVariantMap& arguments) = 0;
    // Three items: path, size, type name.
    virtual QVariant linkDataForMovieWithPictureID(const QVariantMap& arguments) = 0;
    virtual QVariant colorSpaceForPictureID(const QVariantMap& arguments) = 0;
    virtual QVariant layerForPictureID(const QVariantMap& arguments) = 0;
    virtual QVariant colorProfileForPictureID(const QVariantMap& arguments) = 0;
    virtual QVariant resolutionForPictureID(const QVariantMap& arguments) = 0;
    virtual QVariant effectiveResolutionForPictureID(const QVariantMap& arguments) = 0;

    // Actions on one picture.
    // "exportedFilePath" is a folder; the answer's item 0 is the exported file's name.
    virtual QVariant exportImageForWeb(const QVariantMap& arguments) = 0;
    // "exportedFilePath" is the JPEG file to write.
    virtual QVariant exportNoDiskPicture(const QVariantMap& arguments) = 0;
    virtual QVariant setPicturePrintStatus(const QVariantMap& arguments) = 0; // "changeToPrint"
    virtual QVariant revealPictureInDocument(const QVariantMap& arguments) = 0;
    virtual QVariant updateOnePicture(const QVariantMap& arguments) = 0;
    // "theNewPath" (HFS form), "showError" 1/0.
    virtual QVariant relinkPictureWithNewPath(const QVariantMap& arguments) = 0;
    // As relinkPictureWithNewPath; with "documentPath" (a full POSIX path) the graphic is the
    // one of that document, whichever is in front.
    virtual QVariant relinkRenamedPicture(const QVariantMap& arguments) = 0;

    // The rename's requests, each to the document "documentPath" names (its full POSIX path)
    // whichever is in front. Whether that document is open.
    virtual QVariant isDocumentOpen(const QVariantMap& arguments) = 0;
    // "renamedPictures": a list of {"thePictureID", "theNewPath"}, the relinks sent together;
    // per relink the graphic's id afterwards, or nothing when InDesign refused it. New ids
    // come back through SetNewPictureID as for every relink.
    virtual QVariant relinkRenamedPictures(const QVariantMap& arguments) = 0;
    // "thePictureIDs": per graphic the document still holds, {id, link path, status code},
    // read from InDesign in one exchange.
    virtual QVariant linksForPictureIDs(const QVariantMap& arguments) = 0;
    virtual QVariant saveDocument(const QVariantMap& arguments) = 0;
};
