#include "sim/indesign/events/DocumentOrder.h"

#include "sim/indesign/model/Errors.h"

namespace sim::indesign {

namespace {

Error notOpen()
{
    return { kNoSuchObjectErr, QStringLiteral("The document is not open.") };
}

bool isOpen(Application& app, const OpenDocument* document)
{
    for (int i = 0; i < app.documentCount(); ++i) {
        if (app.documentAt(i).value() == document)
            return true;
    }
    return false;
}

} // namespace

Status bringDocumentToFront(Application& app, const OpenDocument* document)
{
    if (!isOpen(app, document))
        return notOpen();
    const QString& name = document->document.name;
    Result<OpenDocument*> frontmostOfName = app.documentNamed(name);
    if (frontmostOfName && frontmostOfName.value() == document)
        return app.bringToFront(name);
    // A document behind another of the same name: opening its file again brings it forward.
    Result<OpenDocument*> reopened = app.open(document->document.path);
    if (!reopened)
        return reopened.error();
    if (reopened.value() != document)
        return Error { kEventFailedErr,
            QStringLiteral("Cannot bring %1 to the front.").arg(quoted(name)) };
    return {};
}

Status closeDocument(Application& app, const OpenDocument* document)
{
    if (!isOpen(app, document))
        return notOpen();
    // The model keeps its documents to itself: the others are opened afresh, back to front,
    // and given the state they have here.
    Application rest;
    for (int i = app.documentCount() - 1; i >= 0; --i) {
        const OpenDocument* open = app.documentAt(i).value();
        if (open == document)
            continue;
        Result<OpenDocument*> reopened = rest.open(open->document.path);
        if (!reopened)
            return Error { reopened.code(),
                QStringLiteral("Cannot close %1: %2")
                    .arg(quoted(document->document.name), reopened.error().message) };
        *reopened.value() = *open;
    }
    rest.setModalDialogOpen(app.isModalDialogOpen());
    app = std::move(rest);
    return {};
}

} // namespace sim::indesign
