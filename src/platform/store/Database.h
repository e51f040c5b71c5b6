#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace zuvy {

// Every SQLite failure surfaces as this, carrying the extended result code so
// that callers can tell "disk full" from "not a database" without parsing text.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(int code, const std::string& message);
    int code() const noexcept { return code_; }                // extended result code
    int primaryCode() const noexcept { return code_ & 0xff; }  // SQLITE_FULL, SQLITE_CORRUPT...

private:
    int code_;
};

// One prepared statement. Prepare once, then bind/step/reset as often as
// needed: re-preparing on every call is what makes SQLite slow.
class Statement {
public:
    Statement() = default;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Parameter indexes are 1-based, as ?1, ?2... in the SQL text.
    Statement& bind(int index, int value);
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view value);  // copied: temporaries are fine
    Statement& bindNull(int index);

    // True while a row is available, false once the statement has finished.
    // On failure the statement is reset (so it can be reused) and DatabaseError is thrown.
    bool step();
    // Steps to the end and resets: the usual shape of a write.
    void run();
    // Ready to run again with fresh bindings.
    void reset();

    int columnCount() const;
    bool columnIsNull(int column) const;
    int columnInt(int column) const;
    std::int64_t columnInt64(int column) const;
    double columnDouble(int column) const;
    std::string columnText(int column) const;  // may hold embedded NULs

    explicit operator bool() const noexcept { return stmt_ != nullptr; }

private:
    friend class Database;
    Statement(sqlite3_stmt* stmt, sqlite3* db) : stmt_(stmt), db_(db) {}
    void check(int rc, const char* what) const;

    sqlite3_stmt* stmt_ = nullptr;
    sqlite3* db_ = nullptr;
};

// One sqlite3 connection. Statements prepared on it must be destroyed before
// it is; the connection itself is closed in the destructor.
class Database {
public:
    // Snapshot: the main file read as it lies, no locks, no journal, nothing
    // written beside it; for a file no program has open (a backup).
    // ReadOnly: an existing file, never written (its log is read where it can be).
    enum class Open { Existing, CreateIfMissing, Snapshot, ReadOnly };

    static Database inMemory();
    Database(const std::filesystem::path& path, Open mode);
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // Runs SQL without parameters (schema, pragmas); several statements allowed.
    // Never build this text from data: use prepare() and bind().
    void exec(std::string_view sql);
    Statement prepare(std::string_view sql);
    // First column of the first row, for pragmas and counts; `fallback` if no row.
    std::int64_t queryInt(std::string_view sql, std::int64_t fallback = 0);
    std::string queryText(std::string_view sql);

    int changes() const;
    std::int64_t lastInsertRowId() const;
    // For the few calls this wrapper does not cover (checkpoints).
    sqlite3* handle() const noexcept { return db_; }

private:
    Database() = default;
    sqlite3* db_ = nullptr;
};

}  // namespace zuvy
