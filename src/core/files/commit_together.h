#pragma once

#include "core/files/buffered_save_file.h"

#include <QString>

#include <functional>
#include <vector>

// Replaces several files as one: every file is finished before the first replaces its old file,
// and when a later one cannot replace its old file, those already replaced get their old files
// back. So the targets are all old or all new after a failure, which throws CommandFailure.
// Between the renames a commit record at `recordPath` (core/files/commit_record.h) names the new files,
// so that FinishInterruptedCommit moves the rest in after a crash.
// `afterStep`, for tests only, is called with 0 before the commit begins and with 1, 2, ... after
// each step: the files finished, the old files kept, the record written, each rename, the kept
// names removed, the record removed.
void CommitTogether(const std::vector<BufferedSaveFile*>& files, const QString& recordPath,
                    const std::function<void(int step)>& afterStep = {});
