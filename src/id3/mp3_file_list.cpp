/*
 * Keeps the rows sorted by a case-folded key that is computed once, when a path is added. A batch
 * is sorted by itself, announced as rows at the end, and then merged with the older rows where
 * needed, with attached views told of the moves.
 */
#include "id3/mp3_file_list.h"

#include "core/text/case_order.h"
#include "platform/system_codec.h"

#include <algorithm>

namespace {

// A template because Row is private to the class: here the type is deduced and never named.
template <typename Row> bool Before(const Row& a, const Row& b)
{
    return CompareByCodePoint(a.key, b.key) < 0;
}

} // namespace

Mp3FileList::Mp3FileList(QObject* parent) : QAbstractListModel(parent) {}

void Mp3FileList::addPaths(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    std::vector<Row> added;
    added.reserve(size_t(paths.size()));
    for (const QString& path : paths)
        added.push_back({path, CaseFolded(path)});
    std::stable_sort(added.begin(), added.end(), Before<Row>);

    const size_t oldCount = rows_.size();
    // Qt takes the last row inclusively; the early return for no paths keeps this range from being
    // empty.
    beginInsertRows({}, int(oldCount), int(oldCount + added.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    endInsertRows();
    if (oldCount == 0 || !Before(rows_[oldCount], rows_[oldCount - 1]))
        return;

    // Merge the two sorted runs; on equal keys the rows already listed come first.
    emit layoutAboutToBeChanged();
    std::vector<Row> merged;
    merged.reserve(rows_.size());
    // Maps old positions to new ones: listed keys a, d followed by added keys b, d merge to a, b,
    // d, d with newRow 0, 2, 1, 3.
    std::vector<int> newRow(rows_.size());
    size_t i = 0;
    size_t j = oldCount;
    while (i < oldCount || j < rows_.size()) {
        const bool takeOld = j == rows_.size() || (i < oldCount && !Before(rows_[j], rows_[i]));
        const size_t from = takeOld ? i++ : j++;
        newRow[from] = int(merged.size());
        merged.push_back(std::move(rows_[from]));
    }
    rows_ = std::move(merged);
    // Without this step a selection would keep its row number and land on another path.
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex& index : persistent)
        changePersistentIndex(index, createIndex(newRow[size_t(index.row())], 0));
    emit layoutChanged();
}

void Mp3FileList::clear()
{
    beginResetModel();
    rows_.clear();
    endResetModel();
}

QStringList Mp3FileList::paths() const
{
    QStringList all;
    all.reserve(qsizetype(rows_.size()));
    for (const Row& row : rows_)
        all.append(row.path);
    return all;
}

int Mp3FileList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant Mp3FileList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return ShownText(rows_[size_t(index.row())].path);
}
