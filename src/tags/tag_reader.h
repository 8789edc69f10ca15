#pragma once

#include "core/list/audio_fields.h"

#include <QString>

namespace TagLib {
class IOStream;
}

// The fields of one audio file through TagLib: its tags (the first of ID3v2, APE and ID3v1 that
// holds anything, Vorbis comments, MP4 items, ...) and its audio properties. A file TagLib cannot
// read, a missing one included, gives empty fields; nothing is thrown, and any thread may call it.
AudioFields ReadAudioFields(const QString& path);
// The same for a file whose length the caller has just read.
AudioFields ReadAudioFields(const QString& path, qint64 length);
// The same from a stream TagLib reads (the file's own, or bytes in memory).
AudioFields ReadAudioFields(TagLib::IOStream& stream);
