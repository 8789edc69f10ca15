#pragma once

#include <QListView>

// The path batch `lstBox`: a list of the drives and folders to scan, which takes folders dropped
// on it from a file manager and shows when it has the keyboard focus.
class PathBatchView : public QListView {
    Q_OBJECT
public:
    explicit PathBatchView(QWidget* parent = nullptr);

signals:
    void foldersDropped(const QStringList& folders);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
