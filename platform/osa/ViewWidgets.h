#pragma once

// The small widgets the Qt view of a window needs beyond Qt's own: a label that shortens a
// text too long for it with "…" (the whole text as its tool tip), a framed image that fits its
// picture inside, keeping its proportions, a box that draws its frame once, and a pop-up and a
// button that lay their texts out once.

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <QStyle>
#include <QWidget>

namespace osa {

class ElidedLabel final : public QWidget {
public:
    explicit ElidedLabel(QWidget* parent);

    void setText(const QString& text);
    const QString& text() const { return text_; }
    void setAlignment(Qt::Alignment alignment);
    // The text is wider than the label: it is shown shortened, whole in its tool tip.
    bool isElided() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void prepareLine();

    QString text_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    // The line drawn, laid out once for the text, width and font it was made for.
    QStaticText line_;
    bool lineStale_ = true;
};

class ImageFrame final : public QFrame {
public:
    explicit ImageFrame(QWidget* parent);

    void setImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

// A group box whose frame is drawn once for its size and looks, then copied: its children
// are transparent, so every change of one repaints the box beneath it, and the style draws
// the whole frame (a scaled image) at each such repaint.
class FramedBox final : public QGroupBox {
public:
    explicit FramedBox(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Looks {
        QSize size;
        qreal pixelRatio = 0;
        QStyle::State state;
        QString title;
        qint64 palette = 0;
        QFont font;
        const QStyle* style = nullptr;
        QColor beneath;
        bool operator==(const Looks&) const = default;
    };

    QPixmap frame_;
    Looks framed_;
    // Where the style draws the title and check box, drawn at each repaint that reaches them.
    QRect titled_;
};

// A pop-up that draws its chosen item's text from a line laid out once for it: Qt's lays the
// text out again at every repaint, as when a neighbour's change repaints an edge of it.
class PopUpBox final : public QComboBox {
public:
    explicit PopUpBox(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A button that draws its title from a line laid out once for it, as the pop-up does.
class PushButton final : public QPushButton {
public:
    explicit PushButton(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace osa
