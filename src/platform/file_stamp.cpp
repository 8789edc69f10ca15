/*
 * Reduces a file's status to a stamp, so that only plain files get one.
 */
#include "platform/file_stamp.h"

#include "platform/file_names.h"

std::optional<ContentStamp> ReadContentStamp(const QString& path)
{
    const FileStamp stamp = StampOf(path);
    if (!stamp.isFile)
        return std::nullopt;
    return ContentStamp{stamp.size, stamp.modified};
}
