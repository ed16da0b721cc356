#include "scriptapp/bridge/KestrinClass.h"

#include "platform/osa/ClassRegistry.h"
#include "platform/osa/OSAComponent.h"
#include "platform/osa/ViewSpecifiers.h"
#include "platform/osa/Views.h"

namespace scriptapp {
namespace {

AEDesc createSeparatorItem(const AEDescList& parameters)
{
    if (parameters.size() != 1)
        return {};
    osa::View* view = osa::FindView(parameters.front(), osa::ApplicationWindows());
    if (view && view->kind() == osa::ViewKind::PopUpButton)
        static_cast<osa::PopUpButton*>(view)->addSeparatorItem();
    return {};
}

} // namespace

void RegisterKestrinClass()
{
    osa::RegisterClassMethod(QStringLiteral("KestrinClass"), QStringLiteral("createSeparatorItem:"),
        createSeparatorItem);
}

} // namespace scriptapp
