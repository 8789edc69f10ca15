#include "tags/tag_pass.h"

#include "core/command/host.h"
#include "core/list/bit_rate_text.h"
#include "core/memory/work_crew.h"
#include "library/list_schema.h"
#include "library/tag_cache.h"
#include "tags/file_look.h"
#include "tags/tag_read_ahead.h"
#include "tags/tag_stores.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Files handed to the threads at once: small enough that Stop and the status answer quickly.
constexpr size_t kBatch = 256;

} // namespace

TagPassOutcome RunTagPass(Host& host, const QString& databasePath, std::span<CatalogueRecord> records,
                          std::span<const CatalogueRecord> kept, bool bitRates, TagReadAhead* ahead)
{
    TagPassOutcome outcome;
    outcome.files = qint64(records.size());
    std::unique_ptr<ListDatabase> db;
    TagCache cache;
    std::vector<LookedFile> lookedAhead;
    if (ahead) {
        TagReadAhead::Handover handover = ahead->finish();
        db = std::move(handover.db);
        cache = std::move(handover.cache);
        lookedAhead = std::move(handover.looked);
        outcome.read = handover.read;
    } else {
        db = OpenListDatabase(databasePath, ListDatabase::Open::CreateWhenMissing);
        cache = TagCache::Load(*db);
    }

    WorkCrew crew(int(MachineThreads(kEveryThread)) - 1);
    std::vector<LookedFile> looked(kBatch);
    std::vector<std::optional<CachedFields>> read(kBatch);
    std::vector<ReadFields> toStore;
    size_t first = 0;
    // What was read is stored while the next files are read; a store that failed fails the pass.
    TagStores stores(*db);
    const auto job = [&](size_t i) {
        const size_t at = first + i;
        read[i].reset();
        if (at < lookedAhead.size() && lookedAhead[at].looked) {
            looked[i] = lookedAhead[at]; // read and stored already, or found in the cache
            return;
        }
        looked[i] = LookAtFile(cache, records[at].Directory, records[at].FileName, read[i]);
    };

    // The bar goes when the pass ends, also when it fails.
    struct BarGone {
        Host& host;
        ~BarGone() { host.setProgress(0, 0); }
    } barGone{host};
    while (first < records.size()) {
        if (host.stopRequested()) {
            outcome.stopped = true;
            break;
        }
        if (host.statusShown()) {
            host.setStatus(
                QStringLiteral("Reading tags . . . %1 of %2 files").arg(first).arg(records.size()));
            host.setProgress(qint64(first), qint64(records.size()));
        }
        host.yield();
        const size_t count = std::min(kBatch, records.size() - first);
        // A stretch the read-ahead came to whole is not worth waking the threads for.
        const bool allAhead = first + count <= lookedAhead.size() &&
                              std::all_of(lookedAhead.begin() + qsizetype(first),
                                          lookedAhead.begin() + qsizetype(first + count),
                                          [](const LookedFile& file) { return file.looked; });
        if (allAhead) {
            for (size_t i = 0; i < count; ++i)
                job(i);
        } else {
            crew.run(count, job);
        }
        for (size_t i = 0; i < count; ++i) {
            CatalogueRecord& record = records[first + i];
            if (bitRates && record.BitRate.isEmpty() && looked[i].audioBitRate > 0)
                record.BitRate = BitRateText(looked[i].audioBitRate);
            if (read[i]) {
                ++outcome.read;
                toStore.push_back({record.Directory, record.FileName, std::move(*read[i])});
            }
        }
        first += count;
        stores.add(toStore);
        stores.throwIfFailed();
    }
    stores.finish();
    // A first pass stored only entries of these records: there is nothing to prune.
    if (!outcome.stopped && cache.folders() > 0)
        PruneTagCache(*db, {records.begin(), records.end()}, kept);
    return outcome;
}
