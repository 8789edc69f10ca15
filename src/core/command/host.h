#pragma once

#include "platform/shell_open.h"

#include <QString>

enum class Icon { None, Information, Question, Exclamation, Stop };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// Everything a command needs of the user and of the window that runs it. The GUI implements it
// with real dialogs and widgets, the CLI and the tests with a scripted host.
class Host {
public:
    virtual ~Host() = default;

    // A modal message box; the answer is the button pressed (Ok for a plain OK box).
    virtual Answer message(const QString& title, const QString& text, Icon icon,
                           Buttons buttons = Buttons::Ok) = 0;
    // A modal input box; Cancel and an empty answer both give the empty text.
    virtual QString input(const QString& title, const QString& prompt, const QString& proposed = {}) = 0;
    // File dialogs; the empty text when the user cancels.
    // They start in `folder` (the working folder when empty) with `proposedName` typed.
    virtual QString openFileName(const QString& title, const QString& filter, const QString& proposedName,
                                 const QString& folder = {}) = 0;
    virtual QString saveFileName(const QString& title, const QString& filter, const QString& proposedName,
                                 const QString& folder = {}) = 0;
    // The folder browser: the chosen folder's full path, or the empty text.
    virtual QString browseForFolder(const QString& title) = 0;

    // The busy pointer; calls nest, the pointer is normal again when every setBusy(true) is undone.
    virtual void setBusy(bool busy) = 0;
    // Let pending window events through, from inside a long loop.
    virtual void yield() = 0;
    // True once the user has stopped the running scan (Esc, Stop) or ended the program: a scan
    // stops at its next yield (throws CommandStopped).
    virtual bool stopRequested() const { return false; }
    // The scan of the running command is over: what follows writes the list, which a stop no
    // longer cuts short, so the window stops offering it.
    virtual void scanOver() {}

    virtual void setStatus(const QString& text) = 0;
    // How far a running scan has got: the files catalogued and the folders read so far. A window
    // shows them beside the status line; elsewhere they go unseen.
    virtual void scanProgress(qint64 filesFound, qint64 foldersRead) {}
    // A list's scan is over, and left out `count` folders below its roots that could not be read
    // (0: none). A window shows the count beside the status line, the command line on standard error.
    virtual void unreadFolders(qint64 count) {}
    // A window keeps the rows of the list in sight while a scan rebuilds it, until the new rows
    // replace them; a printed table shows what the command leaves, as it always has.
    virtual bool keepsRowsWhileScanning() const { return false; }
    // False while a status text set now would not be seen (a window shows the status line only
    // every so often, the command line only its last text): a loop need not build it then.
    virtual bool statusShown() const { return true; }
    virtual void setCaption(const QString& text) = 0;
    // A bar of `done` of `total` beside the status line for long work that counts its steps; a total
    // of 0 takes it away. Hosts without one ignore it.
    virtual void setProgress(qint64 done, qint64 total)
    {
        (void)done;
        (void)total;
    }

    // The desktop shell: open a file or web address with its associated program. A refusal fills
    // `error` with the shell's code and description.
    virtual bool shellOpen(const QString& target, ShellError* error = nullptr) = 0;
    virtual void setClipboardText(const QString& text) = 0;
};

// Shows the busy pointer for the lifetime of the guard, also when a command leaves early.
class BusyPointer {
public:
    explicit BusyPointer(Host& host) : host_(host) { host_.setBusy(true); }
    ~BusyPointer() { host_.setBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Host& host_;
};
