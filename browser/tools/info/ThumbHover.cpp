#include "browser/tools/info/ThumbHover.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

ThumbHover::ThumbHover(QWidget& fullSizeThumbnailButton, Hooks hooks, QObject* parent)
    : QObject(parent)
    , button_(fullSizeThumbnailButton)
    , hooks_(std::move(hooks))
    // The window comes up over the button: it takes no pointer events, so the pointer stays on
    // the button and the button gets no leave.
    , window_(std::make_unique<QWidget>(nullptr,
          Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
              | Qt::WindowTransparentForInput))
{
    window_->setAttribute(Qt::WA_ShowWithoutActivating);
    window_->setAttribute(Qt::WA_TransparentForMouseEvents);
    window_->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new QLabel(window_.get());
    view_->setAutoFillBackground(true);
    view_->setFixedSize(kFullSizeWidth, kFullSizeHeight);
    view_->setAlignment(Qt::AlignCenter);
    layout->addWidget(view_);
    button_.installEventFilter(this);
}

ThumbHover::~ThumbHover()
{
    button_.removeEventFilter(this);
}

bool ThumbHover::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &button_) {
        if (event->type() == QEvent::Enter)
            mouseEntered();
        else if (event->type() == QEvent::Leave)
            mouseExited();
    }
    return QObject::eventFilter(watched, event);
}

void ThumbHover::mouseEntered()
{
    if (!button_.isEnabled())
        return;
    const QString name = hooks_.selectedPictureName();
    view_->clear();
    hooks_.displayFullSizeThumbnail();
    window_->adjustSize();
    if (const QScreen* screen
        = button_.screen() ? button_.screen() : QGuiApplication::primaryScreen()) {
        QRect frame = window_->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window_->move(frame.topLeft());
    }
    window_->setWindowTitle(name);
    window_->show();
    window_->raise();
    // The cleared view at once, not whatever the screen held there until the first expose.
    window_->repaint();
}

void ThumbHover::mouseExited()
{
    // A leave while the pointer still rests on the button comes from a window system that
    // gave the pointer to the preview over it: the pointer has not left.
    if (button_.rect().contains(button_.mapFromGlobal(QCursor::pos())))
        return;
    window_->hide();
    hooks_.cancelFullSizeThumbnail();
}
