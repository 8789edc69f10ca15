#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// An SQLite database file through SQLite's C API: the list's own database, `Data/<name>.sqlite`
// beside its data file (opened with its schema by OpenListDatabase, library/list_schema.h). Every
// failure throws CommandFailure with SQLite's own reason.
class ListDatabase {
public:
    enum class Open { Existing, CreateWhenMissing };

    // The database of the list whose data file is `dataFilePath` ("<name>l.dat" -> "<name>.sqlite").
    static QString PathForDataFile(const QString& dataFilePath);

    // Existing: an absent file gives no database (isOpen() false), nothing is created.
    ListDatabase(const QString& path, Open mode);
    ~ListDatabase();
    ListDatabase(const ListDatabase&) = delete;
    ListDatabase& operator=(const ListDatabase&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    const QString& path() const { return path_; }
    sqlite3* handle() const { return db_; }
    // The first column of the first row of a query, 0 when it has none.
    std::int64_t value(const char* sql) const;

    // Runs statements without results, e.g. a schema step.
    void execute(const char* sql);
    [[noreturn]] void fail(const QString& what) const;

    // The whole database copied into `targetPath` through SQLite's backup interface (Save A Copy).
    void copyTo(const QString& targetPath) const;

private:
    QString path_;
    sqlite3* db_ = nullptr;
};

// A prepared statement; binds count from 1, columns from 0.
class DatabaseStatement {
public:
    DatabaseStatement(const ListDatabase& db, const char* sql);
    ~DatabaseStatement();
    DatabaseStatement(const DatabaseStatement&) = delete;
    DatabaseStatement& operator=(const DatabaseStatement&) = delete;

    DatabaseStatement& bind(int index, std::int64_t value);
    DatabaseStatement& bind(int index, const QString& text); // UTF-8 text
    // A file or folder name as the system's bytes, so that a name's stray bytes survive.
    DatabaseStatement& bindName(int index, const QString& name);
    DatabaseStatement& bindNull(int index);
    DatabaseStatement& bindBlob(int index, const QByteArray& bytes);
    // True while there is a row; false once the statement is done.
    bool step();
    void reset();
    // step() once, for a statement without rows.
    void run();

    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    QString text(int column) const;
    QString name(int column) const; // as bound by bindName
    QByteArray blob(int column) const;
    QByteArrayView bytes(int column) const; // a text or blob as stored, valid until the next step
    std::optional<std::int64_t> optionalInteger(int column) const;

private:
    const ListDatabase& db_;
    sqlite3_stmt* statement_ = nullptr;
};

// BEGIN IMMEDIATE ... COMMIT; rolled back when dropped without commit().
class DatabaseTransaction {
public:
    explicit DatabaseTransaction(ListDatabase& db);
    ~DatabaseTransaction();
    DatabaseTransaction(const DatabaseTransaction&) = delete;
    DatabaseTransaction& operator=(const DatabaseTransaction&) = delete;
    void commit();

private:
    ListDatabase& db_;
    bool done_ = false;
};
