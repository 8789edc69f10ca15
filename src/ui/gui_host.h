#pragma once

#include "core/command/host.h"
#include "core/command/path_batch.h"
#include "core/table/catalogue_table.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class QLabel;
class QProgressBar;
class QWidget;

// The host of the desktop program: real dialogs owned by the main window, the window's caption and
// status line, the busy pointer, and events let through during long work, throttled by time so
// that a scan spends its time scanning rather than repainting.
class GuiHost : public QObject, public Host {
    Q_OBJECT
public:
    explicit GuiHost(QObject* parent = nullptr);

    // The window that owns the dialogs and carries the caption, and the label of its status line.
    void attach(QWidget* window, QLabel* status);

    Answer message(const QString& title, const QString& text, Icon icon,
                   Buttons buttons = Buttons::Ok) override;
    QString input(const QString& title, const QString& prompt, const QString& proposed = {}) override;
    QString openFileName(const QString& title, const QString& filter, const QString& proposedName,
                         const QString& folder = {}) override;
    QString saveFileName(const QString& title, const QString& filter, const QString& proposedName,
                         const QString& folder = {}) override;
    QString browseForFolder(const QString& title) override;
    void setBusy(bool busy) override;
    void yield() override;
    void setStatus(const QString& text) override;
    void scanProgress(qint64 filesFound, qint64 foldersRead) override;
    bool keepsRowsWhileScanning() const override { return true; }
    void unreadFolders(qint64 count) override;
    // The labels beside the status line that count a running scan and tell the folders the last
    // scan could not read; both emptied for each new command.
    void attachProgress(QLabel* progress, QLabel* unread = nullptr);
    void resetProgress();
    bool statusShown() const override;
    void setCaption(const QString& text) override;
    void setProgress(qint64 done, qint64 total) override;
    // The bar setProgress moves, on the window's status bar.
    void attachTagProgress(QProgressBar* bar);
    bool shellOpen(const QString& target, ShellError* error = nullptr) override;
    void setClipboardText(const QString& text) override;

    // Files the open dialogs leave out: the program's own texts beside its lists (full paths).
    void setHiddenFiles(const QStringList& paths) { hiddenFiles_ = paths; }

    // Shows the last status text now, even inside the throttle interval.
    void flushStatus();
    // Once the program is ending, a command still running finishes without asking or showing more.
    void setQuitting() { quitting_ = true; }
    // The user's Stop: the running scan ends at its next yield. Each command starts unstopped.
    void requestStop() { stopping_ = true; }
    void clearStop() { stopping_ = false; }
    bool stopRequested() const override { return quitting_ || stopping_; }
    void scanOver() override
    {
        if (onScanOver)
            onScanOver();
    }
    std::function<void()> onScanOver; // the window hides its Stop button

private:
    QWidget* owner() const;

    QPointer<QWidget> window_;
    QPointer<QLabel> status_;
    QPointer<QLabel> progress_;
    QPointer<QLabel> unread_;
    QString pendingProgress_;
    bool progressPending_ = false;
    QPointer<QProgressBar> tagProgress_; // the tag pass
    QString pendingStatus_;
    bool statusPending_ = false;
    QElapsedTimer statusClock_;
    QElapsedTimer yieldClock_;
    QTimer statusTimer_;
    int busyDepth_ = 0;
    bool quitting_ = false;
    bool stopping_ = false;
    QStringList hiddenFiles_;
    QHash<QString, QString> lastFolders_; // per window and browser title: the folder chosen last
};
