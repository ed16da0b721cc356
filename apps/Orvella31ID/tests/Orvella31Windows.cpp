#include "apps/Orvella31ID/tests/Orvella31Windows.h"

#include "platform/osa/WindowDescription.h"

#include <stdexcept>

namespace orvella31test {

std::unique_ptr<osa::WindowModel> loadWindows()
{
    auto windows = std::make_unique<osa::WindowModel>();
    for (const char* name : { "Main", "Relink" }) {
        QString error;
        auto window = osa::LoadWindowDescription(
            QStringLiteral(ORVELLA31_WINDOWS_DIR "/%1.window.json").arg(QLatin1StringView(name)),
            error);
        if (!window)
            throw std::runtime_error(error.toStdString());
        windows->add(std::move(window));
    }
    return windows;
}

osa::View* find(osa::WindowModel& windows, const QString& window, const QStringList& path)
{
    osa::View* view = windows.window(window);
    for (const QString& name : path) {
        if (!view)
            return nullptr;
        view = view->child(name);
    }
    return view;
}

osa::TableView& pictureList(osa::WindowModel& windows)
{
    return in<osa::TableView>(windows, QStringLiteral("Main"),
        { QStringLiteral("imainwap_list"), QStringLiteral("imainwap_list") });
}

} // namespace orvella31test
