/*
 * Builds the table through which the compiled script reaches the application. Each entry pairs a
 * class name and selector with a function that reads its descriptors by position, calls a static
 * method or reads a path, and packs any answer as a descriptor. Most entries carry what InDesign
 * answered into the application, and a few give the script a path to work on. One runs the other
 * way, starting a handler by name, which may call back through other entries before it returns.
 */
#include "indesign/v6/ClassOperations6.h"

#include "browser/window/TableController.h"
#include "indesign/common/DescriptorValues.h"
#include "indesign/v6/InDesign6State.h"
#include "indesign/v6/InDesign6Window.h"

namespace {

using indesign::variantOf;

// A missing parameter does not fail the call: an index past the end gives an invalid QVariant,
// which the readers below turn into an empty list, 0 or empty text. StoreDocumentInfo given just a
// name would thus get 0 for both units.
QVariant parameter(const AEDescList& parameters, std::size_t index)
{
    return index < parameters.size() ? variantOf(parameters[index]) : QVariant();
}

QVariantList listParameter(const AEDescList& parameters, std::size_t index)
{
    return parameter(parameters, index).toList();
}

qint64 integerParameter(const AEDescList& parameters, std::size_t index)
{
    // Text that is no number also gives 0, so a caller cannot tell it from a real zero.
    return parameter(parameters, index).toLongLong();
}

QString textParameter(const AEDescList& parameters, std::size_t index)
{
    return parameter(parameters, index).toString();
}

// An operation that answers nothing.
template <typename Call> osa::ClassMethod answeringNothing(Call call)
{
    // The call is captured by copy because the returned function outlives this one.
    return [call](const AEDescList& parameters) {
        call(parameters);
        return AEDesc();
    };
}

} // namespace

// The script finds an operation by class and selector text, and its handler fails with
// errAEEventNotHandled when there is none, so a name must change on both sides together. Each
// colon in a selector stands for one parameter.
std::vector<osa::ClassOperation> InDesign6ClassOperations()
{
    const QString window = QStringLiteral("Window");
    const QString table = QStringLiteral("TableController");
    return {
        { window, QStringLiteral("StoreDocumentsPaths:"), answeringNothing([](const AEDescList& p) {
             Window::StoreDocumentsPaths(listParameter(p, 0));
         }) },
        { window, QStringLiteral("StoreFrontDocumentPath:"),
            answeringNothing(
                [](const AEDescList& p) { Window::StoreFrontDocumentPath(textParameter(p, 0)); }) },
        { window, QStringLiteral("StoreDocumentInfo:horizontalUnits:verticalUnits:"),
            answeringNothing([](const AEDescList& p) {
                Window::StoreDocumentInfo(
                    textParameter(p, 0), integerParameter(p, 1), integerParameter(p, 2));
            }) },
        { window, QStringLiteral("StorePageInfo:withPageNames:withSectionNames:"),
            answeringNothing([](const AEDescList& p) {
                // All three are lists, so a swapped order would still compile.
                Window::StorePageInfo(
                    listParameter(p, 0), listParameter(p, 1), listParameter(p, 2));
            }) },
        { window, QStringLiteral("StoreDocumentSpreadInfo:withFirstPages:"),
            answeringNothing([](const AEDescList& p) {
                Window::StoreDocumentSpreadInfo(listParameter(p, 0), listParameter(p, 1));
            }) },
        { window, QStringLiteral("StoreMasterSpreadInfo:withNames:"),
            answeringNothing([](const AEDescList& p) {
                Window::StoreMasterSpreadInfo(listParameter(p, 0), listParameter(p, 1));
            }) },
        { window, QStringLiteral("StoreLoadingDocumentGlobalsError:withMessage:"),
            answeringNothing([](const AEDescList& p) {
                Window::StoreLoadingDocumentGlobalsError(
                    integerParameter(p, 0), textParameter(p, 1));
            }) },
        { window, QStringLiteral("GetCurrentInDesignAppPath"),
            [](const AEDescList&) {
                // The script asks for this once per handler call, before the handler runs.
                return AEDesc::text(InDesign6Window::GetCurrentInDesignAppPath());
            } },
        { window, QStringLiteral("SetModalMessageFlag:"), answeringNothing([](const AEDescList& p) {
             InDesign6Window::SetModalMessageFlag(integerParameter(p, 0));
         }) },
        { window, QStringLiteral("__CallASRoutine:withArg1:withArg2:forScriptResource:"),
            [](const AEDescList& p) {
                // The handlers take 32-bit integers, so higher bits are dropped: 4294967297
                // arrives as 1.
                return AEDesc::boolean(InDesign6Window::CallASRoutine(textParameter(p, 0),
                    std::int32_t(integerParameter(p, 1)), std::int32_t(integerParameter(p, 2)),
                    textParameter(p, 3)));
            } },
        { table, QStringLiteral("StoreSelectedImagesAndSetSelection:"),
            answeringNothing([](const AEDescList& p) {
                TableController::StoreSelectedImagesAndSetSelection(listParameter(p, 0));
            }) },
        { table, QStringLiteral("setNewPictureID:newID:"),
            answeringNothing([](const AEDescList& p) {
                // The old id comes first, then the new one.
                TableController::setNewPictureID(integerParameter(p, 0), integerParameter(p, 1));
            }) },
        { QStringLiteral("RelinkAndUpdate"), QStringLiteral("GetRelinkOutletPath"),
            [](const AEDescList&) { return AEDesc::text(relinkOutletPath); } },
        { QStringLiteral("RenameTable"), QStringLiteral("GetOutletPath"),
            [](const AEDescList&) { return AEDesc::text(outletPath); } },
    };
}
