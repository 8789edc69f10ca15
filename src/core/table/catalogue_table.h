#pragma once

#include "core/list/catalogue_record.h"
#include "core/memory/text_pool.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

// The catalogue table: five text columns over compact rows, shown through a view in the GUI and
// used directly by commands and tests. Rows are addressed by their 0-based display position.
class CatalogueTable : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { DirectoryColumn = 0, NameColumn, SizeColumn, BitRateColumn, DiskLabelColumn, ColumnCount };
    enum Role { SeparatorRole = Qt::UserRole + 1 };

    explicit CatalogueTable(QObject* parent = nullptr);

    // Columns shown after the five (the tag columns): a row's text of one comes from `cell`, asked
    // with the row's directory, name and size and the column's number among them, and the rows sort
    // by `sortKey`'s texts (numbers given as texts that sort as numbers).
    struct ExtraColumns {
        QStringList titles;
        std::function<QString(const QString& directory, const QString& name, qint64 size, int column)> cell;
        std::function<QString(const QString& directory, const QString& name, qint64 size, int column)>
            sortKey;
    };
    void setExtraColumns(ExtraColumns columns);
    int extraColumnCount() const { return int(extra_.titles.size()); }

    void clear();
    // Appends a row at the end (or at its sorted place while sorting is on).
    void appendRecord(const CatalogueRecord& record);
    // A blank separator row: empty texts and no icon.
    void appendBlank();
    // Appends one row per entry in one step, a null entry giving a blank row: results of a
    // million rows would otherwise cost a million inserts in the view.
    void appendRecords(const std::vector<const CatalogueRecord*>& records);
    // Replaces every row by one row per record, in record order, in one step.
    void fillFromRecords(const RecordTable& records);
    // Makes room for this many more rows, to be appended.
    void reserveRows(size_t count);

    // While sorting is on, rows show ordered by the sort column, stable: texts with case ignored;
    // Size and Bit Rate by value, "[unknown]" and empty cells last; Directory with each folder's
    // names in ascending order.
    void setSortingEnabled(bool enabled);
    bool sortingEnabled() const { return sorting_; }
    void setSortColumn(int column);
    int sortColumn() const { return sortColumn_; }
    void setSortOrder(Qt::SortOrder order);
    Qt::SortOrder sortOrder() const { return sortOrder_; }

    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    bool isSeparator(int row) const;
    // The largest size shown since the last fill, 0 for none: the widest text of the Size column.
    qint64 largestSize() const { return largestSize_; }
    CatalogueRecord record(int row) const;

    // A row's contents without copying its texts, for writing out many rows: the repeating texts
    // are given by their number among that column's distinct texts (pooledTexts), so that a caller
    // converts each distinct text once. Valid until the table changes.
    struct RowView {
        bool separator = true;
        quint32 directory = 0;
        const QString* name = nullptr;
        qint64 size = 0;
        quint32 bitRate = 0;
        quint32 diskLabel = 0;
    };
    RowView rowView(int row) const;
    // Calls visit(RowView) for every row from the first. Rows in a sorted order lie scattered in
    // memory, and so do their names: reading them ahead keeps many misses in flight at once.
    template <typename Visit> void forEachRowView(Visit visit) const
    {
        forEachRowView(0, order_.size(), visit);
    }
    // The same for the rows at display positions first to last - 1, so that threads can share them.
    template <typename Visit> void forEachRowView(size_t first, size_t last, Visit visit) const;
    // The distinct texts of the Directory, Bit Rate or Disk Label column; number 0 is the empty text.
    const std::vector<QString>& pooledTexts(int column) const;
    void removeRow(int row);

    // The selected row follows its record through sorts; absent when nothing is selected.
    std::optional<int> selectedRow() const;
    void setSelectedRow(std::optional<int> row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    // A compact row: the name shares its text with the record it came from, the texts that repeat
    // (directory, bit rate, disk label) are numbers into pools of distinct texts.
    struct Row {
        QString name;
        qint64 size = 0;
        quint32 directory = 0;
        quint32 bitRate = 0;
        quint32 diskLabel = 0;
        bool separator = false;
    };
    static RowView viewOf(const Row& row)
    {
        if (row.separator)
            return {};
        return RowView{false, row.directory, &row.name, row.size, row.bitRate, row.diskLabel};
    }
    Row makeRow(const CatalogueRecord& record);
    // Fills rows first to first + count - 1, made at the end of rows_, from recordAt(0) to
    // recordAt(count - 1), on several threads for many; a null record gives a blank row.
    template <typename RecordAt> void fillRows(size_t first, size_t count, RecordAt recordAt);
    QString text(const Row& row, int column) const;
    // Negative when row a shows before row b in the sort, 0 when they sort as equal.
    int compareRows(const Row& a, const Row& b) const;
    void resort();
    std::vector<int> sortedOrder() const;
    void insertRow(Row row);

    std::vector<Row> rows_;  // in the order they were added
    std::vector<int> order_; // display position -> index into rows_
    TextPool directories_;
    TextPool bitRates_;
    TextPool diskLabels_;
    bool sorting_ = false;
    int sortColumn_ = NameColumn;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    std::optional<int> selected_; // index into rows_
    ExtraColumns extra_;
    qint64 largestSize_ = 0;
};

template <typename Visit> void CatalogueTable::forEachRowView(size_t first, size_t last, Visit visit) const
{
    constexpr size_t kAhead = 16; // rows between reading a row ahead and reading its name ahead
    const size_t count = std::min(last, order_.size());
    for (size_t i = first; i < count; ++i) {
        if (i + 2 * kAhead < count) {
            const char* ahead = reinterpret_cast<const char*>(&rows_[size_t(order_[i + 2 * kAhead])]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + sizeof(Row) - 1);
        }
        if (i + kAhead < count) {
            // A name of a few dozen characters often reaches into a second cache line.
            const Row& row = rows_[size_t(order_[i + kAhead])];
            __builtin_prefetch(row.name.constData());
            __builtin_prefetch(row.name.constData() + row.name.size());
            __builtin_prefetch(&directories_.at(row.directory));
        }
        if (i + kAhead / 2 < count) {
            // Rows in Name order visit the folders at random too, and a path spans cache lines.
            const QString& directory = directories_.at(rows_[size_t(order_[i + kAhead / 2])].directory);
            __builtin_prefetch(directory.constData());
            __builtin_prefetch(directory.constData() + directory.size() / 2);
            __builtin_prefetch(directory.constData() + directory.size());
        }
        visit(viewOf(rows_[size_t(order_[i])]));
    }
}
