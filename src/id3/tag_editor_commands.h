#pragma once

#include "id3/mp3_tree.h"
#include "id3/tag_block.h"

#include <QString>
#include <QStringList>

#include <optional>

class Host;

// The tag editor's commands without their window: the window keeps the list, the fields and the
// current file, and hands them in. Every box they show is titled "ID3 Tag Editor".

// "File access error." for an access failure; every other failure is left unannounced.
void ShowTagFailure(Host& host, TagResult result);

// Get Files: the folder browser, then RecurseTree over the chosen folder with the busy pointer.
// A folder that cannot be listed shows "File access error."; files found before stay found.
void GetFiles(Host& host, const Mp3Sink& add, const bool* stop = nullptr);

// Save: nothing without a current file; otherwise writes the tag and returns the cut fields for
// the window to show.
std::optional<TagFields> SaveTag(Host& host, const QString& currentFile, const TagFields& typed);

// What to do with fields typed over the current file's tag and not saved, before the window
// takes another file or closes: true to go on (saved, or left as the user chose), false to stay.
// Unchanged fields, or no current file, go on without a question.
bool SettleUnsavedTag(Host& host, const QString& currentFile, const TagFields& shown, const TagFields& typed);

// Remove of the selected file.
void RemoveSelectedTag(Host& host, const QString& path);

// Remove All, in list order, stopping at the first failure. Returns the position of the last file
// handled (it becomes the current file), or nothing for an empty list.
std::optional<qsizetype> RemoveAllTags(Host& host, const QStringList& paths);

// "Size: 4096 bytes   [128K]" for the chosen file.
QString SizeLine(const QString& path);
