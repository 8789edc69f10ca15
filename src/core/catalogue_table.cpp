#include "core/catalogue_table.h"

#include <algorithm>
#include <numeric>

CatalogueTable::CatalogueTable(QObject* parent) : QAbstractTableModel(parent) {}

void CatalogueTable::clear()
{
    beginResetModel();
    rows_.clear();
    order_.clear();
    selected_.reset();
    endResetModel();
}

void CatalogueTable::appendRecord(const CatalogueRecord& record)
{
    insertRow(Row{record, false});
}

void CatalogueTable::appendBlank()
{
    insertRow(Row{{}, true});
}

void CatalogueTable::insertRow(Row row)
{
    int position = int(order_.size());
    if (sorting_) {
        const QString key = text(row, sortColumn_).toCaseFolded();
        // After every equal key, so that equal texts keep the order in which they came.
        const auto at = std::upper_bound(order_.begin(), order_.end(), key, [&](const QString& k, int index) {
            const int c = k.compare(text(rows_[index], sortColumn_).toCaseFolded());
            return sortOrder_ == Qt::AscendingOrder ? c < 0 : c > 0;
        });
        position = int(at - order_.begin());
    }
    beginInsertRows({}, position, position);
    rows_.push_back(std::move(row));
    order_.insert(order_.begin() + position, int(rows_.size() - 1));
    endInsertRows();
}

void CatalogueTable::appendRecords(const std::vector<const CatalogueRecord*>& records)
{
    if (records.empty())
        return;
    const int first = int(order_.size());
    beginInsertRows({}, first, first + int(records.size()) - 1);
    for (const CatalogueRecord* record : records) {
        order_.push_back(int(rows_.size()));
        rows_.push_back(record ? Row{*record, false} : Row{{}, true});
    }
    endInsertRows();
    if (sorting_)
        resort();
}

void CatalogueTable::fillFromRecords(const RecordTable& records)
{
    beginResetModel();
    rows_.clear();
    rows_.reserve(records.size());
    for (const CatalogueRecord& record : records)
        rows_.push_back(Row{record, false});
    order_.resize(rows_.size());
    std::iota(order_.begin(), order_.end(), 0);
    selected_.reset();
    endResetModel();
    if (sorting_)
        resort();
}

void CatalogueTable::setSortingEnabled(bool enabled)
{
    sorting_ = enabled;
    if (sorting_)
        resort();
}

void CatalogueTable::setSortColumn(int column)
{
    sortColumn_ = std::clamp(column, 0, ColumnCount - 1);
    if (sorting_)
        resort();
}

void CatalogueTable::setSortOrder(Qt::SortOrder order)
{
    sortOrder_ = order;
    if (sorting_)
        resort();
}

void CatalogueTable::sort(int column, Qt::SortOrder order)
{
    sortColumn_ = std::clamp(column, 0, ColumnCount - 1);
    sortOrder_ = order;
    sorting_ = true;
    resort();
}

void CatalogueTable::resort()
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    const std::vector<int> oldOrder = order_;

    // Fold every key once, then sort the index; stable, so equal texts keep their order.
    std::vector<QString> keys(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i)
        keys[i] = text(rows_[i], sortColumn_).toCaseFolded();
    std::iota(order_.begin(), order_.end(), 0);
    if (sortOrder_ == Qt::AscendingOrder)
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    else
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return keys[b] < keys[a]; });

    if (!before.isEmpty()) {
        std::vector<int> newPosition(rows_.size());
        for (int position = 0; position < int(order_.size()); ++position)
            newPosition[order_[position]] = position;
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& old : before)
            after.append(index(newPosition[oldOrder[old.row()]], old.column()));
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QString CatalogueTable::text(const Row& row, int column) const
{
    if (row.separator)
        return {};
    switch (column) {
    case DirectoryColumn:
        return row.record.Directory;
    case NameColumn:
        return row.record.FileName;
    case SizeColumn:
        return QString::number(row.record.Size);
    case BitRateColumn:
        return row.record.BitRate;
    case DiskLabelColumn:
        return row.record.DiskLabel;
    }
    return {};
}

QString CatalogueTable::cell(int row, int column) const
{
    if (row < 0 || row >= int(order_.size()))
        return {};
    return text(rows_[order_[row]], column);
}

void CatalogueTable::setCell(int row, int column, const QString& value)
{
    if (row < 0 || row >= int(order_.size()))
        return;
    Row& target = rows_[order_[row]];
    switch (column) {
    case DirectoryColumn:
        target.record.Directory = value;
        break;
    case NameColumn:
        target.record.FileName = value;
        break;
    case SizeColumn:
        target.record.Size = value.toLongLong();
        break;
    case BitRateColumn:
        target.record.BitRate = value;
        break;
    case DiskLabelColumn:
        target.record.DiskLabel = value;
        break;
    }
    emit dataChanged(index(row, column), index(row, column));
}

bool CatalogueTable::isSeparator(int row) const
{
    return row >= 0 && row < int(order_.size()) && rows_[order_[row]].separator;
}

CatalogueRecord CatalogueTable::record(int row) const
{
    if (row < 0 || row >= int(order_.size()))
        return {};
    return rows_[order_[row]].record;
}

void CatalogueTable::removeRow(int row)
{
    if (row < 0 || row >= int(order_.size()))
        return;
    beginRemoveRows({}, row, row);
    const int removed = order_[row];
    order_.erase(order_.begin() + row);
    rows_.erase(rows_.begin() + removed);
    for (int& index : order_)
        if (index > removed)
            --index;
    if (selected_) {
        if (*selected_ == removed)
            selected_.reset();
        else if (*selected_ > removed)
            --*selected_;
    }
    endRemoveRows();
}

std::optional<int> CatalogueTable::selectedRow() const
{
    if (!selected_)
        return std::nullopt;
    const auto at = std::find(order_.begin(), order_.end(), *selected_);
    return int(at - order_.begin());
}

void CatalogueTable::setSelectedRow(std::optional<int> row)
{
    if (row && *row >= 0 && *row < int(order_.size()))
        selected_ = order_[*row];
    else
        selected_.reset();
}

int CatalogueTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(order_.size());
}

int CatalogueTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CatalogueTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(order_.size()))
        return {};
    const Row& row = rows_[order_[index.row()]];
    switch (role) {
    case Qt::DisplayRole:
        return text(row, index.column());
    case Qt::TextAlignmentRole:
        if (index.column() == SizeColumn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case SeparatorRole:
        return row.separator;
    }
    return {};
}

QVariant CatalogueTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole && section == SizeColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    static const char* const names[] = {"Directory", "Name", "Size", "Bit Rate", "Disk Label"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(names[section]) : QVariant();
}
