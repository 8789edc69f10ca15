#include "viewing/search.h"

#include "core/command/host.h"
#include "core/command/user_texts.h"
#include "core/memory/work_crew.h"
#include "core/text/case_ignored_search.h"
#include "platform/failure.h"
#include "viewing/field_query.h"
#include "viewing/list_tags.h"
#include "viewing/result_rows.h"

#include <algorithm>
#include <vector>

namespace {

const QString kNoListText = QStringLiteral("Please open or creat a list first.");

struct Walk {
    bool yieldPerRecord;
    QString countSuffix; // after "Found  " and the count while the walk runs
};

// The records that match, in record order, tested in stretches on several threads when there are
// many, each stretch by a test of its own from `makeMatches`.
template <typename MakeMatches>
std::vector<size_t> MatchingRecords(const RecordTable& records, const MakeMatches& makeMatches)
{
    const size_t count = records.size();
    // A test that looks up a file's fields waits on memory more than it computes: every core tests.
    const size_t stretches = StretchesFor(count, 50000, kEveryThread);
    std::vector<std::vector<size_t>> found(stretches);
    const auto stretchStart = [&](size_t t) { return count * t / stretches; };
    WorkCrew(int(stretches) - 1).run(stretches, [&](size_t t) {
        auto matches = makeMatches();
        for (size_t i = stretchStart(t), end = stretchStart(t + 1); i < end; ++i)
            if (matches(records[i]))
                found[t].push_back(i);
    });
    std::vector<size_t> all = std::move(found[0]);
    for (size_t t = 1; t < stretches; ++t)
        all.insert(all.end(), found[t].begin(), found[t].end());
    return all;
}

// Replaces the table's rows by the records that match, in record order, then sorts once by Name in
// the table's present direction. Returns the number of matches. A walk that yields per record
// tests them one by one on the calling thread, so that its count shows while it runs.
// Whether there is a list whose records can be searched; the user is told why not.
bool ListToSearch(const AppState& state, Host& host, const QString& title)
{
    if (state.openList.path.isEmpty()) {
        host.message(title, kNoListText, Icon::Stop);
        return false;
    }
    if (!state.openDataFileExists()) {
        host.message(QStringLiteral("Search list"), kDataFileNotFound, Icon::Stop);
        return false;
    }
    return true;
}

// The status line after a search by name or by fields.
void ShowMatchCount(Host& host, qint64 count)
{
    host.setStatus(QStringLiteral("Total ") + QString::number(count) +
                   QStringLiteral(" matched file(s) found"));
}

template <typename MakeMatches>
qint64 ShowMatches(AppState& state, Host& host, const Walk& walk, const MakeMatches& makeMatches)
{
    BusyPointer busy(host);
    CatalogueTable& table = state.table;
    table.setSortingEnabled(false); // off while the rows come in
    table.clear();
    qint64 count = 0;
    {
        ResultRows rows(table); // gone before the sort
        const auto show = [&](const CatalogueRecord& record) {
            rows.add(record);
            ++count;
            host.setStatus(QStringLiteral("Found  ") + QString::number(count) + walk.countSuffix);
        };
        if (walk.yieldPerRecord) {
            auto matches = makeMatches();
            for (const CatalogueRecord& record : state.records) {
                host.yield();
                if (matches(record))
                    show(record);
            }
        } else {
            for (const size_t i : MatchingRecords(state.records, makeMatches))
                show(state.records[i]);
        }
        rows.flush();
    }
    table.setSortColumn(CatalogueTable::NameColumn);
    table.setSortingEnabled(true);
    return count;
}

} // namespace

void SearchList(AppState& state, Host& host)
{
    const QString title = QStringLiteral("Search List");
    if (!ListToSearch(state, host, title))
        return;
    const QString text = host.input(title, QStringLiteral("Enter word(s) to search."));
    if (text.isEmpty())
        return;
    // "artist:abba year:1975..1980" searches the tags; any other text, the names as ever.
    if (const QStringList terms = FieldQuery::SplitTerms(text); FieldQuery::NamesAField(terms))
        return SearchFields(state, host, terms);

    const CaseIgnoredSearch search(text);
    const qint64 count = ShowMatches(state, host, {false, QString()}, [&] {
        return [&](const CatalogueRecord& record) { return search.foundIn(record.FileName); };
    });
    ShowMatchCount(host, count);
}

void SearchFields(AppState& state, Host& host, const QStringList& terms)
{
    const QString title = QStringLiteral("Search List");
    if (!ListToSearch(state, host, title))
        return;
    UnreadableTerm unreadable;
    const std::optional<FieldQuery> query = FieldQuery::Parse(terms, unreadable);
    if (!query) {
        host.message(title,
                     QStringLiteral("The search term %1 cannot be read: %2.")
                         .arg(QLatin1Char('\'') + unreadable.term + QLatin1Char('\''), unreadable.reason),
                     Icon::Exclamation);
        return;
    }
    std::optional<TagCache> tags(std::in_place);
    if (query->needsTags())
        tags = LoadOpenListTagsOrTell(state, host, title);
    if (!tags)
        return;
    // The records are matched on several threads: each looks its own up.
    const qint64 count = ShowMatches(state, host, {false, QString()}, [&] {
        return [&, lookup = TagCache::Lookup(*tags, EntryTextsFor(query->fields()))](
                   const CatalogueRecord& record) mutable {
            return query->matches(record, tags->isEmpty() ? nullptr : lookup.fieldsOf(record));
        };
    });
    ShowMatchCount(host, count);
}

void SearchDisk(AppState& state, Host& host)
{
    const QString title = QStringLiteral("Search For A Disk");
    if (state.openList.path.isEmpty()) {
        host.message(title, kNoListText, Icon::Stop);
        return;
    }
    const QString label = host.input(title, QStringLiteral("Enter disk label to search."));
    if (label.isEmpty())
        return;

    // The whole label must match, lower-cased as typed: nothing is trimmed.
    const QString wanted = label.toLower();
    const qint64 count = ShowMatches(state, host, {true, QStringLiteral(" file(s)")}, [&] {
        return [&](const CatalogueRecord& record) { return record.DiskLabel.toLower() == wanted; };
    });
    host.setStatus(QStringLiteral("Done! Total: ") + QString::number(count) +
                   QStringLiteral(" files. Refresh to reload list."));
}
