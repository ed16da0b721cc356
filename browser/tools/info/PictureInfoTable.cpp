/*
 * Shows a prepared list of rows as a three-column table and paints the middle column itself with a
 * text layout. showRows rebuilds items and buttons, setPopUp then hangs menus on single rows, and
 * updateTexts changes values in place while the row structure stays the same. The delegate draws
 * from rows_ and profile_, not from the items, so rows_ and the table's rows must match index for
 * index. A click on a title leaves as titleRowClicked with its row number; nothing here opens or
 * closes the section itself.
 */
#include "browser/tools/info/PictureInfoTable.h"

#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QToolButton>

namespace {

constexpr int kRowHeight = 18;
constexpr int kSpacerHeight = 8;
constexpr int kDisclosureWidth = 18;
constexpr int kPopUpWidth = 28;
constexpr int kTextInset = 2;
constexpr qreal kTabStep = 4;

// Draws the row's text in its style: its runs' sizes, weights and colours, the labels ending
// flush at the right tab stop. The style's points are the screen's points, one pixel each, as
// the panel was laid out.
class InfoTextDelegate final : public QStyledItemDelegate {
public:
    explicit InfoTextDelegate(PictureInfoTable& table)
        : QStyledItemDelegate(&table)
        , table_(table)
    {
    }

    // The base class is not called, so no background, selection or focus frame is drawn. An index
    // beyond rows_ is skipped, since the vector and the model's row count change in separate
    // steps.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override
    {
        const std::size_t row = std::size_t(index.row());
        if (index.column() != PictureInfoTable::ColInfo || row >= table_.rows().size())
            return;
        const PictureInfoRow& info = table_.rows()[row];
        const InfoRowStyle style = InfoRowStyleFor(info, table_.statusProfile());
        if (style.runs.empty())
            return;
        QTextLayout layout(info.text, option.font);
        QList<QTextLayout::FormatRange> formats;
        for (const InfoTextRun& run : style.runs) {
            QTextCharFormat format;
            QFont font = option.font;
            // A pixel size keeps the screen's resolution out of it: 11 stays 11 pixels, where a
            // point size would give about 15 at 96 dpi.
            font.setPixelSize(qRound(run.pointSize));
            font.setBold(run.bold);
            format.setFont(font);
            format.setForeground(run.color);
            formats.append({ int(run.start), int(run.length), format });
        }
        layout.setFormats(formats);
        QTextOption text;
        text.setWrapMode(QTextOption::NoWrap);
        // In "\tlabel: \tvalue" the first tab pushes the label left from the stop at 63; the
        // second goes to the next multiple of 4, so a label ending at 63 has its value start at
        // 64.
        if (style.rightTabStop) {
            text.setTabs({ QTextOption::Tab(*style.rightTabStop, QTextOption::RightTab) });
            // Past the one stop a tab is only a small step: the values follow the labels.
            text.setTabStopDistance(kTabStep);
        }
        layout.setTextOption(text);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        if (!line.isValid())
            return;
        const QRectF cell = option.rect.adjusted(kTextInset, 0, -kTextInset, 0);
        const qreal y = cell.top() + (cell.height() - line.height()) / 2;
        // Nothing is elided: a long value runs on and is cut at the cell's edge. The clip must be
        // undone because the painter goes on to other cells.
        painter->save();
        painter->setClipRect(option.rect);
        layout.draw(painter, QPointF(cell.left(), y));
        painter->restore();
    }

private:
    PictureInfoTable& table_;
};

} // namespace

PictureInfoTable::PictureInfoTable(QWidget* parent)
    : QTableWidget(0, 3, parent)
{
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(ColDisclosure, QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(ColInfo, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(ColPopUp, QHeaderView::Fixed);
    setColumnWidth(ColDisclosure, kDisclosureWidth);
    setColumnWidth(ColPopUp, kPopUpWidth);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Without this the header's own minimum could raise the 8-pixel spacer rows.
    verticalHeader()->setMinimumSectionSize(1);
    setItemDelegateForColumn(ColInfo, new InfoTextDelegate(*this));
    // The disclosure button takes the clicks that land on it, so a click on a title is reported
    // once, from here or from the button.
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column != ColPopUp && row >= 0 && std::size_t(row) < rows_.size()
            && rows_[std::size_t(row)].type == InfoRowType::Title)
            emit titleRowClicked(row);
    });
}

void PictureInfoTable::showRows(
    const std::vector<PictureInfoRow>& rows, const PictureStatusProfile& profile)
{
    rows_ = rows;
    profile_ = profile;
    // Resets the model, which also drops the cell widgets; otherwise old buttons and pull-downs
    // would stay on rows that survive the new count.
    clearContents();
    setRowCount(int(rows_.size()));
    for (int row = 0; row < rowCount(); ++row) {
        const PictureInfoRow& info = rows_[std::size_t(row)];
        setRowHeight(row, info.type == InfoRowType::Spacer ? kSpacerHeight : kRowHeight);
        setItem(row, ColInfo, new QTableWidgetItem(info.text));
        if (info.type != InfoRowType::Title)
            continue;
        auto* button = new QToolButton(this);
        button->setAutoRaise(true);
        button->setArrowType(info.titleIsOpen ? Qt::DownArrow : Qt::RightArrow);
        // The captured row number holds for the button's life, because updateTexts never moves
        // rows and showRows makes new buttons.
        connect(button, &QToolButton::clicked, this, [this, row] { emit titleRowClicked(row); });
        setCellWidget(row, ColDisclosure, button);
    }
    viewport()->update();
}

bool PictureInfoTable::updateTexts(const std::vector<PictureInfoRow>& rows)
{
    // Text and status are left out, as they may differ. An opened section or a newly read list
    // changes the structure, and then showRows is needed.
    const auto sameRow = [](const PictureInfoRow& shown, const PictureInfoRow& made) {
        return shown.type == made.type && shown.section == made.section
            && shown.titleIsOpen == made.titleIsOpen && shown.listRead == made.listRead;
    };
    if (!std::equal(rows_.begin(), rows_.end(), rows.begin(), rows.end(), sameRow))
        return false;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows_[row].text == rows[row].text && rows_[row].status == rows[row].status)
            continue;
        // The vector goes first: a changed item text asks for a repaint, and that repaint reads
        // rows_.
        rows_[row] = rows[row];
        item(int(row), ColInfo)->setText(rows[row].text);
    }
    return true;
}

QToolButton* PictureInfoTable::setPopUp(int row, QMenu* menu)
{
    auto* button = new QToolButton(this);
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setMenu(menu);
    // The button's setMenu does not take ownership, so the menu is made its child. Passing the
    // flags on keeps it a pop-up window; a plain setParent would embed it in the button.
    menu->setParent(button, menu->windowFlags());
    setCellWidget(row, ColPopUp, button);
    return button;
}

QToolButton* PictureInfoTable::popUp(int row) const
{
    // Null for a row without a pull-down.
    return qobject_cast<QToolButton*>(cellWidget(row, ColPopUp));
}

QToolButton* PictureInfoTable::disclosureButton(int row) const
{
    return qobject_cast<QToolButton*>(cellWidget(row, ColDisclosure));
}
