/*
 * Builds the document-level Apple events, sends them through InDesignRequests and turns the
 * replies into plain values. Most functions make one request and give nothing when the reply is an
 * error, which keeps a failure apart from an empty list. The document globals are split into an
 * event builder and a reply reader, so the event can also travel in a batch; documentGlobals joins
 * the two. The helpers at the top read lists and record fields and settle what a missing field
 * becomes.
 */
#include "indesign/common/DocumentRequests.h"

#include "indesign/common/DescriptorValues.h"
#include "indesign/common/InDesignVocabulary.h"
#include "platform/appleevents/ObjectSpecifier.h"

#include <utility>

namespace indesign {

namespace {

QVariantList valuesOf(const AEDesc& list)
{
    QVariantList values;
    values.reserve(qsizetype(list.items().size()));
    for (const AEDesc& item : list.items())
        values << variantOf(item);
    return values;
}

QVariantList idsOfField(const AEDesc& record)
{
    const AEDesc* ids = record.field(keyGraphicIDs);
    // A record without the field gives an empty list, so its page or spread still gets an entry.
    return ids ? idListOf(*ids) : QVariantList();
}

QVariant valueOfField(const AEDesc& record, AEKeyword key)
{
    const AEDesc* value = record.field(key);
    return value ? variantOf(*value) : QVariant();
}

// A list whose one item is the value, as the globals callbacks take names and numbers.
QVariant inList(const QVariant& value)
{
    // A missing value gives a list holding one invalid item, not an empty list, so the callbacks
    // can count on one item.
    return QVariantList { value };
}

std::optional<QVariantList> idsAt(
    InDesignRequests& requests, const QString& indesignPath, const AEDesc& graphics)
{
    // The reply is asked for as a list because idListOf reads the items of the result.
    const ae::Reply reply
        = requests.get(indesignPath, ae::property(pID, graphics), kBulkTimeout, true);
    if (!reply.ok())
        return std::nullopt;
    return idListOf(reply.result);
}

} // namespace

QVariantList idListOf(const AEDesc& ids)
{
    return valuesOf(ids);
}

bool modalDialogShowing(InDesignRequests& requests, const QString& indesignPath)
{
    const ae::Reply reply = requests.get(indesignPath, ae::property(pModalState), kItemTimeout);
    // A failed request and an answer that is not a boolean both read as false, so false does not
    // prove that no dialog is open.
    return reply.ok() && reply.result.toBoolean().value_or(false);
}

std::optional<qint64> documentCount(InDesignRequests& requests, const QString& indesignPath)
{
    // The count names only the class to count and no container, which leaves it to the application
    // itself.
    AppleEvent count(kAECoreSuite, kAECountElements);
    count.putParam(keyAEObjectClass, AEDesc::typeCode(cDocument));
    const ae::Reply reply = requests.send(indesignPath, count, kItemTimeout);
    const auto number = reply.ok() ? reply.result.toInt64() : std::nullopt;
    return number ? std::optional(qint64(*number)) : std::nullopt;
}

DocumentGlobalsAnswer documentGlobals(InDesignRequests& requests, const QString& indesignPath)
{
    return documentGlobalsOf(requests.send(indesignPath, documentGlobalsEvent(), kBulkTimeout));
}

AppleEvent documentGlobalsEvent(AEDesc document)
{
    // A null document is left out by eventWith, and the event then has no direct object.
    return eventWith(kInDesignSuite, kDocumentGlobals, std::move(document));
}

DocumentGlobalsAnswer documentGlobalsOf(const ae::Reply& reply)
{
    const AEDesc& answer = reply.result;
    const AEDesc* name = answer.field(pName);
    const AEDesc* horizontal = answer.field(keyHorizontalUnits);
    const AEDesc* vertical = answer.field(keyVerticalUnits);
    const AEDesc* pages = answer.field(keyPages);
    const AEDesc* spreads = answer.field(keySpreads);
    const AEDesc* masters = answer.field(keyMasterSpreads);
    // All six fields must be there, or no globals are given at all. The problem text tells the two
    // cases apart: an answer with gaps gets the fixed sentence, a failed request its own error.
    if (!reply.ok() || !name || !horizontal || !vertical || !pages || !spreads || !masters)
        return { std::nullopt,
            reply.ok() ? QStringLiteral("InDesign answered the document globals incompletely.")
                       : reply.errorString };
    DocumentGlobals globals;
    // A field that is there but of the wrong kind is not a failure: the name becomes empty and the
    // units 0.
    globals.name = name->toText().value_or(QString());
    globals.horizontalUnits = horizontal->toInt64().value_or(0);
    globals.verticalUnits = vertical->toInt64().value_or(0);
    for (const AEDesc& page : pages->items()) {
        // The QVariant wrapper keeps each page's ids as one entry, since appending a list to a
        // QVariantList would splice in its items. Pages with ids 11, 12 and 13 alone give [[11,
        // 12], [13]], not [11, 12, 13]. Each page adds one entry to all three lists, so an index
        // means the same page in each.
        globals.idsPerPage << QVariant(idsOfField(page));
        globals.pageNames << valueOfField(page, pName);
        globals.prefixesPerPage << inList(valueOfField(page, keySectionPrefix));
    }
    for (const AEDesc& spread : spreads->items()) {
        globals.idsPerSpread << QVariant(idsOfField(spread));
        globals.firstPages << inList(valueOfField(spread, keyFirstPage));
    }
    for (const AEDesc& master : masters->items()) {
        globals.idsPerMaster << QVariant(idsOfField(master));
        globals.masterNames << inList(valueOfField(master, pName));
    }
    return { std::move(globals), {} };
}

std::optional<QVariantList> documentPaths(InDesignRequests& requests, const QString& indesignPath)
{
    const ae::Reply reply = requests.get(
        indesignPath, ae::property(pFilePath, ae::every(cDocument)), kItemTimeout, true);
    if (!reply.ok())
        return std::nullopt;
    // A document whose path comes as none keeps its place as an invalid value, so the positions
    // still follow the order of the documents.
    return valuesOf(reply.result);
}

std::optional<QString> frontDocumentPath(
    InDesignRequests& requests, const QString& indesignPath, DescType activeDocumentProperty)
{
    const ae::Reply reply = requests.get(
        indesignPath, ae::property(pFilePath, ae::property(activeDocumentProperty)), kItemTimeout);
    // Only a text descriptor counts here. A file URL or an alias, which documentPaths would turn
    // into a path, gives nothing.
    const QVariant path = reply.ok() ? textOf(reply.result) : QVariant();
    return path.isValid() ? std::optional(path.toString()) : std::nullopt;
}

bool setActiveDocument(InDesignRequests& requests, const QString& indesignPath,
    DescType activeDocumentProperty, AEDesc document)
{
    // The property to change is the direct object and the document goes in as the data; the result
    // tells only whether the reply was free of errors.
    AppleEvent set = eventWith(kAECoreSuite, kAESetData, ae::property(activeDocumentProperty));
    set.putParam(keyAEData, std::move(document));
    return requests.send(indesignPath, set, kItemTimeout).ok();
}

std::optional<QVariantList> allGraphicIDs(InDesignRequests& requests, const QString& indesignPath)
{
    return idsAt(requests, indesignPath, allGraphics());
}

std::optional<QVariantList> selectedGraphicIDs(
    InDesignRequests& requests, const QString& indesignPath)
{
    // This goes by the active document's selection, while allGraphicIDs goes by the document at
    // index 1. It has the short time-out, as one item's request has.
    const ae::Reply reply = requests.get(indesignPath,
        ae::property(pID, ae::property(pSelection, ae::property(pActiveDocument))), kItemTimeout,
        true);
    if (!reply.ok())
        return std::nullopt;
    return idListOf(reply.result);
}

bool saveFrontDocument(InDesignRequests& requests, const QString& indesignPath)
{
    // The event carries no direct object, so it does not name the document to save. It has the
    // bulk time-out, as the large reads do.
    return requests.send(indesignPath, AppleEvent(kAECoreSuite, kAESave), kBulkTimeout).ok();
}

} // namespace indesign
