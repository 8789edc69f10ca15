#pragma once

#include "core/command/host.h"
#include "core/command/path_batch.h"
#include "core/command/queued_answers.h"
#include "core/table/catalogue_table.h"

#include <QString>

// The host of the command-line front: message boxes become lines on standard error, prompts are
// answered from the command's arguments (queued before the command runs), and a question without
// an answer given is answered No / Cancel. Nothing waits for a window: yield does nothing.
class CliHost : public Host, public QueuedAnswers {
public:
    Answer message(const QString& title, const QString& text, Icon icon,
                   Buttons buttons = Buttons::Ok) override;
    QString input(const QString& title, const QString& prompt, const QString& proposed = {}) override;
    QString openFileName(const QString& title, const QString& filter, const QString& proposedName,
                         const QString& folder = {}) override;
    QString saveFileName(const QString& title, const QString& filter, const QString& proposedName,
                         const QString& folder = {}) override;
    QString browseForFolder(const QString& title) override;
    void setBusy(bool) override {}
    void yield() override {}
    void setStatus(const QString& text) override { status = text; }
    bool statusShown() const override { return false; } // only the last text is printed
    // One line on standard error; standard output keeps the table and the status line alone.
    void unreadFolders(qint64 count) override;
    void setCaption(const QString&) override {}
    // No command of the front opens files with the desktop's programs.
    bool shellOpen(const QString& target, ShellError* error = nullptr) override;
    void setClipboardText(const QString&) override {}

    QString status; // the status line's last text
    // True once a message with a stop or exclamation icon was shown.
    bool stopped = false;
};
