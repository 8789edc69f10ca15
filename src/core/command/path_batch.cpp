/*
 * Changes the path list only between the begin and end calls of Qt's model, so that attached views
 * follow each change.
 */
#include "core/command/path_batch.h"

void PathBatch::add(const QString& path)
{
    const int row = count();
    beginInsertRows({}, row, row);
    entries_.append(path);
    endInsertRows();
}

void PathBatch::removeAt(int index)
{
    if (index < 0 || index >= count())
        return;
    beginRemoveRows({}, index, index);
    entries_.removeAt(index);
    endRemoveRows();
}

void PathBatch::clear()
{
    beginResetModel();
    entries_.clear();
    endResetModel();
}

int PathBatch::rowCount(const QModelIndex& parent) const
{
    // The list is flat: entries have no children, so only the invalid root index reports rows.
    return parent.isValid() ? 0 : count();
}

QVariant PathBatch::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return entries_.at(index.row());
}
