/*
 * Keeps three SQLite tables (accounts, counters, records) behind one connection. The query methods
 * each prepare a short-lived Statement, bind its values, step it and copy the columns out; a
 * statement that fails throws what ErrorOf makes of the connection's last error. Open creates the
 * tables, so it has to run before the other queries. No method here starts a Transaction itself: a
 * caller that needs several calls to stand or fall together puts one around them.
 */
#include "sandbox/store.h"

#include <stdexcept>

#include <sqlite3.h>

#include "engine/core/log.h"

namespace Vorn::Sandbox {

namespace {

/// The error that the connection's last failure makes, with the disk's part in it told apart.
StoreError ErrorOf(sqlite3* db, const std::string& message) {
    StoreError::Cause cause = StoreError::Cause::Other;
    // The low byte of an extended code is its primary code: SQLITE_READONLY_DIRECTORY is 1544, and
    // 1544 & 0xff gives 8, which is SQLITE_READONLY.
    switch (sqlite3_extended_errcode(db) & 0xff) {
        case SQLITE_FULL: cause = StoreError::Cause::DiskFull; break;
        // A folder that cannot be written cannot take the journal beside the file either.
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN: cause = StoreError::Cause::ReadOnly; break;
        default: break;
    }
    return StoreError(cause, "SQLite: " + message);
}

/// One prepared statement, finalised when it goes.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db(db) {
        // When the constructor throws the destructor does not run, but a failed prepare leaves the
        // statement null, so nothing leaks.
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) Fail();
    }
    // Finalising also ends a select that was left on a row, as the loads below do after their
    // first one, and with it the read it held open.
    ~Statement() { sqlite3_finalize(statement); }

    Statement& Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's string may go before
        // Step. Parameters count from 1, the columns read below from 0.
        Check(sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        Check(sqlite3_bind_int64(statement, index, value));
        return *this;
    }
    Statement& Bind(int index, const std::vector<std::uint8_t>& bytes) {
        Check(sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
        return *this;
    }

    /// Answers whether a row came.
    bool Step() {
        // A write runs only when stepped, once, and answers SQLITE_DONE without a row. A lock
        // still held after the busy timeout ends in Fail as well.
        const int result = sqlite3_step(statement);
        if (result == SQLITE_ROW) return true;
        if (result != SQLITE_DONE) Fail();
        return false;
    }

    std::int64_t Integer(int column) { return sqlite3_column_int64(statement, column); }
    std::string Text(int column) {
        // The text belongs to SQLite and lasts only until the next step or the finalise, hence the
        // copy. It is fetched before its length, so that the byte count is that of the UTF-8 form;
        // NULL becomes an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
    }
    std::vector<std::uint8_t> Blob(int column) {
        // A blob of no bytes comes back as a null pointer with length 0, which makes an empty
        // vector.
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
        return std::vector<std::uint8_t>(data, data + sqlite3_column_bytes(statement, column));
    }

private:
    void Check(int result) {
        if (result != SQLITE_OK) Fail();
    }
    [[noreturn]] void Fail() { throw ErrorOf(db, sqlite3_errmsg(db)); }

    // Borrowed from the Store, which must outlive the statement.
    sqlite3* db;
    sqlite3_stmt* statement = nullptr;
};

}  // namespace

Store::Store(const std::string& path) { Open(path); }

std::unique_ptr<Store> Store::CopyInMemory(const std::string& path) {
    std::unique_ptr<Store> copy(new Store());
    sqlite3* file = nullptr;
    // Without the create flag a missing file fails to open instead of being made, and the store
    // then starts empty.
    if (sqlite3_open_v2(path.c_str(), &file, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3* memory = nullptr;
        sqlite3_open(":memory:", &memory);
        sqlite3_backup* backup = sqlite3_backup_init(memory, "main", file, "main");
        // -1 copies all the pages in one step; SQLITE_DONE is the only result that means the copy
        // is complete.
        const int copied = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(memory);
        // The backup has to be finished before the file closes, as SQLite refuses to close a
        // connection with a backup under way. Finishing a null backup does nothing.
        sqlite3_backup_finish(backup);
        sqlite3_close(file);
        if (copied == SQLITE_DONE) {
            // From here the copy owns the connection; Open finds it set, keeps it and only adds
            // the timeout and the tables it lacks.
            copy->db = memory;
            copy->Open(":memory:");
            return copy;
        }
        Engine::Log::Warning("Sandbox: the accounts in {} could not be read: {}", path, sqlite3_errmsg(memory));
        sqlite3_close(memory);
    } else {
        sqlite3_close(file);
    }
    copy->Open(":memory:");
    return copy;
}

void Store::Open(const std::string& path) {
    if (db == nullptr && sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        // A failed open usually still hands out a connection, which holds the reason and must be
        // closed, so the error is read first.
        const StoreError error = ErrorOf(db, db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        // Null again, so that a destructor that still runs, as for the store CopyInMemory holds,
        // does not close the connection twice.
        db = nullptr;
        throw StoreError(error.cause(), "Cannot open the sandbox's store " + path + ": " + error.what());
    }
    // Another connection to the file, such as a second server on it or a reader while the server writes, holds its
    // lock for a moment only: wait for it rather than fail the message at once.
    sqlite3_busy_timeout(db, BusyTimeoutMilliseconds);
    Execute(
        "CREATE TABLE IF NOT EXISTS accounts (user_id TEXT PRIMARY KEY, game_data BLOB NOT NULL, "
        "loaded INTEGER NOT NULL DEFAULT 0)");
    Execute("CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    Execute(
        "CREATE TABLE IF NOT EXISTS records (kind TEXT NOT NULL, key TEXT NOT NULL, bytes BLOB NOT NULL, "
        "PRIMARY KEY (kind, key))");
}

Store::~Store() { sqlite3_close(db); }

void Store::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // SQLite allocated this text and it must be given back, so it is copied before the free
        // and the throw.
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw ErrorOf(db, message);
    }
}

// IMMEDIATE takes the write lock at the start, so what is read inside cannot be changed by another
// connection before the commit. SQLite does not nest transactions: a second one on the same store
// throws here.
Store::Transaction::Transaction(Store& store) : store(store) { store.Execute("BEGIN IMMEDIATE"); }

// A destructor that threw while a failure unwound the stack would end the process. SQLite ends some transactions
// itself when they fail (a full disk, for one); then there is nothing left to roll back.
Store::Transaction::~Transaction() {
    // A nonzero autocommit means that no transaction is open.
    if (done || sqlite3_get_autocommit(store.db) != 0) return;
    if (sqlite3_exec(store.db, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Engine::Log::Error("Sandbox: a transaction could not be rolled back: {}", sqlite3_errmsg(store.db));
    }
}

void Store::Transaction::Commit() {
    store.Execute("COMMIT");
    // Reached only when COMMIT succeeded; after a failed one the destructor still rolls back.
    done = true;
}

std::optional<std::vector<std::uint8_t>> Store::LoadGameData(const std::string& userId) {
    Statement select(db, "SELECT game_data FROM accounts WHERE user_id = ?1");
    select.Bind(1, userId);
    if (!select.Step()) return std::nullopt;
    return select.Blob(0);
}

void Store::SaveGameData(const std::string& userId, const std::vector<std::uint8_t>& gameData) {
    // Updating in place keeps the row's loaded flag and rowid. Replacing the row would make the
    // account count as never loaded and move it to the end of UserIds.
    Statement upsert(db,
                     "INSERT INTO accounts (user_id, game_data) VALUES (?1, ?2) "
                     "ON CONFLICT(user_id) DO UPDATE SET game_data = excluded.game_data");
    upsert.Bind(1, userId).Bind(2, gameData).Step();
}

bool Store::MarkLoaded(const std::string& userId) {
    Statement select(db, "SELECT loaded FROM accounts WHERE user_id = ?1");
    select.Bind(1, userId);
    // Read before the update below sets the flag. An account without a row answers false, and the
    // update then changes nothing.
    const bool first = select.Step() && select.Integer(0) == 0;
    Statement update(db, "UPDATE accounts SET loaded = 1 WHERE user_id = ?1");
    update.Bind(1, userId).Step();
    return first;
}

std::int64_t Store::NextUserNumber() {
    // On a new store this returns 1 and keeps 2. The read and the write are separate statements,
    // so connections sharing the file need a Transaction around the call to be sure of different
    // numbers.
    const std::int64_t next = Value("next_user", 1);
    SetValue("next_user", next + 1);
    return next;
}

std::optional<std::vector<std::uint8_t>> Store::LoadRecord(const std::string& kind, const std::string& key) {
    Statement select(db, "SELECT bytes FROM records WHERE kind = ?1 AND key = ?2");
    select.Bind(1, kind).Bind(2, key);
    if (!select.Step()) return std::nullopt;
    return select.Blob(0);
}

void Store::SaveRecord(const std::string& kind, const std::string& key, const std::vector<std::uint8_t>& bytes) {
    // The update keeps the rowid, so saving a record again does not change its place in
    // RecordKeys.
    Statement upsert(db,
                     "INSERT INTO records (kind, key, bytes) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT(kind, key) DO UPDATE SET bytes = excluded.bytes");
    upsert.Bind(1, kind).Bind(2, key).Bind(3, bytes).Step();
}

void Store::DeleteRecord(const std::string& kind, const std::string& key) {
    // Deleting a key that is not there is no error. A key saved again after its deletion gets a
    // new rowid and is listed last.
    Statement remove(db, "DELETE FROM records WHERE kind = ?1 AND key = ?2");
    remove.Bind(1, kind).Bind(2, key).Step();
}

std::vector<std::string> Store::RecordKeys(const std::string& kind) {
    Statement select(db, "SELECT key FROM records WHERE kind = ?1 ORDER BY rowid");
    select.Bind(1, kind);
    std::vector<std::string> keys;
    while (select.Step()) keys.push_back(select.Text(0));
    return keys;
}

std::vector<std::string> Store::UserIds() {
    Statement select(db, "SELECT user_id FROM accounts ORDER BY rowid");
    std::vector<std::string> ids;
    while (select.Step()) ids.push_back(select.Text(0));
    return ids;
}

std::int64_t Store::Value(const std::string& name, std::int64_t fallback) {
    Statement select(db, "SELECT value FROM counters WHERE name = ?1");
    select.Bind(1, name);
    // The fallback is only returned, not stored.
    return select.Step() ? select.Integer(0) : fallback;
}

void Store::SetValue(const std::string& name, std::int64_t value) {
    Statement upsert(db,
                     "INSERT INTO counters (name, value) VALUES (?1, ?2) "
                     "ON CONFLICT(name) DO UPDATE SET value = excluded.value");
    upsert.Bind(1, name).Bind(2, value).Step();
}

}  // namespace Vorn::Sandbox
