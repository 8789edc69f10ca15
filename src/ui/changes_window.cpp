/*
 * Shows the newest journal entries of the open list, one at a time, as a table of file changes
 * under a count per disk. reload fills the entry box and goes on to showEntry, which reads that
 * entry into the model, rebuilds the disk box and ends in applyFilter. A choice in the kind or
 * disk box runs applyFilter alone, which reads no journal and only rebuilds the model's index of
 * rows. Signals are blocked while the entry and disk boxes are refilled, so that a half-built box
 * starts no reading or filtering.
 */
#include "ui/changes_window.h"

#include "core/command/app_state.h"
#include "platform/failure.h"
#include "viewing/last_changes.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kEntriesShown = 50;

QString Size(const std::optional<std::int64_t>& size)
{
    // The test is for presence, not value: an absent size leaves the cell empty, while a size of 0
    // is written as 0.
    return size ? QLocale().toString(qlonglong(*size)) : QString();
}

} // namespace

// The changes of one entry that pass the filter, by index into the entry's changes: a million of
// them are shown without a copy.
class ChangesModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Takes the entry over and shows all of it. The filter has to run at once, since the indices
    // in shown_ belong to the former entry and could point past the end of the new one.
    void setEntry(JournalEntry entry)
    {
        entry_ = std::move(entry);
        filter({}, {});
    }
    const JournalEntry& entry() const { return entry_; }
    // An empty optional lets everything through. A label that is present but empty is different:
    // it picks the changes without a label. With the kinds added, removed, added and a filter on
    // added, shown_ becomes 0, 2, so row 1 shows change 2.
    void filter(const std::optional<ChangeKind>& kind, const std::optional<QString>& label)
    {
        beginResetModel();
        shown_.clear();
        for (size_t i = 0; i < entry_.changes.size(); ++i) {
            const FileChange& change = entry_.changes[i];
            if ((!kind || change.kind == *kind) && (!label || change.label == *label))
                shown_.push_back(i);
        }
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A flat table has no child rows, so a valid parent must give 0.
        return parent.isValid() ? 0 : int(shown_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 5; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char* const headers[] = {"Change", "Disk", "Path", "Old Size", "New Size"};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 5)
            return QString::fromLatin1(headers[section]);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(shown_.size()))
            return {};
        const FileChange& change = entry_.changes[shown_[size_t(index.row())]];
        if (role == Qt::TextAlignmentRole && index.column() >= 3)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::ForegroundRole && index.column() == 0)
            return change.kind == ChangeKind::Added     ? QColor(20, 130, 40)
                   : change.kind == ChangeKind::Removed ? QColor(190, 40, 40)
                                                        : QColor(40, 80, 190);
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case 0:
            return ChangeKindText(change.kind);
        case 1:
            return change.label;
        case 2:
            return change.directory + change.name;
        case 3:
            return Size(change.oldSize);
        case 4:
            return Size(change.newSize);
        }
        return {};
    }

private:
    JournalEntry entry_;
    // Ascending positions in entry_.changes, one per visible row; they hold only until entry_ is
    // replaced.
    std::vector<size_t> shown_;
};

ChangesWindow::ChangesWindow(AppState& state, QWidget* parent) : QWidget(parent, Qt::Window), state_(state)
{
    setObjectName(QStringLiteral("frmChanges"));
    setWindowTitle(QStringLiteral("Last Changes"));
    entries_ = new QComboBox(this);
    entries_->setObjectName(QStringLiteral("cboChangesEntry"));
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("cboChangesKind"));
    // applyFilter turns the position in this box into a ChangeKind by subtracting one, so the
    // items after the first must stay in the order of the enum.
    kind_->addItems({QStringLiteral("All changes"), QStringLiteral("added"), QStringLiteral("removed"),
                     QStringLiteral("changed")});
    disk_ = new QComboBox(this);
    disk_->setObjectName(QStringLiteral("cboChangesDisk"));
    counts_ = new QLabel(this);
    counts_->setObjectName(QStringLiteral("lblChangesCounts"));
    // Labels and command names are data; as plain text, a < in them is not read as markup.
    counts_->setTextFormat(Qt::PlainText);
    counts_->setWordWrap(true);
    model_ = new ChangesModel(this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("tblChanges"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    table_->setWordWrap(false);
    auto* refresh = new QPushButton(QStringLiteral("Refresh"), this);
    refresh->setObjectName(QStringLiteral("cmdChangesRefresh"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Change:"), this));
    top->addWidget(entries_, 1);
    top->addWidget(new QLabel(QStringLiteral("Show:"), this));
    top->addWidget(kind_);
    top->addWidget(new QLabel(QStringLiteral("Disk:"), this));
    top->addWidget(disk_);
    top->addWidget(refresh);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(counts_);
    layout->addWidget(table_, 1);

    connect(entries_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means the box has no current item. Entries count from 1, so box index 0
        // asks for entry 1.
        if (index >= 0)
            showEntry(index + 1);
    });
    connect(kind_, &QComboBox::currentIndexChanged, this, &ChangesWindow::applyFilter);
    connect(disk_, &QComboBox::currentIndexChanged, this, &ChangesWindow::applyFilter);
    connect(refresh, &QPushButton::clicked, this, &ChangesWindow::reload);
    resize(900, 420);
}

void ChangesWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    reload();
}

void ChangesWindow::reload()
{
    std::vector<JournalSummary> entries;
    QString problem;
    if (state_.openList.path.isEmpty()) {
        problem = QStringLiteral("No list is open.");
    } else {
        try {
            entries = ReadLastChanges(state_, kEntriesShown);
        } catch (const CommandFailure& failure) {
            problem = failure.message();
        }
    }
    {
        // Without the blocker, the first item added to the empty box would become current and
        // start showEntry in the middle of the filling.
        const QSignalBlocker blocker(entries_);
        entries_->clear();
        for (const JournalSummary& entry : entries)
            entries_->addItem(QStringLiteral("%1  %2").arg(entry.at, entry.command));
    }
    // No open list and a failed read both arrive here with their text in problem.
    if (entries.empty()) {
        model_->setEntry({});
        disk_->clear();
        counts_->setText(problem.isEmpty() ? QStringLiteral("The list's journal holds no change yet.")
                                           : problem);
        return;
    }
    // Index 0 already became current while the signals were blocked, so this call emits nothing
    // and showEntry has to be called directly.
    entries_->setCurrentIndex(0);
    showEntry(1);
}

void ChangesWindow::showEntry(int n)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<JournalEntry> entry;
    try {
        entry = ReadChangeEntry(state_, n);
    } catch (const CommandFailure& failure) {
        counts_->setText(failure.message());
    }
    // The counts per disk come from the summary, not from the entry. For n = 3, three summaries
    // are asked for and the last of them is the wanted one; the size check below keeps back() from
    // standing for another entry.
    const std::vector<JournalSummary> summaries =
        entry ? ReadLastChanges(state_, n) : std::vector<JournalSummary>();
    QStringList lines;
    QStringList labels;
    if (entry && summaries.size() == size_t(n)) {
        for (const DiskChangeCounts& disk : summaries.back().disks) {
            labels.append(disk.label);
            lines.append(QStringLiteral("%1: %2 added, %3 removed, %4 changed")
                             .arg(disk.label.isEmpty() ? QStringLiteral("(no label)") : disk.label)
                             .arg(disk.added)
                             .arg(disk.removed)
                             .arg(disk.changed));
        }
    }
    if (entry) {
        counts_->setText(lines.isEmpty() ? QStringLiteral("%1 changed no file.").arg(entry->command)
                                         : lines.join(QLatin1Char('\n')));
        // The entry is moved away here, so its command has to be read before this line.
        model_->setEntry(std::move(*entry));
    } else {
        model_->setEntry({});
    }
    {
        const QSignalBlocker blocker(disk_);
        disk_->clear();
        disk_->addItem(QStringLiteral("All disks"));
        // The shown text stands in for an empty label, while the item's data keeps the real one
        // for applyFilter to compare.
        for (const QString& label : labels)
            disk_->addItem(label.isEmpty() ? QStringLiteral("(no label)") : label, label);
    }
    // setEntry left all changes visible, so the kind still chosen in its box is applied again; the
    // disk box starts over at all disks.
    applyFilter();
    QApplication::restoreOverrideCursor();
}

void ChangesWindow::applyFilter()
{
    std::optional<ChangeKind> kind;
    // Item 0 sets no limit; item 1 becomes the ChangeKind of value 0.
    if (kind_->currentIndex() > 0)
        kind = ChangeKind(kind_->currentIndex() - 1);
    std::optional<QString> label;
    // Both 0, all disks, and -1, an emptied box, leave the label unset.
    if (disk_->currentIndex() > 0)
        label = disk_->currentData().toString();
    model_->filter(kind, label);
    table_->resizeColumnToContents(0);
    table_->resizeColumnToContents(1);
}
