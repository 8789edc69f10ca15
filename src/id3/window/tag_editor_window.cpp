/*
 * Shows the tag of one chosen file for editing and keeps the list the files are chosen from. A
 * selection change leads to chooseFile(), which settles unsaved edits, reads the tag and fills the
 * boxes; showFields() also records what they hold, and later edits are judged against that record.
 * Events are handled while getFiles() runs, so stopping and closing can happen in mid-scan: they
 * set flags that getFiles() acts on once the scan has returned. merging_ mutes chooseFile() while
 * code, not the user, alters the list or the selection.
 */
#include "id3/window/tag_editor_window.h"

#include "core/command/host.h"
#include "core/command/program_identity.h"
#include "core/text/case_order.h"
#include "id3/genres.h"
#include "id3/mp3_file_list.h"
#include "id3/tag_editor_commands.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <memory>

namespace {

// 9075 x 6075 twips at 15 twips a pixel.
constexpr QSize kDesignSize(605, 405);
// How often found files are merged into the list while Get Files runs.
constexpr qint64 kMergeIntervalMs = 250;

QLineEdit* TextBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QPushButton* Button(const char* name, const QString& text, const QString& tip, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setAutoDefault(false);
    // Narrow buttons leave the size line room between them.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(text) + 24);
    return button;
}

QLabel* Label(const char* name, const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    return label;
}

} // namespace

TagEditorWindow::TagEditorWindow(Host& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      host_(host), files_(new Mp3FileList(this))
{
    setObjectName(QStringLiteral("frmID3"));
    setWindowTitle(kProgramName + QStringLiteral(" MP3 ID3 Tag Editor"));
    // Closing destroys the window, so code that lets events run has to check that it still exists
    // before using it.
    setAttribute(Qt::WA_DeleteOnClose);

    txtArtist_ = TextBox("txtArtist", this);
    txtTitle_ = TextBox("txtTitle", this);
    txtAlbum_ = TextBox("txtAlbum", this);
    txtYear_ = TextBox("txtYear", this);
    txtGenre_ = new QComboBox(this);
    txtGenre_->setObjectName(QStringLiteral("txtGenre"));
    txtGenre_->setEditable(true);
    // Otherwise Enter would add the typed text to the list of genres.
    txtGenre_->setInsertPolicy(QComboBox::NoInsert);
    txtGenre_->setCompleter(nullptr); // a typed genre is kept exactly as typed
    txtGenre_->setMaxVisibleItems(20);
    QStringList genres;
    for (int number = 0; number < kGenreCount; ++number)
        genres.append(GenreName(number));
    // The box is in name order, so an item's index is not its genre number: "A Capella", slot 123,
    // stands before "Blues", slot 0. Writing therefore goes by the text.
    for (const qsizetype index : CaseIgnoredOrder(genres))
        txtGenre_->addItem(genres[index]);
    // The first item added becomes current by itself; the box has to start blank.
    txtGenre_->setCurrentIndex(-1);
    txtComment_ = TextBox("txtComment", this); // after the genre box: Tab follows the row

    auto* fieldRow = new QGridLayout;
    fieldRow->addWidget(Label("lblArtist", QStringLiteral("Artist:"), txtArtist_, this), 0, 0);
    fieldRow->addWidget(Label("lblTitle", QStringLiteral("Title:"), txtTitle_, this), 0, 1);
    fieldRow->addWidget(Label("lblAlbum", QStringLiteral("Album:"), txtAlbum_, this), 0, 2);
    fieldRow->addWidget(txtArtist_, 1, 0);
    fieldRow->addWidget(txtTitle_, 1, 1);
    fieldRow->addWidget(txtAlbum_, 1, 2);
    for (int column = 0; column < 3; ++column)
        fieldRow->setColumnStretch(column, 1);

    txtYear_->setFixedWidth(txtYear_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    auto* detailRow = new QHBoxLayout;
    detailRow->addWidget(Label("lblYear", QStringLiteral("Year:"), txtYear_, this));
    detailRow->addWidget(txtYear_);
    detailRow->addSpacing(8);
    detailRow->addWidget(Label("lblGenre", QStringLiteral("Genre:"), txtGenre_, this));
    detailRow->addWidget(txtGenre_, 2);
    detailRow->addSpacing(8);
    detailRow->addWidget(Label("lblComment", QStringLiteral("Comment:"), txtComment_, this));
    detailRow->addWidget(txtComment_, 3);

    cmdGet_ = Button("cmdGet", QStringLiteral("Get Files"),
                     QStringLiteral("Get Mp3 files (Including sub folders)"), this);
    cmdClear_ = Button("cmdClear", QStringLiteral("Clear"), QStringLiteral("Clear file list"), this);
    // Shown in place of Clear while Get Files runs.
    cmdStop_ = Button("cmdStop", QStringLiteral("Stop"), QStringLiteral("Stop getting files (Esc)"), this);
    cmdStop_->hide();
    lblSize_ = new QLabel(this);
    lblSize_->setObjectName(QStringLiteral("lblSize"));
    lblSize_->setAlignment(Qt::AlignCenter);
    lblSize_->setMinimumWidth(
        lblSize_->fontMetrics().horizontalAdvance(QStringLiteral("Size: 9999999999 bytes   [unknown]")));
    cmdWrite_ = Button("cmdWrite", QStringLiteral("Save"), QStringLiteral("Save ID3 Tag"), this);
    cmdRemove_ = Button("cmdRemove", QStringLiteral("Remove"),
                        QStringLiteral("Remove ID3 Tag of selected file"), this);
    cmdRemoveAll_ = Button("cmdRemoveAll", QStringLiteral("Remove All"),
                           QStringLiteral("Remove ID3 tags from all files "), this);
    cmdCancel_ = Button("cmdCancel", QStringLiteral("Cancel"), QStringLiteral("Exit ID3 Editor"), this);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(cmdGet_);
    buttonRow->addWidget(cmdClear_);
    buttonRow->addWidget(cmdStop_);
    buttonRow->addWidget(lblSize_, 1);
    buttonRow->addWidget(cmdWrite_);
    buttonRow->addWidget(cmdRemove_);
    buttonRow->addWidget(cmdRemoveAll_);
    buttonRow->addWidget(cmdCancel_);

    lstFiles_ = new QListView(this);
    lstFiles_->setObjectName(QStringLiteral("lstFiles"));
    lstFiles_->setModel(files_);
    lstFiles_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstFiles_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstFiles_->setUniformItemSizes(true); // keeps a list of a hundred thousand paths quick to lay out
    lstFiles_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fieldRow);
    layout->addLayout(detailRow);
    layout->addLayout(buttonRow);
    layout->addWidget(lstFiles_, 1);
    // Comes after the layouts are filled, since sizeHint() depends on them. The larger value wins
    // in each direction: a hint of 640 x 380 gives 640 x 405.
    setFixedSize(sizeHint().expandedTo(kDesignSize));

    connect(cmdGet_, &QPushButton::clicked, this, &TagEditorWindow::getFiles);
    connect(cmdClear_, &QPushButton::clicked, this, &TagEditorWindow::clearList);
    connect(cmdWrite_, &QPushButton::clicked, this, &TagEditorWindow::save);
    connect(cmdRemove_, &QPushButton::clicked, this, &TagEditorWindow::remove);
    connect(cmdRemoveAll_, &QPushButton::clicked, this, &TagEditorWindow::removeAll);
    connect(cmdCancel_, &QPushButton::clicked, this, &TagEditorWindow::close);
    // Esc stops a running Get Files at its next yield, as it stops a scan of the main window;
    // otherwise it closes the window, as it closes every tool window of the desktop.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (scanning_)
            stopScan();
        else
            close();
    });
    connect(cmdStop_, &QPushButton::clicked, this, &TagEditorWindow::stopScan);
    // Must follow setModel(), which gives the view a new selection model.
    connect(lstFiles_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TagEditorWindow::chooseFile);
    connect(lstFiles_, &QListView::doubleClicked, this, &TagEditorWindow::openFile);
}

// The values are matched to TagFields by position, and all of them are strings, so a swapped pair
// would compile and put texts in the wrong field.
TagFields TagEditorWindow::fields() const
{
    return {txtTitle_->text(), txtArtist_->text(),  txtAlbum_->text(),
            txtYear_->text(),  txtComment_->text(), txtGenre_->currentText()};
}

void TagEditorWindow::showFields(const TagFields& fields)
{
    txtTitle_->setText(fields.title);
    txtArtist_->setText(fields.artist);
    txtAlbum_->setText(fields.album);
    txtYear_->setText(fields.year);
    txtComment_->setText(fields.comment);
    // Index before text: setting the index to -1 empties the edit line and would wipe a genre set
    // earlier.
    txtGenre_->setCurrentIndex(-1);
    txtGenre_->setEditText(fields.genre);
    // Read back from the boxes, so that settleEdit() compares like with like and sees only changes
    // made since.
    shownFields_ = this->fields();
}

// On false the caller must give up what it was about to do. On true the boxes still hold the old
// texts, so the caller replaces them or closes.
bool TagEditorWindow::settleEdit()
{
    return SettleUnsavedTag(host_, currentFile_, shownFields_, fields());
}

void TagEditorWindow::getFiles()
{
    if (scanning_)
        return;
    setScanning(true);
    // The scan lets events through, and one of them may destroy this window: the stop flag lives
    // on beyond it, and nothing of the window is touched once it is gone.
    const std::shared_ptr<bool> stop = stopScan_;
    const QPointer<TagEditorWindow> self(this);
    const QStringList before = files_->paths(); // shown again when the user stops the scan
    QStringList found;
    QElapsedTimer sinceMerge;
    sinceMerge.start();
    const auto merge = [&] {
        merging_ = true;
        files_->addPaths(found);
        merging_ = false;
        found.clear();
        sinceMerge.restart();
    };
    GetFiles(
        host_,
        [&](const QString& path) {
            found.append(path);
            // A set flag can mean the window is gone, so from then on only the local list grows.
            // Merging by time matters because a merge can pass over the whole list.
            if (!*stop && sinceMerge.elapsed() >= kMergeIntervalMs)
                merge();
        },
        stop.get());
    if (self.isNull())
        return;
    // The list goes back to its state before the scan, dropping batches already merged. A stop
    // caused by closing does not set this flag and keeps what was found.
    if (stoppedByUser_) {
        stoppedByUser_ = false;
        found.clear();
        merging_ = true;
        files_->clear();
        files_->addPaths(before);
        merging_ = false;
    }
    // Brings in what came after the last timed merge; after a user's stop `found` is empty and
    // nothing happens.
    merge();
    // Has to precede close(), because closeEvent() refuses while scanning_ is true.
    setScanning(false);
    if (closeAfterScan_)
        close();
}

// Only raises flags: the scan ends at its next check, and getFiles() then restores the list.
void TagEditorWindow::stopScan()
{
    if (!scanning_)
        return;
    *stopScan_ = true;
    stoppedByUser_ = true;
}

// Clears the stop flag at both ends, so a stop meant for one scan cannot end the next.
void TagEditorWindow::setScanning(bool scanning)
{
    cmdClear_->setVisible(!scanning);
    cmdStop_->setVisible(scanning);
    scanning_ = scanning;
    *stopScan_ = false;
    // Save stays usable: it touches only the current file, never the list being filled.
    for (QPushButton* button : {cmdGet_, cmdClear_, cmdRemove_, cmdRemoveAll_})
        button->setEnabled(!scanning);
}

void TagEditorWindow::clearList()
{
    if (!settleEdit())
        return;
    files_->clear();
    showFields({});
}

void TagEditorWindow::chooseFile()
{
    // Selection changes made by a merge or by the code below are not the user's choice, and
    // handling them could reload the tag over typed texts.
    if (merging_)
        return;
    const QModelIndexList selected = lstFiles_->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    const QString chosen = files_->path(selected.first().row());
    // Asked while currentFile_ still names the file the edits belong to, since a Yes writes there.
    if (chosen != currentFile_ && !settleEdit()) {
        // The user stays with the typed changes: the file they belong to is the chosen one again.
        const qsizetype row = files_->paths().indexOf(currentFile_);
        // Without this the selection set below would call chooseFile() again, which would reload
        // the tag over the typed changes.
        merging_ = true;
        if (row >= 0)
            lstFiles_->setCurrentIndex(files_->index(int(row)));
        else
            lstFiles_->selectionModel()->clearSelection();
        merging_ = false;
        return;
    }
    // Blanked first, so a file without a readable tag shows empty boxes and not the previous
    // file's texts.
    showFields({});
    currentFile_ = chosen;
    if (const std::optional<TagFields> tag = ReadTag(currentFile_))
        showFields(*tag);
    lblSize_->setText(SizeLine(currentFile_));
}

void TagEditorWindow::openFile()
{
    if (!currentFile_.isEmpty())
        host_.shellOpen(currentFile_);
}

void TagEditorWindow::save()
{
    // The cut texts go back into their boxes; the genre stays as typed.
    if (const std::optional<TagFields> cut = SaveTag(host_, currentFile_, fields()))
        showFields(*cut);
}

void TagEditorWindow::remove()
{
    // Also resets the record of shown texts, so edits typed for a removed tag raise no question
    // later.
    showFields({});
    const QModelIndexList selected = lstFiles_->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    currentFile_ = files_->path(selected.first().row());
    RemoveSelectedTag(host_, currentFile_);
}

void TagEditorWindow::removeAll()
{
    showFields({});
    const QStringList paths = files_->paths();
    if (const std::optional<qsizetype> last = RemoveAllTags(host_, paths))
        currentFile_ = paths[*last];
}

bool TagEditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstFiles_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openFile();
            // Enter is used up here, so the list view does not act on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A scan still running holds its own share of the flag and reads it after this window is gone.
TagEditorWindow::~TagEditorWindow()
{
    *stopScan_ = true;
}

void TagEditorWindow::closeEvent(QCloseEvent* event)
{
    // A running Get Files is inside this window's code: it is stopped first, and the window
    // closes once it has returned.
    if (scanning_) {
        *stopScan_ = true;
        // getFiles() calls close() again at its end, and only that second pass asks about unsaved
        // edits.
        closeAfterScan_ = true;
        event->ignore();
        return;
    }
    if (!settleEdit()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TagEditorWindow::showEvent(QShowEvent* event)
{
    if (!centred_) {
        centred_ = true;
        // For an area of 1920 x 1040 at 0, 0 and a window of 605 x 405 the corner lands at 959 -
        // 302 = 657 and 519 - 202 = 317.
        if (const QScreen* shown = screen())
            move(shown->availableGeometry().center() - rect().center());
    }
    QWidget::showEvent(event);
}
