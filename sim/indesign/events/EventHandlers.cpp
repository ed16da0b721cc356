/*
 * Receives the Apple events of the simulated host and turns them into calls on its model. Once
 * installed in a handler table, a handler resolves the event's object specifiers to model objects,
 * acts on them and packs the result or the error into a reply. Shared helpers settle what a
 * command acts on: any objects, exactly one graphic or exactly one document. Handlers that alter
 * something report it through an optional hook, so that a window, for instance, can follow.
 */
#include "sim/indesign/events/EventHandlers.h"

#include "platform/appleevents/AEErrors.h"
#include "platform/appleevents/ObjectSpecifier.h"
#include "sim/indesign/events/DescValues.h"
#include "sim/indesign/events/DocumentOrder.h"
#include "sim/indesign/events/EventReplies.h"
#include "sim/indesign/events/Vocabulary.h"
#include "sim/indesign/model/LinkActions.h"

#include <utility>

namespace sim::indesign {

using namespace vocabulary;

// The application is held by reference and shared with the object model, so it must outlive this
// object, and a change made through one is seen through the other.
InDesignEventHandlers::InDesignEventHandlers(
    Application& app, HostIdentity identity, EventHooks hooks)
    : app_(app)
    , model_(app, std::move(identity))
    , hooks_(std::move(hooks))
{
}

void InDesignEventHandlers::install(ae::HandlerTable& table)
{
    using Method = ae::Reply (InDesignEventHandlers::*)(const AppleEvent&);
    // One row for each event served. A new command needs a method and a row here, or the table
    // will not know it.
    const struct {
        AEEventClass eventClass;
        AEEventID eventID;
        Method method;
    } handlers[] = {
        { kAECoreSuite, kAEGetData, &InDesignEventHandlers::getData },
        { kAECoreSuite, kAESetData, &InDesignEventHandlers::setData },
        { kAECoreSuite, kAECountElements, &InDesignEventHandlers::countElements },
        { kAECoreSuite, kAEClose, &InDesignEventHandlers::closeDocuments },
        { kAECoreSuite, kAESave, &InDesignEventHandlers::save },
        { kCoreEventClass, kAEOpenDocuments, &InDesignEventHandlers::openDocuments },
        { kCoreEventClass, kAEQuitApplication, &InDesignEventHandlers::quit },
        { kAEMiscStandards, kAEMakeObjectsVisible, &InDesignEventHandlers::reveal },
        { kInDesignSuite, kTranslateKeyString, &InDesignEventHandlers::translateKeyString },
        { kInDesignSuite, kDocumentGlobals, &InDesignEventHandlers::documentGlobals },
        { kInDesignSuite, kRelink, &InDesignEventHandlers::relink },
        { kInDesignSuite, kUpdate, &InDesignEventHandlers::update },
        { kInDesignSuite, kEmbed, &InDesignEventHandlers::embed },
        { kInDesignSuite, kExportForWeb, &InDesignEventHandlers::exportForWeb },
        { kInDesignSuite, kExport, &InDesignEventHandlers::exportGraphic },
    };
    for (const auto& entry : handlers) {
        // The stored function keeps a bare pointer to this object, so the object must stay at its
        // address for as long as the table may call it. The method is copied, since the local
        // array is gone after install.
        table.install(entry.eventClass, entry.eventID,
            [this, method = entry.method](
                const AppleEvent& event) { return (this->*method)(event); });
    }
}

ae::Reply InDesignEventHandlers::getData(const AppleEvent& event)
{
    const AEDesc* direct = event.directObject();
    if (!direct)
        return missingParameter("get", "the object to get");
    Result<AEDesc> answer = model_.get(*direct);
    if (!answer)
        return failure(answer.error());
    const AEDesc* wanted = event.param(keyAERequestedType);
    if (!wanted)
        return ae::Reply::success(std::move(answer).value());
    // The code may be missing if the parameter is not a type. It then equals neither the answer's
    // type nor the wildcard and falls through to the coercion error. The wildcard accepts the
    // answer as it is.
    const auto type = wanted->toFourCC();
    if (type == answer.value().type() || type == typeWildCard)
        return ae::Reply::success(std::move(answer).value());
    const auto coerced = type ? answer.value().coerce(*type) : std::nullopt;
    if (!coerced)
        return ae::Reply::failure(
            errAECoercionFail, QStringLiteral("Cannot make the answer into the type asked for."));
    return ae::Reply::success(*coerced);
}

ae::Reply InDesignEventHandlers::setData(const AppleEvent& event)
{
    const AEDesc* direct = event.directObject();
    const AEDesc* data = event.param(keyAEData);
    if (!direct || !data)
        return missingParameter("set", direct ? "the value" : "the property to set");
    // To set the selection of document 1, the specifier's key data gives the property and its
    // container gives document 1, the owner. A specifier of any other form has no property to set.
    const auto spec = ae::readObjectSpecifier(*direct);
    const auto property
        = spec && spec->keyForm == formPropertyID ? spec->keyData.toFourCC() : std::nullopt;
    if (!property)
        return ae::Reply::failure(
            errAENotModifiable, QStringLiteral("Only properties can be set."));
    Result<ModelObjects> owners = model_.resolve(spec->container);
    if (!owners)
        return failure(owners.error());

    // A container such as every graphic of a document gives several owners. They are set in turn,
    // and the first one that fails ends the command.
    for (const ModelObject& owner : owners.value()) {
        Status done;
        if (owner.kind == ObjectKind::graphic && *property == pNonprinting) {
            // The model stores whether a graphic prints, the opposite of this property, so true
            // here becomes false in the call below.
            const auto nonprinting = data->toBoolean();
            if (!nonprinting)
                return ae::Reply::failure(
                    errAECoercionFail, QStringLiteral("'nopr' is set to true or false."));
            done
                = setGraphicPrints(owner.document->document, owner.graphicData().id, !*nonprinting);
        } else if (owner.kind == ObjectKind::application && isActiveDocumentProperty(*property)) {
            // The value is itself a reference to an object, not plain data, and must lead to
            // exactly one document.
            Result<ModelObjects> chosen = model_.resolve(*data);
            if (!chosen)
                return failure(chosen.error());
            if (chosen.value().size() != 1 || chosen.value().front().kind != ObjectKind::document)
                return ae::Reply::failure(
                    errAEWrongDataType, QStringLiteral("The active document is one document."));
            done = bringDocumentToFront(app_, chosen.value().front().document);
        } else if (owner.kind == ObjectKind::document && *property == pSelection) {
            QList<GraphicId> ids;
            // A single graphic is taken as a list of one. An empty list leaves no ids, so select
            // is called with none.
            const AEDesc chosen = *data->coerce(typeAEList);
            for (const AEDesc& item : chosen.items()) {
                Result<ModelObjects> graphics = model_.resolve(item);
                if (!graphics)
                    return failure(graphics.error());
                for (const ModelObject& graphic : graphics.value()) {
                    // Only bare ids are handed to select, so the document has to be compared here;
                    // otherwise an id from another document would be looked for in this one.
                    if (graphic.kind != ObjectKind::graphic || graphic.document != owner.document)
                        return ae::Reply::failure(errAEWrongDataType,
                            QStringLiteral("Only graphics of %1 can be selected in it.")
                                .arg(model_.describe(owner)));
                    ids << graphic.graphicData().id;
                }
            }
            done = app_.select(*owner.document, ids);
        } else {
            return ae::Reply::failure(errAENotModifiable,
                QStringLiteral("%1 of %2 cannot be set.")
                    .arg(codeText(*property), model_.describe(owner)));
        }
        if (!done)
            return failure(done.error());
    }
    // Reached only when every owner was set, so observers are told once for the whole event and
    // not once for each owner.
    changed();
    return ae::Reply::success();
}

ae::Reply InDesignEventHandlers::countElements(const AppleEvent& event)
{
    const AEDesc* direct = event.directObject();
    // With no direct object an empty descriptor stands for the application.
    const AEDesc container = direct ? *direct : AEDesc();
    const AEDesc* elementClass = event.param(keyAEObjectClass);
    const auto wanted = elementClass ? elementClass->toFourCC() : std::nullopt;
    if (elementClass && !wanted)
        return ae::Reply::failure(errAEWrongDataType, QStringLiteral("'kocl' names a class."));
    // With a class, the elements of that class in the container are counted. Without one, the
    // direct object itself is resolved and counted, so a reference to every graphic of a document
    // gives their number.
    Result<ModelObjects> counted
        = model_.resolve(wanted ? ae::every(*wanted, container) : container);
    if (!counted)
        return failure(counted.error());
    return ae::Reply::success(integerDesc(qint64(counted.value().size())));
}

Result<ModelObjects> InDesignEventHandlers::directObjects(const AppleEvent& event)
{
    const AEDesc* direct = event.directObject();
    if (!direct)
        return Error { errAEParamMissed, QStringLiteral("The command needs a direct object.") };
    return model_.resolve(*direct);
}

Result<InDesignEventHandlers::GraphicTarget> InDesignEventHandlers::graphicTarget(
    const AppleEvent& event)
{
    Result<ModelObjects> objects = directObjects(event);
    if (!objects)
        return objects.error();
    // The commands answer with one id or one file, so a reference that names several graphics, or
    // none, is refused and not cut down to the first.
    if (objects.value().size() != 1)
        return Error { errAEEventFailed,
            QStringLiteral("The command acts on one graphic; %1 were named.")
                .arg(objects.value().size()) };
    const ModelObject& object = objects.value().front();
    switch (object.kind) {
    case ObjectKind::graphic:
    case ObjectKind::frame:
    case ObjectKind::link:
        // A frame and a link lead to the graphic they belong to, so clients may name any of the
        // three.
        return GraphicTarget { object.document, object.graphicData().id };
    // A reference can resolve to one object that stands for a missing value, such as the link of a
    // graphic without one. It counts as one above and is therefore caught here.
    case ObjectKind::nothing:
        return Error { errAENoSuchObject, QStringLiteral("The graphic has no link.") };
    default:
        return Error {
            errAEWrongDataType,
            QStringLiteral("The command acts on a graphic, not on %1.").arg(model_.describe(object))
        };
    }
}

Result<OpenDocument*> InDesignEventHandlers::documentTarget(const AppleEvent& event)
{
    const AEDesc* direct = event.directObject();
    // A missing direct object is replaced by a reference to the active document and resolved the
    // usual way, so with no such document the checks below still apply.
    Result<ModelObjects> objects = model_.resolve(direct ? *direct : ae::property(pActiveDocument));
    if (!objects)
        return objects.error();
    if (objects.value().size() != 1 || objects.value().front().kind != ObjectKind::document)
        return Error { errAEWrongDataType, QStringLiteral("The command acts on one document.") };
    // The pointer is for use within the current event only: closing a document makes it invalid.
    return objects.value().front().document;
}

void InDesignEventHandlers::changed()
{
    // The hook is optional; without one the handlers work the same and nobody is told.
    if (hooks_.changed)
        hooks_.changed();
}

} // namespace sim::indesign
