/*
 * Keeps catalogue rows for a Qt view in storage order, beside a list of storage indices that gives
 * the shown order. Directories, bit rates and disk labels are held once each in text pools, and a
 * row carries their numbers. Records arrive singly or in bulk, and the bulk path spreads its work
 * over threads. Sorting rearranges the indices and leaves the rows in place. Callers name rows by
 * shown position, while the selection is a storage index and so survives a sort.
 */
#include "core/catalogue_table.h"

#include "core/case_order.h"
#include "core/folded_order.h"
#include "core/fresh_room.h"
#include "core/work_crew.h"
#include "platform/system_codec.h"

#include <algorithm>
#include <charconv>
#include <numeric>

CatalogueTable::TextPool::TextPool()
{
    clear();
}

// Number 0 is the empty text from the start and last_ points at it, so a blank row's zeroes mean
// empty text and intern() can look at texts_[last_] even in a fresh pool.
void CatalogueTable::TextPool::clear()
{
    texts_.assign(1, QString());
    indices_.clear();
    indices_.insert({QString(), hash(QString())}, 0);
    bySharedText_.clear();
    last_ = 0;
}

// The seed is fixed, so a hash taken on a worker thread is valid for lookups in the table's own
// pool.
size_t CatalogueTable::TextPool::hash(const QString& text)
{
    return qHash(QStringView(text), 0);
}

quint32 CatalogueTable::TextPool::intern(const QString& text)
{
    return intern(text, nullptr);
}

quint32 CatalogueTable::TextPool::intern(const QString& text, size_t textHash)
{
    return intern(text, &textHash);
}

// Tries the cheap tests first: the text found last, a short scan, the address of the shared
// characters, and the hash table at the end. A new text takes the next number, so the first one
// added to a fresh pool becomes 1. Each way out leaves last_ at the returned number.
quint32 CatalogueTable::TextPool::intern(const QString& text, const size_t* textHash)
{
    if (texts_[last_].constData() == text.constData() && texts_[last_].size() == text.size())
        return last_;
    if (texts_[last_] == text)
        return last_;
    // A handful of texts (bit rates, disk labels) is found faster by looking than by hashing.
    if (texts_.size() <= 16) {
        for (quint32 i = 0; i < texts_.size(); ++i)
            if (texts_[i] == text)
                return last_ = i;
    }
    // The pool's copy shares the characters' memory and so keeps the address from being reused
    // while the entry stands. An equal text held in other memory misses here and is found by its
    // hash.
    const auto shared = bySharedText_.constFind(text.constData());
    if (shared != bySharedText_.cend() && texts_[shared.value()].size() == text.size())
        return last_ = shared.value();
    const HashedText key{text, textHash ? *textHash : hash(text)};
    auto found = indices_.constFind(key);
    if (found == indices_.cend()) {
        found = indices_.insert(key, quint32(texts_.size()));
        texts_.push_back(text);
        if (text.capacity() > 0) // not raw data, which the pool's copy would not keep alive
            bySharedText_.insert(text.constData(), found.value());
    }
    last_ = found.value();
    return last_;
}

void CatalogueTable::TextPool::reserve(size_t count)
{
    texts_.reserve(count + 1);
    indices_.reserve(qsizetype(count + 1));
    bySharedText_.reserve(qsizetype(count + 1));
}

CatalogueTable::CatalogueTable(QObject* parent) : QAbstractTableModel(parent) {}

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
    rows_.shrink_to_fit();
    order_.clear();
    order_.shrink_to_fit();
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
    int position = int(order_.size());
    if (sorting_) {
        // The binary search relies on order_ being sorted by this column and direction already.
        // Adding "b" to a, b, c gives position 2 in ascending order, and adding it to c, b, a also
        // gives 2 in descending order.
        const QString key = CaseFolded(text(row, sortColumn_));
        // After every equal key, so that equal texts keep the order in which they came.
        const auto at = std::upper_bound(order_.begin(), order_.end(), key, [&](const QString& k, int index) {
            const int c = CompareByCodePoint(k, CaseFolded(text(rows_[index], sortColumn_)));
            return sortOrder_ == Qt::AscendingOrder ? c < 0 : c > 0;
        });
        position = int(at - order_.begin());
    }
    beginInsertRows({}, position, position);
    rows_.push_back(std::move(row));
    order_.insert(order_.begin() + position, int(rows_.size() - 1));
    endInsertRows();
}

// Stores rows from index `first`, which must be the current size of rows_; order_, the model
// signals and the sort are left to the caller. recordAt runs on several threads at once, so it
// must change nothing, and its records must outlive the call.
template <typename RecordAt>
void CatalogueTable::fillRows(size_t first, size_t count, RecordAt recordAt, bool namesOnOneThread)
{
    constexpr size_t kAhead = 8; // records between reading a text ahead and taking it
    rows_.reserve(first + count);
    {
        const FreshRoomMapper mapping(rows_.data() + first, count * sizeof(Row));
        rows_.resize(first + count);
    }
    // Three steps. On several threads, the rows' own fields, each stretch of records numbering
    // its bit rates and disk labels (few texts) in pools of its own, and noting and hashing the
    // directory that begins each run of records sharing its text (the records of one folder).
    // Then the table's pools from those, in record order, so that each text is numbered where it
    // first appears. Then the table's numbers into the rows, on the threads again. A null record
    // is a blank row: its texts keep number 0, the empty text.
    const size_t stretches = StretchesFor(count);
    struct Run {
        size_t first;             // record
        size_t hash;              // of its directory
        const QString* directory; // the record's
        quint32 number = 0;
    };
    struct alignas(64) Stretch { // each thread's own cache lines
        std::vector<Run> runs;
        TextPool bitRates;
        TextPool diskLabels;
        std::vector<quint32> bitRateNumbers; // in the table's pool, by number in the stretch's
        std::vector<quint32> diskLabelNumbers;
        qint64 largest = 0;
    };
    std::vector<Stretch> done(stretches);
    const auto stretchStart = [&](size_t t) { return count * t / stretches; };
    WorkCrew crew(int(stretches) - 1);
    // Each call writes only its own stretch and the rows of that stretch, so no lock is needed.
    // The bit rate and disk label numbers put into the rows here belong to the stretch's pools and
    // mean nothing to the table until the last step translates them.
    const std::function<void(size_t)> ownFields = [&](size_t t) {
        const size_t from = stretchStart(t);
        const size_t to = stretchStart(t + 1);
        Stretch& stretch = done[t];
        qint64 largest = 0;
        const CatalogueRecord* previous = nullptr; // each stretch begins a run of its own
        for (size_t i = from; i < to; ++i) {
            // The count of the name's text is raised: its memory is read ahead.
            if (!namesOnOneThread && i + kAhead < to) {
                // Eight 2-byte units back from the characters lies the header with the reference
                // count, and the 1 asks for that memory to be fetched for writing.
                if (const CatalogueRecord* ahead = recordAt(i + kAhead))
                    __builtin_prefetch(ahead->FileName.constData() - 8, 1);
            }
            const CatalogueRecord* record = recordAt(i);
            Row& row = rows_[first + i];
            if (!record) {
                row.separator = true;
                previous = nullptr;
                continue;
            }
            if (!namesOnOneThread)
                row.name = record->FileName;
            row.size = record->Size;
            row.bitRate = stretch.bitRates.intern(record->BitRate);
            row.diskLabel = stretch.diskLabels.intern(record->DiskLabel);
            largest = std::max(largest, record->Size);
            const QString& directory = record->Directory;
            // Addresses are compared, not characters. Equal directories in separate memory only
            // make an extra run, and both runs get the same number from the pool.
            if (!previous || directory.constData() != previous->Directory.constData() ||
                directory.size() != previous->Directory.size())
                stretch.runs.push_back({i, TextPool::hash(directory), &directory});
            previous = record;
        }
        stretch.largest = largest;
    };
    crew.start(stretches, ownFields);
    // The workers are filling the same rows meanwhile, but they leave `name` alone when this flag
    // is set, so no member is written by two threads.
    if (namesOnOneThread) {
        for (size_t i = 0; i < count; ++i) {
            if (i + kAhead < count) {
                if (const CatalogueRecord* ahead = recordAt(i + kAhead))
                    __builtin_prefetch(ahead->FileName.constData() - 8, 1);
            }
            if (const CatalogueRecord* record = recordAt(i))
                rows_[first + i].name = record->FileName;
        }
    }
    crew.finish();
    size_t runs = 0;
    for (const Stretch& stretch : done) {
        largestSize_ = std::max(largestSize_, stretch.largest);
        runs += stretch.runs.size();
    }
    directories_.reserve(directories_.texts().size() + runs);
    for (Stretch& stretch : done) {
        // Builds the translation from stretch to table numbers. If the stretch has "", "[VBR]",
        // "[128K]" and the table holds "[128K]" at 1 and "[VBR]" at 2, the result is 0, 2, 1.
        for (const QString& text : stretch.bitRates.texts())
            stretch.bitRateNumbers.push_back(bitRates_.intern(text));
        for (const QString& text : stretch.diskLabels.texts())
            stretch.diskLabelNumbers.push_back(diskLabels_.intern(text));
        for (size_t k = 0; k < stretch.runs.size(); ++k) {
            // Each new directory's record and text are read, and the count of its text raised.
            if (k + kAhead < stretch.runs.size()) {
                if (k + 2 * kAhead < stretch.runs.size())
                    __builtin_prefetch(stretch.runs[k + 2 * kAhead].directory);
                __builtin_prefetch(stretch.runs[k + kAhead].directory->constData() - 8, 1);
            }
            Run& run = stretch.runs[k];
            run.number = directories_.intern(*run.directory, run.hash);
        }
    }
    crew.run(stretches, [&](size_t t) {
        const size_t from = stretchStart(t);
        const size_t to = stretchStart(t + 1);
        const Stretch& stretch = done[t];
        // The runs are walked in step with the rows: with runs at records 0 and 5 numbered 2 and
        // 7, rows 0 to 4 get 2 and later ones 7. A stretch's first record begins a run, so the
        // starting 0 reaches no row.
        auto next = stretch.runs.cbegin();
        quint32 directory = 0;
        for (size_t i = from; i < to; ++i) {
            Row& row = rows_[first + i];
            if (row.separator)
                continue;
            if (next != stretch.runs.cend() && next->first == i)
                directory = (next++)->number;
            row.directory = directory;
            row.bitRate = stretch.bitRateNumbers[row.bitRate];
            row.diskLabel = stretch.diskLabelNumbers[row.diskLabel];
        }
    });
}

// A null pointer makes a blank row. The new rows go to the end and the table is then sorted once,
// in place of a search for each record.
void CatalogueTable::appendRecords(const std::vector<const CatalogueRecord*>& records)
{
    // Without this, beginInsertRows() would be given a last row before the first.
    if (records.empty())
        return;
    const size_t first = rows_.size();
    const size_t count = records.size();
    beginInsertRows({}, int(order_.size()), int(order_.size() + count) - 1);
    // A result's records (a duplicate's partners) may lie anywhere: the next ones are read ahead.
    // A record may be shown in many rows (a duplicate's partner in each pair of its group): its
    // name's count raised on every thread at once would keep its memory moving between them.
    fillRows(
        first, count,
        [&](size_t i) {
            if (i + 8 < count && records[i + 8])
                __builtin_prefetch(records[i + 8]);
            return records[i];
        },
        true);
    const size_t shown = order_.size();
    order_.resize(shown + count);
    std::iota(order_.begin() + qsizetype(shown), order_.end(), int(first));
    endInsertRows();
    if (sorting_)
        resort();
}

void CatalogueTable::fillFromRecords(const RecordTable& records)
{
    beginResetModel();
    // The rows must go before fillRows(), which sets the blank mark but does not clear it. The
    // vector's room is kept for the new rows.
    rows_.clear();
    directories_.clear();
    bitRates_.clear();
    diskLabels_.clear();
    largestSize_ = 0;
    const size_t count = records.size();
    fillRows(
        0, count, [&](size_t i) { return &records[i]; }, false);
    order_.resize(count);
    std::iota(order_.begin(), order_.end(), 0);
    selected_.reset();
    endResetModel();
    if (sorting_)
        resort();
}

void CatalogueTable::reserveRows(size_t count)
{
    rows_.reserve(rows_.size() + count);
    order_.reserve(order_.size() + count);
}

// Switching on sorts at once, since insertRow() searches order_ as a sorted list. Switching off
// leaves the present order, and later rows go to the end.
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

// Sets column and direction before the one sort that both need, and leaves sorting on for rows
// added later. A column outside the table is clamped, so -1 sorts by column 0.
void CatalogueTable::sort(int column, Qt::SortOrder order)
{
    sortColumn_ = std::clamp(column, 0, ColumnCount - 1);
    sortOrder_ = order;
    sorting_ = true;
    resort();
}

// Works from rows_ alone, because resort() has already moved order_ away. Pooled columns sort by
// the rank of each row's text, names and sizes by a key for each row.
std::vector<int> CatalogueTable::sortedOrder() const
{
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    const TextPool* pool = sortColumn_ == DirectoryColumn   ? &directories_
                           : sortColumn_ == BitRateColumn   ? &bitRates_
                           : sortColumn_ == DiskLabelColumn ? &diskLabels_
                                                            : nullptr;
    if (pool) {
        // Fold each distinct text once; the rows then sort by the rank of their text.
        FoldedKeys keys;
        for (const QString& text : pool->texts())
            keys.add(text);
        const std::vector<quint32> ranks = keys.ranks();
        std::vector<quint32> rowRanks(rows_.size());
        for (size_t i = 0; i < rows_.size(); ++i) {
            const Row& row = rows_[i];
            const quint32 index = row.separator           ? 0
                                  : pool == &directories_ ? row.directory
                                  : pool == &bitRates_    ? row.bitRate
                                                          : row.diskLabel;
            rowRanks[i] = ranks[index];
        }
        const quint32 rankCount = ranks.empty() ? 0 : *std::max_element(ranks.begin(), ranks.end()) + 1;
        return OrderByRank(rowRanks, rankCount, descending);
    }

    FoldedKeys keys;
    if (sortColumn_ == NameColumn) {
        keys.addAll(rows_.size(), [&](size_t i) {
            return rows_[i].separator ? QStringView() : QStringView(rows_[i].name);
        });
        return keys.order(descending);
    }
    // Reserved at their full size, so that the keys of a million rows are not copied as they grow.
    keys.reserve(rows_.size(), rows_.size() * 8);
    for (const Row& row : rows_) {
        // A blank row needs a key as well, or the keys after it would no longer line up with their
        // rows.
        if (row.separator) {
            keys.addAscii("", 0);
        } else {
            // Sizes sort as their decimal text.
            char digits[24];
            // A qint64 takes at most 20 characters with its sign, so the digits fit and no error
            // needs checking. As text, 1000 comes before 9.
            const auto end = std::to_chars(digits, digits + sizeof digits, row.size).ptr;
            keys.addAscii(digits, size_t(end - digits));
        }
    }
    return keys.order(descending);
}

// Views refer to rows by shown position through persistent indexes, so a sort must move those to
// the positions their rows now have.
void CatalogueTable::resort()
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> oldOrder = std::move(order_);
    if (before.isEmpty())
        oldOrder = {}; // not kept beside the sort keys when nothing needs it
    order_ = sortedOrder();

    if (!before.isEmpty()) {
        // The inverse of order_: if order_ is 2, 0, 1, newPosition is 1, 2, 0.
        std::vector<int> newPosition(rows_.size());
        for (int position = 0; position < int(order_.size()); ++position)
            newPosition[order_[position]] = position;
        QModelIndexList after;
        after.reserve(before.size());
        // Goes from old position to storage index, then to new position, so that each index stays
        // with its record.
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
    return {};
}

QString CatalogueTable::cell(int row, int column) const
{
    if (row < 0 || row >= int(order_.size()))
        return {};
    return text(rows_[order_[row]], column);
}

// A pooled text is interned anew, not edited, because other rows may carry the same number. The
// old text stays in its pool even if no row uses it now.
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
        target.size = value.toLongLong();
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

// A blank row and a position outside the table both give an empty record; isSeparator() tells them
// apart.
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

// The place in this list is the number rows carry. Name and size have no pool and fall to the
// directories, and texts of removed rows may still be listed.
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

// Removing the stored row shifts the later ones down, so each index above it drops by one. With
// order_ 2, 0, 1, removing shown row 1 takes stored row 0 and leaves 1, 0.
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
    // The selection is a storage index and shifts in the same way, or it would pass to another
    // record.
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
    // The search succeeds, since order_ holds each storage index once and removeRow() drops a
    // selection with its row.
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
        return ShownText(text(row, index.column()));
    case Qt::TextAlignmentRole:
        if (index.column() == SizeColumn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case SeparatorRole:
        // Lets a view tell a blank row from a record with empty texts.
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
    // In the order of the column numbers, which index this array directly.
    static const char* const names[] = {"Directory", "Name", "Size", "Bit Rate", "Disk Label"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(names[section]) : QVariant();
}
