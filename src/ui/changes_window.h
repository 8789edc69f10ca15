#pragma once

#include <QWidget>

struct AppState;
class ChangesModel;
class QComboBox;
class QLabel;
class QTableView;

// `frmChanges` (View > Last Changes): the open list's last journalled changes. One entry at a time
// (the last by default), its counts per disk at the top, and its files filtered by kind and disk.
class ChangesWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChangesWindow(AppState& state, QWidget* parent = nullptr);

    // The journal read again, as a command may have added an entry.
    void reload();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showEntry(int n);
    void applyFilter();

    AppState& state_;
    QComboBox* entries_ = nullptr;
    QComboBox* kind_ = nullptr;
    QComboBox* disk_ = nullptr;
    QLabel* counts_ = nullptr;
    QTableView* table_ = nullptr;
    ChangesModel* model_ = nullptr;
};
