#pragma once

// Draws the current layout of the host's front project: its spreads one below the other, each
// page white on the grey pasteboard, every box on a visible layer with its picture, the
// selected boxes outlined; or the master spread the view shows. A click selects a box.

#include "sim/quarkxpress/model/Project.h"

#include <QHash>
#include <QImage>
#include <QWidget>

namespace sim::quarkxpress {

class QuarkXPressHost;

class LayoutView : public QWidget {
public:
    explicit LayoutView(QuarkXPressHost& host);

    // Resizes to the layout after a change.
    void layoutChanged();
    // Where a box is drawn; empty when it is not shown.
    QRect boxRect(BoxId box) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Shown {
        const Layout* layout = nullptr;
        bool masters = false;
        int master = 0; // the master spread shown
    };
    Shown shown() const;
    // A spread's (or the shown master spread's) place, in points.
    QRectF spreadRect(const Shown& shown, int spread) const;
    QRectF placeOf(const Shown& shown, const Box& box) const;
    QImage cachedPicture(const Picture& picture, QSize pixels);

    QuarkXPressHost& host_;
    QHash<QString, QImage> pictures_;
};

} // namespace sim::quarkxpress
