#pragma once

#include "core/command/host.h"
#include "core/command/path_batch.h"
#include "core/command/queued_answers.h"
#include "core/table/catalogue_table.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

// The tests' host: answers come from queues, everything shown is recorded. An empty queue answers
// Cancel / No and the empty text.
class ScriptedHost : public Host, public QueuedAnswers {
public:
    struct Shown {
        QString title;
        QString text;
        Icon icon;
        Buttons buttons;
    };
    struct Asked {
        QString title;
        QString prompt;
        QString proposed;
        QString folder; // where a file dialog starts
    };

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
    bool stopRequested() const override { return stopAfterYields >= 0 && yields >= stopAfterYields; }
    void setStatus(const QString& text) override;
    void unreadFolders(qint64 count) override { unreadCounts.push_back(count); }
    bool statusShown() const override { return yields % statusShownEvery == 0; }
    void setCaption(const QString& text) override;
    bool shellOpen(const QString& target, ShellError* error = nullptr) override;
    void setClipboardText(const QString& text) override;

    bool shellOpenResult = true;
    int shellFailureCode = ShellResult::NoAssociation; // the shell's code of a refusal
    int stopAfterYields = -1; // the user stops the scan after this many yields; -1: never
    int statusShownEvery = 1; // a status text would be seen only after every this many yields

    // What the user would have seen.
    std::vector<Shown> messages;
    std::vector<Asked> prompts;       // input boxes, and file dialogs with their filter as the prompt
    QStringList statuses;             // every status text, in order
    QString status;                   // the last one
    std::vector<qint64> unreadCounts; // each scan's count of the folders it could not read
    QString caption;
    QStringList opened; // targets handed to the shell
    QString clipboard;
    int busyDepth = 0;
    int maxBusyDepth = 0;
    int yields = 0;
};
