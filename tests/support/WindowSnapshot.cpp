/*
 * Turns a window model into text by walking each window's view tree depth first, a parent before
 * its children. describe() adds one line per view: its path, bounds and visible and enabled flags,
 * then what its kind holds beyond that, such as a title or table rows. WindowSnapshot() joins the
 * lines, so two snapshots compare as plain strings and a differing line names the view by its
 * path.
 */
#include "tests/support/WindowSnapshot.h"

#include "platform/osa/Views.h"
#include "platform/osa/WindowModel.h"

#include <QStringList>

namespace testsupport {
namespace {

void describe(const osa::View& view, const QString& container, QStringList& out)
{
    // A window comes in with an empty container, so a window "main" with a child "ok" gives
    // "/main" and "/main/ok". Siblings of the same name share a path and differ only by their
    // place in the output.
    const QString path = container + QLatin1Char('/') + view.name();
    const osa::Bounds& b = view.bounds();
    QString line = QStringLiteral("%1 [%2 %3 %4 %5] v%6 e%7")
                       .arg(path)
                       .arg(b.left)
                       .arg(b.top)
                       .arg(b.right)
                       .arg(b.bottom)
                       .arg(view.isVisible())
                       .arg(view.isEnabled());
    // Each cast relies on kind() naming the view's real class. There is no default, so a kind
    // without a case adds nothing to its line.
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
        // Each item ends with a bar, and a separator stands as a dash: an enabled "Open", an
        // enabled separator and a disabled "Close" give "Open|-|Close(off)|".
        for (const osa::MenuItem& item : popUp.items())
            line += QStringLiteral("%1%2|").arg(item.separator ? QStringLiteral("-") : item.title,
                item.enabled ? QString() : QStringLiteral("(off)"));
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
        // Only the presence of an image is written, as 1 or 0.
        line += QStringLiteral(" image=%1")
                    .arg(!static_cast<const osa::ImageView&>(view).image().isNull());
        break;
    case osa::ViewKind::TableView: {
        const auto& table = static_cast<const osa::TableView&>(view);
        for (const osa::TableColumn& column : table.columns())
            line += QStringLiteral(" column=") + column.title;
        // Cells apart by a mark no test text holds.
        for (int row = 0; row < table.rowCount(); ++row)
            line += QStringLiteral(" row=") + table.row(row).cells.join(QChar(0x241F));
        // Rows keep the order selection() gives them, each followed by a comma: rows 0 and 2 read
        // "0,2,", and no selection leaves nothing after the equals sign.
        line += QStringLiteral(" selection=");
        for (const int row : table.selection())
            line += QString::number(row) + QLatin1Char(',');
        line += QStringLiteral(" scrolled=%1").arg(table.scrolledRow());
        break;
    }
    case osa::ViewKind::ScrollView:
        break;
    }
    out.append(line);
    for (const auto& child : view.children())
        describe(*child, path, out);
}

} // namespace

QString WindowSnapshot(const osa::WindowModel& windows)
{
    QStringList lines;
    for (const auto& window : windows.windows())
        describe(*window, QString(), lines);
    // Without windows the list is empty and so is the snapshot.
    return lines.join(QLatin1Char('\n'));
}

} // namespace testsupport
