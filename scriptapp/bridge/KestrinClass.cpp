#include "scriptapp/bridge/KestrinClass.h"

#include "platform/launchservices/DefaultApplication.h"
#include "platform/osa/ClassRegistry.h"
#include "platform/osa/OSAComponent.h"
#include "platform/osa/ViewSpecifiers.h"
#include "platform/osa/Views.h"
#include "scriptapp/search/FindTable.h"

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

// "DisplayIcon:which:": the selected match's icon at 256 by 256 in the image view given
// first; with no match selected the view is cleared.
AEDesc DisplayIcon(const AEDescList& parameters)
{
    if (parameters.empty())
        return {};
    osa::View* view = osa::FindView(parameters.front(), osa::ApplicationWindows());
    if (!view || view->kind() != osa::ViewKind::ImageView)
        return {};
    constexpr int kIconSize = 256;
    const findinfo* match = SelectedFindMatch();
    const QIcon icon = match ? launchservices::iconForFile(match->path) : QIcon();
    // A theme may have the icon only smaller: it is scaled up smoothly, as the view is sized.
    static_cast<osa::ImageView*>(view)->setImage(icon.isNull()
            ? QImage()
            : icon.pixmap(kIconSize, kIconSize)
                  .toImage()
                  .scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return {};
}

} // namespace

void RegisterKestrinClass()
{
    osa::RegisterClassMethod(
        QStringLiteral("KestrinClass"), QStringLiteral("DisplayIcon:which:"), DisplayIcon);
    osa::RegisterClassMethod(QStringLiteral("KestrinClass"), QStringLiteral("createSeparatorItem:"),
        createSeparatorItem);
}

} // namespace scriptapp
