#include "viewing/same_song.h"

#include "core/command/host.h"
#include "core/memory/work_crew.h"
#include "library/tag_cache.h"
#include "viewing/result_rows.h"

#include <algorithm>
#include <cstdlib>

QString SameSongKey(const AudioFields& fields)
{
    const QString artist = fields.artist.simplified().toCaseFolded();
    const QString title = fields.title.simplified().toCaseFolded();
    if (artist.isEmpty() || title.isEmpty())
        return {};
    return artist + QChar(0x1F) + title;
}

namespace {

// The code points of a text as SameSongKey folds it (blanks at the ends dropped, each run of blanks
// inside one space, case folded), without a text of its own: a million titles are folded here.
class FoldedText {
public:
    static constexpr char32_t kEnd = 0xFFFFFFFF;
    explicit FoldedText(QStringView text) : text_(text) { skipBlanks(); }
    char32_t next()
    {
        if (i_ >= text_.size())
            return kEnd;
        const char32_t c = read();
        if (!QChar::isSpace(c))
            return QChar::toCaseFolded(c);
        skipBlanks();
        return i_ >= text_.size() ? kEnd : U' ';
    }

private:
    char32_t read()
    {
        const QChar unit = text_[i_++];
        if (unit.isHighSurrogate() && i_ < text_.size() && text_[i_].isLowSurrogate())
            return QChar::surrogateToUcs4(unit, text_[i_++]);
        return unit.unicode();
    }
    void skipBlanks()
    {
        while (i_ < text_.size()) {
            const qsizetype at = i_;
            if (!QChar::isSpace(read())) {
                i_ = at;
                return;
            }
        }
    }
    QStringView text_;
    qsizetype i_ = 0;
};

bool FoldedEqual(QStringView a, QStringView b)
{
    FoldedText x(a);
    FoldedText y(b);
    for (;;) {
        const char32_t c = x.next();
        if (c != y.next())
            return false;
        if (c == FoldedText::kEnd)
            return true;
    }
}

// A hash of the folded text, 0 for an empty one.
quint64 FoldedHash(QStringView text, quint64 h)
{
    FoldedText folded(text);
    bool any = false;
    for (char32_t c = folded.next(); c != FoldedText::kEnd; c = folded.next()) {
        h = (h ^ c) * 0x100000001B3ULL;
        any = true;
    }
    return any ? h : 0;
}

// The hash of a file's Same Song key; 0 for a file without one.
quint64 SongHash(const AudioFields* fields)
{
    if (!fields || !fields->readable)
        return 0;
    const quint64 artist = FoldedHash(fields->artist, 0xCBF29CE484222325ULL);
    if (artist == 0)
        return 0;
    const quint64 song = FoldedHash(fields->title, (artist ^ 0x1F) * 0x100000001B3ULL);
    return song == 0 ? 0 : song ^ (song >> 29);
}

bool SameKey(const AudioFields& a, const AudioFields& b)
{
    return FoldedEqual(a.artist, b.artist) && FoldedEqual(a.title, b.title);
}

} // namespace

namespace {

// The pairs of ForEachSameSongPair from each file's key hash (0: none) and length. The callables
// of makeSameKey() tell files of one hash apart, one a thread.
template <typename MakeSameKey>
qint64 PairsOfHashes(const std::vector<quint64>& hashes, const std::vector<int>& lengths,
                     const MakeSameKey& makeSameKey,
                     const std::function<void(qsizetype i, qsizetype j)>& found, qint64 maxPairs)
{
    const size_t n = hashes.size();
    // The files with a key by hash, each hash's files in record order: sorted with their hashes
    // beside them, not looked up at every comparison.
    std::vector<std::pair<quint64, quint32>> byHash;
    for (size_t i = 0; i < n; ++i) {
        if (hashes[i] != 0)
            byHash.emplace_back(hashes[i], quint32(i));
    }
    std::sort(byHash.begin(), byHash.end());
    std::vector<quint32> order(byHash.size());
    for (size_t k = 0; k < byHash.size(); ++k)
        order[k] = byHash[k].second;
    byHash = {};
    std::vector<quint32> place(n);
    std::vector<quint32> runEnd(order.size()); // where the run of each place's hash ends
    std::vector<size_t> runStarts;
    for (size_t start = 0; start < order.size();) {
        size_t end = start + 1;
        while (end < order.size() && hashes[order[end]] == hashes[order[start]])
            ++end;
        runStarts.push_back(start);
        for (size_t k = start; k < end; ++k) {
            place[order[k]] = quint32(k);
            runEnd[k] = quint32(end);
        }
        start = end;
    }
    // Whether a run's files share one key, not only a hash: told on several threads, run by run.
    std::vector<char> runAlike(order.size());
    const size_t stretches = StretchesFor(order.size());
    WorkCrew(int(stretches) - 1).run(stretches, [&](size_t part) {
        auto sameKey = makeSameKey();
        const size_t runs = runStarts.size();
        for (size_t r = runs * part / stretches; r < runs * (part + 1) / stretches; ++r) {
            const size_t start = runStarts[r];
            bool alike = true;
            for (size_t k = start + 1; k < runEnd[start] && alike; ++k)
                alike = sameKey(order[start], order[k]);
            std::fill(runAlike.begin() + qsizetype(start), runAlike.begin() + qsizetype(runEnd[start]),
                      alike);
        }
    });
    auto sameKey = makeSameKey();
    qint64 pairs = 0;
    for (size_t i = 0; i < n; ++i) {
        if (hashes[i] == 0)
            continue;
        const size_t at = place[i];
        for (size_t k = at + 1; k < runEnd[at]; ++k) {
            const size_t j = order[k];
            if (std::abs(lengths[i] - lengths[j]) > 2)
                continue;
            if (!runAlike[at] && !sameKey(i, j))
                continue;
            if (pairs < maxPairs)
                found(qsizetype(i), qsizetype(j));
            ++pairs;
        }
    }
    return pairs;
}

// Each file's key hash and length from fieldsOf(lookup, i), on several threads, each with a lookup
// of its own from makeLookup.
template <typename MakeLookup, typename FieldsOf>
void HashSongs(size_t n, const MakeLookup& makeLookup, const FieldsOf& fieldsOf, std::vector<quint64>& hashes,
               std::vector<int>& lengths)
{
    hashes.assign(n, 0);
    lengths.assign(n, 0);
    // Each lookup waits on memory more than it computes: every core looks up.
    const size_t stretches = StretchesFor(n, 50000, kEveryThread);
    WorkCrew crew(int(stretches) - 1);
    crew.run(stretches, [&](size_t part) {
        auto lookup = makeLookup();
        for (size_t i = n * part / stretches; i < n * (part + 1) / stretches; ++i) {
            const AudioFields* fields = fieldsOf(lookup, i);
            hashes[i] = SongHash(fields);
            lengths[i] = fields ? fields->length : 0;
        }
    });
}

// Same Song reads of a file's texts its artist and title alone.
const EntryTexts kSongTexts = EntryTextsFor({ListColumn::Artist, ListColumn::Title});

} // namespace

qint64 ForEachSameSongPair(const std::vector<const AudioFields*>& fields,
                           const std::function<void(qsizetype i, qsizetype j)>& found, qint64 maxPairs)
{
    std::vector<quint64> hashes;
    std::vector<int> lengths;
    HashSongs(
        fields.size(), [] { return 0; }, [&](int, size_t i) { return fields[i]; }, hashes, lengths);
    return PairsOfHashes(
        hashes, lengths, [&] { return [&](size_t i, size_t j) { return SameKey(*fields[i], *fields[j]); }; },
        found, maxPairs);
}

void FindSameSongs(AppState& state, Host& host, const TagCache& tags, qint64 maxShownPairs)
{
    host.setStatus(QStringLiteral("Searching . . . "));
    CatalogueTable& table = state.table;
    table.setSortingEnabled(false);
    table.clear();

    const RecordTable& records = state.records;
    // The fields are looked up again where two files of one hash are told apart: a million files'
    // fields at once would hold every title.
    std::vector<quint64> hashes;
    std::vector<int> lengths;
    HashSongs(
        records.size(), [&] { return TagCache::Lookup(tags, kSongTexts); },
        [&](TagCache::Lookup& lookup, size_t i) { return lookup.fieldsOf(records[i]); }, hashes, lengths);
    // The first of two files is looked up again only when it is another: a run compares its files
    // with its first.
    const auto makeSameKey = [&] {
        return [&, first = TagCache::Lookup(tags, kSongTexts), second = TagCache::Lookup(tags, kSongTexts),
                firstFile = size_t(-1),
                a = static_cast<const AudioFields*>(nullptr)](size_t i, size_t j) mutable {
            if (i != firstFile) {
                a = first.fieldsOf(records[i]);
                firstFile = i;
            }
            const AudioFields* b = second.fieldsOf(records[j]);
            return a && b && SameKey(*a, *b);
        };
    };
    ResultRows rows(table);
    qint64 shown = 0;
    const qint64 pairs = PairsOfHashes(
        hashes, lengths, makeSameKey,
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
