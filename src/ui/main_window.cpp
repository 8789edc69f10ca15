/*
 * Lays out the main window and sends its menu, button, table and drop commands through one gate,
 * run(). An exclusive command or a scan marks the window busy, greys the other exclusive commands
 * and is refused while one is running; a shared command may run at any time, even inside a running
 * one whose host lets events through. After each command, run() brings the status line, the recent
 * lists, the enabled commands and the hint up to date from the shared state. Scans also get the
 * Stop button and Esc, which only set a flag in the host. Closing the window tells the host to
 * stop asking questions, so that a command still running can finish.
 */
#include "ui/main_window.h"

#include "building/create_list.h"
#include "core/command/app_state.h"
#include "core/command/program_identity.h"
#include "id3/window/tag_editor_window.h"
#include "maintenance/add_disk.h"
#include "maintenance/delete_by_drive.h"
#include "maintenance/delete_by_label.h"
#include "maintenance/file_delete.h"
#include "maintenance/rename_file.h"
#include "maintenance/save_copy.h"
#include "maintenance/undo_last_change.h"
#include "maintenance/update_hard_drives.h"
#include "platform/failure.h"
#include "rename/window/rename_utility_window.h"
#include "ui/about_box.h"
#include "ui/catalogue_view.h"
#include "ui/changes_window.h"
#include "ui/columns_dialog.h"
#include "ui/commands/shell_commands.h"
#include "ui/commands/table_commands.h"
#include "ui/disks_window.h"
#include "ui/gui_host.h"
#include "ui/options_dialog.h"
#include "ui/path_batch_view.h"
#include "ui/recent_lists_menu.h"
#include "ui/statistics_window.h"
#include "ui/tag_columns.h"
#include "ui/window_memory.h"
#include "viewing/csv_export.h"
#include "viewing/duplicates.h"
#include "viewing/open_list.h"
#include "viewing/search.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QThread>
#include <QVBoxLayout>

namespace {

// The commands that work on the open list: greyed while none is open.
const char* const kListCommands[] = {"mnuSaveas",     "mnuRefresh",    "mnuSearch",     "mnuSearchdisk",
                                     "mnuDuplicate1", "mnuDuplicate2", "mnuDuplicate3", "mnuDelete",
                                     "mnuRename",     "mnuUpdate",     "mnuAddDisk",    "mnuDeleteDrive",
                                     "mnuDeleteDisk"};

// A lone Alt press and release moves into the menu bar, as on other desktops.
class AltOpensMenus : public QProxyStyle {
public:
    // Changes a single hint and passes the others on, so the menu bar otherwise keeps the look of
    // the application's style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

// The order matters: the menus and controls exist before they are wired, and the labels before the
// host gets them. The command lambdas also use recent_ and tagColumns_, which are created after
// the wiring; that works because no command is triggered before the constructor ends.
MainWindow::MainWindow(AppState& state, GuiHost& host, QWidget* parent)
    : QMainWindow(parent), state_(state), host_(host)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kProgramName);
    // No toolbar-visibility menu: right clicks outside the table open the File menu or nothing.
    setContextMenuPolicy(Qt::NoContextMenu);
    menus_ = BuildMainMenus(*this);
    buildLayout();
    host_.attach(this, status_);
    host_.attachProgress(progress_, unread_);
    host_.setHiddenFiles({state_.programFile(QStringLiteral("Header.txt")),
                          state_.programFile(QStringLiteral("Footer.txt")),
                          state_.programFile(QStringLiteral("Readme.txt"))});
    wireCommands();
    wireMenuKeys();
    recent_ = std::make_unique<RecentListsMenu>(
        menus_.menus.value(QStringLiteral("mnuRecent")), host_,
        [this](const QString& path) { run([this, path] { openNamedList(path); }, Kind::Exclusive); });
    recent_->show();
    updateCommands();
    for (const auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&state_.pathBatch, changed, this, &MainWindow::showHint);
    connect(&state_.pathBatch, &QAbstractItemModel::modelReset, this, &MainWindow::showHint);
    showHint();
    tagColumns_ = std::make_unique<TagColumns>(state_, state_.table);
    tagColumns_->refresh(); // before the widths of the last run, which include its tag columns

    // 10395 x 6585 twips at 15 twips a pixel, centred on the screen.
    resize(693, 439);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Runs after the default size and position are set, so a remembered place replaces them and
    // the defaults serve when there is none.
    if (RestoreWindowPlace(*this, *LV_->horizontalHeader()))
        LV_->keepColumnWidths();
}

MainWindow::~MainWindow()
{
    // The focus moves while the window's controls are destroyed, after this part of it has gone.
    disconnect(focusFrames_);
}

void MainWindow::buildLayout()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("frmMainArea"));
    // Lets eventFilter() see the presses on the free area around the controls.
    central->installEventFilter(this);

    lstBox_ = new PathBatchView(central);
    lstBox_->setModel(&state_.pathBatch);
    lstBox_->setFixedSize(260, 84);
    // Copies the clicked row into the model, so commands that get only the state can tell which
    // path is selected.
    connect(lstBox_, &QListView::clicked, this,
            [this](const QModelIndex& index) { state_.pathBatch.setSelectedIndex(index.row()); });

    // Makes one of the batch buttons. The central widget is the parent and so owns them.
    const auto button = [central](const char* name, const char* caption, const char* hint) {
        auto* result = new QPushButton(QString::fromLatin1(caption), central);
        result->setObjectName(QString::fromLatin1(name));
        result->setToolTip(QString::fromLatin1(hint));
        result->setMinimumWidth(80);
        result->setFocusPolicy(Qt::StrongFocus);
        result->setAutoDefault(false);
        return result;
    };
    cmdAdd_ = button("cmdAdd", "Add", "Add path");
    cmdDelete_ = button("cmdDelete", "Delete", "Delete selected path");
    cmdRemove_ = button("cmdRemove", "Clear", "Remove all items");

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(cmdAdd_);
    buttons->addWidget(cmdDelete_);
    buttons->addWidget(cmdRemove_);
    buttons->addStretch();

    auto* batch = new QHBoxLayout;
    batch->addWidget(lstBox_);
    batch->addLayout(buttons);
    batch->addStretch();

    LV_ = new CatalogueView(state_.table, central);
    // Tab walks the window's controls in the order they are seen: the batch, its buttons, the table.
    setTabOrder(lstBox_, cmdAdd_);
    setTabOrder(cmdAdd_, cmdDelete_);
    setTabOrder(cmdDelete_, cmdRemove_);
    setTabOrder(cmdRemove_, LV_);
    // The views frame themselves while they have the focus.
    focusFrames_ = connect(qApp, &QApplication::focusChanged, this, [this] {
        // Scroll areas paint their content on the viewport, so that is the widget to repaint;
        // updating the view itself would leave the frame as it was.
        lstBox_->viewport()->update();
        LV_->viewport()->update();
    });
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(3, 6, 3, 0);
    layout->addLayout(batch);
    // The stretch of 1 gives the table all the extra height when the window grows.
    layout->addWidget(LV_, 1);
    setCentralWidget(central);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("stsInfo"));
    bar->setSizeGripEnabled(true);
    status_ = new QLabel(bar);
    status_->setObjectName(QStringLiteral("stsInfoText"));
    // Plain text, so that a file name or message containing markup characters is shown as written.
    status_->setTextFormat(Qt::PlainText);
    status_->setTextInteractionFlags(Qt::NoTextInteraction);
    // A label otherwise asks for the full width of its text, and a long status message would keep
    // the window from being made narrower.
    status_->setMinimumWidth(1);
    bar->addWidget(status_, 1);
    progress_ = new QLabel(bar);
    progress_->setObjectName(QStringLiteral("stsProgress"));
    progress_->setTextFormat(Qt::PlainText);
    progress_->hide();
    bar->addPermanentWidget(progress_);
    unread_ = new QLabel(bar);
    unread_->setObjectName(QStringLiteral("stsUnread"));
    unread_->setTextFormat(Qt::PlainText);
    // The host shows this label when folders could not be read. The end of a command does not hide
    // it, so the notice stays until the next exclusive command resets it.
    unread_->hide();
    bar->addPermanentWidget(unread_);
    cmdStop_ = new QPushButton(QStringLiteral("Stop"), bar);
    cmdStop_->setObjectName(QStringLiteral("cmdStop"));
    cmdStop_->setToolTip(QStringLiteral("Stop the scan (Esc)"));
    // Pressing Stop leaves the keyboard focus where it was, and Tab passes the button by.
    cmdStop_->setFocusPolicy(Qt::NoFocus);
    cmdStop_->hide();
    auto* progress = new QProgressBar(bar);
    progress->setObjectName(QStringLiteral("prgTags"));
    progress->setMaximumWidth(220);
    progress->hide();
    bar->addPermanentWidget(progress);
    host_.attachTagProgress(progress);
    bar->addPermanentWidget(cmdStop_);
    setStatusBar(bar);
}

void MainWindow::wireCommands()
{
    // Everything starts disabled and connectAction() enables what it wires, so a menu item without
    // a command stays grey.
    for (QAction* action : menus_.actions)
        action->setEnabled(false);

    connectScan("mnuMake", [this] { CreateList(state_, host_); });
    connectCommand("mnuLoad", [this] { OpenList(state_, host_); });
    connectCommand("mnuSaveas", [this] { SaveCopyAs(state_, host_); });
    connectCommand("mnuNew", [this] { CloseList(state_, host_); });
    connectCommand("mnuUndo", [this] { UndoLastChange(state_, host_); });
    // chosenSort_ is read when the command runs, not here, so a refresh uses the sort last chosen
    // through the header or the Sort By menu.
    connectCommand("mnuRefresh", [this] { RefreshList(state_, host_, chosenSort_); });
    connectCommand("mnuAddFolder", [this] { AddPath(state_, host_); });
    connectCommand("mnuSearch", [this] { SearchList(state_, host_); });
    connectCommand("mnuSearchdisk", [this] { SearchDisk(state_, host_); });
    connectCommand("mnuDuplicate1", [this] { ShowDuplicates(state_, host_, DuplicateStrength::ExactMatch); });
    connectCommand("mnuDuplicate2", [this] { ShowDuplicates(state_, host_, DuplicateStrength::NotSoExact); });
    connectCommand("mnuDuplicate3",
                   [this] { ShowDuplicates(state_, host_, DuplicateStrength::AnyPossibleMatch); });
    connectCommand("mnuDuplicate4", [this] { ShowDuplicates(state_, host_, DuplicateStrength::SameSong); });
    connectCommand("mnuExportCsv", [this] { ExportCsv(state_, host_, tagColumns_->shown()); });
    connectCommand("mnuStatistics", [this] { ShowListStatistics(state_, host_, this); });
    // Shared, so the dialog can be opened during a scan; cancelling it leaves the chosen columns
    // as they are.
    connectShared("mnuColumns", [this] {
        ColumnsDialog dialog(tagColumns_->chosen(), this);
        if (dialog.exec() == QDialog::Accepted)
            tagColumns_->choose(dialog.chosen());
    });
    connectCommand("mnuDelete", [this] { FileDelete(state_, host_); });
    connectCommand("mnuRename", [this] { RenameFile(state_, host_); });

    connectScan("mnuUpdate", [this] { UpdateHardDrives(state_, host_); });
    connectScan("mnuAddDisk", [this] { AddDisk(state_, host_); });
    connectCommand("mnuDeleteDrive", [this] { DeleteByDriveLetter(state_, host_); });
    connectCommand("mnuDeleteDisk", [this] { DeleteByDiskLabel(state_, host_); });

    connectShared("mnuExit", [this] { exitProgram(); });
    connectShared("mnuEditHeader", [this] { EditHeaderText(state_, host_); });
    connectShared("mnuEditFooter", [this] { EditFooterText(state_, host_); });
    connectShared("mnuLaunch", [this] { LaunchFile(state_, host_); });
    connectShared("mnuClip", [this] { CopyFileName(state_, host_); });
    connectShared("mnuHelpTopic", [this] { ShowReadme(state_, host_); });
    connectShared("mnuLink", [this] { OpenHomepage(host_); });
    connectShared("mnuOpt", [this] {
        bringUp(options_, [this] {
            return new OptionsDialog(state_.dataFile(QStringLiteral("lists.dat")), host_, this);
        });
    });
    connectShared("mnuAbout", [this] { bringUp(about_, [this] { return new AboutBox(host_, this); }); });
    connectShared("mnuID",
                  [this] { bringUp(tagEditor_, [this] { return new TagEditorWindow(host_, this); }); });
    connectShared("mnuDisks", [this] {
        bringUp(disks_, [this] { return new DisksWindow(state_, host_, this); });
        // Reloads on each request, because bringUp() merely raises a window that is already open
        // and its content may be out of date. The cast is needed as the pointer is kept as a plain
        // QWidget.
        if (auto* window = qobject_cast<DisksWindow*>(disks_.data()))
            window->reload();
    });
    connectShared("mnuChanges", [this] {
        bringUp(changes_, [this] { return new ChangesWindow(state_, this); });
        if (auto* window = qobject_cast<ChangesWindow*>(changes_.data()))
            window->reload();
    });
    connectShared("mnuRenameFile", [this] {
        bringUp(renameUtility_, [this] { return new RenameUtilityWindow(host_, this); });
    });

    connect(cmdAdd_, &QPushButton::clicked, this,
            [this] { run([this] { AddPath(state_, host_); }, Kind::Exclusive); });
    connect(cmdDelete_, &QPushButton::clicked, this,
            [this] { run([this] { DeletePath(state_, host_); }, Kind::Exclusive); });
    connect(cmdRemove_, &QPushButton::clicked, this,
            [this] { run([this] { ClearPaths(state_, host_); }, Kind::Exclusive); });
    connect(cmdStop_, &QPushButton::clicked, this, &MainWindow::stopScan);
    // The host may report the end of the scan while the command goes on. From then on Stop is
    // hidden and Esc does nothing; run() clears both again at its end, which covers commands that
    // never report.
    host_.onScanOver = [this] {
        scanning_ = false;
        cmdStop_->hide();
    };
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &MainWindow::stopScan);

    // The header's clicks from the keyboard: View > Sort By, one item a column, the same rule.
    const char* const sortItems[] = {"mnuSortDirectory", "mnuSortName", "mnuSortSize", "mnuSortBitRate",
                                     "mnuSortDiskLabel"};
    // sortItems is indexed by column, so its order must be that of the table's columns, with one
    // entry for each. headerClicked counts from 1: "mnuSortName" at index 1 emits 2.
    for (int column = 0; column < CatalogueTable::ColumnCount; ++column) {
        QAction* item = action(QString::fromLatin1(sortItems[column]));
        // These items bypass connectAction(), since the header's handler already calls run(). They
        // are entered here by hand so that setBusy() greys them as well.
        exclusive_.insert(item, true);
        item->setEnabled(true);
        connect(item, &QAction::triggered, LV_, [this, column] { emit LV_->headerClicked(column + 1); });
    }
    connect(LV_, &CatalogueView::headerClicked, this, [this](int column) {
        run(
            [this, column] {
                ColumnClick(state_.table, rememberedSortColumn_, column);
                // Taken from the table after the click has been applied, so it holds the resulting
                // column and order rather than the column clicked.
                chosenSort_ = ChosenSort{state_.table.sortColumn(), state_.table.sortOrder()};
            },
            Kind::Exclusive);
    });
    connect(LV_, &CatalogueView::listDropped, this,
            [this](const QString& path) { run([this, path] { openNamedList(path); }, Kind::Exclusive); });
    connect(lstBox_, &PathBatchView::foldersDropped, this, [this](const QStringList& folders) {
        run([this, folders] { AddFolders(state_, folders); }, Kind::Exclusive);
    });
    // Shared, so rows can still be clicked while a scan is running.
    connect(LV_, &CatalogueView::rowClicked, this,
            [this] { run([this] { RowClick(state_, host_); }, Kind::Shared); });
    connect(LV_, &CatalogueView::launchRequested, this,
            [this] { action(QStringLiteral("mnuLaunch"))->trigger(); });
    // Going through the action keeps one rule for both ways in: a disabled action ignores
    // trigger(), so the table's request does nothing while a command is running or no list is
    // open.
    connect(LV_, &CatalogueView::deleteRequested, this,
            [this] { action(QStringLiteral("mnuDelete"))->trigger(); });
    connect(LV_, &CatalogueView::popupRequested, this,
            [this](const QPoint& at) { menus_.menus.value(QStringLiteral("mnuTools"))->popup(at); });
}

void MainWindow::connectCommand(const char* name, std::function<void()> command)
{
    connectAction(name, std::move(command), Kind::Exclusive);
}

void MainWindow::connectScan(const char* name, std::function<void()> command)
{
    connectAction(name, std::move(command), Kind::Scan);
}

void MainWindow::connectShared(const char* name, std::function<void()> command)
{
    connectAction(name, std::move(command), Kind::Shared);
}

// Wires one menu item to run() and notes whether it has to be greyed during other commands. The
// name must be that of an action built by BuildMainMenus(); submenus are not among them.
void MainWindow::connectAction(const char* name, std::function<void()> command, Kind kind)
{
    QAction* target = action(QString::fromLatin1(name));
    Q_ASSERT(target);
    // Scans count as exclusive too; only shared commands stay enabled while the window is busy.
    exclusive_.insert(target, kind != Kind::Shared);
    target->setEnabled(true);
    connect(target, &QAction::triggered, this,
            [this, command = std::move(command), kind] { run(command, kind); });
}

void MainWindow::stopScan()
{
    // The flag is cleared at the end of an exclusive command, not at its start. Without this test,
    // Esc pressed while idle would leave it set and the next scan would begin already stopped.
    if (scanning_)
        host_.requestStop();
}

// The gate for all commands. For an exclusive one it sets up the busy state, runs the command and
// undoes the state again; a shared one goes straight to the command and the updates after it.
void MainWindow::run(const std::function<void()>& command, Kind kind)
{
    const bool exclusive = kind != Kind::Shared;
    // Events are handled while a command yields, so a second command can arrive in the middle of
    // the first. An exclusive one is dropped, not queued.
    if (busy_ && exclusive)
        return;
    if (exclusive) {
        scanning_ = kind == Kind::Scan;
        // Clears the counts of the last scan before the label is shown again, so old numbers do
        // not appear at the start of a new one.
        host_.resetProgress();
        progress_->setVisible(scanning_);
        // Tags are read by scans only; for other commands this is false whatever the option says.
        state_.readTags = scanning_ && ReadTagsChosen();
        state_.wantsTags = !tagColumns_->chosen().empty();
        cmdStop_->setVisible(scanning_);
        setBusy(true);
    }
    // Commands report their own failures; this only keeps an unexpected one out of the event loop.
    try {
        // Both handlers report the failure and carry on below, so a failed command still has its
        // busy state undone and does not leave the window greyed.
        command();
    } catch (const CommandFailure& failure) {
        host_.message(kProgramName, failure.message(), Icon::Stop);
    } catch (const std::exception& failure) {
        host_.message(kProgramName, QString::fromLocal8Bit(failure.what()), Icon::Stop);
    }
    if (exclusive) {
        tagColumns_->refresh(); // the command may have read tags or opened another list
        scanning_ = false;
        // Must come after the command, which may check the flag up to its last step; the next one
        // then starts unstopped.
        host_.clearStop();
        cmdStop_->hide();
        progress_->hide();
        setBusy(false);
    }
    // The host holds back status texts that follow each other quickly; this shows the last one
    // without waiting for its timer.
    host_.flushStatus();
    // Done here rather than in the open commands, so a list is noted whichever way it was opened.
    recent_->remember(state_.openList.path);
    updateCommands();
    showHint();
}

// Enables what depends on an open list. It also runs after a shared command that was called in the
// middle of an exclusive one; busy_ is still true then, and the items stay grey.
void MainWindow::updateCommands()
{
    const bool listOpen = !state_.openList.path.isEmpty();
    for (const char* name : kListCommands)
        if (QAction* command = action(QString::fromLatin1(name)))
            command->setEnabled(listOpen && !busy_);
    QMenu* recent = menus_.menus.value(QStringLiteral("mnuRecent"));
    // The submenu has no entry in exclusive_, so setBusy() does not reach it and its busy state is
    // handled here.
    recent->menuAction()->setEnabled(!recent->isEmpty() && !busy_);
}

void MainWindow::wireMenuKeys()
{
    auto* altStyle = new AltOpensMenus;
    // setStyle() does not take ownership of the style, so the menu bar is made its parent and
    // deletes it.
    altStyle->setParent(menuBar());
    menuBar()->setStyle(altStyle);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setContext(Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, this, [this] {
        QMenu* file = menus_.menus.value(QStringLiteral("mnuFile"));
        menuBar()->setActiveAction(file->menuAction());
    });
}

void MainWindow::openNamedList(const QString& path)
{
    QString failure;
    // A refusal without a text shows no message here.
    if (!OpenListFile(state_, host_, path, &failure) && !failure.isEmpty())
        host_.message(QStringLiteral("Open A List"), failure, Icon::Stop);
}

// The first-steps hint is shown only while no list is open and the batch is empty; either one
// removes it.
void MainWindow::showHint()
{
    const bool firstSteps = state_.openList.path.isEmpty() && state_.pathBatch.isEmpty();
    LV_->setHint(firstSteps
                     ? QStringLiteral("To make a list, add a folder with Add, then choose File > Create "
                                      "List; or open a list with File > Open A List.")
                     : QString());
}

void MainWindow::setBusy(bool busy)
{
    // Set first because updateCommands() reads it. That call must come last: the loop enables
    // every exclusive action, including those that need an open list, and updateCommands() then
    // greys these again if none is open.
    busy_ = busy;
    for (auto it = exclusive_.cbegin(); it != exclusive_.cend(); ++it)
        if (it.value())
            it.key()->setEnabled(!busy);
    for (QPushButton* button : {cmdAdd_, cmdDelete_, cmdRemove_})
        button->setEnabled(!busy);
    // Header clicks do not pass through an action, so they are switched off separately.
    LV_->horizontalHeader()->setSectionsClickable(!busy);
    updateCommands();
}

QString MainWindow::statusText() const
{
    return status_->text();
}

// Keeps at most one window per pointer. The QPointer turns null when its window is destroyed, and
// the next call then makes a new one; a window that still exists is only raised and activated.
void MainWindow::bringUp(QPointer<QWidget>& window, const std::function<QWidget*()>& make)
{
    if (!window) {
        window = make();
        window->show();
    }
    window->raise();
    window->activateWindow();
}

// Takes the same way out as the window's close button, so closeEvent() does its work in both
// cases.
void MainWindow::exitProgram()
{
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The program ends with its main window; the other windows close with it, without questions.
    host_.setQuitting();
    // Saved while the window and its header still have their final size and column widths.
    RememberWindowPlace(*this, *LV_->horizontalHeader());
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
    event->accept();
    // The program's event loop ends once the running command, if any, returns to it.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A right press on the window's free area, not on one of its controls, opens the File menu.
    if (watched == centralWidget() && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        // childAt() finds no control only on the free area; over the table, the batch or a button
        // the press is passed on as usual.
        if (press->button() == Qt::RightButton && !centralWidget()->childAt(press->position().toPoint())) {
            menus_.menus.value(QStringLiteral("mnuFile"))->popup(press->globalPosition().toPoint());
            // The press is used up here and goes no further.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
