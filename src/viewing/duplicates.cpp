#include "viewing/duplicates.h"

#include "core/characters.h"
#include "core/host.h"
#include "core/user_texts.h"
#include "core/work_crew.h"
#include "viewing/data_file_check.h"
#include "viewing/result_rows.h"

#include <QStringView>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const QString kDuplicatesTitle = QStringLiteral("View Duplicate Files");

constexpr quint32 kEmpty = 0xFFFFFFFF;

QStringView KeyOf(const CatalogueRecord& record, qsizetype keyLength)
{
    const QStringView name(record.FileName);
    return keyLength < 0 ? name : LastCharacters(name, keyLength);
}

void FindDuplicates(const AppState& state, Host& host, qsizetype keyLength, qint64 maxShownPairs)
{
    host.setStatus(QStringLiteral("Searching . . . "));
    CatalogueTable& table = host.table();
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
    const qsizetype count = qsizetype(records.size());
    // Number the distinct keys in order of first appearance and count each key's records. Each
    // key is hashed once into a flat table of (hash, group, first record); the texts are compared
    // only where the hashes agree.
    std::vector<qsizetype> group(count);
    std::vector<qsizetype> start; // per group: its size, then where its members begin
    {
        struct Slot {
            quint64 hash = 0;
            quint32 group = kEmpty;
            quint32 first = 0; // the group's first record
        };
        // Sized by the distinct keys, which may be far fewer than the records: a small table stays
        // in the cache.
        std::vector<Slot> table(1024);
        size_t mask = table.size() - 1;
        const auto home = [&](quint64 h) { return size_t(h ^ (h >> 32)) & mask; };
        const auto grow = [&] {
            std::vector<Slot> old(table.size() * 2);
            old.swap(table);
            mask = table.size() - 1;
            for (const Slot& slot : old) {
                if (slot.group == kEmpty)
                    continue;
                size_t at = home(slot.hash);
                while (table[at].group != kEmpty)
                    at = (at + 1) & mask;
                table[at] = slot;
            }
        };
        std::vector<quint64> hashes(count);
        {
            // The keys are hashed in stretches on several threads; only the grouping needs one.
            const qsizetype stretches = qsizetype(StretchesFor(size_t(count)));
            WorkCrew crew(int(stretches) - 1);
            crew.run(size_t(stretches), [&](size_t t) {
                const qsizetype to = count * qsizetype(t + 1) / stretches;
                for (qsizetype i = count * qsizetype(t) / stretches; i < to; ++i)
                    hashes[i] = hash(KeyOf(records[i], keyLength));
            });
        }
        // Read ahead in stages: the slot a record's key hashes to, then the record that slot
        // names (the first of a group met before), then that record's name and the record's own.
        constexpr qsizetype kAhead = 24;
        const auto readName = [](const QString& name) {
            __builtin_prefetch(name.constData());
            __builtin_prefetch(name.constData() + std::max<qsizetype>(name.size() - 1, 0));
        };
        for (qsizetype i = 0; i < count; ++i) {
            if (i + kAhead < count)
                __builtin_prefetch(&table[home(hashes[i + kAhead])]);
            if (i + kAhead / 2 < count) {
                const Slot& slot = table[home(hashes[i + kAhead / 2])];
                if (slot.group != kEmpty)
                    __builtin_prefetch(&records[slot.first]);
            }
            if (i + kAhead / 4 < count) {
                const Slot& slot = table[home(hashes[i + kAhead / 4])];
                if (slot.group != kEmpty)
                    readName(records[slot.first].FileName);
                readName(records[i + kAhead / 4].FileName);
            }
            const QStringView key = KeyOf(records[i], keyLength);
            const quint64 h = hashes[i];
            size_t at = home(h);
            for (;; at = (at + 1) & mask) {
                Slot& slot = table[at];
                if (slot.group == kEmpty) {
                    slot = {h, quint32(start.size()), quint32(i)};
                    start.push_back(0);
                    break;
                }
                if (slot.hash == h && KeyOf(records[slot.first], keyLength) == key)
                    break;
            }
            group[i] = table[at].group;
            if (start.size() * 2 > table.size())
                grow();
            ++start[group[i]];
        }
    }
    // Lay the groups out one after another, members in ascending order; start becomes each
    // group's first member and, as the walk below moves on, the member it stands at.
    std::vector<qsizetype> end(start.size());
    qsizetype offset = 0;
    qint64 pairs = 0;
    for (size_t g = 0; g < start.size(); ++g) {
        const qsizetype size = start[g];
        pairs += qint64(size) * (size - 1) / 2;
        start[g] = offset;
        offset += size;
        end[g] = offset;
    }
    std::vector<qsizetype> members(count);
    {
        std::vector<qsizetype> next = start;
        for (qsizetype i = 0; i < count; ++i)
            members[next[group[i]]++] = i;
    }
    // Record i is always the next unvisited member of its group, so its later partners are the
    // members after it: the pairs come out as the all-pairs loop meets them.
    if (counted)
        counted(pairs);
    qint64 handedOn = 0;
    for (qsizetype i = 0; i < count && handedOn < maxPairs; ++i) {
        const qsizetype g = group[i];
        const qsizetype from = ++start[g];
        for (qsizetype at = from; at < end[g] && handedOn < maxPairs; ++at, ++handedOn)
            found(i, members[at]);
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
    if (!OpenDataFileExists(state)) {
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
    }
}
