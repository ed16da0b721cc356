#pragma once

// The drawing context an owner-drawn cell's procedure draws through: the host's painter over
// the cell, with the font and colour the procedure chose.

#include <QColor>
#include <QFont>

class QPainter;

struct XTGraphicsOpaque {
    QPainter* painter = nullptr;
    QFont font;
    QColor color = Qt::black;
};
