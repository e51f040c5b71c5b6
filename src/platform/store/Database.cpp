/*
 * Wraps SQLite connections and prepared statements in owning, movable types and turns failures to
 * open, prepare, bind, step or exec into DatabaseError. A Database compiles SQL into a Statement,
 * which is then bound, stepped while it yields rows, read column by column, and reset before it is
 * bound again. A Statement owns its sqlite3_stmt but merely borrows the connection pointer, for
 * error texts; that pointer stays the same when the Database object is moved. Moved-from objects
 * hold null, which SQLite's finalize and close calls accept as a no-op.
 */
#include "platform/store/Database.h"

#include <sqlite3.h>

#include <string>
#include <utility>

namespace zuvy {

namespace {

// Call this straight after the failing call: the connection describes its most recent error, so
// another SQLite call in between could replace it. Without a connection, the text and code come
// from rc.
[[noreturn]] void fail(sqlite3* db, int rc, std::string_view what) {
    std::string message(what);
    message += ": ";
    message += db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw DatabaseError(db != nullptr ? sqlite3_extended_errcode(db) : rc, message);
}

int sqlLength(std::string_view sql) { return static_cast<int>(sql.size()); }

// "file:" + the path with the characters a URI gives meaning to escaped, and
// immutable=1: SQLite then takes no locks and never looks for a journal.
std::string snapshotUri(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    // The unsigned type matters: bytes of 0x80 and above would be negative in a signed char and
    // index outside kHex. For example "a b#1.db" becomes "a%20b%231.db".
    for (const unsigned char c : std::filesystem::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#' || c <= ' ' || c >= 0x7f) {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

DatabaseError::DatabaseError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

// ---- Statement ----

Statement::Statement(Statement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)), db_(std::exchange(other.db_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    // Without this test, moving a statement onto itself would finalise it and then keep the
    // dangling pointer.
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::check(int rc, const char* what) const {
    if (rc != SQLITE_OK) fail(db_, rc, what);
}

// Parameters count from 1, as in SQLite, while columns count from 0. A statement that has been
// stepped must be reset before binding, or SQLite reports misuse.
Statement& Statement::bind(int index, int value) {
    check(sqlite3_bind_int(stmt_, index, value), "bind");
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
    check(sqlite3_bind_int64(stmt_, index, value), "bind");
    return *this;
}

Statement& Statement::bind(int index, double value) {
    check(sqlite3_bind_double(stmt_, index, value), "bind");
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    // A zero-length view may carry a null pointer, which SQLite would store as NULL.
    const char* text = value.data() != nullptr ? value.data() : "";
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the caller's view need not
    // outlive it.
    check(sqlite3_bind_text64(stmt_, index, text, value.size(), SQLITE_TRANSIENT, SQLITE_UTF8), "bind");
    return *this;
}

Statement& Statement::bindNull(int index) {
    check(sqlite3_bind_null(stmt_, index), "bind");
    return *this;
}

// True means a row is ready, and its columns can be read until the next step or reset. On failure
// the statement is reset but keeps its bindings.
bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Read the message before reset, which may replace it.
    std::string message = std::string("step: ") + sqlite3_errmsg(db_);
    const int code = sqlite3_extended_errcode(db_);
    sqlite3_reset(stmt_);
    throw DatabaseError(code, message);
}

// Rows are discarded. After success the bindings are cleared as well, so bind afresh before the
// next run.
void Statement::run() {
    while (step()) {
    }
    reset();
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps bound values, so without this a parameter left unbound next time would
    // silently reuse the old one. Its return code is ignored because it repeats the last step's
    // error.
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

// Ask this before reading the column: SQLite leaves the type undefined once a read has converted
// the value.
bool Statement::columnIsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

// NULL reads as 0 here, and a value too large for int keeps just its low 32 bits; columnInt64
// reads it whole.
int Statement::columnInt(int column) const { return sqlite3_column_int(stmt_, column); }

std::int64_t Statement::columnInt64(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::columnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::columnText(int column) const {
    const auto* text = sqlite3_column_text(stmt_, column);
    // Must follow the text call, which may convert the value to UTF-8; the byte count then fits
    // the converted text. Passing the length keeps embedded zero bytes.
    const int bytes = sqlite3_column_bytes(stmt_, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

// ---- Database ----

Database Database::inMemory() {
    Database db;
    const int rc = sqlite3_open_v2(":memory:", &db.db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle is already in a complete local object, so its destructor closes it when this
    // throws.
    if (rc != SQLITE_OK) fail(db.db_, rc, "open in-memory database");
    sqlite3_extended_result_codes(db.db_, 1);
    return db;
}

Database::Database(const std::filesystem::path& path, Open mode) {
    // Without the create flag a missing file is an error. The two read-only modes below replace
    // these flags rather than add to them.
    int flags = SQLITE_OPEN_READWRITE;
    if (mode == Open::CreateIfMissing) flags |= SQLITE_OPEN_CREATE;
    std::string name = path.string();
    if (mode == Open::ReadOnly) flags = SQLITE_OPEN_READONLY;
    if (mode == Open::Snapshot) {
        // The URI flag makes SQLite interpret the "file:" name and its query. The file must not
        // change while it is open as immutable, or reads may return wrong results.
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        name = snapshotUri(path);
    }
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 hands back a connection even on failure; it must still be closed.
        std::string message =
            "open " + path.string() + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        const int code = db_ != nullptr ? sqlite3_extended_errcode(db_) : rc;
        // No destructor runs for an object whose constructor throws, so the close happens here,
        // after the message and code have been copied out.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw DatabaseError(code, message);
    }
    sqlite3_extended_result_codes(db_, 1);
}

Database::Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        sqlite3_close_v2(db_);
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

Database::~Database() {
    // close_v2 defers the close until stray statements are finalised instead of failing.
    sqlite3_close_v2(db_);
}

// The text may hold several statements; the first failure stops the run, and earlier ones stay
// done unless a transaction is rolled back. Result rows are dropped.
void Database::exec(std::string_view sql) {
    // sqlite3_exec needs a terminated string; the copy is cheap next to running the SQL.
    const std::string text(sql);
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = "exec: " + std::string(error != nullptr ? error : sqlite3_errstr(rc));
        // SQLite allocated this text, so it is freed once copied and before the throw.
        sqlite3_free(error);
        throw DatabaseError(sqlite3_extended_errcode(db_), message);
    }
}

Statement Database::prepare(std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    // The persistent flag tells SQLite that the statement will be kept and reused. Just the first
    // statement in the text is compiled, and the rest is ignored.
    const int rc = sqlite3_prepare_v3(db_, sql.data(), sqlLength(sql), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) fail(db_, rc, "prepare");
    // Empty or comment-only SQL compiles without an error but yields no statement.
    if (stmt == nullptr) throw DatabaseError(SQLITE_MISUSE, "prepare: no statement in the SQL text");
    return Statement(stmt, db_);
}

// The fallback covers a missing row, not a NULL: "SELECT max(id)" on an empty table gives one row
// holding NULL, which reads as 0.
std::int64_t Database::queryInt(std::string_view sql, std::int64_t fallback) {
    Statement statement = prepare(sql);
    return statement.step() ? statement.columnInt64(0) : fallback;
}

std::string Database::queryText(std::string_view sql) {
    Statement statement = prepare(sql);
    return statement.step() ? statement.columnText(0) : std::string();
}

int Database::changes() const { return sqlite3_changes(db_); }

std::int64_t Database::lastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

}  // namespace zuvy
