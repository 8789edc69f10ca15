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

signals:
    void headerClicked(int column); // 1-based, left to right
    void rowClicked();              // also a row made current by keys or a right click
    void launchRequested();
    void deleteRequested();
    void popupRequested(const QPoint& globalPosition);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showSortIndicator();

    CatalogueTable& table_;
};
