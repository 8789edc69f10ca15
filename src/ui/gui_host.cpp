#include "ui/gui_host.h"

#include "core/command/user_texts.h"
#include "platform/browsed_folder.h"
#include "platform/shell_open.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QSortFilterProxyModel>

#include <algorithm>

namespace {

constexpr int kYieldIntervalMs = 20;
constexpr int kStatusIntervalMs = 50;

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Stop:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// Filters come either as a bare pattern ("*.txt") or as description|pattern pairs.
QString dialogFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(
            parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return filters.join(QStringLiteral(";;"));
}

// A proposed name that is only a pattern ("*.txt") is already said by the filter.
bool isPattern(const QString& name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// A pattern typed in a file dialog's name box ("*.txt") shows only the files it matches: a save
// dialog would otherwise take it as the name to save under.
class FileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name && isPattern(name->text())) {
            setNameFilter(name->text());
            return;
        }
        QFileDialog::accept();
    }

    // The chosen file's native path, the dialog shown with `proposedName` typed; empty on Cancel.
    QString chosen(const QString& proposedName)
    {
        if (!proposedName.isEmpty())
            selectFile(proposedName);
        if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
            return {};
        return QDir::toNativeSeparators(selectedFiles().constFirst());
    }
};

// Leaves the given files out of a file dialog's listing.
class HiddenFilesFilter : public QSortFilterProxyModel {
public:
    HiddenFilesFilter(const QStringList& hidden, QObject* parent) : QSortFilterProxyModel(parent)
    {
        for (const QString& path : hidden)
            hidden_.append(QFileInfo(path));
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        const QFileInfo shown(files->filePath(files->index(row, 0, parent)));
        return std::none_of(hidden_.cbegin(), hidden_.cend(),
                            [&](const QFileInfo& hidden) { return hidden == shown; });
    }

private:
    QList<QFileInfo> hidden_;
};

// While a command waits for the user's answer, the pointer over the box is the normal one: the busy
// pointer is for work the user waits for, and comes back once the answer is given.
class NormalPointerWhileAsking {
public:
    NormalPointerWhileAsking() : busy_(QApplication::overrideCursor() != nullptr)
    {
        if (busy_)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalPointerWhileAsking()
    {
        if (busy_)
            QApplication::restoreOverrideCursor();
    }
    NormalPointerWhileAsking(const NormalPointerWhileAsking&) = delete;
    NormalPointerWhileAsking& operator=(const NormalPointerWhileAsking&) = delete;

private:
    bool busy_;
};

} // namespace

GuiHost::GuiHost(QObject* parent) : QObject(parent)
{
    statusTimer_.setSingleShot(true);
    statusTimer_.setInterval(kStatusIntervalMs);
    connect(&statusTimer_, &QTimer::timeout, this, &GuiHost::flushStatus);
}

QWidget* GuiHost::owner() const
{
    // A tool window's command asks over the tool window, the main window's over the main window.
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    return window_;
}

void GuiHost::attachTagProgress(QProgressBar* bar)
{
    tagProgress_ = bar;
}

void GuiHost::setProgress(qint64 done, qint64 total)
{
    if (!tagProgress_)
        return;
    tagProgress_->setVisible(total > 0);
    if (total <= 0)
        return;
    // The bar counts in ints: a count beyond them is shown in proportion.
    const int scale = total > 1000000000 ? int(total / 1000000000) + 1 : 1;
    tagProgress_->setRange(0, int(total / scale));
    tagProgress_->setValue(int(done / scale));
    tagProgress_->setFormat(QStringLiteral("%1 of %2").arg(done).arg(total));
}

void GuiHost::attach(QWidget* window, QLabel* status)
{
    window_ = window;
    status_ = status;
}

Answer GuiHost::message(const QString& title, const QString& text, Icon icon, Buttons buttons)
{
    if (quitting_)
        return buttons == Buttons::Ok         ? Answer::Ok
               : buttons == Buttons::OkCancel ? Answer::Cancel
                                              : Answer::No;
    QMessageBox::StandardButtons standard = QMessageBox::Ok;
    switch (buttons) {
    case Buttons::Ok:
        standard = QMessageBox::Ok;
        break;
    case Buttons::OkCancel:
        standard = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case Buttons::YesNo:
        standard = QMessageBox::Yes | QMessageBox::No;
        break;
    case Buttons::YesNoCancel:
        standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    }
    const NormalPointerWhileAsking normal;
    QMessageBox box(boxIcon(icon), title, text, standard, owner());
    box.setDefaultButton(buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? QMessageBox::Yes
                                                                                      : QMessageBox::Ok);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

QString GuiHost::input(const QString& title, const QString& prompt, const QString& proposed)
{
    if (quitting_)
        return {};
    const NormalPointerWhileAsking normal;
    bool ok = false;
    const QString answer = QInputDialog::getText(owner(), title, prompt, QLineEdit::Normal, proposed, &ok);
    return ok ? answer : QString();
}

QString GuiHost::openFileName(const QString& title, const QString& filter, const QString& proposedName,
                              const QString& folder)
{
    if (quitting_)
        return {};
    const NormalPointerWhileAsking normal;
    FileDialog dialog(owner(), title, folder, dialogFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!hiddenFiles_.isEmpty()) {
        // The header, footer and help texts are no lists: a list is not looked for among them.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setProxyModel(new HiddenFilesFilter(hiddenFiles_, &dialog));
    }
    return dialog.chosen(proposedName);
}

QString GuiHost::saveFileName(const QString& title, const QString& filter, const QString& proposedName,
                              const QString& folder)
{
    if (quitting_)
        return {};
    const NormalPointerWhileAsking normal;
    FileDialog dialog(owner(), title, folder, dialogFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The command itself refuses a name that is taken, with its own message.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return dialog.chosen(proposedName);
}

QString GuiHost::browseForFolder(const QString& title)
{
    if (quitting_)
        return {};
    const NormalPointerWhileAsking normal;
    // Each browser (a window's browser of one title) starts where the user last chose a folder in it.
    QWidget* parent = owner();
    QString& last = lastFolders_[(parent ? parent->objectName() : QString()) + QLatin1Char('|') + title];
    const QString chosen = QFileDialog::getExistingDirectory(parent, title, last, QFileDialog::ShowDirsOnly);
    if (!chosen.isEmpty())
        last = chosen;
    return BrowsedFolderPath(chosen);
}

void GuiHost::setBusy(bool busy)
{
    if (busy) {
        ++busyDepth_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    if (busyDepth_ == 0)
        return;
    --busyDepth_;
    QApplication::restoreOverrideCursor();
    if (busyDepth_ == 0)
        flushStatus();
}

void GuiHost::yield()
{
    if (quitting_)
        return;
    if (yieldClock_.isValid() && yieldClock_.elapsed() < kYieldIntervalMs)
        return;
    QCoreApplication::processEvents();
    yieldClock_.start();
}

void GuiHost::setStatus(const QString& text)
{
    pendingStatus_ = text;
    statusPending_ = true;
    if (!statusClock_.isValid() || statusClock_.elapsed() >= kStatusIntervalMs)
        flushStatus();
    else if (!statusTimer_.isActive())
        statusTimer_.start();
}

void GuiHost::scanProgress(qint64 filesFound, qint64 foldersRead)
{
    pendingProgress_ = QStringLiteral("%L1 files found, %L2 folders read").arg(filesFound).arg(foldersRead);
    progressPending_ = true;
    // Shown with the status line's next repaint, so a scan of many small folders costs no more.
    if (!statusTimer_.isActive())
        statusTimer_.start();
}

void GuiHost::unreadFolders(qint64 count)
{
    if (count <= 0 || !unread_)
        return;
    unread_->setText(UnreadFoldersText(count));
    unread_->show();
}

void GuiHost::attachProgress(QLabel* progress, QLabel* unread)
{
    progress_ = progress;
    unread_ = unread;
}

void GuiHost::resetProgress()
{
    progressPending_ = false;
    if (progress_)
        progress_->clear();
    if (unread_) {
        unread_->clear();
        unread_->hide();
    }
}

bool GuiHost::statusShown() const
{
    return !statusClock_.isValid() || statusClock_.elapsed() >= kStatusIntervalMs;
}

void GuiHost::flushStatus()
{
    statusTimer_.stop();
    if (progressPending_) {
        progressPending_ = false;
        if (progress_)
            progress_->setText(pendingProgress_);
    }
    if (!statusPending_)
        return;
    statusPending_ = false;
    if (status_)
        status_->setText(pendingStatus_);
    statusClock_.start();
}

void GuiHost::setCaption(const QString& text)
{
    if (window_)
        window_->setWindowTitle(text);
}

bool GuiHost::shellOpen(const QString& target, ShellError* error)
{
    return ShellOpen(
        target, 1, {}, {}, QStringLiteral("open"),
        [](const QUrl& url) { return QDesktopServices::openUrl(url); }, error);
}

void GuiHost::setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}
