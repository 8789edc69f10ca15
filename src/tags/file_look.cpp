/*
 * Finds the audio bit rate of one file, from the cache when its entry carries the file's current
 * stamp and from the file itself otherwise.
 */
#include "tags/file_look.h"

#include "platform/file_stamp.h"
#include "tags/tag_reader.h"

namespace {

int AudioBitRate(const AudioFields& fields)
{
    return fields.readable ? std::max(0, fields.bitRate) : 0;
}

} // namespace

LookedFile LookAtFile(const TagCache& cache, const QString& directory, const QString& name,
                      std::optional<CachedFields>& read)
{
    LookedFile looked;
    looked.looked = true;
    const QString path = directory + name;
    const std::optional<ContentStamp> stamp = ReadContentStamp(path);
    if (!stamp)
        return looked;
    const std::optional<CachedFields> cached = cache.find(directory, name);
    if (cached && cached->stamp == *stamp) {
        looked.audioBitRate = AudioBitRate(cached->fields);
        return looked;
    }
    // Only this path sets `read`, which tells the caller that there is a new entry to store, under
    // the stamp taken before the tags were read.
    read = CachedFields{*stamp, ReadAudioFields(path, stamp->size)};
    looked.audioBitRate = AudioBitRate(read->fields);
    return looked;
}
