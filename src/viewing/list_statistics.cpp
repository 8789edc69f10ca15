/*
 * Counts the files and bytes of a list in four groupings during one pass over its records. Each
 * record is added once to every block, under its key or, where the key is empty, to the row for
 * unknown values. The blocks are then sorted, each by its own rule, and handed over as the result.
 */
#include "viewing/list_statistics.h"

#include "core/list/bit_rate_text.h"
#include "library/tag_cache.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace {

// Rows keyed by text in the order their keys first come, "unknown" kept apart for the end.
class Block {
public:
    void add(const QString& key, qint64 bytes)
    {
        StatisticsRow& row = key.isEmpty() ? unknown_ : rowOf(key);
        ++row.files;
        row.bytes += bytes;
    }
    template <typename Less> std::vector<StatisticsRow> take(Less less)
    {
        // The unknown row joins after the sort, so it stays last and the comparisons never see its
        // key. The rows are moved out, so a block is taken once, when all is added.
        std::stable_sort(rows_.begin(), rows_.end(), less);
        if (unknown_.files > 0) {
            unknown_.key = kUnknownKey;
            rows_.push_back(unknown_);
        }
        return std::move(rows_);
    }
    std::vector<StatisticsRow> take()
    {
        // Calls every two rows equal, so the stable sort leaves them in the order they came.
        return take([](const StatisticsRow&, const StatisticsRow&) { return false; });
    }

private:
    StatisticsRow& rowOf(const QString& key)
    {
        const auto found = index_.constFind(key);
        if (found != index_.constEnd())
            return rows_[size_t(*found)];
        // The size before the row is appended is the new row's position. Positions are kept rather
        // than pointers, since the vector may move its rows as it grows.
        index_.insert(key, qsizetype(rows_.size()));
        rows_.push_back({key, 0, 0});
        return rows_.back();
    }

    std::vector<StatisticsRow> rows_;
    QHash<QString, qsizetype> index_;
    StatisticsRow unknown_;
};

// The lower ends of the bit-rate bands, kb/s.
constexpr int kBands[] = {0, 96, 128, 160, 192, 256, 320};

QString BandOf(int kilobits)
{
    const int count = int(std::size(kBands));
    // Goes from the highest band down, so the first lower end reached is the right one: 200 gives
    // "192-255", 320 gives "320+". A negative rate fits none and counts as unknown.
    for (int b = count - 1; b >= 0; --b) {
        if (kilobits >= kBands[b])
            return b == count - 1 ? QStringLiteral("%1+").arg(kBands[b])
                                  : QStringLiteral("%1-%2").arg(kBands[b]).arg(kBands[b + 1] - 1);
    }
    return {};
}

} // namespace

ListStatistics ComputeStatistics(const RecordTable& records, const TagCache& tags)
{
    Block disks, formats, years, bitRates;
    TagCache::Lookup lookup(tags, EntryTextsFor({ListColumn::Format}));
    for (const CatalogueRecord& record : records) {
        const AudioFields* fields = lookup.fieldsOf(record.Directory, record.FileName, record.Size);
        const bool audio = fields && fields->readable;
        disks.add(record.DiskLabel, record.Size);
        formats.add(audio ? fields->format : QString(), record.Size);
        years.add(audio && fields->year > 0 ? QString::number(fields->year) : QString(), record.Size);
        std::optional<int> kilobits = BitRateNumber(record.BitRate);
        // A rate from readable tags takes precedence over the number in the record's own text.
        if (audio && fields->bitRate > 0)
            kilobits = fields->bitRate;
        bitRates.add(kilobits ? BandOf(*kilobits) : QString(), record.Size);
    }
    ListStatistics statistics;
    statistics.disks = disks.take();
    statistics.formats =
        formats.take([](const StatisticsRow& a, const StatisticsRow& b) { return a.key < b.key; });
    statistics.years = years.take(
        [](const StatisticsRow& a, const StatisticsRow& b) { return a.key.toInt() < b.key.toInt(); });
    statistics.bitRates = bitRates.take([](const StatisticsRow& a, const StatisticsRow& b) {
        // Sorts by the lower end as a number, taking "96-127" as 96 and "320+" as 320; as text,
        // "128-159" would come before "96-127".
        return a.key.section(u'-', 0, 0).remove(u'+').toInt() <
               b.key.section(u'-', 0, 0).remove(u'+').toInt();
    });
    return statistics;
}
