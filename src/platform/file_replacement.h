#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>

// The steps of replacing a file whole: the new file is written under another name beside the old
// one, made durable, and then moved over it.

// Makes a new, empty file beside `target` under a name no file has yet (`target.kind` and eight hex
// digits, which a later run knows as a temporary of its own, given in `name`) and opens it for
// writing, unbuffered,
// through the name's own bytes. The one way the program makes the file a save writes into. False,
// with the system's reason in `error`, when the folder refuses it.
bool CreateFileBeside(const QString& target, const char* kind, QFile& file, QString& name, QString* error);
// The name CreateFileBeside gives, for a file made another way (a second name of an old file).
QString NameBeside(const QString& target, const char* kind);

// Moves `from` over `to` in one step, so that `to` names the old file or the new one, never
// neither. False, with the reason in `error`, when it cannot (an immutable or locked target).
bool ReplaceFile(const QString& from, const QString& to, QString* error);
// Gives an existing file a second name (a hard link), so that it can be put back after it was
// replaced. False where the file system has no such links.
bool LinkFile(const QString& existing, const QString& newName);
// Gives the open new file the owner, group and mode of the file it will replace, as far as the
// system lets this user (only root may give a file away; a group the user is not in stays ours).
void KeepOwnerAndMode(QFile& newFile, const QString& oldFile);
// Writes every byte to the open file (opened unbuffered) at its position; false, with the system's
// reason in `error` ("No space left on device"), when it cannot.
bool WriteWhole(QFile& file, QByteArrayView bytes, QString* error);
// Hands everything written to the open file to its disk; false, with the system's reason in
// `error`, when the disk refuses it.
bool SyncFile(QFile& file, QString* error);
// Hands the folder's entries (the names just moved or removed in it) to its disk; false when the
// disk refuses it.
bool SyncFolder(const QString& folder);
