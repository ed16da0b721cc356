#include "platform/osa/tests/ScriptFixture.h"

#include "platform/osa/ScriptRunner.h"
#include "platform/osa/WindowDescription.h"

#include <QStringList>

#include <stdexcept>

namespace osatest {
namespace {

constexpr const char* kDescription = R"({
  "window": "W", "title": "Test", "size": [400, 320],
  "views": [
    {"kind": "text field", "name": "f", "frame": [10, 10, 100, 20], "editable": true},
    {"kind": "button", "name": "b", "frame": [10, 40, 80, 24], "title": "Go"},
    {"kind": "button", "name": "c", "frame": [10, 70, 80, 24], "title": "Check", "check box": true},
    {"kind": "button", "name": "t", "frame": [300, 10, 20, 20], "visible": false},
    {"kind": "popup button", "name": "p", "frame": [120, 10, 100, 24],
     "items": ["One", "Two", "Three"]},
    {"kind": "popup button", "name": "d", "frame": [120, 40, 100, 24], "pulls down": true,
     "items": ["Act", "Do", "-", "Other"]},
    {"kind": "progress indicator", "name": "g", "frame": [10, 100, 200, 16]},
    {"kind": "progress indicator", "name": "s", "frame": [220, 100, 16, 16], "indeterminate": true},
    {"kind": "image view", "name": "i", "frame": [250, 40, 64, 64]},
    {"kind": "box", "name": "B", "frame": [10, 130, 380, 180], "title": "Box", "views": [
      {"kind": "text field", "name": "f", "frame": [10, 20, 100, 20]},
      {"kind": "scroll view", "name": "L", "frame": [10, 50, 360, 120],
       "table": {"name": "L", "multiple selection": true,
                 "columns": [{"name": "a", "title": "A"}, {"name": "b", "title": "B"}]}}
    ]}
  ]
})";

} // namespace

std::unique_ptr<osa::WindowModel> makeWindows()
{
    QString error;
    auto window = osa::ReadWindowDescription(QByteArray(kDescription), error);
    if (!window)
        throw std::runtime_error(error.toStdString());
    auto windows = std::make_unique<osa::WindowModel>();
    windows->add(std::move(window));
    return windows;
}

osa::ScriptError run(osa::WindowModel& windows, const QString& script)
{
    return osa::RunScriptText(script, windows);
}

QString quoted(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            escaped += QStringLiteral("\\\"");
            break;
        case u'\\':
            escaped += QStringLiteral("\\\\");
            break;
        case u'\n':
            escaped += QStringLiteral("\\n");
            break;
        case u'\r':
            escaped += QStringLiteral("\\r");
            break;
        case u'\t':
            escaped += QStringLiteral("\\t");
            break;
        default:
            escaped += c;
        }
    }
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

osa::TableView& table(osa::WindowModel& windows)
{
    return static_cast<osa::TableView&>(*view<osa::Box>(windows, QStringLiteral("B"))
                                             .child(QStringLiteral("L"))
                                             ->child(QStringLiteral("L")));
}

namespace {

void describe(const osa::View& view, QStringList& out)
{
    const osa::Bounds& b = view.bounds();
    QString line = QStringLiteral("%1 [%2 %3 %4 %5] v%6 e%7")
                       .arg(view.name())
                       .arg(b.left)
                       .arg(b.top)
                       .arg(b.right)
                       .arg(b.bottom)
                       .arg(view.isVisible())
                       .arg(view.isEnabled());
    switch (view.kind()) {
    case osa::ViewKind::Window:
        line += QStringLiteral(" title=") + static_cast<const osa::Window&>(view).title();
        break;
    case osa::ViewKind::Box:
        line += QStringLiteral(" title=") + static_cast<const osa::Box&>(view).title();
        break;
    case osa::ViewKind::TextField:
        line += QStringLiteral(" contents=") + static_cast<const osa::TextField&>(view).contents();
        break;
    case osa::ViewKind::Button: {
        const auto& button = static_cast<const osa::Button&>(view);
        line += QStringLiteral(" title=%1 state=%2").arg(button.title()).arg(button.state());
        break;
    }
    case osa::ViewKind::PopUpButton: {
        const auto& popUp = static_cast<const osa::PopUpButton&>(view);
        line += QStringLiteral(" current=%1 items=").arg(popUp.currentItem());
        for (const osa::MenuItem& item : popUp.items())
            line += QStringLiteral("%1%2%3|").arg(item.separator ? QStringLiteral("-") : item.title,
                item.enabled ? QString() : QStringLiteral("(off)"), QString());
        break;
    }
    case osa::ViewKind::ProgressIndicator: {
        const auto& indicator = static_cast<const osa::ProgressIndicator&>(view);
        line += QStringLiteral(" %1..%2=%3 animating=%4")
                    .arg(indicator.minimum())
                    .arg(indicator.maximum())
                    .arg(indicator.value())
                    .arg(indicator.isAnimating());
        break;
    }
    case osa::ViewKind::ImageView:
        line += QStringLiteral(" image=%1")
                    .arg(!static_cast<const osa::ImageView&>(view).image().isNull());
        break;
    case osa::ViewKind::TableView: {
        const auto& table = static_cast<const osa::TableView&>(view);
        for (const osa::TableColumn& column : table.columns())
            line += QStringLiteral(" column=") + column.title;
        for (int row = 0; row < table.rowCount(); ++row)
            line += QStringLiteral(" row=") + table.row(row).cells.join(QLatin1Char('/'));
        line += QStringLiteral(" selection=");
        for (const int row : table.selection())
            line += QString::number(row) + QLatin1Char(',');
        break;
    }
    case osa::ViewKind::ScrollView:
        break;
    }
    out.append(line);
    for (const auto& child : view.children())
        describe(*child, out);
}

} // namespace

QString snapshot(osa::WindowModel& windows)
{
    QStringList lines;
    for (const auto& window : windows.windows())
        describe(*window, lines);
    return lines.join(QLatin1Char('\n'));
}

} // namespace osatest
