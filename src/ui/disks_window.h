#pragma once

#include <QWidget>

struct AppState;
class Host;
class QLabel;
class QTableView;
class DisksModel;

// `frmDisks` (Tools > Disks...): one row per disk the open list knows, with its identity, the room
// it had at its last scan as a bar of used and free space, its files and size as the list has them
// now, and the note, which is edited in place and saved at once. Present disks are marked.
class DisksWindow : public QWidget {
    Q_OBJECT
public:
    DisksWindow(AppState& state, Host& host, QWidget* parent = nullptr);

    // The disks read again, as a command may have changed them.
    void reload();

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppState& state_;
    Host& host_;
    DisksModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* summary_ = nullptr;
};
