/*
 * Carries out the tag editor's actions and reports their failures through the Host, holding no
 * state of its own between calls. Texts typed by the user pass through CutTagFields before
 * WriteTag, and tag results go to ShowTagFailure. A folder or bit rate that cannot be read arrives
 * as a CommandFailure and is caught here.
 */
#include "id3/tag_editor_commands.h"

#include "core/command/host.h"
#include "core/command/user_texts.h"
#include "core/scan/bit_rate.h"
#include "id3/tag_editor_text.h"
#include "platform/failure.h"
#include "platform/file_names.h"

#include <QFileInfo>

void ShowTagFailure(Host& host, TagResult result)
{
    if (result == TagResult::AccessFailure)
        host.message(kTagEditorTitle, kFileAccessError, Icon::Stop);
}

void GetFiles(Host& host, const Mp3Sink& add, const bool* stop)
{
    // The pointer turns busy once a folder is chosen, not while the user is choosing one.
    const QString folder = host.browseForFolder(kBrowseForBatchTitle);
    if (folder.isEmpty())
        return;
    BusyPointer busy(host);
    try {
        RecurseTree(host, folder, add, stop);
    } catch (const CommandFailure&) {
        host.message(kTagEditorTitle, kFileAccessError, Icon::Stop);
    }
}

std::optional<TagFields> SaveTag(Host& host, const QString& currentFile, const TagFields& typed)
{
    if (currentFile.isEmpty())
        return std::nullopt;
    const TagFields cut = CutTagFields(typed);
    ShowTagFailure(host, WriteTag(currentFile, cut));
    return cut;
}

void RemoveSelectedTag(Host& host, const QString& path)
{
    ShowTagFailure(host, RemoveTag(path));
}

// With five paths and a failure at the third, the result is 2: the first two are done and the last
// two are untouched. Full success gives 4.
std::optional<qsizetype> RemoveAllTags(Host& host, const QStringList& paths)
{
    if (paths.isEmpty())
        return std::nullopt;
    BusyPointer busy(host);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const TagResult result = RemoveTag(paths[i]);
        if (result != TagResult::Success) {
            ShowTagFailure(host, result);
            return i;
        }
    }
    return paths.size() - 1;
}

QString SizeLine(const QString& path)
{
    const PathInfo file = StatPath(path);
    if (!file.isFile)
        return QStringLiteral("Size: file not found");
    QString bitRate;
    try {
        bitRate = GetBitRate(path);
    } catch (const CommandFailure&) {
        bitRate = QStringLiteral("[unreadable]");
    }
    // The size goes in first; being digits only, it cannot bring in a second place marker.
    return QStringLiteral("Size: %1 bytes   %2").arg(file.size).arg(bitRate);
}

bool SettleUnsavedTag(Host& host, const QString& currentFile, const TagFields& shown, const TagFields& typed)
{
    if (currentFile.isEmpty() || typed == shown)
        return true;
    const Answer answer =
        host.message(kTagEditorTitle,
                     QStringLiteral("The tag of %1 has changes that are not saved. Save them?")
                         .arg(QFileInfo(currentFile).fileName()),
                     Icon::Question, Buttons::YesNoCancel);
    if (answer == Answer::Cancel)
        return false;
    if (answer == Answer::Yes) {
        const TagResult result = WriteTag(currentFile, CutTagFields(typed));
        ShowTagFailure(host, result);
        // A failed write counts as not settled, so the caller stays and the typed texts are not
        // lost. Answering No falls through to true with nothing written.
        return result == TagResult::Success;
    }
    return true;
}
