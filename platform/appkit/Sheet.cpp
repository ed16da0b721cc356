#include "platform/appkit/Sheet.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>

namespace appkit {

namespace {

void finishSheet(const QWidget* sheet, int code);

// Watches a sheet that is up and holds its completion.
class SheetWatcher final : public QObject {
public:
    SheetWatcher(QWidget* sheet, std::function<void(int)> completion)
        : sheet_(sheet)
        , completion_(std::move(completion))
    {
        sheet->installEventFilter(this);
        connect(
            sheet, &QObject::destroyed, this, [sheet] { finishSheet(sheet, ModalResponseCancel); });
    }

    // Stops watching and hands over the completion.
    std::function<void(int)> detach()
    {
        if (sheet_) {
            sheet_->removeEventFilter(this);
            disconnect(sheet_, nullptr, this, nullptr);
        }
        return std::move(completion_);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A spontaneous hide is minimising, which does not end the sheet.
        if (event->type() == QEvent::Hide && !event->spontaneous())
            finishSheet(static_cast<QWidget*>(watched), ModalResponseCancel);
        return false;
    }

private:
    QPointer<QWidget> sheet_;
    std::function<void(int)> completion_;
};

// The sheets that are up; main thread only.
std::map<const QWidget*, std::unique_ptr<SheetWatcher>> gSheets;

// Takes the sheet off the list; its completion, or nothing when it was not up.
std::optional<std::function<void(int)>> takeSheet(const QWidget* sheet)
{
    const auto it = gSheets.find(sheet);
    if (it == gSheets.end())
        return std::nullopt;
    std::function<void(int)> completion = it->second->detach();
    // Deleted later: this may run inside the watcher's own event filter.
    it->second.release()->deleteLater();
    gSheets.erase(it);
    return completion;
}

void finishSheet(const QWidget* sheet, int code)
{
    if (const auto completion = takeSheet(sheet); completion && *completion)
        (*completion)(code);
}

} // namespace

bool beginSheet(QWidget* sheet, QWidget* parent, std::function<void(int)> completion)
{
    if (!sheet || !parent || sheet == parent || gSheets.contains(sheet))
        return false;
    QWidget* host = parent->window();
    if (sheet->parentWidget() != host || !sheet->isWindow())
        sheet->setParent(host, (sheet->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    sheet->setWindowModality(Qt::WindowModal);
    if (!sheet->testAttribute(Qt::WA_Resized))
        sheet->adjustSize();
    // Sheets hang from the top edge of their window.
    const QRect frame = host->geometry();
    sheet->move(frame.x() + (frame.width() - sheet->width()) / 2, frame.y());

    gSheets.emplace(sheet, std::make_unique<SheetWatcher>(sheet, std::move(completion)));
    sheet->show();
    sheet->activateWindow();
    return true;
}

void endSheet(QWidget* sheet, int code)
{
    const auto completion = takeSheet(sheet);
    if (!completion)
        return;
    // Hidden before the completion runs, so that it may begin the sheet again.
    sheet->hide();
    if (*completion)
        (*completion)(code);
}

bool isSheetUp(const QWidget* sheet)
{
    return gSheets.contains(sheet);
}

} // namespace appkit
