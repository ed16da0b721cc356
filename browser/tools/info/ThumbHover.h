#pragma once

// The full-size preview on hover: while the pointer rests on the panel's preview button, a
// floating window in the middle of the screen shows a large preview of the selected picture,
// titled with its name; it goes away when the pointer leaves. The window takes no pointer
// events, so coming up over the button does not make the pointer leave it. The preview is made
// off the main thread (LeftPanel::displayFullSizeThumbnail); leaving stops it, so a preview
// that arrives after the pointer left is never shown.

#include <QObject>

#include <functional>
#include <memory>

class QLabel;
class QWidget;

class ThumbHover : public QObject {
    Q_OBJECT

public:
    // The preview's size, in points.
    static constexpr int kFullSizeWidth = 640;
    static constexpr int kFullSizeHeight = 480;

    struct Hooks {
        std::function<QString()> selectedPictureName; // empty while none is selected
        std::function<void()> displayFullSizeThumbnail; // starts making the preview
        std::function<void()> cancelFullSizeThumbnail;
    };

    ThumbHover(QWidget& fullSizeThumbnailButton, Hooks hooks, QObject* parent = nullptr);
    ~ThumbHover() override;

    void mouseEntered();
    void mouseExited();

    QWidget* fullSizeThumbnailWindow() const { return window_.get(); }
    QLabel* fullSizeThumbnailView() const { return view_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& button_;
    Hooks hooks_;
    std::unique_ptr<QWidget> window_;
    QLabel* view_ = nullptr;
};
