/*
 * Carries out single actions on one graphic, named by its id within a document: each function
 * builds one Apple event, sends it through InDesignRequests and returns the reply unread. Setting
 * a property and revealing get the short timeout, update, relink and embed the long one, and
 * exports the caller's. The last two functions read such replies.
 */
#include "indesign/common/PictureRequests.h"

#include "indesign/common/InDesignVocabulary.h"
#include "platform/appleevents/ObjectSpecifier.h"

#include <utility>

namespace indesign {

ae::Reply setGraphicPrints(InDesignRequests& requests, const QString& indesignPath, qint64 id,
    bool prints, AEDesc document)
{
    AppleEvent set = eventWith(kAECoreSuite, kAESetData,
        ae::property(pNonprinting, graphicWithID(id, std::move(document))));
    // InDesign's property says nonprinting, so a graphic that shall print is sent false.
    set.putParam(keyAEData, AEDesc::boolean(!prints));
    return requests.send(indesignPath, set, kItemTimeout);
}

ae::Reply revealGraphic(
    InDesignRequests& requests, const QString& indesignPath, qint64 id, AEDesc document)
{
    return requests.send(indesignPath,
        eventWith(kAEMiscStandards, kAEMakeObjectsVisible, graphicWithID(id, std::move(document))),
        kItemTimeout);
}

ae::Reply updateGraphic(
    InDesignRequests& requests, const QString& indesignPath, qint64 id, AEDesc document)
{
    return requests.send(indesignPath,
        eventWith(kInDesignSuite, kUpdate, graphicWithID(id, std::move(document))), kBulkTimeout);
}

// Only builds the event, so that several can also go out together through sendAll.
AppleEvent relinkEvent(qint64 id, const QString& posixPath, AEDesc document)
{
    AppleEvent relinking
        = eventWith(kInDesignSuite, kRelink, graphicWithID(id, std::move(document)));
    relinking.putParam(keyTo, AEDesc::fileURL(posixPath));
    return relinking;
}

ae::Reply relinkGraphic(InDesignRequests& requests, const QString& indesignPath, qint64 id,
    const QString& posixPath, AEDesc document)
{
    return requests.send(
        indesignPath, relinkEvent(id, posixPath, std::move(document)), kBulkTimeout);
}

ae::Reply embedGraphic(
    InDesignRequests& requests, const QString& indesignPath, qint64 id, AEDesc document)
{
    return requests.send(indesignPath,
        eventWith(kInDesignSuite, kEmbed, graphicWithID(id, std::move(document))), kBulkTimeout);
}

ae::Reply exportGraphicAsJPEG(InDesignRequests& requests, const QString& indesignPath, qint64 id,
    const QString& posixPath, std::chrono::milliseconds timeout)
{
    // No document is passed, so the id is looked up in the front document, which must be the one
    // the id came from.
    AppleEvent exporting = eventWith(kInDesignSuite, kExport, graphicWithID(id));
    exporting.putParam(keyFormat, AEDesc::enumerated(eFormatJPG));
    exporting.putParam(keyTo, AEDesc::fileURL(posixPath));
    // Keeps InDesign from asking the user for options, which would hold up the reply.
    exporting.putParam(keyShowingOptions, AEDesc::boolean(false));
    return requests.send(indesignPath, exporting, timeout);
}

ae::Reply exportGraphicForWeb(InDesignRequests& requests, const QString& indesignPath, qint64 id,
    const QString& posixFolder, std::chrono::milliseconds timeout)
{
    AppleEvent exporting = eventWith(kInDesignSuite, kExportForWeb, graphicWithID(id));
    // A folder, not a file as in the JPEG export: the caller does not set the file's name here.
    exporting.putParam(keyTo, AEDesc::fileURL(posixFolder));
    return requests.send(indesignPath, exporting, timeout);
}

std::optional<QString> exportedFileName(const ae::Reply& reply)
{
    if (!reply.ok())
        return std::nullopt;
    // The name may come alone or in a list, of which the first item counts; an empty list gives
    // nothing.
    if (!reply.result.isList())
        return reply.result.toText();
    const AEDescList& items = reply.result.items();
    return items.empty() ? std::nullopt : items.front().toText();
}

// Gives an id only when the caller has to replace the one it holds: 120 answered with 134 gives
// 134, while 120 answered with 120, a failed reply or a result that is no number gives nothing.
std::optional<qint64> changedID(qint64 oldID, const ae::Reply& reply)
{
    const auto newID = reply.ok() ? reply.result.toInt64() : std::nullopt;
    if (!newID || *newID == oldID)
        return std::nullopt;
    return qint64(*newID);
}

} // namespace indesign
