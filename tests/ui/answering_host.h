#pragma once

#include "support/scripted_host.h"
#include "ui/gui_host.h"

// The desktop host with its dialogs answered by a script: the window, status line, caption, busy
// pointer and table are real, the modal boxes and the shell are not.
class AnsweringHost : public GuiHost {
public:
    Answer message(const QString& title, const QString& text, Icon icon,
                   Buttons buttons = Buttons::Ok) override
    {
        return script.message(title, text, icon, buttons);
    }
    QString input(const QString& title, const QString& prompt, const QString& proposed = {}) override
    {
        return script.input(title, prompt, proposed);
    }
    QString openFileName(const QString& title, const QString& filter, const QString& proposedName,
                         const QString& folder = {}) override
    {
        return script.openFileName(title, filter, proposedName, folder);
    }
    QString saveFileName(const QString& title, const QString& filter, const QString& proposedName,
                         const QString& folder = {}) override
    {
        return script.saveFileName(title, filter, proposedName, folder);
    }
    QString browseForFolder(const QString& title) override { return script.browseForFolder(title); }
    bool shellOpen(const QString& target, ShellError* error = nullptr) override
    {
        return script.shellOpen(target, error);
    }

    ScriptedHost script;
};
