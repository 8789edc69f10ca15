/*
 * Lists the disks the open list knows in a sortable table and saves edits of their notes. reload
 * reads the rows and hands them to DisksModel; a sort proxy stands between it and the view and
 * orders by the raw values given under Qt::UserRole, not by the displayed text. The delegate of
 * the space column draws its bar from the same raw value. An edit travels back through the proxy
 * to setData, which saves the note first and changes the row after. The model keeps references to
 * the state and the host, so both must outlive it.
 */
#include "ui/disks_window.h"

#include "core/command/app_state.h"
#include "core/command/host.h"
#include "platform/failure.h"
#include "viewing/disk_overview.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The values are the model's column numbers and also the indices into kHeaders, so an insertion or
// a move here needs the same one there. ColumnCount must stay last, since it serves as the number
// of columns.
enum Column {
    Label,
    Present,
    Uuid,
    Type,
    Capacity,
    Free,
    Space,
    Files,
    Size,
    Added,
    Scanned,
    Note,
    ColumnCount
};

const char* const kHeaders[] = {"Label",    "Present",           "UUID",         "Type",
                                "Capacity", "Free at last scan", "Used / Free",  "Files",
                                "Size",     "First Added",       "Last Scanned", "Note"};

// Bytes as the window shows them; the sort uses the number itself.
QString Bytes(const std::optional<std::int64_t>& bytes)
{
    // An unknown amount gives an empty cell, not a zero. The format below counts in steps of 1024
    // with two decimals: 1536 bytes come out as 1.50 kB in an English locale.
    if (!bytes)
        return {};
    return QLocale().formattedDataSize(*bytes, 2, QLocale::DataSizeTraditionalFormat);
}

} // namespace

// The disks as rows; the note is the one cell that can be edited.
class DisksModel : public QAbstractTableModel {
public:
    // The class stays outside the unnamed namespace because the window's header declares it by
    // name; inside, it would be a different type.
    DisksModel(AppState& state, Host& host, QObject* parent)
        : QAbstractTableModel(parent), state_(state), host_(host)
    {
    }

    void setRows(std::vector<DiskOverviewRow> rows)
    {
        // The reset makes the proxy and the view drop the indexes they hold, which would otherwise
        // refer to the replaced rows.
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    const std::vector<DiskOverviewRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : ColumnCount;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
            return QString::fromLatin1(kHeaders[section]);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        if (index.column() == Note)
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(rows_.size()))
            return {};
        const DiskOverviewRow& row = rows_[size_t(index.row())];
        const KnownDisk& disk = row.disk;
        if (role == Qt::UserRole) // what the column sorts by
            return sortValue(row, index.column());
        // No column is tested here, so the whole row of a present disk is bold.
        if (role == Qt::FontRole && row.present) {
            QFont font;
            font.setBold(true);
            return font;
        }
        // A folder of Create List has no label until an update gives it one: its root stands in, grey.
        if (role == Qt::ForegroundRole && index.column() == Label && disk.label.isEmpty())
            return QColor(120, 120, 120);
        if (role == Qt::ForegroundRole && index.column() == Present)
            return row.present ? QColor(20, 130, 40) : QColor(150, 150, 150);
        if (role == Qt::TextAlignmentRole && (index.column() == Capacity || index.column() == Free ||
                                              index.column() == Files || index.column() == Size))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::ToolTipRole && index.column() == Label)
            return disk.root;
        // The edit role gets the same value as the display role, so the editor opens with the
        // current note.
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        switch (index.column()) {
        case Label:
            return disk.label.isEmpty() ? disk.root : disk.label;
        case Present:
            return row.present ? QStringLiteral("\u25CF present") : QStringLiteral("not present");
        case Uuid:
            return disk.uuid;
        case Type:
            return disk.fsType;
        case Capacity:
            return Bytes(disk.capacity);
        case Free:
            return Bytes(disk.free);
        case Space:
            // Both figures must be known and the capacity above zero before the division;
            // otherwise the cell stays empty, under the same condition that makes sortValue give
            // -1. With 250 free of 1000 the text is 25 % free.
            if (!disk.capacity || !disk.free || *disk.capacity <= 0)
                return {};
            return QStringLiteral("%1 % free")
                .arg(100.0 * double(*disk.free) / double(*disk.capacity), 0, 'f', 0);
        case Files:
            return QLocale().toString(qlonglong(row.totals.files));
        case Size:
            return Bytes(row.totals.bytes);
        case Added:
            return disk.added;
        case Scanned:
            return disk.scanned;
        case Note:
            return disk.note;
        }
        return {};
    }

    // A note typed is saved at once; a database that refuses it is told and the old note stays.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || index.column() != Note || index.row() >= int(rows_.size()))
            return false;
        DiskOverviewRow& row = rows_[size_t(index.row())];
        const QString note = value.toString();
        // An unchanged note counts as success without a write, as when an editor is closed with
        // nothing typed.
        if (note == row.disk.note)
            return true;
        // A save can fail in two ways: false ends the edit without a message, while a
        // CommandFailure is shown first. The row is untouched in both.
        try {
            if (!SaveDiskNote(state_, row.disk.id, note))
                return false;
        } catch (const CommandFailure& failure) {
            host_.message(QStringLiteral("Disks"), failure.message(), Icon::Stop);
            return false;
        }
        // The row takes the note only after the save. dataChanged then has the view repaint and
        // lets the proxy sort again if the notes are the sort column.
        row.disk.note = note;
        emit dataChanged(index, index);
        return true;
    }

private:
    // Numbers are returned as numbers, so that 900 bytes sort below 2 GB, which their texts would
    // not do. An unknown capacity or free amount becomes -1 and so sorts below a real 0.
    static QVariant sortValue(const DiskOverviewRow& row, int column)
    {
        const KnownDisk& disk = row.disk;
        switch (column) {
        case Present:
            return row.present ? 1 : 0;
        case Capacity:
            return qlonglong(disk.capacity.value_or(-1));
        case Free:
            return qlonglong(disk.free.value_or(-1));
        case Space:
            // The free share as a fraction: 250 of 1000 gives 0.25. SpaceBarDelegate reads this
            // value too and takes a negative one as unknown, so the two must change together.
            return disk.capacity && disk.free && *disk.capacity > 0
                       ? double(*disk.free) / double(*disk.capacity)
                       : -1.0;
        case Files:
            return qlonglong(row.totals.files);
        case Size:
            return qlonglong(row.totals.bytes);
        case Label:
            // The proxy compares strings by case unless told otherwise; folded, alpha comes before
            // Beta.
            return disk.label.toCaseFolded();
        case Uuid:
            return disk.uuid;
        case Type:
            return disk.fsType;
        case Added:
            return disk.added;
        case Scanned:
            return disk.scanned;
        case Note:
            return disk.note.toCaseFolded();
        }
        return {};
    }

    AppState& state_;
    Host& host_;
    std::vector<DiskOverviewRow> rows_;
};

namespace {

// The bar of used (blue) and free (green) room at the last scan, with the free share written on it.
class SpaceBarDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const double free = index.data(Qt::UserRole).toDouble();
        // The share is unknown, so there is no bar to draw and the cell is painted like any other.
        if (free < 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem plain = option;
        plain.text.clear();
        // The base paints first, so that the selection background lies under the bar and shows
        // around its margins.
        QStyledItemDelegate::paint(painter, plain, index);
        const QRect bar = option.rect.adjusted(3, 4, -3, -4);
        // Adding 0.5 rounds to the nearest pixel: a bar 100 wide with 0.254 free gives 75.1, so 75
        // used and 25 free. The free part takes the remainder, which leaves neither gap nor
        // overlap.
        const int usedWidth = int(bar.width() * (1.0 - free) + 0.5);
        // The painter is shared with the other cells, so the pen changes below must be undone by
        // restore.
        painter->save();
        painter->fillRect(QRect(bar.left(), bar.top(), usedWidth, bar.height()), QColor(70, 110, 190));
        painter->fillRect(QRect(bar.left() + usedWidth, bar.top(), bar.width() - usedWidth, bar.height()),
                          QColor(120, 200, 120));
        painter->setPen(QColor(60, 60, 60));
        // The outline reaches one pixel past the width and height of its rectangle, so it is
        // shrunk by one to stay on the bar.
        painter->drawRect(bar.adjusted(0, 0, -1, -1));
        painter->setPen(Qt::white);
        painter->drawText(bar, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The width of 140 leaves room for the bar when columns are fitted to their contents; the
        // 0 keeps the base height.
        return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(140, 0));
    }
};

} // namespace

DisksWindow::DisksWindow(AppState& state, Host& host, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), host_(host)
{
    setObjectName(QStringLiteral("frmDisks"));
    setWindowTitle(QStringLiteral("Disks"));
    model_ = new DisksModel(state, host, this);
    auto* proxy = new QSortFilterProxyModel(this);
    proxy->setSourceModel(model_);
    proxy->setSortRole(Qt::UserRole);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("tblDisks"));
    table_->setModel(proxy);
    table_->setSortingEnabled(true);
    table_->sortByColumn(Added, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::SelectedClicked);
    // A view does not own its delegates, so the table is made the parent to have this one deleted
    // with it.
    table_->setItemDelegateForColumn(Space, new SpaceBarDelegate(table_));
    table_->verticalHeader()->hide();
    // The last column is the note, so the free text gets the spare width.
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setWordWrap(false);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("lblDisks"));
    auto* refresh = new QPushButton(QStringLiteral("Refresh"), this);
    refresh->setObjectName(QStringLiteral("cmdDisksRefresh"));
    connect(refresh, &QPushButton::clicked, this, &DisksWindow::reload);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(summary_, 1);
    bottom->addWidget(refresh);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addLayout(bottom);
    resize(1250, 360);
}

void DisksWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    reload();
}

void DisksWindow::reload()
{
    if (state_.openList.path.isEmpty()) {
        model_->setRows({});
        summary_->setText(QStringLiteral("No list is open."));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Failures are caught inside, so the wait cursor is taken back on both paths. Override cursors
    // stack, and each one set needs its own restore.
    try {
        model_->setRows(ReadDiskOverview(state_));
        qsizetype present = 0;
        for (const DiskOverviewRow& row : model_->rows())
            present += row.present ? 1 : 0;
        summary_->setText(QStringLiteral("%1 disks, %2 present. Double-click a note to edit it.")
                              .arg(model_->rows().size())
                              .arg(present));
    } catch (const CommandFailure& failure) {
        // Emptying the table keeps the disks of an earlier read from standing beside the failure
        // message.
        model_->setRows({});
        summary_->setText(failure.message());
    }
    QApplication::restoreOverrideCursor();
    table_->resizeColumnsToContents();
}
