/*
 * Wraps an SQLite connection, its prepared statements and a write transaction so that a failed
 * open, prepare, step or execute surfaces as CommandFailure. A statement is prepared on an open
 * ListDatabase, gets its values bound, is stepped row by row and read by column, then reset for
 * the next round or finalized on destruction. Statements and transactions hold a reference to
 * their database, so they must be gone before it closes. Changes inside a DatabaseTransaction last
 * only if commit() succeeds.
 */
#include "library/list_database.h"

#include "platform/failure.h"
#include "platform/system_codec.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sqlite3.h>

namespace {

// A second program on the same list waits this long for the database before it is told.
constexpr int kBusyMilliseconds = 5000;

// SQLite's own text, or the system's where the system refused (a full disk reads "No space left on
// device", as every other failure of the program tells it).
QString Reason(sqlite3* db, int code)
{
    // Without a handle there is no connection to ask, so only here does the passed code decide the
    // text.
    if (!db)
        return QString::fromUtf8(sqlite3_errstr(code));
    // Extended codes carry the primary one in their low byte: SQLITE_IOERR_WRITE, 778, gives 778 &
    // 0xff = 10, SQLITE_IOERR.
    const int primary = sqlite3_extended_errcode(db) & 0xff;
    // SQLite keeps no system error for a write the disk had no room for.
    if (primary == SQLITE_FULL)
        return QString::fromLocal8Bit(std::strerror(ENOSPC));
    const int system = sqlite3_system_errno(db);
    // The system's number may be left from an earlier failure, so it is used only for kinds of
    // error that come from the system.
    if (system != 0 && (primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN))
        return QString::fromLocal8Bit(std::strerror(system));
    return QString::fromUtf8(sqlite3_errmsg(db));
}

} // namespace

QString ListDatabase::PathForDataFile(const QString& dataFilePath)
{
    QString path = dataFilePath;
    // "musicL.DAT" gives "music.sqlite"; a path without this ending is kept whole, so "music.db"
    // gives "music.db.sqlite".
    if (path.endsWith(QLatin1String("l.dat"), Qt::CaseInsensitive))
        path.chop(5);
    return path + QStringLiteral(".sqlite");
}

ListDatabase::ListDatabase(const QString& path, Open mode) : path_(path)
{
    if (mode == Open::Existing && !QFileInfo::exists(path))
        return;
    const int flags = SQLITE_OPEN_READWRITE | (mode == Open::CreateWhenMissing ? SQLITE_OPEN_CREATE : 0);
    const int opened = sqlite3_open_v2(EncodeText(path).constData(), &db_, flags, nullptr);
    if (opened != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. The reason is read from it
        // before it is closed, and it must be closed here because the destructor does not run
        // after a throwing constructor.
        const QString reason = Reason(db_, opened);
        sqlite3_close(db_);
        db_ = nullptr;
        throw CommandFailure(QStringLiteral("Cannot open the list's database %1: %2").arg(path, reason));
    }
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    sqlite3_extended_result_codes(db_, 1);
}

ListDatabase::~ListDatabase()
{
    sqlite3_close(db_);
}

// A NULL in that column also reads as 0.
std::int64_t ListDatabase::value(const char* sql) const
{
    DatabaseStatement statement(*this, sql);
    return statement.step() ? statement.integer(0) : 0;
}

// May hold several statements separated by semicolons; they run in order up to the first failure,
// and those before it stay in effect unless a transaction surrounds them.
void ListDatabase::execute(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const bool fromSystem =
            sqlite3_system_errno(db_) != 0 || (sqlite3_extended_errcode(db_) & 0xff) == SQLITE_FULL;
        // The message is copied before SQLite's buffer is freed, and freed before fail() throws.
        const QString reason = fromSystem || !error ? Reason(db_, SQLITE_ERROR) : QString::fromUtf8(error);
        sqlite3_free(error);
        fail(reason);
    }
}

void ListDatabase::fail(const QString& what) const
{
    throw CommandFailure(QStringLiteral("The list's database %1 cannot be used: %2").arg(path_, what));
}

void ListDatabase::copyTo(const QString& targetPath) const
{
    sqlite3* target = nullptr;
    int code = sqlite3_open_v2(EncodeText(targetPath).constData(), &target,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", db_, "main");
        if (backup) {
            // -1 copies all remaining pages in one step, replacing what the target held.
            code = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
        if (code == SQLITE_DONE || code == SQLITE_OK)
            code = sqlite3_errcode(target);
    }
    // Must come before the close, as the text is read from the target's handle.
    const QString reason = Reason(target, code);
    sqlite3_close(target);
    if (code != SQLITE_OK && code != SQLITE_DONE)
        throw CommandFailure(
            QStringLiteral("Cannot copy the list's database to %1: %2").arg(targetPath, reason));
}

// Compiles only the first statement in `sql`. On failure SQLite leaves the pointer null, so
// nothing needs finalizing.
DatabaseStatement::DatabaseStatement(const ListDatabase& db, const char* sql) : db_(db)
{
    if (sqlite3_prepare_v2(db.handle(), sql, -1, &statement_, nullptr) != SQLITE_OK)
        db.fail(Reason(db.handle(), SQLITE_ERROR));
}

DatabaseStatement::~DatabaseStatement()
{
    sqlite3_finalize(statement_);
}

DatabaseStatement& DatabaseStatement::bind(int index, std::int64_t value)
{
    sqlite3_bind_int64(statement_, index, value);
    return *this;
}

DatabaseStatement& DatabaseStatement::bind(int index, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, since `bytes` ends with this call while the
    // statement runs later.
    sqlite3_bind_text(statement_, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    return *this;
}

// Stored as a blob, which SQLite never holds equal to a text of the same bytes: a name must be
// looked up with bindName too, not with bind.
DatabaseStatement& DatabaseStatement::bindName(int index, const QString& name)
{
    const QByteArray bytes = EncodeText(name);
    sqlite3_bind_blob(statement_, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    return *this;
}

DatabaseStatement& DatabaseStatement::bindBlob(int index, const QByteArray& bytes)
{
    sqlite3_bind_blob(statement_, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    return *this;
}

DatabaseStatement& DatabaseStatement::bindNull(int index)
{
    sqlite3_bind_null(statement_, index);
    return *this;
}

bool DatabaseStatement::step()
{
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    db_.fail(Reason(db_.handle(), code));
}

void DatabaseStatement::reset()
{
    sqlite3_reset(statement_);
    // A reset alone keeps the old values; clearing makes a parameter left unbound NULL instead of
    // the previous round's value.
    sqlite3_clear_bindings(statement_);
}

void DatabaseStatement::run()
{
    step();
    reset();
}

// Ask this before text(): SQLite's answer about the type is undefined once a read has converted
// the value.
bool DatabaseStatement::isNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::int64_t DatabaseStatement::integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

QString DatabaseStatement::text(int column) const
{
    // The text is fetched before its length, because fetching may convert the value and change its
    // byte count.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return QString::fromUtf8(bytes, sqlite3_column_bytes(statement_, column));
}

QString DatabaseStatement::name(int column) const
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    return DecodeText(bytes, sqlite3_column_bytes(statement_, column));
}

// NULL and a zero-length blob both come back empty; isNull() tells them apart.
QByteArray DatabaseStatement::blob(int column) const
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    return QByteArray(bytes, sqlite3_column_bytes(statement_, column));
}

// Copies nothing: the view points into SQLite's memory, so reset() or the statement's end
// invalidates it as well.
QByteArrayView DatabaseStatement::bytes(int column) const
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    return QByteArrayView(bytes, sqlite3_column_bytes(statement_, column));
}

std::optional<std::int64_t> DatabaseStatement::optionalInteger(int column) const
{
    if (isNull(column))
        return std::nullopt;
    return integer(column);
}

DatabaseTransaction::DatabaseTransaction(ListDatabase& db) : db_(db)
{
    // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here,
    // before any work is done. SQLite refuses a BEGIN inside an open transaction, so these cannot
    // be nested.
    db_.execute("BEGIN IMMEDIATE;");
}

DatabaseTransaction::~DatabaseTransaction()
{
    // Calls SQLite directly rather than execute(), which could throw out of a destructor.
    if (!done_)
        sqlite3_exec(db_.handle(), "ROLLBACK;", nullptr, nullptr, nullptr);
}

void DatabaseTransaction::commit()
{
    db_.execute("COMMIT;");
    // Set only after COMMIT went through; if it throws, the destructor still rolls back.
    done_ = true;
}
