#include "ui/catalogue_view.h"

#include "core/catalogue_table.h"
#include "ui/icons.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Draws the one small icon in the Directory cell of every row but the blank separators.
class RowIconDelegate : public QStyledItemDelegate {
public:
    RowIconDelegate(QIcon icon, QObject* parent) : QStyledItemDelegate(parent), icon_(std::move(icon)) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(CatalogueTable::SeparatorRole).toBool())
            return;
        option->icon = icon_;
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = QSize(16, 16);
    }

private:
    QIcon icon_;
};

} // namespace

CatalogueView::CatalogueView(CatalogueTable& table, QWidget* parent) : QTableView(parent), table_(table)
{
    setObjectName(QStringLiteral("LV"));
    setModel(&table_);
    setItemDelegateForColumn(CatalogueTable::DirectoryColumn,
                             new RowIconDelegate(PictureIcon(Picture::AudioFile), this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(true);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setAlternatingRowColors(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 6);

    QHeaderView* columns = horizontalHeader();
    columns->setSectionsClickable(true);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setStretchLastSection(true);
    const int widths[] = {230, 190, 80, 70};
    for (int column = 0; column < 4; ++column)
        columns->resizeSection(column, widths[column]);
    connect(columns, &QHeaderView::sectionClicked, this,
            [this](int logical) { emit headerClicked(logical + 1); });

    // The row made current by a click, a key or the right click of the pop-up menu is the row shown.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList rows = selectionModel()->selectedRows();
        table_.setSelectedRow(rows.isEmpty() ? std::nullopt : std::optional<int>(rows.first().row()));
        if (!rows.isEmpty())
            emit rowClicked();
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit rowClicked();
    });
    connect(&table_, &QAbstractItemModel::layoutChanged, this, &CatalogueView::showSortIndicator);
    connect(&table_, &QAbstractItemModel::modelReset, this, &CatalogueView::showSortIndicator);
    // Every fill starts from an empty table: the new rows show from the first one, and the scroll
    // bars measure them, not the rows shown before.
    connect(&table_, &QAbstractItemModel::modelReset, this, [this] {
        verticalScrollBar()->setValue(0);
        horizontalScrollBar()->setValue(0);
    });
}

void CatalogueView::showSortIndicator()
{
    QHeaderView* columns = horizontalHeader();
    columns->setSortIndicatorShown(table_.sortingEnabled());
    if (table_.sortingEnabled()) {
        const QSignalBlocker quiet(columns);
        columns->setSortIndicator(table_.sortColumn(), table_.sortOrder());
    }
}

void CatalogueView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit launchRequested();
        return;
    case Qt::Key_Delete:
        emit deleteRequested();
        return;
    default:
        QTableView::keyPressEvent(event);
    }
}

void CatalogueView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    // Also below the last row: the launch then says that there is no file to open.
    if (event->button() == Qt::LeftButton)
        emit launchRequested();
}

void CatalogueView::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        emit popupRequested(event->globalPosition().toPoint());
}
