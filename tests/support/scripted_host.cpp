/*
 * Stands in for the user: each question is recorded first and then answered from the queues of
 * QueuedAnswers, so a test fills the queues beforehand and reads the records afterwards. Nothing
 * here blocks or shows a window.
 */
#include "support/scripted_host.h"

#include <algorithm>

Answer ScriptedHost::message(const QString& title, const QString& text, Icon icon, Buttons buttons)
{
    messages.push_back({title, text, icon, buttons});
    return takeAnswer(buttons);
}

QString ScriptedHost::input(const QString& title, const QString& prompt, const QString& proposed)
{
    prompts.push_back({title, prompt, proposed});
    return takeInput();
}

QString ScriptedHost::openFileName(const QString& title, const QString& filter, const QString& proposedName,
                                   const QString& folder)
{
    prompts.push_back({title, filter, proposedName, folder});
    return takeFileName();
}

QString ScriptedHost::saveFileName(const QString& title, const QString& filter, const QString& proposedName,
                                   const QString& folder)
{
    prompts.push_back({title, filter, proposedName, folder});
    return takeFileName();
}

QString ScriptedHost::browseForFolder(const QString& title)
{
    prompts.push_back({title, {}, {}});
    return takeFolder();
}

void ScriptedHost::setBusy(bool busy)
{
    // Calls nest: on, on, off, off gives depths 1, 2, 1, 0 and a maximum of 2, so a depth other
    // than 0 at the end shows an unmatched call.
    busyDepth += busy ? 1 : -1;
    maxBusyDepth = std::max(maxBusyDepth, busyDepth);
}

void ScriptedHost::yield()
{
    ++yields;
}

void ScriptedHost::setStatus(const QString& text)
{
    status = text;
    statuses.append(text);
}

void ScriptedHost::setCaption(const QString& text)
{
    caption = text;
}

bool ScriptedHost::shellOpen(const QString& target, ShellError* error)
{
    opened.append(target);
    // The target is recorded even when refused. `error` may be null, and is left as it was on
    // success.
    if (!shellOpenResult && error)
        *error = ShellErrorForCode(shellFailureCode);
    return shellOpenResult;
}

void ScriptedHost::setClipboardText(const QString& text)
{
    clipboard = text;
}
