/*
 * Carries a group save through entries built in the order of the files, so one index finds a file,
 * its entry and whether its target existed. No target is replaced until the record is written. A
 * rename that fails has the earlier ones undone from those same entries.
 */
#include "core/files/commit_together.h"

#include "core/files/commit_record.h"
#include "platform/failure.h"
#include "platform/file_replacement.h"

#include <QFile>
#include <QFileInfo>

void CommitTogether(const std::vector<BufferedSaveFile*>& files, const QString& recordPath,
                    const std::function<void(int step)>& afterStep)
{
    int step = 0;
    const auto stepDone = [&] {
        if (afterStep)
            afterStep(step++);
    };
    stepDone();
    for (BufferedSaveFile* file : files)
        file->finish();
    stepDone();

    // Each old file keeps a second name until every new one is in place.
    std::vector<CommitEntry> entries;
    // Held apart from the entry's second name, which is empty both where no old file was and where
    // one could not be linked.
    std::vector<bool> existed;
    const auto removeKept = [&] {
        for (const CommitEntry& entry : entries)
            if (!entry.kept.isEmpty())
                QFile::remove(entry.kept);
    };
    for (BufferedSaveFile* file : files) {
        CommitEntry entry{file->temporaryPath(), file->target(), {}};
        existed.push_back(QFileInfo(entry.target).isFile());
        if (existed.back()) {
            const QString kept = NameBeside(entry.target, "old");
            if (LinkFile(entry.target, kept))
                entry.kept = kept;
        }
        entries.push_back(std::move(entry));
    }
    stepDone();
    try {
        WriteCommitRecord(recordPath, entries);
    } catch (const CommandFailure&) {
        removeKept();
        throw;
    }
    stepDone();

    for (size_t i = 0; i < files.size(); ++i) {
        try {
            files[i]->replace();
        } catch (const CommandFailure&) {
            // The record goes first: once an old file is back, rolling forward would mix the pair.
            QFile::remove(recordPath);
            // Backwards from the file before the failed one: with i = 2 this undoes 1, then 0.
            for (size_t j = i; j-- > 0;) {
                if (!entries[j].kept.isEmpty())
                    ReplaceFile(entries[j].kept, entries[j].target, nullptr);
                else if (!existed[j])
                    QFile::remove(entries[j].target);
            }
            removeKept();
            throw;
        }
        stepDone();
    }
    // The second names go while the record still stands, so that after a crash here
    // FinishInterruptedCommit can still find and remove the rest.
    removeKept();
    stepDone();
    QFile::remove(recordPath);
    stepDone();
}
