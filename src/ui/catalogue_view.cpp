#include "ui/catalogue_view.h"

#include "core/command/user_texts.h"
#include "core/table/catalogue_table.h"
#include "platform/freed_memory.h"
#include "ui/dropped_files.h"
#include "ui/focus_frame.h"
#include "ui/icons.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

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

// The one list text file of a drop, or nothing.
QString droppedList(const QMimeData* data)
{
    const QStringList paths = DroppedLocalPaths(data);
    if (paths.size() != 1)
        return {};
    const QFileInfo file(paths.first());
    return file.isFile() && file.suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0
               ? paths.first()
               : QString();
}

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
    // Tab leaves the table for the next control: its cells are not places of their own.
    setTabKeyNavigation(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);

    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 6);

    QHeaderView* columns = horizontalHeader();
    columns->setSectionsClickable(true);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Size and Bit Rate fit their widest texts; Directory and Name share whatever width is left,
    // and take what the window gains or loses (fitColumns). The user's own widths stay as dragged.
    columns->setStretchLastSection(false);
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->resizeSection(CatalogueTable::DirectoryColumn, 230);
    columns->resizeSection(CatalogueTable::NameColumn, 190);
    columns->resizeSection(CatalogueTable::SizeColumn, textWidth(QStringLiteral("99999999999")));
    columns->resizeSection(CatalogueTable::BitRateColumn, textWidth(QStringLiteral("[unknown]")));
    columns->resizeSection(CatalogueTable::DiskLabelColumn, textWidth(kDiskLabelExample));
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
    connect(&table_, &QAbstractItemModel::rowsInserted, this, &CatalogueView::showSortIndicator);
    connect(&table_, &QAbstractItemModel::rowsRemoved, this, &CatalogueView::showSortIndicator);
    // A file of ten gigabytes or more widens the Size column to its text.
    const auto fitSizes = [this] {
        const int wanted = textWidth(QString::number(table_.largestSize()));
        if (horizontalHeader()->sectionSize(CatalogueTable::SizeColumn) < wanted)
            horizontalHeader()->resizeSection(CatalogueTable::SizeColumn, wanted);
    };
    connect(&table_, &QAbstractItemModel::rowsInserted, this, fitSizes);
    connect(&table_, &QAbstractItemModel::modelReset, this, [this, fitSizes] {
        // Every fill starts from an empty table: the new rows show from the first one, and the
        // scroll bars measure them, not the rows shown before.
        verticalScrollBar()->setValue(0);
        horizontalScrollBar()->setValue(0);
        fitSizes();
        refilled_ = true;
    });
}

int CatalogueView::textWidth(const QString& text) const
{
    // The cell's margins and, in the header, room for the sort arrow.
    const int header = horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Bit Rate")) + 28;
    return std::max(fontMetrics().horizontalAdvance(text) + 16, header);
}

bool CatalogueView::viewportEvent(QEvent* event)
{
    // Sizes before the table is first shown are no width the user has seen.
    if (event->type() == QEvent::Resize && isVisible())
        fitColumns(static_cast<QResizeEvent*>(event)->size().width());
    return QTableView::viewportEvent(event);
}

void CatalogueView::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    if (fittedWidth_ < 0)
        fitColumns(viewport()->width());
}

void CatalogueView::fitColumns(int viewportWidth)
{
    // The first time the columns fill the table; afterwards only the change is shared out, so the
    // widths the user dragged stay as they are.
    QHeaderView* columns = horizontalHeader();
    const int change = fittedWidth_ >= 0 ? viewportWidth - fittedWidth_
                       : keepWidths_     ? 0
                                         : viewportWidth - columns->length();
    fittedWidth_ = viewportWidth;
    if (change == 0 || viewportWidth <= 0)
        return;
    const int directory = columns->sectionSize(CatalogueTable::DirectoryColumn);
    const int name = columns->sectionSize(CatalogueTable::NameColumn);
    constexpr int kNarrowest = 40;
    int directoryChange = int(qint64(change) * directory / std::max(1, directory + name));
    int nameChange = change - directoryChange;
    directoryChange = std::max(directoryChange, kNarrowest - directory);
    nameChange = std::max(nameChange, kNarrowest - name);
    columns->resizeSection(CatalogueTable::DirectoryColumn, directory + directoryChange);
    columns->resizeSection(CatalogueTable::NameColumn, name + nameChange);
}

void CatalogueView::doItemsLayout()
{
    QTableView::doItemsLayout();
    // Only once the view has laid out the new rows has it let go of what it held for the old ones;
    // then the memory of a closed or replaced list goes back to the system, not beside the next.
    if (refilled_) {
        refilled_ = false;
        ReturnFreedMemory();
    }
}

void CatalogueView::setHint(const QString& text)
{
    if (hint_ == text)
        return;
    hint_ = text;
    viewport()->update();
}

void CatalogueView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    PaintFocusFrame(*this);
    if (hint_.isEmpty() || model()->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                     hint_);
}

void CatalogueView::showSortIndicator()
{
    // An empty table has no order to show, also while a scan fills it or after a search found nothing.
    QHeaderView* columns = horizontalHeader();
    const bool ordered = table_.sortingEnabled() && table_.rowCount() > 0;
    columns->setSortIndicatorShown(ordered);
    if (ordered) {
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
    case Qt::Key_Menu: {
        // The menu key opens the row menu at the current row, as a right click there would.
        const QRect row = visualRect(currentIndex());
        const QPoint at = row.isValid() ? row.bottomLeft() + QPoint(20, 0) : QPoint(20, 20);
        emit popupRequested(viewport()->mapToGlobal(at));
        return;
    }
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

void CatalogueView::dragEnterEvent(QDragEnterEvent* event)
{
    if (droppedList(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void CatalogueView::dragMoveEvent(QDragMoveEvent* event)
{
    if (droppedList(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void CatalogueView::dropEvent(QDropEvent* event)
{
    const QString list = droppedList(event->mimeData());
    if (list.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit listDropped(list);
}
