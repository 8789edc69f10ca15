#pragma once

#include "core/command/host.h"

#include <QString>

#include <deque>

// Answers given before a command runs, for a host without a window (the command-line front, the
// tests), taken in order. A question without an answer left is answered Cancel / No, and an input
// box or a dialog with the empty text.
struct QueuedAnswers {
    std::deque<Answer> answers;    // for message boxes with more than an OK button
    std::deque<QString> inputs;    // for input boxes
    std::deque<QString> fileNames; // for open and save dialogs
    std::deque<QString> folders;   // for the folder browser

    // The answer to a message box with these buttons: Ok for a plain OK box.
    Answer takeAnswer(Buttons buttons);
    QString takeInput();
    QString takeFileName();
    QString takeFolder();
};
