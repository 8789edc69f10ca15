#include "library/list_schema.h"

#include "core/command/program_identity.h"
#include "platform/failure.h"

#include <QFileInfo>
#include <QString>

#include <iterator>

namespace {

// One step a schema version; a step is never changed once released, a new one is added instead.
struct SchemaStep {
    int version;
    const char* sql;
};

// "MqLd": marks a database as a list's, so that another program's file is never taken for one.
constexpr int kApplicationId = 0x4D714C64;

const SchemaStep kSteps[] = {
    {1, "CREATE TABLE list_info(key TEXT PRIMARY KEY, value TEXT) WITHOUT ROWID;"},
    // The disks the list knows and the change journal. A disk is known by its UUID where it has one,
    // else by its root (disk_key); names and labels are the system's bytes. An entry stays pending
    // until the pair it describes is in place, and its disk scans wait in pending_scans till then.
    {2, "CREATE TABLE disks(id INTEGER PRIMARY KEY, disk_key BLOB NOT NULL UNIQUE,"
        " label BLOB NOT NULL, root BLOB NOT NULL, uuid TEXT NOT NULL, fs_type TEXT NOT NULL,"
        " fs_label TEXT NOT NULL, capacity INTEGER, free INTEGER, added TEXT NOT NULL,"
        " scanned TEXT NOT NULL, note TEXT NOT NULL DEFAULT '');"
        "CREATE TABLE journal(id INTEGER PRIMARY KEY, command TEXT NOT NULL, at TEXT NOT NULL,"
        " pending INTEGER NOT NULL, pair TEXT NOT NULL, changes BLOB NOT NULL);"
        "CREATE TABLE journal_disks(entry INTEGER NOT NULL, label BLOB NOT NULL,"
        " added INTEGER NOT NULL, removed INTEGER NOT NULL, changed INTEGER NOT NULL);"
        "CREATE INDEX journal_disks_entry ON journal_disks(entry);"
        "CREATE TABLE pending_scans(entry INTEGER NOT NULL, disk_key BLOB NOT NULL, label BLOB NOT NULL,"
        " root BLOB NOT NULL, uuid TEXT NOT NULL, fs_type TEXT NOT NULL, fs_label TEXT NOT NULL,"
        " capacity INTEGER, free INTEGER, scanned TEXT NOT NULL);"},
    // The tag cache: what the tag pass read of a file, valid while its length and write time stay.
    {3, "CREATE TABLE tag_cache(directory BLOB NOT NULL, name BLOB NOT NULL, size INTEGER NOT NULL,"
        " modified INTEGER NOT NULL, readable INTEGER NOT NULL, title TEXT, artist TEXT, album TEXT,"
        " album_artist TEXT, genre TEXT, format TEXT, track INTEGER, track_total INTEGER, disc INTEGER,"
        " disc_total INTEGER, year INTEGER, length INTEGER, bit_rate INTEGER, sample_rate INTEGER,"
        " channels INTEGER, PRIMARY KEY(directory, name)) WITHOUT ROWID;"},
    // The tag cache a folder a row, its files packed in one blob (library/tag_folder_blob.h). The
    // old rows go: they are a cache, and the next tag pass reads those files again.
    {4, "DROP TABLE tag_cache;"
        "CREATE TABLE tag_folders(directory BLOB NOT NULL UNIQUE, files BLOB NOT NULL);"},
};

} // namespace

int CurrentSchemaVersion()
{
    return std::end(kSteps)[-1].version;
}

// Each step in a transaction of its own with the version it reaches.
static void MigrateSchema(ListDatabase& db, int fromVersion)
{
    for (const SchemaStep& step : kSteps) {
        if (step.version <= fromVersion)
            continue;
        DatabaseTransaction transaction(db);
        db.execute(step.sql);
        db.execute(QStringLiteral("PRAGMA user_version = %1;").arg(step.version).toUtf8().constData());
        transaction.commit();
    }
}

std::unique_ptr<ListDatabase> OpenListDatabase(const QString& path, ListDatabase::Open mode)
{
    if (mode == ListDatabase::Open::Existing && !QFileInfo::exists(path))
        return nullptr;
    auto opened = std::make_unique<ListDatabase>(path, mode);
    ListDatabase& db = *opened;
    // Reading the header tells a damaged or foreign file before anything is written to it.
    const std::int64_t application = db.value("PRAGMA application_id;");
    const int version = int(db.value("PRAGMA user_version;"));
    const std::int64_t tables = db.value("SELECT count(*) FROM sqlite_schema;");
    if (application != kApplicationId && (application != 0 || tables != 0))
        db.fail(QStringLiteral("it is not a %1 list's database").arg(kProgramName));
    if (version > CurrentSchemaVersion())
        db.fail(QStringLiteral("it was written by a newer version of %1 (schema %2, this "
                               "program knows %3)")
                    .arg(kProgramName)
                    .arg(version)
                    .arg(CurrentSchemaVersion()));
    db.execute("PRAGMA synchronous = FULL;");
    // Read through a mapping of the file, not a system call a page: a million files' tags are
    // eighty megabytes, read whole when a list opens with them. Writes still go through the system.
    db.execute("PRAGMA mmap_size = 268435456;");
    if (application == 0)
        db.execute(QStringLiteral("PRAGMA application_id = %1;").arg(kApplicationId).toUtf8().constData());
    if (version < CurrentSchemaVersion())
        MigrateSchema(db, version);

    return opened;
}
