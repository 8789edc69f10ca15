#include "viewing/same_song.h"

#include "core/command/host.h"
#include "library/tag_cache.h"
#include "viewing/result_rows.h"

#include <QHash>

#include <cstdlib>

QString SameSongKey(const AudioFields& fields)
{
    const QString artist = fields.artist.simplified().toCaseFolded();
    const QString title = fields.title.simplified().toCaseFolded();
    if (artist.isEmpty() || title.isEmpty())
        return {};
    return artist + QChar(0x1F) + title;
}

qint64 ForEachSameSongPair(const std::vector<const AudioFields*>& fields,
                           const std::function<void(qsizetype i, qsizetype j)>& found, qint64 maxPairs)
{
    // Each record's later fellows of its key, so that the pairs come in the all-pairs loop's order.
    QHash<QString, std::vector<qsizetype>> groups;
    std::vector<const std::vector<qsizetype>*> groupOf(fields.size(), nullptr);
    std::vector<QString> keys(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i] && fields[i]->readable)
            keys[i] = SameSongKey(*fields[i]);
        if (!keys[i].isEmpty())
            groups[keys[i]].push_back(qsizetype(i));
    }
    qint64 pairs = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (keys[i].isEmpty())
            continue;
        const std::vector<qsizetype>& group = groups[keys[i]];
        if (group.size() < 2)
            continue;
        const auto after = std::upper_bound(group.begin(), group.end(), qsizetype(i));
        for (auto j = after; j != group.end(); ++j) {
            if (std::abs(fields[i]->length - fields[size_t(*j)]->length) > 2)
                continue;
            if (pairs < maxPairs)
                found(qsizetype(i), *j);
            ++pairs;
        }
    }
    return pairs;
}

void FindSameSongs(AppState& state, Host& host, const TagCache& tags, qint64 maxShownPairs)
{
    host.setStatus(QStringLiteral("Searching . . . "));
    CatalogueTable& table = state.table;
    table.setSortingEnabled(false);
    table.clear();

    const RecordTable& records = state.records;
    std::vector<const AudioFields*> fields(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        fields[i] = tags.fieldsOf(records[i]);
    ResultRows rows(table);
    qint64 shown = 0;
    const qint64 pairs = ForEachSameSongPair(
        fields,
        [&](qsizetype i, qsizetype j) {
            rows.add(records[size_t(i)]);
            rows.add(records[size_t(j)]);
            rows.addBlank();
            ++shown;
            host.yield();
            if (host.statusShown())
                host.setStatus(QStringLiteral("Searching. . . ") + QString::number(shown) +
                               QStringLiteral(" match found - ") + records[size_t(i)].FileName);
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
