/*
 * Reaches the described windows and their views for the tests, walking a path of names one child
 * at a time. The picture list needs its name twice, for the scroll view and for the table inside
 * it.
 */
#include "apps/Orvella31ID/tests/Orvella31Windows.h"

#include "scriptapp/scriptside/fakes/ScriptSideTestWindows.h"

namespace orvella31test {

std::unique_ptr<osa::WindowModel> loadWindows()
{
    return scriptapp::scriptside::LoadOrvella31TestWindows();
}

osa::View* find(osa::WindowModel& windows, const QString& window, const QStringList& path)
{
    osa::View* view = windows.window(window);
    for (const QString& name : path) {
        // Tested before each step, so a missing window or name on the way ends the walk with null.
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
