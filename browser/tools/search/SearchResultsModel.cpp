/*
 * Presents the search results as a three-column table and paints a file's name with its folder
 * line beneath it. The model does not change the results itself: the caller appends one between
 * beginAppendRow and endAppendRow, and calls reload after other changes. Icons and file kinds are
 * looked up when first needed and cached by path until the next reload. The delegate asks data for
 * the second line through kFolderLineRole.
 */
#include "browser/tools/search/SearchResultsModel.h"

#include "browser/tools/CocoaCommonMethods.h"
#include "browser/tools/search/SearchPanel.h"
#include "browser/tools/search/SearchTexts.h"
#include "platform/launchservices/DefaultApplication.h"

#include <QApplication>
#include <QPainter>

namespace {

constexpr qreal kNamePointSize = 10;
constexpr qreal kFolderPointSize = 9;
constexpr int kColumns = 3;

} // namespace

SearchResultsModel::SearchResultsModel(
    const std::vector<SearchResultEntry>& results, QObject* parent)
    : QAbstractTableModel(parent)
    , results_(results)
    , volumeColumnTitle_(kVolumeColumnTitle)
{
}

// Clearing the cache makes icons and kinds be read again. A model reset also makes attached views
// drop their selection and current row.
void SearchResultsModel::reload()
{
    beginResetModel();
    looks_.clear();
    endResetModel();
}

// Must run before the result is added: with 3 results the new row is 3, the old size. Called after
// the addition it would announce row 4.
void SearchResultsModel::beginAppendRow()
{
    beginInsertRows({}, int(results_.size()), int(results_.size()));
}

void SearchResultsModel::endAppendRow()
{
    endInsertRows();
}

void SearchResultsModel::setVolumeColumnTitle(const QString& title)
{
    volumeColumnTitle_ = title;
    emit headerDataChanged(Qt::Horizontal, FINDLIST_COLUMN_VOLUME, FINDLIST_COLUMN_VOLUME);
}

int SearchResultsModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows; the same holds for columns.
    return parent.isValid() ? 0 : int(results_.size());
}

int SearchResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

// The reference points into the cache, so use it at once and do not hold it across a reload.
const SearchResultsModel::FileLook& SearchResultsModel::lookOf(const QString& path) const
{
    auto it = looks_.find(path);
    if (it == looks_.end())
        it = looks_.insert(
            path, { launchservices::iconForFile(path), CocoaCommonMethods().fileKindString(path) });
    return *it;
}

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const
{
    // A view may still ask for a row that has gone from the results before reload is called; it
    // gets an empty value.
    if (!index.isValid() || index.row() >= int(results_.size()))
        return {};
    const QString& path = results_[std::size_t(index.row())].filePath;
    switch (index.column()) {
    case FINDLIST_COLUMN_ICON:
        if (role == Qt::DecorationRole && !path.isEmpty()) {
            const QIcon& icon = lookOf(path).icon;
            // An invalid value tells the view that there is no decoration, so no space is kept for
            // an empty icon.
            return icon.isNull() ? QVariant() : QVariant(icon);
        }
        return {};
    case FINDLIST_COLUMN_NAME:
        if (role == Qt::DisplayRole)
            return ResultFileNameLine(path);
        if (role == kFolderLineRole)
            return path.isEmpty() ? QString() : ResultFolderLine(path, lookOf(path).kind);
        if (role == Qt::ToolTipRole && !path.isEmpty())
            return path;
        return {};
    default:
        return {};
    }
}

QVariant SearchResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case FINDLIST_COLUMN_NAME:
        return tr("Name");
    case FINDLIST_COLUMN_VOLUME:
        return volumeColumnTitle_;
    default:
        return QString();
    }
}

void SearchResultNameDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // The style draws the selection and background only. With the text left in, the name would be
    // painted a second time beneath the two lines drawn below.
    background.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &background, painter);

    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    QFont name = option.font;
    name.setBold(true);
    name.setPointSizeF(kNamePointSize);
    QFont folder = option.font;
    folder.setPointSizeF(kFolderPointSize);
    const QRect area = option.rect.adjusted(3, 2, -3, -1);
    const int nameHeight = QFontMetrics(name).height();
    painter->setFont(name);
    // The name gets a strip of exactly its font height at the top. In a row 36 high the area is
    // 33; with a name height of 16 the bottom moves up by 17, and the folder line starts at 18,
    // leaving 15 for it. Eliding in the middle keeps the start of the name and its extension
    // readable.
    painter->drawText(area.adjusted(0, 0, 0, -(area.height() - nameHeight)),
        Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(name).elidedText(index.data().toString(), Qt::ElideMiddle, area.width()));
    painter->setFont(folder);
    painter->drawText(area.adjusted(0, nameHeight + 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
        QFontMetrics(folder).elidedText(index.data(SearchResultsModel::kFolderLineRole).toString(),
            Qt::ElideRight, area.width()));
    // Undoes the pen and font changes, since the view uses the same painter for the cells that
    // follow.
    painter->restore();
}
