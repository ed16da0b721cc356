#pragma once

// The simulated InDesign's objects as Apple events reach them: the application, its
// documents, their graphics, each graphic's frame ('pare'), link ('plnk') and the frame's
// layer ('pilr'). Object specifiers are resolved against the model at the moment of asking;
// what a get answers is a list of values (or of references) unless exactly one object is
// named, which answers its value alone, as the host's scripting does.

#include "platform/appleevents/AEDesc.h"
#include "platform/appleevents/ObjectSpecifier.h"
#include "sim/common/FileStamp.h"
#include "sim/indesign/events/RequestFiles.h"
#include "sim/indesign/model/Application.h"
#include "sim/indesign/model/Result.h"

#include <QString>
#include <QVarLengthArray>

#include <optional>
#include <vector>

namespace sim::indesign {

enum class ObjectKind { nothing, application, document, graphic, frame, link, layer };

// One object of the model. Frames, links and layers are those of the graphic at `graphic`,
// an index into the document's graphics; "nothing" stands for an object that is not there
// (the link of a graphic without a disk file).
struct ModelObject {
    ObjectKind kind = ObjectKind::nothing;
    OpenDocument* document = nullptr;
    qsizetype graphic = -1;

    const Graphic& graphicData() const { return document->document.graphics[graphic]; }
};
// Mostly one object (a request names a graphic, its frame, its layer): held without an
// allocation of its own.
using ModelObjects = QVarLengthArray<ModelObject, 1>;

// The linked file whose state on the disk a value property of the object is worked out from,
// or null.
const QString* fileOfValue(const ModelObject& object, DescType property);

// What the application reports about itself.
struct HostIdentity {
    QString name = QStringLiteral("Adobe InDesign CC 2015");
    QString version = QStringLiteral("11.0.0");
};

class ObjectModel {
public:
    ObjectModel(Application& application, HostIdentity identity);

    // The objects a descriptor names: the null descriptor is the application, "it" the object
    // a test examines, an object specifier its elements or its object-valued property.
    Result<ModelObjects> resolve(const AEDesc& desc, const ModelObject* examined = nullptr);

    // What a get of the descriptor answers: the values of a value property of every object
    // named, else the references of the objects named.
    Result<AEDesc> get(const AEDesc& desc, const ModelObject* examined = nullptr);

    // A value property of one object (not "nothing").
    Result<AEDesc> value(const ModelObject& object, DescType property);

    // The specifier that names the object, starting from the application.
    AEDesc reference(const ModelObject& object) const;

    // "graphic id 241 of document “Sample Layout.indd”", for messages.
    QString describe(const ModelObject& object) const;

private:
    // While the outermost get or resolve runs, each linked file is read from the disk once;
    // what was read is dropped when that call returns. The pixel sizes are the application's.
    class RequestScope {
    public:
        explicit RequestScope(ObjectModel& model);
        ~RequestScope();
        RequestScope(const RequestScope&) = delete;
        RequestScope& operator=(const RequestScope&) = delete;

    private:
        ObjectModel& model_;
    };
    std::optional<FileStamp> stampOf(const QString& path);
    std::optional<QSize> pixelSizeOf(const QString& path);
    // Reads the files the values of the property of the objects depend on, on several threads.
    void readFilesAhead(const ModelObjects& objects, DescType property);

    Status related(const ModelObject& object, DescType property, ModelObjects& found);
    Result<ModelObjects> elements(const ModelObject& container, DescType elementClass);
    // The graphics of a document a test of their ids names (the id against a number, or a
    // list of numbers containing it); nothing for any other specifier.
    std::optional<ModelObjects> graphicsTestedByID(
        const ModelObject& container, const ae::ObjectSpecifier& spec) const;
    Result<ModelObjects> select(const ModelObjects& candidates, DescType elementClass,
        FourCharCode keyForm, const AEDesc& keyData, const QString& where);
    Result<bool> passes(const AEDesc& test, const ModelObject& candidate);
    Result<AEDesc> operand(const AEDesc& desc, const ModelObject& candidate);

    Application& app_;
    HostIdentity identity_;
    int requestDepth_ = 0;
    std::optional<RequestFiles> requestFiles_;
};

} // namespace sim::indesign
