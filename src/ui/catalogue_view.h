#pragma once

#include <QIcon>
#include <QTableView>

class CatalogueTable;

// The catalogue table `LV`: full-row selection, grid lines, the small icon on every file row. Sorting
// is the model's own (the column-click rule), so the view's sorting stays off and header clicks are
// reported instead. The view's selection is the model's selected row.
class CatalogueView : public QTableView {
    Q_OBJECT
public:
    explicit CatalogueView(CatalogueTable& table, QWidget* parent = nullptr);

    // The widths as they are now are the user's own (those of the last run): the first showing
    // keeps them instead of fitting the columns to the table.
    void keepColumnWidths() { keepWidths_ = true; }

    // A line of what to do, shown in the table while it has no rows; empty for none.
    void setHint(const QString& text);
    QString hint() const { return hint_; }

signals:
    void headerClicked(int column); // 1-based, left to right
    void rowClicked();              // also a row made current by keys or a right click
    void launchRequested();
    void deleteRequested();
    void popupRequested(const QPoint& globalPosition);
    void listDropped(const QString& path); // a list text file dropped on the table

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void doItemsLayout() override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void showSortIndicator();
    int textWidth(const QString& text) const;
    void fitColumns(int viewportWidth);

    CatalogueTable& table_;
    int fittedWidth_ = -1; // the table's width when the columns were last fitted to it
    bool keepWidths_ = false;
    QString hint_;
    bool refilled_ = false; // the rows were replaced and the view has not laid them out yet
};
