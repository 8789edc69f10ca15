/*
 * Gives RemoveRecords the texts and the test for deleting one drive's records. The test looks only
 * at a record's directory and leaves it to DirectoryOnDriveAnswer whether that matches the typed
 * answer.
 */
#include "maintenance/delete_by_drive.h"

#include "maintenance/remove_records.h"
#include "platform/drive_paths.h"

void DeleteByDriveLetter(AppState& state, Host& host)
{
    RemoveRecords(state, host,
                  {QStringLiteral("Delete A Drive"), QStringLiteral("Delete Drive From List"),
                   QStringLiteral("Which dive in the list you want to delete? Please include :\\"),
                   QStringLiteral("C:\\"), QStringLiteral("delete-drive")},
                  [](const CatalogueRecord& record, const QString& answer) {
                      return DirectoryOnDriveAnswer(record.Directory, answer);
                  });
}
