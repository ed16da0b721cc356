/*
 * Feeds and draws a two-column table of relink results. The model keeps entries, file kinds and
 * icons in parallel vectors, one element per row, and composes a row's texts on request from the
 * entry, the kind and the current action. The delegate fetches that composed cell straight from
 * the model and paints it as two lines, leaving the other column to the standard drawing. Since
 * the kind is fixed when an entry is appended, the action has to be set before the entries made
 * for it are added.
 */
#include "browser/tools/links/RelinkResultsView.h"

#include "browser/tools/CocoaCommonMethods.h"
#include "platform/launchservices/DefaultApplication.h"

#include <QApplication>
#include <QPainter>

namespace {

constexpr qreal kNamePointSize = 10;
constexpr qreal kDetailPointSize = 9;
constexpr int kNameLineHeight = 15;
constexpr int kDetailLineHeight = 11; // 9 points and the paragraph spacing of line 1
constexpr int kMargin = 2;

// Black leaves the switch by break, so it shares the final return with any value outside the
// enumerators.
QColor colorOf(RelinkResultColor color)
{
    switch (color) {
    case RelinkResultColor::red:
        return Qt::red;
    case RelinkResultColor::gray:
        return Qt::gray;
    case RelinkResultColor::black:
        break;
    }
    return Qt::black;
}

// Works on a copy of the view's font, so family and other traits carry over and only size and
// weight change.
QFont fontOf(const QFont& base, qreal pointSize, bool bold)
{
    QFont font = base;
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

// A full reset, because the action changes the text and colour of every row at once. The entries
// stay, and so do their kinds, which are not looked up again here.
void RelinkResultsModel::setAction(RelinkAction action)
{
    beginResetModel();
    action_ = action;
    endResetModel();
}

void RelinkResultsModel::clear()
{
    beginResetModel();
    entries_.clear();
    kinds_.clear();
    icons_.clear();
    endResetModel();
}

// The new row's index is the size before the insertion, and the three vectors must grow together
// between the begin and end calls, or the row lookups in cell and data would go out of step.
void RelinkResultsModel::append(const RelinkResultEntry& entry)
{
    const int row = int(entries_.size());
    beginInsertRows({}, row, row);
    entries_.push_back(entry);
    // The kind is looked up only for swap, the one action whose cells show it; otherwise an empty
    // string keeps the row's place in the vector.
    kinds_.push_back(action_ == RelinkAction::swap && !entry.filePath.isEmpty()
            ? CocoaCommonMethods().fileKindString(entry.filePath)
            : QString());
    icons_.push_back(
        entry.filePath.isEmpty() ? QIcon() : launchservices::iconForFile(entry.filePath));
    endInsertRows();
}

RelinkResultCell RelinkResultsModel::cell(int row) const
{
    // A row out of range gives empty texts and black, the enumerator with value 0.
    if (row < 0 || row >= rowCount())
        return {};
    return RelinkResultCellFor(entries_[std::size_t(row)], action_, kinds_[std::size_t(row)]);
}

int RelinkResultsModel::rowCount(const QModelIndex& parent) const
{
    // A table has no rows below its cells, hence 0 for a valid parent.
    return parent.isValid() ? 0 : int(entries_.size());
}

int RelinkResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant RelinkResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const RelinkResultEntry& entry = entries_[std::size_t(index.row())];
    if (index.column() == iconColumn)
        return role == Qt::DecorationRole ? QVariant(icons_[std::size_t(index.row())]) : QVariant();
    switch (role) {
    case Qt::DisplayRole: {
        // Both lines go out as one string parted by a carriage return; the delegate does not split
        // it but asks cell for the parts.
        const RelinkResultCell shown = cell(index.row());
        return QString(shown.name + u'\r' + shown.detail);
    }
    case Qt::ToolTipRole:
        return entry.filePath.isEmpty() ? QVariant() : QVariant(entry.filePath);
    default:
        return {};
    }
}

void RelinkResultDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The cast needs the view to hold this model directly: with a proxy in between it yields null
    // and the standard painting takes over.
    const auto* model = qobject_cast<const RelinkResultsModel*>(index.model());
    if (!model || index.column() != RelinkResultsModel::nameColumn) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // The style draws the selection and background with the text removed; otherwise the display
    // string would appear beneath the two lines drawn below.
    background.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &background, painter);

    const RelinkResultCell cell = model->cell(index.row());
    const bool selected = option.state & QStyle::State_Selected;
    // On a selected row the palette's highlight text colour replaces the entry's red, gray or
    // black.
    const QColor color = selected ? option.palette.highlightedText().color() : colorOf(cell.color);
    const QRect area = option.rect.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    painter->save();
    painter->setPen(color);
    painter->setFont(fontOf(option.font, kNamePointSize, true));
    painter->drawText(QRect(area.left(), area.top(), area.width(), kNameLineHeight),
        Qt::AlignLeft | Qt::AlignVCenter, cell.name);
    painter->setFont(fontOf(option.font, kDetailPointSize, false));
    painter->drawText(
        QRect(area.left(), area.top() + kNameLineHeight, area.width(), kDetailLineHeight),
        Qt::AlignLeft | Qt::AlignVCenter, cell.detail);
    painter->restore();
}

QSize RelinkResultDelegate::sizeHint(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Every row gets the same height, 15 + 11 + 2 * 2 = 30, which is what paint fills; a change to
    // one line height moves both.
    size.setHeight(kNameLineHeight + kDetailLineHeight + 2 * kMargin);
    return size;
}
