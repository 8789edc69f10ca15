#include "tags/tag_pass.h"

#include "core/command/host.h"
#include "core/list/bit_rate_text.h"
#include "core/memory/work_crew.h"
#include "library/list_schema.h"
#include "library/tag_cache.h"
#include "tags/tag_reader.h"

#include <algorithm>
#include <future>
#include <optional>
#include <vector>

namespace {

// Files handed to the threads at once: small enough that Stop and the status answer quickly.
constexpr size_t kBatch = 256;
// Files read before they are stored: a transaction makes the database durable, which takes time.
constexpr size_t kStoreEvery = 4096;

struct Looked {
    std::optional<CachedFields> read; // read now; empty when cached or gone
    const AudioFields* fields = nullptr;
};

} // namespace

TagPassOutcome RunTagPass(Host& host, const QString& databasePath, std::span<CatalogueRecord> records,
                          std::span<const CatalogueRecord> kept, bool bitRates)
{
    TagPassOutcome outcome;
    outcome.files = qint64(records.size());
    const std::unique_ptr<ListDatabase> db =
        OpenListDatabase(databasePath, ListDatabase::Open::CreateWhenMissing);
    TagCache cache = TagCache::Load(*db);

    WorkCrew crew(int(MachineThreads(8)) - 1);
    std::vector<Looked> looked(kBatch);
    std::vector<ReadFields> toStore;
    size_t first = 0;
    // What was read is stored on a thread of its own while the next files are read; one store at
    // a time, and a store that failed fails the pass at the next.
    std::future<void> storing;
    const auto store = [&] {
        if (storing.valid())
            storing.get();
        storing =
            std::async(std::launch::async, [&db, read = std::move(toStore)] { StoreTagCache(*db, read); });
        toStore.clear();
    };
    const auto job = [&](size_t i) {
        const CatalogueRecord& record = records[first + i];
        Looked& result = looked[i];
        result = Looked();
        const QString path = record.Directory + record.FileName;
        const std::optional<ContentStamp> stamp = ReadContentStamp(path);
        if (!stamp)
            return;
        const CachedFields* cached = cache.find(record.Directory, record.FileName);
        if (cached && cached->stamp == *stamp) {
            result.fields = &cached->fields;
            return;
        }
        result.read = CachedFields{*stamp, ReadAudioFields(path, stamp->size)};
        result.fields = &result.read->fields;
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
        crew.run(count, job);
        const size_t storedBefore = toStore.size();
        for (size_t i = 0; i < count; ++i) {
            CatalogueRecord& record = records[first + i];
            const Looked& result = looked[i];
            if (bitRates && record.BitRate.isEmpty() && result.fields && result.fields->readable &&
                result.fields->bitRate > 0)
                record.BitRate = BitRateText(result.fields->bitRate);
            if (result.read) {
                ++outcome.read;
                toStore.push_back({record.Directory, record.FileName, *result.read});
            }
        }
        // The cache's entries are looked up by the next batch's threads: they change only here.
        for (size_t i = storedBefore; i < toStore.size(); ++i)
            cache.insert(toStore[i].directory, toStore[i].name, toStore[i].entry);
        first += count;
        if (toStore.size() >= kStoreEvery)
            store();
    }
    store();
    storing.get();
    if (!outcome.stopped)
        PruneTagCache(*db, {records.begin(), records.end()}, kept);
    return outcome;
}
