/*
 * Lets the user tick and order the tag columns of the table. The constructor turns the current
 * choice into a checkable list, and chosen reads the list back from top to bottom, so the rows
 * themselves hold the state and a drag needs no handling of its own.
 */
#include "ui/columns_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

ColumnsDialog::ColumnsDialog(const std::vector<ListColumn>& chosen, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmColumns"));
    setWindowTitle(QStringLiteral("Columns"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Show these tag fields after Disk Label (drag to reorder):")));
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("lstColumns"));
    list_->setDragDropMode(QAbstractItemView::InternalMove);
    // The chosen first, in their order, then the others.
    std::vector<ListColumn> order = chosen;
    // Tag columns start at kRecordColumnCount; the fixed ones before it are not offered. With C
    // and A chosen out of A, B, C, the list reads C, A, B.
    for (int c = kRecordColumnCount; c < kListColumnCount; ++c) {
        if (std::find(order.begin(), order.end(), ListColumn(c)) == order.end())
            order.push_back(ListColumn(c));
    }
    for (const ListColumn column : order) {
        auto* item = new QListWidgetItem(ListColumnTitle(column), list_);
        // The column number travels with the item when it is dragged, so chosen does not depend on
        // the row or the title.
        item->setData(Qt::UserRole, int(column));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(std::find(chosen.begin(), chosen.end(), column) != chosen.end() ? Qt::Checked
                                                                                            : Qt::Unchecked);
    }
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(320, 420);
}

// Unticked rows are skipped, so their place among the ticked ones has no effect; with nothing
// ticked the result is empty.
std::vector<ListColumn> ColumnsDialog::chosen() const
{
    std::vector<ListColumn> columns;
    for (int row = 0; row < list_->count(); ++row) {
        const QListWidgetItem* item = list_->item(row);
        if (item->checkState() == Qt::Checked)
            columns.push_back(ListColumn(item->data(Qt::UserRole).toInt()));
    }
    return columns;
}
