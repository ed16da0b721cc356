/*
 * Feeds a Qt table view from the find table. The model keeps only a reference to the table and a
 * count of announced rows, so the table must outlive it. The table sends no signals, so after
 * matches are added or cleared setRowCounter has to be called before views follow. data() then
 * looks up a row's match and takes its words from FindListCellText.
 */
#include "browser/tools/search/XTFindList.h"

#include "browser/core/ListRoutines.h"
#include "platform/filemanager/FileManagerState.h"

#include <QFileInfo>
#include <QFont>

namespace xtension {

namespace {

constexpr int kFindListPointSize = 10;

QString volumeDisplayName(const findinfo& match)
{
    if (match.vRefNum == 0)
        return match.volumeText; // a folder search keeps the folder's name
    const auto table = filemanager::volumeTable();
    const std::optional<SInt16> refNum = table->refNumForPath(match.volumeText);
    if (refNum && table->volume(*refNum)->mountPoint == match.volumeText)
        return table->volume(*refNum)->name;
    // Reached when the path is not exactly a mount point in the current table; the last component
    // stands in, so "/Volumes/Data" shows "Data".
    return QFileInfo(match.volumeText).fileName();
}

} // namespace

QString FindListCellText(const findinfo& match, int column)
{
    QString text;
    switch (column) {
    case FINDLIST_COLUMN_VOLUME:
        text = match.volumeText.isEmpty() ? QString() : volumeDisplayName(match);
        break;
    case FINDLIST_COLUMN_NAME:
        text = QFileInfo(match.filePath).fileName();
        break;
    case FINDLIST_COLUMN_TYPE:
        text = match.kind;
        break;
    default:
        // An unknown column returns here, before the error text, and stays blank.
        return {};
    }
    return text.isEmpty() ? kFindListErrorText : text;
}

XTFindListModel::XTFindListModel(const FindInfoTable& table, QObject* parent)
    : QAbstractTableModel(parent)
    , table_(table)
{
}

void XTFindListModel::setRowCounter(qint64 rows)
{
    beginResetModel();
    // With 20 entries stored, 25 becomes 20 and -1 becomes 0. The reset around it makes views ask
    // for their rows again.
    rows_ = std::clamp<qint64>(rows, 0, table_.count());
    endResetModel();
}

void XTFindListModel::setVolumeColumnTitle(const QString& title)
{
    volumeTitle_ = title;
    emit headerDataChanged(Qt::Horizontal, FINDLIST_COLUMN_VOLUME, FINDLIST_COLUMN_VOLUME);
}

int XTFindListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_);
}

int XTFindListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant XTFindListModel::data(const QModelIndex& index, int role) const
{
    // Entries stored but not yet announced stay hidden. at() turns away the row -1 of an invalid
    // index, and rows whose entries were cleared.
    const findinfo* match = index.row() < rows_ ? table_.at(index.row()) : nullptr;
    if (!match)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return FindListCellText(*match, index.column());
    case Qt::FontRole: {
        QFont font;
        font.setPointSize(kFindListPointSize);
        return font;
    }
    case Qt::ToolTipRole:
        if (index.column() == FINDLIST_COLUMN_NAME && !match->filePath.isEmpty())
            return CopyMacHFSPathFromPosixPath(match->filePath);
        return {};
    default:
        return {};
    }
}

QVariant XTFindListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case FINDLIST_COLUMN_VOLUME:
        return volumeTitle_;
    case FINDLIST_COLUMN_NAME:
        return QStringLiteral("Name");
    case FINDLIST_COLUMN_TYPE:
        return QStringLiteral("Kind");
    default:
        return {};
    }
}

} // namespace xtension
