#pragma once

// One item of an XD dialog on a Qt widget: its kind (xtcarbon.h), state, rectangle, rows and
// meta-lists. The widget reports what the user does through the item's events.

#include "platform/xtkit/xtcarbon.h"
#include "sim/quarkxpress/host/xd/ListCellDelegate.h"
#include "sim/quarkxpress/host/xd/MetaList.h"

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QWidget;

namespace sim::quarkxpress {

struct XDItemEvents {
    std::function<void(std::int32_t event, std::int32_t data)> action; // message 2
    std::function<void()> editDone; // message 3
    std::function<void()> defaultButton; // the dialog closes with OK
    std::function<void(int page)> pageSelected; // a tab page shows
    CellDrawer drawCell; // a list's owner-drawn cells
};

struct XDItemCreation {
    std::int16_t id = 0;
    std::int32_t kind = 0;
    std::int32_t values[3] {};
    QRect rect;
    QString text; // the resource's
    QPixmap picture; // for picture items, the picture the value names
};

class XDItem {
public:
    static std::unique_ptr<XDItem> create(
        const XDItemCreation& creation, QWidget* surface, XDItemEvents events);
    ~XDItem();
    XDItem(const XDItem&) = delete;
    XDItem& operator=(const XDItem&) = delete;

    std::int16_t id() const { return id_; }
    std::int32_t kind() const { return kind_; }
    QWidget* widget() const { return widget_; }

    std::int16_t state() const { return state_; }
    bool setState(std::int16_t state); // false for a state that is none of 1, 2, 4
    QRect rect() const;
    void setRect(const QRect& rect, bool redraw);

    // The title, text or field of buttons, texts and edit fields; nothing for other kinds.
    std::optional<QString> text() const;
    bool setText(const QString& text);

    // Rows of lists and pop-ups; false (nothing) for other kinds or a row out of range.
    std::optional<int> rowCount() const;
    std::optional<QString> rowText(int row, int column) const;
    // Row -1 of a list is its header: the column's title (the header shows once it has one).
    bool setRowText(int row, int column, const QString& text);
    // A list's header shows the sort indicator on the column (1 ascending, 2 descending).
    bool setSortIndicator(int column, int order);
    // A list's row in its selection; none for other kinds or a row out of range.
    std::optional<bool> rowSelected(int row) const;
    bool setRowSelected(int row, bool selected);
    // A list's column width in pixels (the last column keeps its width, not the view's rest);
    // its rows' height and the inset of their cells' contents, from the left and right edges.
    std::optional<int> columnWidth(int column) const;
    bool setColumnWidth(int column, int width);
    bool setRowHeight(int height);
    bool setCellInset(int inset);
    // Scrolls a list so that the row shows.
    bool revealRow(int row);
    bool insertRow(int row);
    // The meta-lists of the row's cells go with it, into *dropped; later rows move up.
    bool removeRow(int row, std::vector<XTMetalistRef>* dropped);
    bool setRowEnabled(int row, bool enabled);
    // A pop-up's rows as a menu gives them ("-" a separator, disabled rows).
    bool setRows(const QStringList& rows, const QList<bool>& enabled);
    void setDrawing(bool on);

    // Check boxes and radio buttons 0 or 1, the chosen row of a pop-up, a list's first
    // selected row (-1 none), a slider's or progress bar's value, a tab's page.
    std::optional<std::int32_t> value() const;
    bool setValue(std::int32_t value);
    bool setMaximum(std::int32_t maximum);

    bool selectText(int start, int end);
    void draw();

    // What a user item shows until told otherwise: an image fitted into a rectangle of its
    // own (a null image erases it), or the chasing arrows at a frame. False for other kinds.
    bool drawUserImage(const QImage& image, const QRect& place);
    bool drawChasingArrows(int frame);

    // Tabs: a page per dialog procedure, made when first selected.
    int addPage(std::int32_t cbcode);
    std::optional<std::int32_t> pageProcedure(int page) const;
    QWidget* pageSurface(int page) const;

    // Meta-lists of the item (row and column -1) or of a cell; the item keeps the handle and
    // answers the one it held before (null for none).
    XTMetalistRef metalist(int row, int column) const;
    XTMetalistRef setMetalist(int row, int column, XTMetalistRef handle);
    // Shows what a meta-list holds: a text with its attributes, an icon or a picture; a list's
    // cell takes an owner-drawn entry before a text.
    void showMetalist(int row, int column, const MetaList& contents, const QPixmap& image);
    std::vector<XTMetalistRef> metalistHandles() const;

private:
    XDItem() = default;

    std::int16_t id_ = 0;
    std::int32_t kind_ = 0;
    QWidget* widget_ = nullptr;
    std::int16_t state_ = XD_STATE_ENABLED;
    XDItemEvents events_;
    std::vector<std::int32_t> pages_;
    std::map<std::pair<int, int>, XTMetalistRef> metalists_;
};

} // namespace sim::quarkxpress
