#include "maintenance/remove_records.h"

#include "building/rebuild_open_list.h"
#include "core/command/host.h"
#include "core/command/user_texts.h"

#include <exception>
#include <optional>

void RemoveRecords(AppState& state, Host& host, const RemovalQuestion& question, const RecordMatch& matches,
                   const std::function<void(const QString& answer)>& answered)
{
    // Held until the old list is shown again after a failure, too.
    std::optional<ListHold> hold;
    try {
        hold = ReadyToRebuild(state, host, question.title, true);
        if (!hold)
            return;
        // The list is not kept from other programs while the user answers.
        hold.reset();
        // The table and the batch are empty before the question, so an empty answer leaves them so.
        const QString answer = host.input(question.askTitle, question.prompt, question.proposed);
        if (answered)
            answered(answer);
        if (answer.isEmpty())
            return;
        hold = HoldOpenList(state, host, question.title, ListUse::Write);
        if (!hold)
            return;

        state.releaseList();
        BusyPointer busy(host);
        RecordTable kept = LoadOpenRecords(state);
        RecordTable removed =
            TakeRecords(kept, [&](const CatalogueRecord& record) { return matches(record, answer); });
        RebuildOpenList(state, host, {}, std::move(kept), {question.command, std::move(removed)},
                        kWritingListToFile);
    } catch (const std::exception& failure) {
        ShowListNotWritten(state, host, question.title, failure);
    }
}
