#include "viewing/duplicates.h"

#include "core/command/host.h"
#include "core/command/user_texts.h"
#include "core/memory/work_crew.h"
#include "core/text/characters.h"
#include "platform/failure.h"
#include "viewing/list_tags.h"
#include "viewing/result_rows.h"
#include "viewing/same_song.h"

#include <QStringView>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

const QString kDuplicatesTitle = QStringLiteral("View Duplicate Files");

constexpr quint32 kEmpty = 0xFFFFFFFF;

QStringView KeyOf(const CatalogueRecord& record, qsizetype keyLength)
{
    const QStringView name(record.FileName);
    return keyLength < 0 ? name : LastCharacters(name, keyLength);
}

// A record in its part of the hash range, with the bits of its key's hash the part does not give.
struct KeyedRecord {
    quint32 hash;
    quint32 record;
};

// Where each group's members lie in the walk's list, and how far the walk has gone through them.
struct GroupSpan {
    qsizetype next; // the member the walk stands at
    qsizetype end;
};

// The part of the hash range a hash falls in; equal keys always share their part.
size_t PartOf(quint64 hash, size_t parts)
{
    return size_t(((hash >> 32) * parts) >> 32);
}

// Numbers the distinct keys of one part's records (ascending) from 0 in order of first appearance,
// writes each record's number into group and returns each number's count of records. Each key is
// hashed once into a flat table of (hash, group, first record); the texts are compared only where
// the hashes agree.
std::vector<qsizetype> GroupPart(const RecordTable& records, qsizetype keyLength, const KeyedRecord* part,
                                 size_t size, std::vector<quint32>& group)
{
    struct Slot {
        quint32 hash = 0;
        quint32 group = kEmpty;
        quint32 first = 0; // the group's first record
    };
    // Twice the records at most: never fuller than half, so it never grows.
    size_t slotCount = 16;
    while (slotCount < 2 * size)
        slotCount *= 2;
    std::vector<Slot> table(slotCount);
    const size_t mask = slotCount - 1;
    const auto home = [&](quint32 h) { return size_t(h) & mask; };
    std::vector<qsizetype> sizes;
    // Read ahead in stages: the slot a record's key hashes to, then the record that slot names
    // (the first of a group met before), then that record's name and the record's own.
    constexpr size_t kAhead = 24;
    const auto readName = [](const QString& name) {
        __builtin_prefetch(name.constData());
        __builtin_prefetch(name.constData() + std::max<qsizetype>(name.size() - 1, 0));
    };
    for (size_t k = 0; k < size; ++k) {
        if (k + kAhead < size) {
            __builtin_prefetch(&table[home(part[k + kAhead].hash)]);
            __builtin_prefetch(&records[part[k + kAhead].record]);
        }
        if (k + kAhead / 2 < size) {
            const Slot& slot = table[home(part[k + kAhead / 2].hash)];
            if (slot.group != kEmpty)
                __builtin_prefetch(&records[slot.first]);
        }
        if (k + kAhead / 4 < size) {
            const Slot& slot = table[home(part[k + kAhead / 4].hash)];
            if (slot.group != kEmpty)
                readName(records[slot.first].FileName);
            readName(records[part[k + kAhead / 4].record].FileName);
        }
        const quint32 i = part[k].record;
        const QStringView key = KeyOf(records[i], keyLength);
        const quint32 h = part[k].hash;
        size_t at = home(h);
        for (;; at = (at + 1) & mask) {
            Slot& slot = table[at];
            if (slot.group == kEmpty) {
                slot = {h, quint32(sizes.size()), i};
                sizes.push_back(0);
                break;
            }
            if (slot.hash == h && KeyOf(records[slot.first], keyLength) == key)
                break;
        }
        group[i] = table[at].group;
        ++sizes[group[i]];
    }
    return sizes;
}

void FindDuplicates(AppState& state, Host& host, qsizetype keyLength, qint64 maxShownPairs)
{
    host.setStatus(QStringLiteral("Searching . . . "));
    CatalogueTable& table = state.table;
    table.setSortingEnabled(false);
    table.clear();

    const RecordTable& records = state.records;
    ResultRows rows(table);
    qint64 shown = 0;
    const qint64 pairs = ForEachDuplicatePair(
        records, keyLength,
        [&](qsizetype i, qsizetype j) {
            rows.add(records[i]);
            rows.add(records[j]);
            rows.addBlank();
            ++shown;
            host.yield();
            if (host.statusShown())
                host.setStatus(QStringLiteral("Searching. . . ") + QString::number(shown) +
                               QStringLiteral(" match found - ") + records[i].FileName);
        },
        maxShownPairs, HashDuplicateKey,
        // Room for every row shown, so that the table's rows are not moved at each batch.
        [&](qint64 all) { rows.reserve(3 * std::min(all, maxShownPairs)); });
    rows.flush();
    host.setStatus(QStringLiteral("Found ") + QString::number(pairs) +
                   QStringLiteral(" possible duplicate(s)."));
    if (pairs > shown)
        host.message(kDuplicatesTitle,
                     QStringLiteral("Only the first %1 of the %2 possible duplicates are shown.")
                         .arg(shown)
                         .arg(pairs),
                     Icon::Information);
}

} // namespace

qsizetype DuplicateKeyLength(DuplicateStrength strength)
{
    switch (strength) {
    case DuplicateStrength::ExactMatch:
        return -1;
    case DuplicateStrength::NotSoExact:
        return 22;
    case DuplicateStrength::AnyPossibleMatch:
        return 12;
    case DuplicateStrength::SameSong:
        break;
    }
    return -1;
}

quint64 HashDuplicateKey(QStringView key)
{
    // Four characters at a time, each step mixed by a multiplication; the end mixed as MurmurHash3's.
    const char* bytes = reinterpret_cast<const char*>(key.utf16());
    size_t length = size_t(key.size()) * 2;
    quint64 h = 0x9E3779B97F4A7C15ULL ^ length;
    for (; length >= 8; bytes += 8, length -= 8) {
        quint64 word;
        std::memcpy(&word, bytes, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDULL;
        h ^= h >> 29;
    }
    if (length > 0) {
        quint64 word = 0;
        std::memcpy(&word, bytes, length);
        h = (h ^ word) * 0xFF51AFD7ED558CCDULL;
    }
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    h ^= h >> 33;
    return h;
}

qint64 ForEachDuplicatePair(const RecordTable& records, qsizetype keyLength,
                            const std::function<void(qsizetype i, qsizetype j)>& found, qint64 maxPairs,
                            DuplicateKeyHash hash, const std::function<void(qint64 pairs)>& counted)
{
    const size_t count = records.size();
    // The keys are hashed in stretches on several threads and dealt into parts of the hash range,
    // each stretch's records in order; each part is grouped on its own, in a table that stays in
    // the cache. Parts are laid out one after another, and so are their groups: the members of a
    // group lie together, ascending.
    const size_t stretches = StretchesFor(count);
    const size_t parts = stretches == 1 ? 1 : 8 * stretches;
    WorkCrew crew(int(stretches) - 1);
    std::vector<quint64> hashes(count);
    std::vector<size_t> dealt(stretches * parts); // per stretch and part: its records, then where they go
    const auto stretchStart = [&](size_t t) { return count * t / stretches; };
    crew.run(stretches, [&](size_t t) {
        size_t* into = &dealt[t * parts];
        for (size_t i = stretchStart(t); i < stretchStart(t + 1); ++i) {
            hashes[i] = hash(KeyOf(records[i], keyLength));
            ++into[PartOf(hashes[i], parts)];
        }
    });
    std::vector<size_t> partStart(parts + 1);
    for (size_t p = 0, offset = 0; p < parts; ++p) {
        partStart[p] = offset;
        for (size_t t = 0; t < stretches; ++t)
            offset += std::exchange(dealt[t * parts + p], offset);
        partStart[p + 1] = offset;
    }
    std::vector<KeyedRecord> keyed(count);
    crew.run(stretches, [&](size_t t) {
        size_t* into = &dealt[t * parts];
        for (size_t i = stretchStart(t); i < stretchStart(t + 1); ++i)
            keyed[into[PartOf(hashes[i], parts)]++] = {quint32(hashes[i] ^ (hashes[i] >> 32)), quint32(i)};
    });
    hashes = {};

    // Each part's groups numbered from 0, and their members laid out within the part's place.
    std::vector<quint32> group(count);
    std::vector<quint32> members(count);
    std::vector<std::vector<qsizetype>> partGroups(parts); // per part: each group's size, then its start
    crew.run(parts, [&](size_t p) {
        const KeyedRecord* part = keyed.data() + partStart[p];
        const size_t size = partStart[p + 1] - partStart[p];
        std::vector<qsizetype>& sizes = partGroups[p];
        sizes = GroupPart(records, keyLength, part, size, group);
        std::vector<qsizetype> next(sizes.size());
        for (size_t g = 0, offset = partStart[p]; g < sizes.size(); ++g) {
            next[g] = qsizetype(offset);
            offset += size_t(std::exchange(sizes[g], next[g]));
        }
        for (size_t k = 0; k < size; ++k)
            members[size_t(next[group[part[k].record]]++)] = part[k].record;
    });
    keyed = {};
    std::vector<size_t> firstGroup(parts + 1);
    for (size_t p = 0; p < parts; ++p)
        firstGroup[p + 1] = firstGroup[p] + partGroups[p].size();
    std::vector<GroupSpan> spans(firstGroup[parts]);
    qint64 pairs = 0;
    for (size_t p = 0; p < parts; ++p) {
        const std::vector<qsizetype>& starts = partGroups[p];
        for (size_t g = 0; g < starts.size(); ++g) {
            const qsizetype end = g + 1 < starts.size() ? starts[g + 1] : qsizetype(partStart[p + 1]);
            const qsizetype size = end - starts[g];
            pairs += qint64(size) * (size - 1) / 2;
            spans[firstGroup[p] + g] = {starts[g], end};
        }
    }
    partGroups = {};
    // A part's members are its records.
    crew.run(parts, [&](size_t p) {
        for (size_t k = partStart[p]; k < partStart[p + 1]; ++k)
            group[members[k]] += quint32(firstGroup[p]);
    });

    // Record i is always the next unvisited member of its group, so its later partners are the
    // members after it: the pairs come out as the all-pairs loop meets them.
    if (counted)
        counted(pairs);
    constexpr size_t kAhead = 16;
    qint64 handedOn = 0;
    for (size_t i = 0; i < count && handedOn < maxPairs; ++i) {
        if (i + kAhead < count)
            __builtin_prefetch(&spans[group[i + kAhead]]);
        GroupSpan& span = spans[group[i]];
        for (qsizetype at = ++span.next; at < span.end && handedOn < maxPairs; ++at, ++handedOn)
            found(qsizetype(i), members[size_t(at)]);
    }
    return pairs;
}

void FindDuplicate_1(AppState& state, Host& host, qint64 maxShownPairs)
{
    FindDuplicates(state, host, DuplicateKeyLength(DuplicateStrength::ExactMatch), maxShownPairs);
}

void FindDuplicate_2(AppState& state, Host& host, qint64 maxShownPairs)
{
    FindDuplicates(state, host, DuplicateKeyLength(DuplicateStrength::NotSoExact), maxShownPairs);
}

void FindDuplicate_3(AppState& state, Host& host, qint64 maxShownPairs)
{
    FindDuplicates(state, host, DuplicateKeyLength(DuplicateStrength::AnyPossibleMatch), maxShownPairs);
}

void ShowDuplicates(AppState& state, Host& host, DuplicateStrength strength, qint64 maxShownPairs)
{
    if (!state.openDataFileExists()) {
        host.message(kDuplicatesTitle, kDataFileNotFound, Icon::Stop);
        return;
    }
    BusyPointer busy(host);
    switch (strength) {
    case DuplicateStrength::ExactMatch:
        FindDuplicate_1(state, host, maxShownPairs);
        break;
    case DuplicateStrength::NotSoExact:
        FindDuplicate_2(state, host, maxShownPairs);
        break;
    case DuplicateStrength::AnyPossibleMatch:
        FindDuplicate_3(state, host, maxShownPairs);
        break;
    case DuplicateStrength::SameSong:
        if (const std::optional<TagCache> tags = LoadOpenListTagsOrTell(state, host, kDuplicatesTitle))
            FindSameSongs(state, host, *tags, maxShownPairs);
        break;
    }
}
