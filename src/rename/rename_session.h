#pragma once

#include "core/command/host.h"

#include <QString>
#include <QStringList>

#include <functional>

// What the rename window's controls hold besides its two boxes. The window copies its widgets in
// before a command and back out after it, so every command runs without a window.
struct RenameInputs {
    QString display;           // txtDisplay: the new-box name last clicked, as the user edited it
    QString text;              // txtText, the Trim or Append text
    QString search;            // txtReplace
    QString replacement;       // txtWith
    bool applyToAll = true;    // optAll; false means optSelect
    int selectedNew = -1;      // the selected entry of the new box, -1 for none
    int clickedPosition = 0;   // the entry last clicked in either box
    int insertionPosition = 0; // the caret in txtDisplay at the last click into it, in characters
};

// The rename utility's state and commands: the folder, the old and new boxes, and the current and
// undo states that give one step of undo. The states grow with the boxes; there is no capacity.
class RenameSession {
public:
    explicit RenameSession(Host& host);

    RenameInputs& inputs() { return inputs_; }
    const RenameInputs& inputs() const { return inputs_; }
    const QString& folder() const { return folder_; }
    const QStringList& oldNames() const { return oldNames_; }
    const QStringList& newNames() const { return newNames_; }

    void getFile();
    void copyToNew();
    void clearOld();
    void startOver();
    void removeOld();
    void clickOld(int row);
    void clickNew(int row);
    void clickDisplay(int caret);

    void lowerNames();
    void capitaliseNames();
    // Both return whether they ran; the window then gives txtText the keyboard focus.
    bool trimMethod1();
    bool trimMethod2();
    void trimSpaces();
    void trimNumbers();
    void swapArtistTitle();
    void replaceAll();
    void replaceOnce();
    void insertText();
    void lastTrick();
    void tryThisFirst();
    void oops();
    void rename();

private:
    using Change = std::function<QString(const QString&)>;

    // The frame of every transformation: move the undo point, change the names the option names,
    // keep the result as the current state.
    void transform(const Change& change);
    void moveUndoPoint();
    void applyChange(const Change& change);
    void keepCurrent();

    Host& host_;
    RenameInputs inputs_;
    QString folder_; // ends in a separator once chosen
    QStringList oldNames_;
    QStringList newNames_;
    QStringList current_; // the new box after the last action
    QStringList undo_;    // the new box before it
};
