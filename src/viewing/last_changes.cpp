/*
 * Opens the journal of the open list anew for each call, and answers with an empty result when
 * there is no database to read.
 */
#include "viewing/last_changes.h"

#include "viewing/disk_overview.h"

std::vector<JournalSummary> ReadLastChanges(const AppState& state, int limit)
{
    const auto db = OpenExistingListJournal(OpenListPair(state));
    return db ? ReadJournalSummaries(*db, limit) : std::vector<JournalSummary>();
}

std::optional<JournalEntry> ReadChangeEntry(const AppState& state, int n)
{
    const auto db = OpenExistingListJournal(OpenListPair(state));
    return db ? ReadJournalEntry(*db, n) : std::nullopt;
}
