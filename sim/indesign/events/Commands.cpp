// The commands beyond get, set and count.
#include "sim/indesign/events/DescValues.h"
#include "sim/indesign/events/DocumentOrder.h"
#include "sim/indesign/events/EventHandlers.h"
#include "sim/indesign/events/EventReplies.h"
#include "sim/indesign/events/Vocabulary.h"
#include "sim/indesign/model/DocumentGlobals.h"
#include "sim/indesign/model/DocumentJson.h"
#include "sim/indesign/model/Errors.h"
#include "sim/indesign/model/LinkActions.h"
#include "sim/indesign/model/TranslateKeyString.h"

#include <iterator>

namespace sim::indesign {

using namespace vocabulary;

namespace {

// Each id becomes the smallest integer descriptor that holds it, so one list can mix 32-bit and
// 64-bit items.
AEDesc idList(const QList<GraphicId>& ids)
{
    AEDescList items;
    items.reserve(ids.size());
    for (GraphicId id : ids)
        items.push_back(integerDesc(id));
    return AEDesc::list(std::move(items));
}

// A record whose fields are moved in: one made from an initializer list would copy every id
// list, and the pages' lists twice.
template <std::size_t N> AEDesc recordOf(AEKeyDesc (&&fields)[N])
{
    // The braced list at the call binds to a non-const array, whose elements may be moved from;
    // the move iterators make the record take them over one by one.
    return AEDesc::record(AERecordFields(
        std::make_move_iterator(std::begin(fields)), std::make_move_iterator(std::end(fields))));
}

// Builds the answer from the inside out: the lists of pages, spreads and masters are filled first
// and then moved into the outer record with the document's name and units.
AEDesc globalsRecord(const DocumentGlobals& globals)
{
    AEDescList pages;
    pages.reserve(std::size_t(globals.pages.size()));
    for (const PageGlobals& page : globals.pages) {
        pages.push_back(recordOf({ { pName, AEDesc::text(page.name) },
            { keySectionPrefix, AEDesc::text(page.sectionPrefix) },
            { keyGraphicIDs, idList(page.graphicIds) } }));
    }
    AEDescList spreads;
    spreads.reserve(std::size_t(globals.spreads.size()));
    for (const SpreadGlobals& spread : globals.spreads) {
        // A spread lists just the graphics on its pasteboard; those on its pages are in the page
        // records above.
        spreads.push_back(recordOf({ { keyFirstPage, integerDesc(spread.firstPage) },
            { keyGraphicIDs, idList(spread.pasteboardGraphicIds) } }));
    }
    AEDescList masters;
    masters.reserve(std::size_t(globals.masterSpreads.size()));
    for (const MasterSpreadGlobals& master : globals.masterSpreads) {
        masters.push_back(recordOf({ { pName, AEDesc::text(master.name) },
            { keyGraphicIDs, idList(master.graphicIds) } }));
    }
    // The units go out as the plain numbers of their enumerations, so renumbering those
    // enumerations would change what clients receive.
    return recordOf({ { pName, AEDesc::text(globals.name) },
        { keyHorizontalUnits, integerDesc(int(globals.horizontalUnits)) },
        { keyVerticalUnits, integerDesc(int(globals.verticalUnits)) },
        { keyPages, AEDesc::list(std::move(pages)) },
        { keySpreads, AEDesc::list(std::move(spreads)) },
        { keyMasterSpreads, AEDesc::list(std::move(masters)) } });
}

// The file a 'to  ' parameter names.
Result<QString> destination(const AppleEvent& event, const char* command)
{
    // A missing parameter and one that names no file get different error codes; the command's name
    // serves only for the message.
    const AEDesc* to = event.param(keyTo);
    if (!to)
        return Error { errAEParamMissed,
            QStringLiteral("The %1 command needs a file ('to  ').").arg(QLatin1String(command)) };
    const auto path = filePathOf(*to);
    if (!path)
        return Error { errAEWrongDataType,
            QStringLiteral("The %1 command's 'to  ' is not a file path.")
                .arg(QLatin1String(command)) };
    return *path;
}

// The export's format: JPG, the one this host writes, as the enumeration or its name; its
// options cannot be shown, for the host has no dialog to show them in.
Status exportFormat(const AppleEvent& event)
{
    const AEDesc* format = event.param(keyFormat);
    if (!format)
        return Error { errAEParamMissed, QStringLiteral("The export command needs a format.") };
    // An enumeration must be exactly kFormatJPG. Anything else is compared as text without regard
    // to case, so "jpg" passes, and a value with no text form is refused.
    const bool jpg = format->type() == typeEnumerated
        ? format->toFourCC() == kFormatJPG
        : format->toText().value_or(QString()).compare(QLatin1String("JPG"), Qt::CaseInsensitive)
            == 0;
    if (!jpg)
        return Error { kEventFailedErr, QStringLiteral("Only JPG can be exported.") };
    // A missing parameter counts as false. One that is there but has no boolean value is an error
    // of type, and true is refused because there is no dialog.
    const AEDesc* showing = event.param(keyShowingOptions);
    const std::optional<bool> shown = showing ? showing->toBoolean() : std::optional(false);
    if (!shown)
        return Error { errAEWrongDataType, QStringLiteral("showingOptions is not a boolean.") };
    if (*shown)
        return Error { kEventFailedErr, QStringLiteral("The export options cannot be shown.") };
    return {};
}

} // namespace

ae::Reply InDesignEventHandlers::openDocuments(const AppleEvent& event)
{
    const AEDesc* direct = event.directObject();
    if (!direct)
        return missingParameter("open", "the files to open");
    // A single file becomes a list of one, so the loop serves one file and many alike.
    const AEDesc files = *direct->coerce(typeAEList);
    for (const AEDesc& file : files.items()) {
        const auto path = filePathOf(file);
        if (!path)
            return ae::Reply::failure(
                errAEWrongDataType, QStringLiteral("Expected files to open."));
        // The files are opened in turn and the first failure ends the command, leaving the earlier
        // ones open. The hook is told after each attempt, before the result is tested, so
        // observers are up to date in either case.
        Result<OpenDocument*> opened = app_.open(*path);
        changed();
        if (!opened)
            return failure(opened.error());
    }
    return ae::Reply::success();
}

ae::Reply InDesignEventHandlers::closeDocuments(const AppleEvent& event)
{
    Result<ModelObjects> objects = directObjects(event);
    if (!objects)
        return failure(objects.error());
    // Closing renews every open document, so each is found again by its path.
    QStringList paths;
    // All objects are checked and their paths noted before anything closes, so a request that also
    // names, say, a graphic closes no document at all.
    for (const ModelObject& object : objects.value()) {
        if (object.kind != ObjectKind::document)
            return ae::Reply::failure(errAEWrongDataType, QStringLiteral("Only documents close."));
        paths << object.document->document.path;
    }
    for (const QString& path : paths) {
        // A path that is no longer open is passed over. This happens when the request names the
        // same document twice: the first round closes it and the second finds no index.
        const qsizetype index = app_.documentPaths().indexOf(path);
        if (index < 0)
            continue;
        // The pointer is fetched right before its use and not kept, since the call makes all
        // pointers to open documents invalid.
        const Status closed = closeDocument(app_, app_.documentAt(int(index)).value());
        changed();
        if (!closed)
            return failure(closed.error());
    }
    return ae::Reply::success();
}

ae::Reply InDesignEventHandlers::save(const AppleEvent& event)
{
    // Without a direct object this is the active document, as for every command that uses
    // documentTarget.
    Result<OpenDocument*> document = documentTarget(event);
    if (!document)
        return failure(document.error());
    return replyTo(writeDocument(document.value()->document));
}

ae::Reply InDesignEventHandlers::quit(const AppleEvent&)
{
    // The hook runs before the reply is returned, so it should only set the end in motion: one
    // that ended the process on the spot would leave the client without an answer. With no hook
    // the event still succeeds.
    if (hooks_.quit)
        hooks_.quit();
    return ae::Reply::success();
}

ae::Reply InDesignEventHandlers::translateKeyString(const AppleEvent& event)
{
    const AEDesc* key = event.param(keyFor);
    // A missing parameter and one that has no text both end up as no value and get the same reply.
    const auto text = key ? key->toText() : std::nullopt;
    if (!text)
        return missingParameter("translateKeyString", "a key string ('for ')");
    // The namespace is spelled out because the plain name would find this method instead of the
    // model's function.
    const auto translated = sim::indesign::translateKeyString(*text);
    if (!translated)
        return ae::Reply::failure(errAENoSuchObject,
            QStringLiteral("There is no translation for %1.").arg(quoted(*text)));
    return ae::Reply::success(AEDesc::text(*translated));
}

ae::Reply InDesignEventHandlers::documentGlobals(const AppleEvent& event)
{
    Result<OpenDocument*> document = documentTarget(event);
    if (!document)
        return failure(document.error());
    // Qualified for the same reason as in translateKeyString: the method hides the function of
    // that name.
    return ae::Reply::success(
        globalsRecord(sim::indesign::documentGlobals(document.value()->document)));
}

ae::Reply InDesignEventHandlers::relink(const AppleEvent& event)
{
    // The graphic is settled before the file is looked at, so if both are wrong the client hears
    // about the graphic.
    Result<GraphicTarget> target = graphicTarget(event);
    if (!target)
        return failure(target.error());
    Result<QString> path = destination(event, "relink");
    if (!path)
        return failure(path.error());
    Result<GraphicId> relinked
        = app_.relink(*target.value().document, target.value().id, path.value());
    if (!relinked)
        return failure(relinked.error());
    // Observers are told only once the model has accepted the new file. The reply carries the id
    // the model returned, which is the one a client should go on with, not the one it sent.
    changed();
    return ae::Reply::success(integerDesc(relinked.value()));
}

ae::Reply InDesignEventHandlers::update(const AppleEvent& event)
{
    // Goes the same way as relink but takes no file: the model is given only the document and the
    // graphic's id.
    Result<GraphicTarget> target = graphicTarget(event);
    if (!target)
        return failure(target.error());
    Result<GraphicId> updated = app_.update(*target.value().document, target.value().id);
    if (!updated)
        return failure(updated.error());
    changed();
    return ae::Reply::success(integerDesc(updated.value()));
}

ae::Reply InDesignEventHandlers::embed(const AppleEvent& event)
{
    Result<GraphicTarget> target = graphicTarget(event);
    if (!target)
        return failure(target.error());
    // As with relink and update, a failure returns before the hook is called, and success answers
    // with the id from the model.
    Result<GraphicId> embedded = app_.embed(*target.value().document, target.value().id);
    if (!embedded)
        return failure(embedded.error());
    changed();
    return ae::Reply::success(integerDesc(embedded.value()));
}

ae::Reply InDesignEventHandlers::exportForWeb(const AppleEvent& event)
{
    Result<GraphicTarget> target = graphicTarget(event);
    if (!target)
        return failure(target.error());
    // Here 'to  ' names the folder; the file's name inside it is the model's answer.
    Result<QString> folder = destination(event, "export");
    if (!folder)
        return failure(folder.error());
    Result<QString> name
        = app_.exportImageForWeb(*target.value().document, target.value().id, folder.value());
    if (!name)
        return failure(name.error());
    // The client gets a list even though there is one name, so the reply must not be reduced to a
    // bare text.
    return ae::Reply::success(AEDesc::list({ AEDesc::text(name.value()) }));
}

ae::Reply InDesignEventHandlers::exportGraphic(const AppleEvent& event)
{
    Result<GraphicTarget> target = graphicTarget(event);
    if (!target)
        return failure(target.error());
    Result<QString> file = destination(event, "export");
    if (!file)
        return failure(file.error());
    // Target, file and format are all checked before the model is asked to export, so a refused
    // format leaves nothing written.
    const Status format = exportFormat(event);
    if (!format)
        return failure(format.error());
    return replyTo(
        app_.exportNoDiskPicture(*target.value().document, target.value().id, file.value()));
}

ae::Reply InDesignEventHandlers::reveal(const AppleEvent& event)
{
    Result<GraphicTarget> target = graphicTarget(event);
    if (!target)
        return failure(target.error());
    // The hook is called only if the graphic could be shown, while the status goes to the client
    // in both cases.
    const Status shown = app_.reveal(*target.value().document, target.value().id);
    if (shown)
        changed();
    return replyTo(shown);
}

} // namespace sim::indesign
