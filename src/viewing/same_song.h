#pragma once

#include "core/command/app_state.h"
#include "core/list/audio_fields.h"

#include <functional>
#include <limits>
#include <vector>

class Host;
class TagCache;

// The key of Same Song: artist and title with case ignored and leading, trailing and repeated
// blanks ignored; empty when either is empty, and such a file never pairs.
QString SameSongKey(const AudioFields& fields);

// Calls found(i, j) for every pair of records of the same song (equal keys, lengths within two
// seconds), in the order of a loop over all pairs: i ascending, then j > i ascending, for the first
// maxPairs pairs. `fields[i]` are the fields of record i, null where none are known. Returns the
// number of all pairs.
qint64 ForEachSameSongPair(const std::vector<const AudioFields*>& fields,
                           const std::function<void(qsizetype i, qsizetype j)>& found,
                           qint64 maxPairs = std::numeric_limits<qint64>::max());

// Show Duplicate Files at Same Song: the pairs, three rows each, as the other strengths show theirs.
void FindSameSongs(AppState& state, Host& host, const TagCache& tags, qint64 maxShownPairs);
