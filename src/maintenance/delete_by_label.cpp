/*
 * Gives RemoveRecords a test that compares disk labels with case ignored and remembers its last
 * result. That memory lives in this function's locals, so the test must not outlive the call.
 */
#include "maintenance/delete_by_label.h"

#include "core/command/user_texts.h"
#include "maintenance/remove_records.h"

void DeleteByDiskLabel(AppState& state, Host& host)
{
    // The records of one disk share their label text, so it is lower-cased once per run of them.
    QString lastLabel;
    bool lastMatched = false;
    QString lowerAnswer;
    RemoveRecords(
        state, host,
        {QStringLiteral("Delete A Disk"), QStringLiteral("Delete A Disk "),
         QStringLiteral("Please enter disk label."), kDiskLabelExample, QStringLiteral("delete-label")},
        [&](const CatalogueRecord& record, const QString& answer) {
            if (lowerAnswer.isNull())
                lowerAnswer = answer.toLower();
            // Compares storage, not text; equal labels stored apart are just compared anew. A null
            // lastLabel means no result is remembered yet.
            if (record.DiskLabel.isSharedWith(lastLabel) && !lastLabel.isNull())
                return lastMatched;
            lastLabel = record.DiskLabel;
            lastMatched = lastLabel.toLower() == lowerAnswer;
            return lastMatched;
        },
        [&](const QString& answer) { state.diskLabel = answer; });
}
