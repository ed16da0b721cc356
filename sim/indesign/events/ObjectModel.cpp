/*
 * Turns object specifiers into objects of the model, and objects back into values or references.
 * resolve works through a specifier from its outermost container inwards, following properties
 * with related and choosing elements with select. get resolves the containers and reads a value
 * from each, or answers with references when the specifier names objects. A test calls back into
 * get with the candidate as “it”, so these methods nest, and a RequestScope lets the nested calls
 * share what they learn about files. The objects found hold positions in a document's graphics and
 * are good only while that list stays unchanged.
 */
#include "sim/indesign/events/ObjectModel.h"

#include "platform/appleevents/AEErrors.h"
#include "platform/appleevents/ObjectSpecifier.h"
#include "sim/indesign/events/DescValues.h"
#include "sim/indesign/events/Vocabulary.h"
#include "sim/indesign/model/Errors.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace sim::indesign {

using namespace vocabulary;

namespace {

// For a request that is understood but matches nothing in the model; badKeyForm is for one whose
// key or test cannot be used.
Error noSuchObject(const QString& message)
{
    return { kNoSuchObjectErr, message };
}

Error badKeyForm(const QString& message)
{
    return { errAEBadKeyForm, message };
}

// Used in error messages; a class without a word of its own shows as its code.
QString className(DescType elementClass)
{
    switch (elementClass) {
    case cDocument:
        return QStringLiteral("document");
    case cGraphic:
        return QStringLiteral("graphic");
    default:
        return codeText(elementClass);
    }
}

// Whether the property of an object of that kind names other objects rather than a value.
bool isObjectProperty(ObjectKind kind, DescType property)
{
    // get sends the pairs accepted here to resolve and reads the rest as values, so a pair added
    // here also needs a branch in related and in reference.
    switch (kind) {
    case ObjectKind::application:
        return isActiveDocumentProperty(property);
    case ObjectKind::document:
        return property == pSelection;
    case ObjectKind::graphic:
        return property == pParent || property == pItemLink;
    case ObjectKind::frame:
        return property == pItemLink || property == pItemLayer;
    default:
        return false;
    }
}

// Other types, such as a number sent as text, are left to the general comparison rather than
// converted here.
bool isIntegerDesc(const AEDesc& desc)
{
    return desc.type() == typeSInt32 || desc.type() == typeSInt64;
}

// The id of "it" (ID of the object being examined).
bool isIDOfExamined(const AEDesc& desc)
{
    // The container must be “it” itself: the ID of something reached from “it” belongs to another
    // object and does not match.
    const auto spec = ae::readObjectSpecifier(desc);
    return spec && spec->keyForm == formPropertyID && spec->keyData.toFourCC() == pID
        && spec->container.type() == typeObjectBeingExamined;
}

// The ids a test on graphics asks for when it is "ID of it = n" or "{n, …} contains ID of it",
// the forms clients find graphics by; nothing for any other test.
std::optional<std::vector<qint64>> idsTestedFor(const AEDesc& test)
{
    // Each nullopt below means that the test must be evaluated on every graphic, not that it is
    // wrong.
    if (test.type() != typeCompDescriptor)
        return std::nullopt;
    const AEDesc* op = test.field(keyAECompOperator);
    const AEDesc* first = test.field(keyAEObject1);
    const AEDesc* second = test.field(keyAEObject2);
    if (!op || !first || !second)
        return std::nullopt;
    const FourCharCode comparison = op->toFourCC().value_or(0);
    std::vector<qint64> ids;
    if (comparison == kAEEquals) {
        // Either order will do: “ID of it = 7” and “7 = ID of it” both give { 7 }. With the ID on
        // both sides the value is a specifier, not an integer, and the general test takes over.
        const AEDesc* value = isIDOfExamined(*first) ? second
            : isIDOfExamined(*second)                ? first
                                                     : nullptr;
        if (!value || !isIntegerDesc(*value))
            return std::nullopt;
        ids.push_back(value->toInt64().value_or(0));
        return ids;
    }
    // The direction matters here: the list comes first and the ID second.
    if (comparison != kAEContains || !first->isList() || !isIDOfExamined(*second))
        return std::nullopt;
    for (const AEDesc& item : first->items()) {
        // One item of another type hands over the whole list, because skipping it could lose a
        // match that the general comparison finds.
        if (!isIntegerDesc(item))
            return std::nullopt;
        ids.push_back(item.toInt64().value_or(0));
    }
    return ids;
}

} // namespace

ObjectModel::ObjectModel(Application& application, HostIdentity identity)
    : app_(application)
    , identity_(std::move(identity))
{
}

ObjectModel::RequestScope::RequestScope(ObjectModel& model)
    : model_(model)
{
    // get and resolve each open a scope and call one another. The outermost takes the depth from 0
    // to 1 and makes the store; those within it find a depth of 1 or more and use the same one.
    if (model_.requestDepth_++ == 0)
        model_.requestFiles_.emplace();
}

ObjectModel::RequestScope::~RequestScope()
{
    // Runs on error returns too, so the depth stays balanced and nothing kept for one request
    // serves the next.
    if (--model_.requestDepth_ == 0)
        model_.requestFiles_.reset();
}

std::optional<FileStamp> ObjectModel::stampOf(const QString& path)
{
    // Within a request the store answers; outside one the file is asked directly.
    return requestFiles_ ? requestFiles_->stamp(path) : fileStamp(path);
}

std::optional<QSize> ObjectModel::pixelSizeOf(const QString& path)
{
    // The application's own pixel sizes are the source both ways; a request puts its store in
    // front of them.
    return requestFiles_ ? requestFiles_->pixelSize(path, app_.pixelSizes())
                         : app_.pixelSizes().pixelSize(path);
}

// Collects the files that the coming calls of value will need and has them stamped together. It
// reports no error: a file that cannot be read is left for value to deal with.
void ObjectModel::readFilesAhead(const ModelObjects& objects, DescType property)
{
    std::vector<const QString*> paths;
    std::vector<qsizetype> graphicOf; // of each path
    const OpenDocument* document = nullptr;
    bool oneDocument = true;
    for (const ModelObject& object : objects) {
        // An object whose property needs no file gives null and is left out, so paths can be
        // shorter than objects.
        if (const QString* path = fileOfValue(object, property)) {
            paths.push_back(path);
            graphicOf.push_back(object.graphic);
            // Positions in a document's file list mean nothing in another's, so one path from a
            // second document rules out the list for the whole request.
            oneDocument = oneDocument && (!document || document == object.document);
            document = object.document;
        }
    }
    // Without a request there is no store to fill. The check for paths also ensures that document
    // is set before it is used below.
    if (!requestFiles_ || paths.empty())
        return;
    const Document& graphics = document->document;
    // Taking a document's files costs a walk over all its graphics: worth it for a request
    // over most of them, not for one over a few, which looks its files up.
    if (!oneDocument || qsizetype(paths.size()) * 4 < graphics.graphics.size()) {
        // With 1000 graphics, 249 paths give 996 and come this way; 250 give 1000 and use the
        // document's list.
        requestFiles_->stampAhead(paths);
        return;
    }
    // fileOf leads from a graphic's position to its file's place in files.paths. positions is
    // filled in the order of paths, so entry n of both is about the same file.
    const LinkedFiles& files = graphics.currentLinkedFiles();
    std::vector<qsizetype> positions;
    positions.reserve(graphicOf.size());
    for (qsizetype graphic : graphicOf)
        positions.push_back(files.fileOf[std::size_t(graphic)]);
    requestFiles_->stampAhead(paths, &files.paths, positions);
}

// Containers are resolved first, by recursion. For graphic 2 of document 1 the null container
// gives the application, that gives the document, and that the graphic. examined is the candidate
// of the test being evaluated and goes down unchanged, so that “it” can stand at the root of the
// chain; outside a test it is null.
Result<ModelObjects> ObjectModel::resolve(const AEDesc& desc, const ModelObject* examined)
{
    const RequestScope scope(*this);
    // The end of the recursion: a specifier's outermost container is the null descriptor.
    if (desc.isNull())
        return ModelObjects { { ObjectKind::application } };
    if (desc.type() == typeObjectBeingExamined) {
        if (!examined)
            return Error { errAENotAnObjSpec, QStringLiteral("“it” is used outside a test.") };
        return ModelObjects { *examined };
    }
    const auto spec = ae::readObjectSpecifier(desc);
    if (!spec)
        return Error { errAENotAnObjSpec, QStringLiteral("Expected an object specifier.") };
    // A container that fails ends the whole specifier with its own error, which tells the client
    // which part was not found.
    Result<ModelObjects> containers = resolve(spec->container, examined);
    if (!containers)
        return containers;

    ModelObjects found;
    if (spec->keyForm == formPropertyID) {
        const auto property = spec->keyData.toFourCC();
        if (!property)
            return badKeyForm(QStringLiteral("A property specifier names no property."));
        // An estimate: a document's selection can add no graphic or several, while the other
        // properties add one object for each container.
        found.reserve(containers.value().size());
        for (const ModelObject& container : containers.value()) {
            Status done = related(container, *property, found);
            if (!done)
                return done.error();
        }
        return found;
    }
    // The choice is made in each container separately: graphic 1 of every document gives the first
    // graphic of each. One container without a match fails the whole request.
    for (const ModelObject& container : containers.value()) {
        // The usual way to name a graphic, answered by the document's lookup instead of reading
        // the ID of every graphic. A key that does not convert to an integer goes on to the
        // general search.
        if (spec->keyForm == formUniqueID && spec->wantClass == cGraphic
            && container.kind == ObjectKind::document) {
            if (const auto id = spec->keyData.toInt64()) {
                const qsizetype index = container.document->document.graphicPosition(*id);
                if (index < 0)
                    return noSuchObject(QStringLiteral("There is no graphic with the id %1 of %2.")
                                            .arg(*id)
                                            .arg(describe(container)));
                found.push_back({ ObjectKind::graphic, container.document, index });
                continue;
            }
        }
        // A test of the graphics' ids, the same way. (None found: the full search tells why.)
        if (const std::optional<ModelObjects> byID = graphicsTestedByID(container, *spec);
            byID && !byID->empty()) {
            found.append(byID->constData(), byID->size());
            continue;
        }
        // The general way lists every element of the class and lets select choose.
        Result<ModelObjects> candidates = elements(container, spec->wantClass);
        if (!candidates)
            return candidates;
        // Ends the error messages. It stays empty for the application, which gives “There is no
        // document 3; there are 2.”
        const QString where = container.kind == ObjectKind::application
            ? QString()
            : QStringLiteral(" of %1").arg(describe(container));
        Result<ModelObjects> chosen
            = select(candidates.value(), spec->wantClass, spec->keyForm, spec->keyData, where);
        if (!chosen)
            return chosen;
        found.append(chosen.value().constData(), chosen.value().size());
    }
    return found;
}

// Answers with values when the last step is a property holding data, and with references when the
// specifier names objects. Tests use it as well, for operands that refer to “it”.
Result<AEDesc> ObjectModel::get(const AEDesc& desc, const ModelObject* examined)
{
    const RequestScope scope(*this);
    const auto spec = ae::readObjectSpecifier(desc);
    const auto property
        = spec && spec->keyForm == formPropertyID ? spec->keyData.toFourCC() : std::nullopt;
    // The last property is taken off before resolving, because resolve follows only properties
    // that lead to objects and would refuse one such as ID.
    if (property) {
        Result<ModelObjects> containers = resolve(spec->container, examined);
        if (!containers)
            return containers.error();
        const ModelObjects& objects = containers.value();
        // An empty selection gets here without an error, and its answer is an empty list. It also
        // keeps front() below valid.
        if (objects.empty())
            return AEDesc::list();
        // The first object decides for all. The one mixture that resolve can give is links beside
        // nothing, and neither kind has properties that are objects.
        if (!isObjectProperty(objects.front().kind, *property)) {
            // Must come before the loop, so that the values find their files already looked up.
            readFilesAhead(objects, *property);
            AEDescList values;
            values.reserve(objects.size());
            for (const ModelObject& object : objects) {
                // One value that cannot be had fails the whole request; the client gets no
                // shortened list that no longer matches its objects.
                Result<AEDesc> item = value(object, *property);
                if (!item)
                    return item;
                values.push_back(std::move(item).value());
            }
            return collapse(std::move(values));
        }
    }
    // Here the whole specifier is resolved, with its last property if it has one, and each object
    // found is named for the client.
    Result<ModelObjects> objects = resolve(desc, examined);
    if (!objects)
        return objects.error();
    AEDescList references;
    references.reserve(objects.value().size());
    for (const ModelObject& object : objects.value())
        references.push_back(reference(object));
    return collapse(std::move(references));
}

// Appends to found what the property leads to. Both checks come before the switch, so on an error
// found is as it was.
Status ObjectModel::related(const ModelObject& object, DescType property, ModelObjects& found)
{
    if (object.kind == ObjectKind::nothing)
        return noSuchObject(QStringLiteral("Cannot get %1 of nothing.").arg(codeText(property)));
    if (!isObjectProperty(object.kind, property))
        return noSuchObject(
            QStringLiteral("%1 of %2 is not an object.").arg(codeText(property), describe(object)));
    switch (object.kind) {
    case ObjectKind::application: {
        // The active document is the one at the front, position 0 in the application's order.
        Result<OpenDocument*> front = app_.documentAt(0);
        if (!front)
            return noSuchObject(QStringLiteral("There is no active document."));
        found.push_back({ ObjectKind::document, front.value() });
        break;
    }
    case ObjectKind::document: {
        const QList<Graphic>& graphics = object.document->document.graphics;
        // The selection holds ids, so each is searched for among the graphics to get its position.
        // The result keeps the order of the selection, and an id that no graphic has adds nothing.
        for (GraphicId id : object.document->selection) {
            for (qsizetype i = 0; i < graphics.size(); ++i) {
                if (graphics[i].id == id)
                    found.push_back({ ObjectKind::graphic, object.document, i });
            }
        }
        break;
    }
    case ObjectKind::graphic:
        // A frame, link or layer has no position of its own and is known by that of its graphic.
        // The link of a movie belongs to the frame and that of any other graphic to the graphic
        // itself; asking the wrong one gives nothing, not an error.
        if (property == pParent)
            found.push_back({ ObjectKind::frame, object.document, object.graphic });
        else if (object.graphicData().link && object.graphicData().kind != GraphicKind::movie)
            found.push_back({ ObjectKind::link, object.document, object.graphic });
        else
            found.push_back({});
        break;
    case ObjectKind::frame:
        // The other half of the rule for links: a frame has one only when its graphic is a movie.
        if (property == pItemLayer)
            found.push_back({ ObjectKind::layer, object.document, object.graphic });
        else if (object.graphicData().link && object.graphicData().kind == GraphicKind::movie)
            found.push_back({ ObjectKind::link, object.document, object.graphic });
        else
            found.push_back({});
        break;
    default:
        break;
    }
    return {};
}

// nullopt means that the test is of another form; an empty result means that it was understood and
// no id matched. resolve goes on to the full search in both cases.
std::optional<ModelObjects> ObjectModel::graphicsTestedByID(
    const ModelObject& container, const ae::ObjectSpecifier& spec) const
{
    if (container.kind != ObjectKind::document || spec.wantClass != cGraphic
        || spec.keyForm != formTest)
        return std::nullopt;
    const std::optional<std::vector<qint64>> ids = idsTestedFor(spec.keyData);
    if (!ids)
        return std::nullopt;
    // The graphics that pass, in document order, each once.
    std::vector<qsizetype> positions;
    for (qint64 id : *ids) {
        const qsizetype position = container.document->document.graphicPosition(id);
        if (position >= 0)
            positions.push_back(position);
    }
    // If graphic 4 is at position 0 and graphic 9 at 2, the ids 9, 4, 9, 77 give the positions 2,
    // 0, 2, which become 0, 2. The full test would give the same graphics in the same order.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    ModelObjects found;
    for (qsizetype position : positions)
        found.push_back({ ObjectKind::graphic, container.document, position });
    return found;
}

// Two pairs exist: documents of the application and graphics of a document. An empty list is a
// success here; select decides whether that is an error.
Result<ModelObjects> ObjectModel::elements(const ModelObject& container, DescType elementClass)
{
    ModelObjects all;
    if (container.kind == ObjectKind::application && elementClass == cDocument) {
        for (int i = 0; i < app_.documentCount(); ++i)
            all.push_back({ ObjectKind::document, app_.documentAt(i).value() });
        return all;
    }
    if (container.kind == ObjectKind::document && elementClass == cGraphic) {
        const qsizetype count = container.document->document.graphics.size();
        all.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            all.push_back({ ObjectKind::graphic, container.document, i });
        return all;
    }
    if (container.kind == ObjectKind::nothing)
        return noSuchObject(QStringLiteral("Cannot get the elements of nothing."));
    return noSuchObject(
        QStringLiteral("%1 has no %2 elements.").arg(describe(container), className(elementClass)));
}

// Picks from the elements of one container by position, name, id or test. A success holds at least
// one object, except that “every” of no candidates gives an empty list.
Result<ModelObjects> ObjectModel::select(const ModelObjects& candidates, DescType elementClass,
    FourCharCode keyForm, const AEDesc& keyData, const QString& where)
{
    const qsizetype count = qsizetype(candidates.size());
    const QString kind = className(elementClass);
    switch (keyForm) {
    case formAbsolutePosition: {
        if (keyData.type() == typeAbsoluteOrdinal) {
            const FourCharCode ordinal = *keyData.toFourCC();
            if (ordinal == kAEAll)
                return candidates;
            if (ordinal != kAEFirst && ordinal != kAELast)
                return badKeyForm(
                    QStringLiteral("The ordinal %1 is not supported.").arg(codeText(ordinal)));
            if (count == 0)
                return noSuchObject(QStringLiteral("There is no %1%2.").arg(kind, where));
            return ModelObjects { ordinal == kAEFirst ? candidates.front() : candidates.back() };
        }
        const auto index = keyData.toInt64();
        if (!index)
            return badKeyForm(QStringLiteral("Expected an index."));
        // Negative indexes count from the end. Of five candidates, 1 gives position 0, -1 gives 4
        // and -5 gives 0; the indexes 0 and -6 both give -1 and 6 gives 5, which are refused.
        const qint64 position = *index < 0 ? count + *index : *index - 1;
        if (*index == 0 || position < 0 || position >= count)
            return noSuchObject(QStringLiteral("There is no %1 %2%3; there are %4.")
                                    .arg(kind)
                                    .arg(*index)
                                    .arg(where)
                                    .arg(count));
        return ModelObjects { candidates[position] };
    }
    case formName:
    case formUniqueID: {
        const DescType property = keyForm == formName ? pName : pID;
        // The first match wins, so of two candidates with the same name the earlier one is taken.
        // A candidate whose name or id cannot be read is passed over.
        for (const ModelObject& candidate : candidates) {
            Result<AEDesc> key = value(candidate, property);
            if (key && sameValue(key.value(), keyData))
                return ModelObjects { candidate };
        }
        const QString key = keyData.toText().value_or(QStringLiteral("?"));
        return noSuchObject(keyForm == formName
                ? QStringLiteral("There is no %1 named %2%3.").arg(kind, quoted(key), where)
                : QStringLiteral("There is no %1 with the id %2%3.").arg(kind, key, where));
    }
    case formTest: {
        ModelObjects passing;
        for (const ModelObject& candidate : candidates) {
            Result<bool> passed = passes(keyData, candidate);
            // An error here means that the test itself cannot be evaluated, so the search ends
            // instead of counting the candidate as failed.
            if (!passed)
                return passed.error();
            if (passed.value())
                passing.push_back(candidate);
        }
        if (passing.empty())
            return noSuchObject(QStringLiteral("No %1%2 passes the test.").arg(kind, where));
        return passing;
    }
    default:
        return badKeyForm(
            QStringLiteral("The key form %1 is not supported.").arg(codeText(keyForm)));
    }
}

// False means that the candidate does not match; an error means that the test is malformed or uses
// an operator not supported here. Logical tests call this again for each term, so they can nest to
// any depth.
Result<bool> ObjectModel::passes(const AEDesc& test, const ModelObject& candidate)
{
    if (test.type() == typeCompDescriptor) {
        const AEDesc* op = test.field(keyAECompOperator);
        const AEDesc* first = test.field(keyAEObject1);
        const AEDesc* second = test.field(keyAEObject2);
        if (!op || !first || !second)
            return badKeyForm(QStringLiteral("A comparison lacks its operator or operands."));
        // An operand that cannot be had (the link of a graphic without one) fails the test.
        Result<AEDesc> a = operand(*first, candidate);
        Result<AEDesc> b = operand(*second, candidate);
        // The comparison is then false, not an error, so a “not” around it lets the candidate
        // pass.
        if (!a || !b)
            return false;
        switch (op->toFourCC().value_or(0)) {
        case kAEEquals:
            return sameValue(a.value(), b.value());
        case kAEContains:
            // The order of the operands counts: the first must contain the second.
            return containsValue(a.value(), b.value());
        default:
            return badKeyForm(QStringLiteral("The comparison %1 is not supported.")
                                  .arg(codeText(op->toFourCC().value_or(0))));
        }
    }
    if (test.type() == typeLogicalDescriptor) {
        const AEDesc* op = test.field(keyAELogicalOperator);
        const AEDesc* terms = test.field(keyAELogicalTerms);
        if (!op || !terms || !terms->isList())
            return badKeyForm(QStringLiteral("A logical test lacks its operator or terms."));
        const FourCharCode logic = op->toFourCC().value_or(0);
        if (logic == kAENOT) {
            if (terms->items().size() != 1)
                return badKeyForm(QStringLiteral("“not” takes one term."));
            Result<bool> inner = passes(terms->items().front(), candidate);
            // Only a real answer is turned round; an error goes up as it is.
            return inner ? Result<bool>(!inner.value()) : inner;
        }
        if (logic != kAEAND && logic != kAEOR)
            return badKeyForm(
                QStringLiteral("The logical operator %1 is not supported.").arg(codeText(logic)));
        for (const AEDesc& term : terms->items()) {
            Result<bool> passed = passes(term, candidate);
            // “and” ends at the first false term and “or” at the first true one, and that term's
            // result is the answer. An error ends either. Later terms are not evaluated, so an
            // error in them goes unnoticed.
            if (!passed || passed.value() == (logic == kAEOR))
                return passed;
        }
        // No term decided it: for “and” all were true, for “or” all were false. A list without
        // terms gives the same answers.
        return logic == kAEAND;
    }
    return badKeyForm(QStringLiteral("Expected a comparison or a logical test."));
}

// A specifier or “it” is read through get, with the candidate as the object examined; anything
// else is a literal and is compared as it stands.
Result<AEDesc> ObjectModel::operand(const AEDesc& desc, const ModelObject& candidate)
{
    if (desc.type() == typeObjectSpecifier || desc.type() == typeObjectBeingExamined)
        return get(desc, &candidate);
    return desc;
}

// The way back from resolve: a client can send the answer as the object of its next event.
// Documents go by name and graphics by id, so a change of order in between does not lead to
// another object.
AEDesc ObjectModel::reference(const ModelObject& object) const
{
    switch (object.kind) {
    case ObjectKind::nothing:
        return AEDesc::enumerated(kNothing);
    case ObjectKind::application:
        return {};
    case ObjectKind::document:
        return ae::named(cDocument, object.document->document.name);
    case ObjectKind::graphic:
        return ae::byID(cGraphic, integerDesc(object.graphicData().id),
            reference({ ObjectKind::document, object.document }));
    // Built from the inside out: the frame of graphic 7 becomes the parent of graphic id 7 of its
    // document, the same path that related follows.
    case ObjectKind::frame:
        return ae::property(
            pParent, reference({ ObjectKind::graphic, object.document, object.graphic }));
    case ObjectKind::link: {
        // Must match the rule in related. A movie's link named as a property of the graphic would
        // resolve to nothing when it came back.
        const bool movie = object.graphicData().kind == GraphicKind::movie;
        const ObjectKind holder = movie ? ObjectKind::frame : ObjectKind::graphic;
        return ae::property(pItemLink, reference({ holder, object.document, object.graphic }));
    }
    case ObjectKind::layer:
        return ae::property(
            pItemLayer, reference({ ObjectKind::frame, object.document, object.graphic }));
    }
    return {};
}

// Names an object in error messages, adding its holders by recursion up to the document.
QString ObjectModel::describe(const ModelObject& object) const
{
    switch (object.kind) {
    case ObjectKind::nothing:
        return QStringLiteral("nothing");
    case ObjectKind::application:
        return QStringLiteral("the application");
    case ObjectKind::document:
        return QStringLiteral("document %1").arg(quoted(object.document->document.name));
    case ObjectKind::graphic:
        // The id goes in before the description, so a document name containing %1 is put in last
        // and left as it is.
        return QStringLiteral("graphic id %1 of %2")
            .arg(object.graphicData().id)
            .arg(describe({ ObjectKind::document, object.document }));
    case ObjectKind::frame:
        return QStringLiteral("the frame of ")
            + describe({ ObjectKind::graphic, object.document, object.graphic });
    // The wording is the same for a movie, though its link belongs to the frame; the difference
    // matters in reference, where the result is resolved again.
    case ObjectKind::link:
        return QStringLiteral("the link of ")
            + describe({ ObjectKind::graphic, object.document, object.graphic });
    case ObjectKind::layer:
        return QStringLiteral("the layer of ")
            + describe({ ObjectKind::graphic, object.document, object.graphic });
    }
    return {};
}

} // namespace sim::indesign
