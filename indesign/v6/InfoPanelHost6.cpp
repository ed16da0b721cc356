/*
 * Turns the panel's argument maps into handler calls of the CalledMethods script. Both requests
 * read the graphic's id first, and without a usable one they return before any call. CallASRoutine
 * returns nothing, so neither request learns its handler's result.
 */
#include "indesign/v6/InfoPanelHost6.h"

#include "indesign/v6/ScriptCalls.h"
#include "indesign/v6/ScriptChannel.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace {

// InDesign's graphic ids are 32-bit, as the handlers take them; another names no graphic.
std::optional<std::int32_t> graphicIDOf(const QVariantMap& arguments)
{
    // A missing key gives an invalid variant, which leaves ok false; 2147483648 converts but lies
    // one above the 32-bit range. Both give no id.
    bool ok = false;
    const qint64 id = arguments.value(QStringLiteral("thePictureID")).toLongLong(&ok);
    if (!ok || id < std::numeric_limits<std::int32_t>::min()
        || id > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(id);
}

constexpr std::int32_t kPrintItem = 1;
constexpr std::int32_t kSuppressPrintoutItem = 2;

} // namespace

void InfoPanelHost6::setPicturePrintStatus(const QVariantMap& arguments)
{
    const std::optional<std::int32_t> id = graphicIDOf(arguments);
    if (!id)
        return;
    // Printing is chosen only by a value that converts to 1; a missing key reads as 0 and so
    // suppresses the printout.
    const bool prints = arguments.value(QStringLiteral("changeToPrint")).toLongLong() == 1;
    CallASRoutine(QStringLiteral("__setpictureprintstatus"), *id,
        prints ? kPrintItem : kSuppressPrintoutItem, kCalledMethodsScript);
}

void InfoPanelHost6::revealPictureInDocument(const QVariantMap& arguments)
{
    if (const std::optional<std::int32_t> id = graphicIDOf(arguments))
        CallASRoutine(QStringLiteral("__revealpictureindocument"), *id, 0, kCalledMethodsScript);
}
