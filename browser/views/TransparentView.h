#pragma once

// A dark rounded background for the panels laid over the browser.

#include <QWidget>

class TransparentView : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kCornerRadius = 10;
    // The dark grey of the background (one third white).
    static QColor backgroundColor();

    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};
