// CalledMethods: the compiled script of the version 6 application (and, with the
// front-document handler, of the version 5 one), built as a script file of its bundle. Its
// handlers ask InDesign (the one the application's Window names through
// GetCurrentInDesignAppPath) with Apple events and answer through the application's class
// operations; every path it acts on comes from a call-back. Each handler's result is whether
// it did what it was asked.
#include "indesign/common/DocumentRequests.h"
#include "indesign/common/InDesignRequests.h"
#include "indesign/common/PictureRequests.h"
#include "platform/appleevents/AEErrors.h"
#include "platform/filemanager/HFSPath.h"
#include "platform/osa/ClassRegistry.h"
#include "platform/osa/CompiledScript.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>

namespace {

using namespace indesign;

// A failure of the handler: its error number and message go back to the caller.
struct HandlerError : std::runtime_error {
    HandlerError(std::int32_t number, const QString& message)
        : std::runtime_error(message.toStdString())
        , number(number)
    {
    }
    std::int32_t number;
};

// The descriptor with texts of its own: a text made from a literal of this script points
// into the script's file, which is unloaded after the call, while the application may keep
// what it was given.
AEDesc owned(const AEDesc& desc)
{
    if (const auto* text = std::get_if<QString>(&desc.value()))
        return AEDesc(desc.type(), QString(text->constData(), text->size()));
    if (desc.isList()) {
        AEDescList items;
        items.reserve(desc.items().size());
        for (const AEDesc& item : desc.items())
            items.push_back(owned(item));
        return AEDesc(desc.type(), std::move(items));
    }
    if (desc.isRecord()) {
        AERecordFields fields;
        for (const AEKeyDesc& field : desc.fields())
            fields.push_back({ field.key, owned(field.desc) });
        return AEDesc(desc.type(), std::move(fields));
    }
    return desc;
}

// A class operation of the application, by name; one it does not offer fails the handler.
AEDesc callBack(const char* className, const char* selector, const AEDescList& parameters = {})
{
    const osa::ClassMethod* method
        = osa::FindClassMethod(QLatin1String(className), QLatin1String(selector));
    if (!method)
        throw HandlerError(errAEEventNotHandled,
            QStringLiteral("%1 does not understand “%2”.").arg(className, selector));
    AEDescList given;
    given.reserve(parameters.size());
    for (const AEDesc& parameter : parameters)
        given.push_back(owned(parameter));
    return (*method)(given);
}

AEDesc textList(const QVariantList& values)
{
    AEDescList items;
    items.reserve(std::size_t(values.size()));
    for (const QVariant& value : values)
        items.push_back(AEDesc::text(value.toString()));
    return AEDesc::list(std::move(items));
}

// Lists of ids, names and numbers as the document callbacks take them: each value as
// InDesign gave it, lists kept as lists.
AEDesc descOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QVariantList) {
        AEDescList items;
        for (const QVariant& item : value.toList())
            items.push_back(descOf(item));
        return AEDesc::list(std::move(items));
    }
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return integerDesc(value.toLongLong());
    if (value.typeId() == QMetaType::Double)
        return AEDesc::real(value.toDouble());
    return AEDesc::text(value.toString());
}

struct Script {
    InDesignRequests requests;
    QString indesign = callBack("Window", "GetCurrentInDesignAppPath").toText().value_or(QString());
};

// The handlers, with the two integers they are called with.
using Handler = bool (*)(Script& script, std::int32_t first, std::int32_t second);

bool isModalDialogOpen(Script& script, std::int32_t, std::int32_t)
{
    if (!modalDialogShowing(script.requests, script.indesign))
        return false;
    callBack("Window", "SetModalMessageFlag:", { AEDesc::int32(1) });
    return true;
}

bool loadDocumentGlobals(Script& script, std::int32_t, std::int32_t)
{
    constexpr std::int32_t kGlobalsNotLoaded = 30486;
    const DocumentGlobalsAnswer answer = documentGlobals(script.requests, script.indesign);
    if (!answer.globals) {
        callBack("Window", "StoreLoadingDocumentGlobalsError:withMessage:",
            { AEDesc::int32(kGlobalsNotLoaded), AEDesc::text(answer.problem) });
        return false;
    }
    const DocumentGlobals& globals = *answer.globals;
    callBack("Window", "StoreDocumentInfo:horizontalUnits:verticalUnits:",
        { AEDesc::text(globals.name), integerDesc(globals.horizontalUnits),
            integerDesc(globals.verticalUnits) });
    callBack("Window", "StorePageInfo:withPageNames:withSectionNames:",
        { descOf(globals.idsPerPage), descOf(globals.pageNames), descOf(globals.prefixesPerPage) });
    callBack("Window", "StoreDocumentSpreadInfo:withFirstPages:",
        { descOf(globals.idsPerSpread), descOf(globals.firstPages) });
    callBack("Window", "StoreMasterSpreadInfo:withNames:",
        { descOf(globals.idsPerMaster), descOf(globals.masterNames) });
    return true;
}

bool loadDocumentPaths(Script& script, std::int32_t, std::int32_t)
{
    const std::optional<QVariantList> paths = documentPaths(script.requests, script.indesign);
    if (!paths)
        return false;
    callBack("Window", "StoreDocumentsPaths:", { textList(*paths) });
    return true;
}

// The version 5 application's script only: its poll compares the front document with the one
// loaded.
[[maybe_unused]] bool getFrontDocumentPath(Script& script, std::int32_t, std::int32_t)
{
    const std::optional<QString> path = frontDocumentPath(script.requests, script.indesign);
    if (!path)
        return false;
    callBack("Window", "StoreFrontDocumentPath:", { AEDesc::text(*path) });
    return true;
}

bool getSelectedImageIDs(Script& script, std::int32_t, std::int32_t)
{
    const std::optional<QVariantList> ids = selectedGraphicIDs(script.requests, script.indesign);
    if (!ids)
        return false;
    callBack("TableController", "StoreSelectedImagesAndSetSelection:", { descOf(*ids) });
    return true;
}

// Item 1 of the print pop-up prints, item 2 suppresses.
bool setPicturePrintStatus(Script& script, std::int32_t id, std::int32_t item)
{
    if (item != 1 && item != 2)
        return false;
    return setGraphicPrints(script.requests, script.indesign, id, item == 1).ok();
}

bool revealPictureInDocument(Script& script, std::int32_t id, std::int32_t)
{
    return revealGraphic(script.requests, script.indesign, id).ok();
}

// Tells the application about a graphic that came back with another id from an update, a
// relink or an embedding.
bool reportedNewID(qint64 id, const ae::Reply& reply)
{
    if (const std::optional<qint64> newID = changedID(id, reply))
        callBack(
            "TableController", "setNewPictureID:newID:", { integerDesc(id), integerDesc(*newID) });
    return reply.ok();
}

bool updateOnePicture(Script& script, std::int32_t id, std::int32_t)
{
    return reportedNewID(id, updateGraphic(script.requests, script.indesign, id));
}

// A relink to the file the call-back names (POSIX or HFS); with errors shown, a refusal fails
// the handler with InDesign's error.
bool relinkTo(
    Script& script, std::int32_t id, bool showErrors, const char* className, const char* selector)
{
    const QString named = callBack(className, selector).toText().value_or(QString());
    const std::optional<QString> path
        = named.startsWith(u'/') ? std::optional(named) : POSIXPathFromHFSPath(named);
    if (!path || named.isEmpty()) {
        if (showErrors)
            throw HandlerError(paramErr, QStringLiteral("No file to relink to."));
        return false;
    }
    const ae::Reply reply = relinkGraphic(script.requests, script.indesign, id, *path);
    if (!reply.ok() && showErrors)
        throw HandlerError(reply.errorNumber, reply.errorString);
    return reportedNewID(id, reply);
}

bool relinkPictureWithNewPath(Script& script, std::int32_t id, std::int32_t showErrors)
{
    return relinkTo(script, id, showErrors == 1, "RelinkAndUpdate", "GetRelinkOutletPath");
}

bool relinkRenamedPicture(Script& script, std::int32_t id, std::int32_t showErrors)
{
    return relinkTo(script, id, showErrors == 1, "RenameTable", "GetOutletPath");
}

bool embedOnePicture(Script& script, std::int32_t id, std::int32_t)
{
    return reportedNewID(id, embedGraphic(script.requests, script.indesign, id));
}

bool saveTheFrontDocument(Script& script, std::int32_t, std::int32_t)
{
    return saveFrontDocument(script.requests, script.indesign);
}

const struct {
    const char* name;
    Handler handler;
} kHandlers[] = {
    { "ismodaldialogopen", isModalDialogOpen },
    { "loadindesigndocumentglobals", loadDocumentGlobals },
    { "loaddocumentpaths", loadDocumentPaths },
    { "getselectedimageids", getSelectedImageIDs },
    { "__setpictureprintstatus", setPicturePrintStatus },
    { "__revealpictureindocument", revealPictureInDocument },
    { "__updateonepicture", updateOnePicture },
    { "__relinkpicturewithnewpath", relinkPictureWithNewPath },
    { "__embedonepicture", embedOnePicture },
    { "__savefrontdocument", saveTheFrontDocument },
    { "__relinkrenamedpicture", relinkRenamedPicture },
#ifdef ORVELLA_FRONT_DOCUMENT_PATH_HANDLER
    { "getfrontdocumentpath", getFrontDocumentPath },
#endif
};

} // namespace

extern "C" OSErr OSAScriptExecuteEvent(
    const AppleEvent& event, AEDesc& result, QString& errorMessage)
{
    const AEDesc* name = event.param(keyASSubroutineName);
    const QString handlerName = name ? name->toText().value_or(QString()) : QString();
    Handler handler = nullptr;
    if (event.eventClass() == kASAppleScriptSuite && event.eventID() == kASSubroutineEvent) {
        // Handler names are not case-sensitive.
        for (const auto& known : kHandlers) {
            if (handlerName.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0)
                handler = known.handler;
        }
    }
    if (!handler) {
        errorMessage = QStringLiteral("CalledMethods does not understand “%1”.").arg(handlerName);
        return errAEEventNotHandled;
    }
    const AEDesc* arguments = event.directObject();
    const auto argument = [arguments](std::size_t index) -> std::optional<std::int32_t> {
        if (!arguments || index >= arguments->items().size())
            return std::nullopt;
        return arguments->items()[index].toInt32();
    };
    if (!argument(0) || !argument(1)) {
        errorMessage = QStringLiteral("“%1” takes two integers.").arg(handlerName);
        return errAEParamMissed;
    }
    try {
        Script script;
        result = AEDesc::boolean(handler(script, *argument(0), *argument(1)));
        return noErr;
    } catch (const HandlerError& error) {
        errorMessage = QString::fromStdString(error.what());
        return OSErr(error.number);
    }
}
