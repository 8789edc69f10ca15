#pragma once

#include "ui/main_menus.h"
#include "ui/recent_lists_menu.h"
#include "viewing/open_list.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class TagColumns;

struct AppState;
class CatalogueView;
class GuiHost;
class QLabel;
class PathBatchView;
class QPushButton;

// `frmMain`: the path batch, the catalogue table, the status line, the menus and the toolbar. It owns
// no catalogue logic: every item runs a command over the state and the host.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(AppState& state, GuiHost& host, QWidget* parent = nullptr);
    ~MainWindow() override;

    QAction* action(const QString& name) const { return menus_.action(name); }
    QString statusText() const;
    bool busy() const { return busy_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void wireCommands();
    // A command over the list runs alone: while it lets events through, the other commands over the
    // list are greyed. A shared command (a window, the shell, the clipboard) may run meanwhile.
    void connectCommand(const char* name, std::function<void()> command);
    // A command that scans: it runs alone, and Esc or the Stop button stops it at its next yield.
    void connectScan(const char* name, std::function<void()> command);
    void connectShared(const char* name, std::function<void()> command);
    enum class Kind { Shared, Exclusive, Scan };
    void connectAction(const char* name, std::function<void()> command, Kind kind);
    void run(const std::function<void()>& command, Kind kind);
    void stopScan();
    // The first start's line of what to do, while no list is open and the path batch is empty.
    void showHint();
    void setBusy(bool busy);
    // Shows a modeless window, made when it is not open, and brings it to the front.
    void bringUp(QPointer<QWidget>& window, const std::function<QWidget*()>& make);
    void exitProgram();
    // Greys the commands that cannot act now: those over a list while none is open, and those over
    // the list while another command runs.
    void updateCommands();
    // Keyboard ways into the menus: F10 and a lone Alt, beside each menu's mnemonic.
    void wireMenuKeys();
    // Open A List of a file named already; a failure Open leaves unsaid is told.
    void openNamedList(const QString& path);

    AppState& state_;
    GuiHost& host_;
    MainMenus menus_;
    std::unique_ptr<RecentListsMenu> recent_;
    PathBatchView* lstBox_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdRemove_ = nullptr;
    CatalogueView* LV_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* cmdStop_ = nullptr;      // on the status bar while a scan runs
    QLabel* progress_ = nullptr;          // beside it: the files and folders the scan has got through
    QLabel* unread_ = nullptr;            // and after a scan, the folders it could not read
    QMetaObject::Connection focusFrames_; // the views repaint their focus frame; ends before they go
    QHash<QAction*, bool> exclusive_;     // the wired actions; true for those greyed while busy
    bool scanning_ = false;
    int rememberedSortColumn_ = 0;
    std::optional<ChosenSort> chosenSort_; // the order of the user's last header click, for Refresh
    bool busy_ = false;
    QPointer<QWidget> options_;
    QPointer<QWidget> about_;
    QPointer<QWidget> tagEditor_;
    QPointer<QWidget> renameUtility_;
    QPointer<QWidget> disks_;
    QPointer<QWidget> changes_;
    std::unique_ptr<TagColumns> tagColumns_;
};
