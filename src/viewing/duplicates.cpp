#include "viewing/duplicates.h"

#include "core/characters.h"
#include "core/host.h"
#include "viewing/data_file_check.h"
#include "viewing/result_rows.h"

#include <QHash>
#include <QStringView>

#include <vector>

namespace {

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
            host.setStatus(QStringLiteral("Searching. . . ") + QString::number(shown) +
                           QStringLiteral(" match found - ") + records[i].FileName);
        },
        maxShownPairs);
    rows.flush();
    host.setStatus(QStringLiteral("Found ") + QString::number(pairs) +
                   QStringLiteral(" possible duplicate(s)."));
    if (pairs > shown)
        host.message(QStringLiteral("View Duplicate Files"),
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

qint64 ForEachDuplicatePair(const RecordTable& records, qsizetype keyLength,
                            const std::function<void(qsizetype i, qsizetype j)>& found, qint64 maxPairs)
{
    const qsizetype count = qsizetype(records.size());
    // Number the distinct keys in order of first appearance and count each key's records.
    std::vector<qsizetype> group(count);
    std::vector<qsizetype> start; // per group: its size, then where its members begin
    {
        QHash<QStringView, qsizetype> ids; // group number + 1; 0 while new
        ids.reserve(count);
        for (qsizetype i = 0; i < count; ++i) {
            qsizetype& id = ids[KeyOf(records[i], keyLength)];
            if (id == 0) {
                start.push_back(0);
                id = qsizetype(start.size());
            }
            group[i] = id - 1;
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
        host.message(QStringLiteral("View Duplicate Files"),
                     QStringLiteral("Data file not found. Cannot continue."), Icon::Stop);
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
