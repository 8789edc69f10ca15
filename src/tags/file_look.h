#pragma once

#include "library/tag_cache.h"

#include <QString>

#include <optional>

// What became of one file of the list in a tag pass.
struct LookedFile {
    bool looked = false;  // its stamp was read (and it was gone, or found in the cache, or read)
    int audioBitRate = 0; // kb/s of its audio as read or cached; 0: not read as audio
};

// Reads a file's stamp and, unless the cache holds an entry of that stamp for it, its tags into
// `read`. Any thread; the cache must not change meanwhile.
LookedFile LookAtFile(const TagCache& cache, const QString& directory, const QString& name,
                      std::optional<CachedFields>& read);
