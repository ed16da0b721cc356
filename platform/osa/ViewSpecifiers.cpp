/*
 * Translates between views and nested object specifiers, in both directions by recursion along the
 * chain of parents. A null container marks the outermost level, which is looked up among the
 * windows. Both directions share one table of class codes, so a specifier made here reads back
 * with the same codes.
 */
#include "platform/osa/ViewSpecifiers.h"

#include "platform/appleevents/ObjectSpecifier.h"
#include "platform/osa/WindowModel.h"

#include <array>

namespace osa {
namespace {

constexpr std::array<std::pair<ViewKind, DescType>, 9> kClassCodes = { {
    { ViewKind::Window, FourCC("cwin") },
    { ViewKind::Box, FourCC("boxV") },
    { ViewKind::TextField, FourCC("texF") },
    { ViewKind::Button, FourCC("butT") },
    { ViewKind::PopUpButton, FourCC("popB") },
    { ViewKind::ProgressIndicator, FourCC("proI") },
    { ViewKind::ImageView, FourCC("imaV") },
    { ViewKind::ScrollView, FourCC("scrV") },
    { ViewKind::TableView, FourCC("tabW") },
} };

DescType classCode(ViewKind kind)
{
    for (const auto& [held, code] : kClassCodes) {
        if (held == kind)
            return code;
    }
    return 0;
}

} // namespace

AEDesc ViewSpecifier(const View& view)
{
    // The parent's specifier is built first, as it becomes the container of this one.
    const AEDesc container = view.parent() ? ViewSpecifier(*view.parent()) : AEDesc();
    return ae::named(classCode(view.kind()), view.name(), container);
}

View* FindView(const AEDesc& specifier, const WindowModel& windows)
{
    const auto parts = ae::readObjectSpecifier(specifier);
    if (!parts || parts->keyForm != formName)
        return nullptr;
    const auto name = parts->keyData.toText();
    if (!name)
        return nullptr;
    View* found = nullptr;
    if (parts->container.isNull()) {
        found = windows.window(*name);
    } else if (View* container = FindView(parts->container, windows)) {
        found = container->child(*name);
    }
    // The class must match too: a button's specifier does not find a box of that name.
    return found && classCode(found->kind()) == parts->wantClass ? found : nullptr;
}

} // namespace osa
