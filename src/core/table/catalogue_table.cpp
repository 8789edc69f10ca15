/*
 * Keeps a catalogue as a Qt table model in two layers: rows_ holds the rows in the order they
 * arrived, and order_ holds, for each shown row, its index into rows_. Sorting rewrites order_
 * alone. Directories, bit rates and disk labels are stored as numbers into text pools, so that a
 * sort can rank each distinct text once. Rows come in singly through insertRow, which searches for
 * their place, or in bulk through fillRows, which works on several threads and is followed by a
 * resort when sorting is on.
 */
#include "core/table/catalogue_table.h"

#include "core/list/bit_rate_text.h"
#include "core/memory/copies_counted_later.h"
#include "core/memory/fresh_room.h"
#include "core/memory/shared_texts.h"
#include "core/memory/work_crew.h"
#include "core/table/number_order.h"
#include "core/text/case_order.h"
#include "core/text/folded_order.h"
#include "platform/system_codec.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace {

// Bit rates by their number in the sort's direction; "[unknown]" and other texts after every
// number, and empty cells last, in either direction.
int compareBitRates(const QString& a, const QString& b, bool descending)
{
    // 0 for a number, 1 for any other text, 2 for an empty cell.
    const auto kind = [](const QString& text, const std::optional<int>& value) {
        return value ? 0 : text.isEmpty() ? 2 : 1;
    };
    const std::optional<int> valueA = BitRateNumber(a);
    const std::optional<int> valueB = BitRateNumber(b);
    const int kindA = kind(a, valueA);
    const int kindB = kind(b, valueB);
    // Compared without regard to the direction, which is what keeps the texts and the empty cells
    // behind the numbers when the sort is descending.
    if (kindA != kindB)
        return kindA < kindB ? -1 : 1;
    // Both are numbers here, as the kinds are equal. For 128 against 320 the result is -1
    // ascending and 1 descending.
    if (valueA && *valueA != *valueB)
        return (*valueA < *valueB) != descending ? -1 : 1;
    // Equal numbers, and two texts that are not numbers, are ordered by their text, ascending in
    // either direction.
    return CompareCaseIgnored(a, b);
}

} // namespace

CatalogueTable::CatalogueTable(QObject* parent) : QAbstractTableModel(parent) {}

// Turns a record into a row whose repeated texts are pool numbers. Such a row has a meaning only
// with this table's pools, so it must go into rows_ before they are cleared.
CatalogueTable::Row CatalogueTable::makeRow(const CatalogueRecord& record)
{
    largestSize_ = std::max(largestSize_, record.Size);
    return Row{record.FileName,
               record.Size,
               directories_.intern(record.Directory),
               bitRates_.intern(record.BitRate),
               diskLabels_.intern(record.DiskLabel),
               false};
}

void CatalogueTable::clear()
{
    beginResetModel();
    rows_.clear();
    // clear() alone would keep the room of the largest catalogue shown so far; this asks for it to
    // be given back.
    rows_.shrink_to_fit();
    order_.clear();
    order_.shrink_to_fit();
    // The pools may go only together with the rows, whose numbers point into them.
    directories_.clear();
    bitRates_.clear();
    diskLabels_.clear();
    selected_.reset();
    largestSize_ = 0;
    endResetModel();
}

void CatalogueTable::appendRecord(const CatalogueRecord& record)
{
    insertRow(makeRow(record));
}

void CatalogueTable::appendBlank()
{
    Row blank;
    blank.separator = true;
    insertRow(blank);
}

void CatalogueTable::insertRow(Row row)
{
    // Without sorting the row goes to the end. The search below relies on order_ being sorted as
    // compareRows sorts, so a change to the order made in sortedOrder() has to be made in
    // compareRows as well.
    int position = int(order_.size());
    if (sorting_) {
        // After every equal row, so that equal rows keep the order in which they came.
        const auto at = std::upper_bound(order_.begin(), order_.end(), row, [&](const Row& added, int index) {
            return compareRows(added, rows_[size_t(index)]) < 0;
        });
        position = int(at - order_.begin());
    }
    // Announced before order_ grows, because rowCount() is read from it and Qt expects the old
    // count at this point.
    beginInsertRows({}, position, position);
    rows_.push_back(std::move(row));
    // The row itself is stored at the end of rows_, so the indexes already in order_ stay right;
    // only its place in order_ depends on the sort.
    order_.insert(order_.begin() + position, int(rows_.size() - 1));
    endInsertRows();
}

int CatalogueTable::compareRows(const Row& a, const Row& b) const
{
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    switch (sortColumn_) {
    case SizeColumn:
        // By value; the blank rows last.
        if (a.separator || b.separator)
            return int(a.separator) - int(b.separator);
        if (a.size == b.size)
            return 0;
        return (a.size < b.size) != descending ? -1 : 1;
    case BitRateColumn:
        return compareBitRates(text(a, BitRateColumn), text(b, BitRateColumn), descending);
    case DirectoryColumn: {
        // The folders in the sort's direction, the names of each folder in ascending order.
        const int folders = CompareCaseIgnored(text(a, DirectoryColumn), text(b, DirectoryColumn));
        if (folders != 0)
            return descending ? -folders : folders;
        return CompareCaseIgnored(text(a, NameColumn), text(b, NameColumn));
    }
    default: {
        // A blank row's text is empty here, so blank rows come first in ascending order and last
        // in descending order.
        const int c = CompareCaseIgnored(text(a, sortColumn_), text(b, sortColumn_));
        return descending ? -c : c;
    }
    }
}

// Fills the rows from `first` on, with recordAt(i) giving the record of row first + i. It is
// called from several threads at once, each with indexes of its own, so it must not change
// anything shared. The caller makes the model's announcements and extends order_.
template <typename RecordAt> void CatalogueTable::fillRows(size_t first, size_t count, RecordAt recordAt)
{
    // Must come before the address of the new rows is taken: the resize below then stays within
    // this room and moves nothing.
    rows_.reserve(first + count);
    {
        const FreshRoomMapper mapping(rows_.data() + first, count * sizeof(Row));
        rows_.resize(first + count);
    }
    // Three steps. On several threads, the rows' own fields, each stretch of records numbering
    // its texts that repeat in pools of its own: bit rates and disk labels (few texts) by looking,
    // directories by where their characters lie, since the records of one folder share their
    // directory's text. Each distinct directory is then looked up in the table's pool as it stands,
    // and hashed only if it is not found there (rows added before showed most folders already).
    // Then the table's pools from those, in record order, so that each text is numbered where it
    // first appears. Then the table's numbers into the rows, on the threads again. A null record is
    // a blank row: its texts keep number 0, the empty text.
    // A row costs the misses of its record and texts: a few thousand are worth the threads.
    const size_t stretches = StretchesFor(count, 8192);
    struct alignas(64) Stretch {  // each thread's own cache lines
        CopiesCountedLater names; // counted as the fill ends, before any row can go
        SharedTexts directories;
        TextPool bitRates;
        TextPool diskLabels;
        std::vector<quint32> directoryNumbers; // in the table's pool, by number in the stretch's
        std::vector<quint32> notPooled;        // the stretch's numbers of those not in it yet
        std::vector<size_t> notPooledHashes;
        std::vector<quint32> bitRateNumbers;
        std::vector<quint32> diskLabelNumbers;
        qint64 largest = 0;
    };
    std::vector<Stretch> done(stretches);
    // Multiplying before dividing leaves no gap and no overlap: 10 records in 3 stretches start at
    // 0, 3 and 6, and the end of the last one is 10.
    const auto stretchStart = [&](size_t t) { return count * t / stretches; };
    WorkCrew crew(int(stretches) - 1);
    const std::function<void(size_t)> ownFields = [&](size_t t) {
        const size_t from = stretchStart(t);
        const size_t to = stretchStart(t + 1);
        Stretch& stretch = done[t];
        qint64 largest = 0;
        for (size_t i = from; i < to; ++i) {
            const CatalogueRecord* record = recordAt(i);
            // Threads may write into rows_ without a lock because it already has its full size and
            // each stretch touches only its own rows.
            Row& row = rows_[first + i];
            if (!record) {
                row.separator = true;
                continue;
            }
            row.name = stretch.names.copy(record->FileName);
            row.size = record->Size;
            // This number and the next two belong to the stretch's pools, not to the table's. The
            // last step replaces them, and until then the row cannot be shown.
            row.directory = stretch.directories.number(record->Directory);
            row.bitRate = stretch.bitRates.intern(record->BitRate);
            row.diskLabel = stretch.diskLabels.intern(record->DiskLabel);
            largest = std::max(largest, record->Size);
        }
        stretch.largest = largest;
        // The table's pool is only read until every helper is done.
        const size_t distinct = stretch.directories.size();
        stretch.directoryNumbers.resize(distinct);
        const SharedTexts& directories = stretch.directories;
        for (quint32 k = 0; k < distinct; ++k) {
            if (k + 8 < distinct)
                directories_.readAheadShared(directories.data(k + 8), directories.length(k + 8));
            // When the directory is found, its table number is stored at once. Otherwise the entry
            // waits for the intern() in the next step, which runs on one thread because it changes
            // the pool.
            if (!directories_.findShared(directories.data(k), directories.length(k),
                                         stretch.directoryNumbers[k])) {
                stretch.notPooled.push_back(k);
                stretch.notPooledHashes.push_back(TextPool::hash(directories.text(k)));
            }
        }
    };
    crew.run(stretches, ownFields);
    size_t notPooled = 0;
    for (const Stretch& stretch : done) {
        largestSize_ = std::max(largestSize_, stretch.largest);
        notPooled += stretch.notPooled.size();
    }
    // An upper bound: a new directory met by two stretches is counted twice but pooled once.
    directories_.reserve(directories_.texts().size() + notPooled);
    // Builds, for each stretch, a list that leads from its own numbers to the table's. If the
    // stretch has "128" as 1 and the table already has it as 4, bitRateNumbers[1] becomes 4. Going
    // through the stretches in turn keeps the numbering in record order.
    for (Stretch& stretch : done) {
        for (const QString& text : stretch.bitRates.texts())
            stretch.bitRateNumbers.push_back(bitRates_.intern(text));
        for (const QString& text : stretch.diskLabels.texts())
            stretch.diskLabelNumbers.push_back(diskLabels_.intern(text));
        // A new directory's string, then its text and where the pool will look for it, are read
        // ahead: they lie all over memory.
        constexpr size_t kAhead = 8;
        const std::vector<quint32>& fresh = stretch.notPooled;
        for (size_t n = 0; n < fresh.size(); ++n) {
            if (n + 2 * kAhead < fresh.size())
                __builtin_prefetch(&stretch.directories.text(fresh[n + 2 * kAhead]));
            if (n + kAhead < fresh.size())
                directories_.readAhead(stretch.directories.text(fresh[n + kAhead]),
                                       stretch.notPooledHashes[n + kAhead]);
            // The text was missing when the stretch looked, but an earlier stretch may have added
            // it since; intern() then gives that number again.
            stretch.directoryNumbers[fresh[n]] =
                directories_.intern(stretch.directories.text(fresh[n]), stretch.notPooledHashes[n]);
        }
    }
    crew.run(stretches, [&](size_t t) {
        const size_t from = stretchStart(t);
        const size_t to = stretchStart(t + 1);
        const Stretch& stretch = done[t];
        for (size_t i = from; i < to; ++i) {
            Row& row = rows_[first + i];
            // Blank rows were given no number by a stretch, so there is nothing to translate.
            if (row.separator)
                continue;
            row.directory = stretch.directoryNumbers[row.directory];
            row.bitRate = stretch.bitRateNumbers[row.bitRate];
            row.diskLabel = stretch.diskLabelNumbers[row.diskLabel];
        }
    });
}

void CatalogueTable::appendRecords(const std::vector<const CatalogueRecord*>& records)
{
    if (records.empty())
        return;
    const size_t first = rows_.size();
    const size_t count = records.size();
    // The rows are announced and added at the end even when the table is sorted; the resort
    // afterwards moves them to their places. With 3 rows shown and 2 records coming, rows 3 to 4
    // are announced.
    beginInsertRows({}, int(order_.size()), int(order_.size() + count) - 1);
    // A result's records (a duplicate's partners) may lie anywhere: the next ones are read ahead.
    fillRows(first, count, [&](size_t i) {
        // The entry may be null, which makes a blank row, so it is tested before its address is
        // used.
        if (i + 8 < count && records[i + 8]) {
            __builtin_prefetch(records[i + 8]);
            // The record's last byte, since a record can reach into a further cache line.
            __builtin_prefetch(reinterpret_cast<const char*>(records[i + 8] + 1) - 1);
        }
        return records[i];
    });
    const size_t shown = order_.size();
    order_.resize(shown + count);
    // The new entries are the indexes of the rows just filled, counting up from `first`.
    std::iota(order_.begin() + qsizetype(shown), order_.end(), int(first));
    endInsertRows();
    if (sorting_)
        resort();
}

void CatalogueTable::fillFromRecords(const RecordTable& records)
{
    // A reset drops the view's indexes, so the selection is dropped too and no old position has to
    // be carried over.
    beginResetModel();
    rows_.clear();
    directories_.clear();
    bitRates_.clear();
    diskLabels_.clear();
    largestSize_ = 0;
    const size_t count = records.size();
    // The addresses point into `records` and are not null, so this path makes no blank rows.
    fillRows(0, count, [&](size_t i) { return &records[i]; });
    order_.resize(count);
    std::iota(order_.begin(), order_.end(), 0);
    selected_.reset();
    endResetModel();
    // Only after the reset has ended, because resort() sends layout signals of its own and needs
    // order_ to match rows_.
    if (sorting_)
        resort();
}

void CatalogueTable::reserveRows(size_t count)
{
    rows_.reserve(rows_.size() + count);
    order_.reserve(order_.size() + count);
}

void CatalogueTable::setSortingEnabled(bool enabled)
{
    sorting_ = enabled;
    if (sorting_)
        resort();
}

void CatalogueTable::setSortColumn(int column)
{
    // Tag columns are numbered after the fixed ones, so the highest column allowed grows with
    // them.
    sortColumn_ = std::clamp(column, 0, ColumnCount + extraColumnCount() - 1);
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
    sortColumn_ = std::clamp(column, 0, ColumnCount + extraColumnCount() - 1);
    sortOrder_ = order;
    sorting_ = true;
    resort();
}

// Works out the order from rows_ and the pools without reading order_, which resort() has already
// emptied when it calls this. The result holds indexes into rows_, one for each row.
std::vector<int> CatalogueTable::sortedOrder() const
{
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    const auto nameKeys = [&] {
        FoldedKeys keys;
        keys.addAll(rows_.size(), [&](size_t i) {
            // The keys are added for every row, blank ones too, so that a key's number is also the
            // row's index.
            return rows_[i].separator ? QStringView() : QStringView(rows_[i].name);
        });
        return keys;
    };
    if (sortColumn_ == NameColumn)
        return nameKeys().order(descending);
    if (sortColumn_ >= ColumnCount) {
        // A tag column: its cells' sort keys, numbers written so that their text order is theirs.
        const int extra = sortColumn_ - ColumnCount;
        std::vector<QString> texts(rows_.size());
        for (size_t i = 0; i < rows_.size(); ++i) {
            const Row& row = rows_[i];
            // A blank row keeps an empty sort key.
            if (!row.separator)
                texts[i] = extra_.sortKey(directories_.at(row.directory), row.name, row.size, extra);
        }
        FoldedKeys keys;
        keys.addAll(rows_.size(), [&](size_t i) { return QStringView(texts[i]); });
        return keys.order(descending);
    }

    if (sortColumn_ == SizeColumn) {
        // By value, the blank rows after every size in either direction.
        std::vector<std::uint64_t> keys(rows_.size());
        for (size_t i = 0; i < rows_.size(); ++i) {
            const Row& row = rows_[i];
            const std::uint64_t size = std::uint64_t(std::max<qint64>(row.size, 0));
            // Smaller keys come first. In descending order sizes 5 and 3 become UINT64_MAX - 6 and
            // UINT64_MAX - 4, so 5 leads. The extra 1 keeps a size of 0 at UINT64_MAX - 1, still
            // ahead of a blank row.
            keys[i] = row.separator ? UINT64_MAX : descending ? UINT64_MAX - 1 - size : size;
        }
        return OrderByNumber(keys);
    }

    const TextPool& pool = sortColumn_ == DirectoryColumn ? directories_
                           : sortColumn_ == BitRateColumn ? bitRates_
                                                          : diskLabels_;
    std::vector<quint32> ranks;
    bool ranksInOrder = false; // the ranks already hold the sort's direction
    if (sortColumn_ == BitRateColumn) {
        // Few distinct texts: they are ranked among themselves, then the rows by their text's rank.
        const std::vector<QString>& texts = pool.texts();
        std::vector<quint32> byValue(texts.size());
        std::iota(byValue.begin(), byValue.end(), 0);
        std::stable_sort(byValue.begin(), byValue.end(), [&](quint32 a, quint32 b) {
            return compareBitRates(texts[a], texts[b], descending) < 0;
        });
        ranks.resize(texts.size());
        quint32 rank = 0;
        // Texts that compare equal share a rank, and a new rank starts at each difference.
        // Descending, the numbers 320 and 128, an "[unknown]" and the empty text get 0, 1, 2 and
        // 3.
        for (size_t k = 0; k < byValue.size(); ++k) {
            if (k > 0 && compareBitRates(texts[byValue[k - 1]], texts[byValue[k]], descending) != 0)
                ++rank;
            ranks[byValue[k]] = rank;
        }
        ranksInOrder = true;
    } else {
        // Fold each distinct text once; the rows then sort by the rank of their text.
        FoldedKeys keys;
        for (const QString& text : pool.texts())
            keys.add(text);
        ranks = keys.ranks();
    }
    const auto rankOf = [&](const Row& row) {
        // A blank row takes the rank of text 0, the empty one, so it sorts with the empty cells.
        const quint32 index = row.separator                    ? 0
                              : sortColumn_ == DirectoryColumn ? row.directory
                              : sortColumn_ == BitRateColumn   ? row.bitRate
                                                               : row.diskLabel;
        return ranks[index];
    };
    const quint32 rankCount = ranks.empty() ? 0 : *std::max_element(ranks.begin(), ranks.end()) + 1;
    // The bit-rate ranks were made with the direction in them. Reversing them again would undo it
    // and bring the empty cells to the front.
    const bool reversed = descending && !ranksInOrder;

    std::vector<quint32> rowRanks(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i)
        rowRanks[i] = rankOf(rows_[i]);
    std::vector<int> order = OrderByRank(rowRanks, rankCount, reversed);
    if (sortColumn_ == DirectoryColumn) {
        // Each folder's rows, a run of the order, then by name in ascending order: runs of a
        // dozen names sort far quicker than all names at once. Threads take runs of whole folders.
        const FoldedKeys names = nameKeys();
        const auto sameFolder = [&](size_t a, size_t b) {
            return rowRanks[size_t(order[a])] == rowRanks[size_t(order[b])];
        };
        const size_t stretches = StretchesFor(order.size(), 65536);
        std::vector<size_t> bounds(stretches + 1, order.size());
        bounds[0] = 0;
        for (size_t t = 1; t < stretches; ++t) {
            // A stretch's even share is moved on to the end of the folder it falls in: with 10
            // rows, 2 stretches and one folder at places 4 to 6, the bound goes from 5 to 7.
            // Starting no lower than the previous bound covers a folder longer than a whole share,
            // which leaves the next stretch empty.
            size_t bound = std::max(bounds[t - 1], order.size() * t / stretches);
            while (bound > 0 && bound < order.size() && sameFolder(bound, bound - 1))
                ++bound;
            bounds[t] = bound;
        }
        WorkCrew crew(int(stretches) - 1);
        crew.run(stretches, [&](size_t t) {
            // Each thread reads and sorts only the part of `order` between its two bounds, while
            // the ranks and name keys are only read, so no lock is needed.
            for (size_t first = bounds[t]; first < bounds[t + 1];) {
                size_t last = first + 1;
                while (last < bounds[t + 1] && sameFolder(last, first))
                    ++last;
                if (last - first > 1)
                    std::stable_sort(
                        order.begin() + qsizetype(first), order.begin() + qsizetype(last),
                        [&](int a, int b) { return names.key(size_t(a)) < names.key(size_t(b)); });
                first = last;
            }
        });
    }
    return order;
}

void CatalogueTable::resort()
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Read after the signal, because a view may make its persistent indexes in answer to it.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> oldOrder = std::move(order_);
    if (before.isEmpty())
        oldOrder = {}; // not kept beside the sort keys when nothing needs it
    order_ = sortedOrder();

    if (!before.isEmpty()) {
        // The inverse of order_: for order_ {2, 0, 1} it is {1, 2, 0}. An old shown row leads
        // through oldOrder to its index in rows_, and from there to its new place.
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
    // Tested before the column, so a blank row is empty in the tag columns as well.
    if (row.separator)
        return {};
    switch (column) {
    case DirectoryColumn:
        return directories_.at(row.directory);
    case NameColumn:
        return row.name;
    case SizeColumn:
        return QString::number(row.size);
    case BitRateColumn:
        return bitRates_.at(row.bitRate);
    case DiskLabelColumn:
        return diskLabels_.at(row.diskLabel);
    }
    if (column >= ColumnCount && column < ColumnCount + extraColumnCount())
        return extra_.cell(directories_.at(row.directory), row.name, row.size, column - ColumnCount);
    return {};
}

void CatalogueTable::setExtraColumns(ExtraColumns columns)
{
    // An empty table takes the other path, since it has no cell for dataChanged to name.
    if (columns.titles == extra_.titles && !rows_.empty()) {
        // The same columns with other texts: the view keeps its place and its column widths.
        extra_ = std::move(columns);
        if (extraColumnCount() > 0)
            emit dataChanged(index(0, ColumnCount),
                             index(rowCount() - 1, ColumnCount + extraColumnCount() - 1));
        // Only a tag column's order can have changed, as the other columns do not depend on these
        // texts.
        if (sorting_ && sortColumn_ >= ColumnCount)
            resort();
        return;
    }
    // Other titles can mean another number of columns, which a reset tells the view. Rows, order_
    // and the selection are left as they are.
    beginResetModel();
    extra_ = std::move(columns);
    if (sortColumn_ >= ColumnCount + extraColumnCount())
        sortColumn_ = NameColumn;
    endResetModel();
    if (sorting_ && sortColumn_ >= ColumnCount)
        resort();
}

QString CatalogueTable::cell(int row, int column) const
{
    if (row < 0 || row >= int(order_.size()))
        return {};
    return text(rows_[order_[row]], column);
}

// Changes one shown cell in place. The row is not moved, even if the column is the sorted one, and
// the pool keeps the text that was there before.
void CatalogueTable::setCell(int row, int column, const QString& value)
{
    if (row < 0 || row >= int(order_.size()))
        return;
    Row& target = rows_[order_[row]];
    switch (column) {
    case DirectoryColumn:
        target.directory = directories_.intern(value);
        break;
    case NameColumn:
        target.name = value;
        break;
    case SizeColumn:
        // Text that is not a whole number gives 0.
        target.size = value.toLongLong();
        // The largest size only grows here: lowering the biggest file's size leaves the old value
        // standing.
        largestSize_ = std::max(largestSize_, target.size);
        break;
    case BitRateColumn:
        target.bitRate = bitRates_.intern(value);
        break;
    case DiskLabelColumn:
        target.diskLabel = diskLabels_.intern(value);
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
    const Row& source = rows_[order_[row]];
    if (source.separator)
        return {};
    return CatalogueRecord{bitRates_.at(source.bitRate), diskLabels_.at(source.diskLabel),
                           directories_.at(source.directory), source.name, source.size};
}

CatalogueTable::RowView CatalogueTable::rowView(int row) const
{
    if (row < 0 || row >= int(order_.size()))
        return {};
    return viewOf(rows_[order_[row]]);
}

// The texts by their pool number. They can include some that no row uses any longer, as removing
// or editing a row takes nothing out of a pool. A column without a pool gets the directories.
const std::vector<QString>& CatalogueTable::pooledTexts(int column) const
{
    switch (column) {
    case BitRateColumn:
        return bitRates_.texts();
    case DiskLabelColumn:
        return diskLabels_.texts();
    default:
        return directories_.texts();
    }
}

void CatalogueTable::removeRow(int row)
{
    if (row < 0 || row >= int(order_.size()))
        return;
    beginRemoveRows({}, row, row);
    const int removed = order_[row];
    order_.erase(order_.begin() + row);
    rows_.erase(rows_.begin() + removed);
    // Erasing from rows_ moves every later row down by one, so the indexes above it must follow.
    // Removing shown row 1 from order_ {2, 0, 1} erases rows_[0] and leaves {2, 1}, which becomes
    // {1, 0}.
    for (int& index : order_)
        if (index > removed)
            --index;
    // The selection is an index into rows_ too and needs the same shift, or it would pass to the
    // neighbouring row.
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
    // The selection is kept by its index in rows_, so it stays on the same record through a sort;
    // its shown place is searched for at each call.
    const auto at = std::find(order_.begin(), order_.end(), *selected_);
    return int(at - order_.begin());
}

void CatalogueTable::setSelectedRow(std::optional<int> row)
{
    // No row, or one outside the table, clears the selection.
    if (row && *row >= 0 && *row < int(order_.size()))
        selected_ = order_[*row];
    else
        selected_.reset();
}

int CatalogueTable::rowCount(const QModelIndex& parent) const
{
    // A table has no rows below a cell, so a valid parent has none.
    return parent.isValid() ? 0 : int(order_.size());
}

int CatalogueTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount + extraColumnCount();
}

QVariant CatalogueTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(order_.size()))
        return {};
    const Row& row = rows_[order_[index.row()]];
    switch (role) {
    case Qt::DisplayRole:
        return ShownText(text(row, index.column()));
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
    // Indexed by column number, so the titles must stay in the order of the columns.
    static const char* const names[] = {"Directory", "Name", "Size", "Bit Rate", "Disk Label"};
    if (section >= ColumnCount && section < ColumnCount + extraColumnCount())
        return extra_.titles.at(section - ColumnCount);
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(names[section]) : QVariant();
}
