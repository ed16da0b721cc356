#pragma once

// The path control of the installer's window: the chosen item's path as its folders, from the
// root down, elided in the middle when it does not fit; the whole path as its tool tip.

#include <QWidget>

namespace installer {

class PathControl : public QWidget {
public:
    explicit PathControl(QWidget* parent = nullptr);

    void setPath(const QString& path);
    const QString& path() const { return path_; }
    // The components as shown ("/ › home › QuarkXPress 2015.app").
    const QString& shownText() const { return shown_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString path_;
    QString shown_;
};

} // namespace installer
