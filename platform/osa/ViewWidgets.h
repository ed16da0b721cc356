#pragma once

// The two small widgets the Qt view of a window needs beyond Qt's own: a label that shortens
// a text too long for it with "…" (the whole text as its tool tip), and a framed image that
// fits its picture inside, keeping its proportions.

#include <QFrame>
#include <QImage>
#include <QStaticText>
#include <QString>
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

} // namespace osa
