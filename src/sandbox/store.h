#pragma once
/// The sandbox's accounts in one SQLite file: each account's game state as its encoded record, whether it has been
/// loaded before, the counter that names new accounts and the latest server time handed out. Every statement binds
/// its values; nothing that a client sends is ever part of the SQL text. Several connections may share the file: each
/// waits up to `BusyTimeoutMilliseconds` for another's lock.
///
/// Failures throw StoreError. A transaction that fails, on a full disk too, leaves the file as it was before it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

namespace Vorn::Sandbox {

class StoreError : public std::runtime_error {
public:
    /// Whether the disk was the cause: full, or not to be written at all.
    enum class Cause { Other, DiskFull, ReadOnly };

    StoreError(Cause cause, const std::string& message) : std::runtime_error(message), _cause(cause) {}
    Cause cause() const { return _cause; }

private:
    Cause _cause;
};

class Store {
public:
    static constexpr int BusyTimeoutMilliseconds = 10'000;

    /// ":memory:" keeps nothing after the store closes.
    explicit Store(const std::string& path);
    /// A store in memory that starts as a copy of the file at `path`, when there is one: for a folder that cannot be
    /// written, whose file must stay as it is.
    static std::unique_ptr<Store> CopyInMemory(const std::string& path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// Commits on Commit(); rolls back when it ends without, also after a failure that SQLite has already rolled
    /// back itself (as it may on a full disk). Its end never throws.
    class Transaction {
    public:
        explicit Transaction(Store& store);
        ~Transaction();
        void Commit();

    private:
        Store& store;
        bool done = false;
    };

    std::optional<std::vector<std::uint8_t>> LoadGameData(const std::string& userId);
    void SaveGameData(const std::string& userId, const std::vector<std::uint8_t>& gameData);
    /// Marks the account loaded and answers whether this was its first load.
    bool MarkLoaded(const std::string& userId);
    /// The next number for a new account's id, counting from 1.
    std::int64_t NextUserNumber();
    /// Every account's id, in the order the accounts were first saved.
    std::vector<std::string> UserIds();
    std::int64_t Value(const std::string& name, std::int64_t fallback);
    void SetValue(const std::string& name, std::int64_t value);

    /// Encoded records that a feature keeps beside the accounts, by kind (such as "clan") and key.
    std::optional<std::vector<std::uint8_t>> LoadRecord(const std::string& kind, const std::string& key);
    void SaveRecord(const std::string& kind, const std::string& key, const std::vector<std::uint8_t>& bytes);
    void DeleteRecord(const std::string& kind, const std::string& key);
    /// The keys of one kind, in the order they were first saved.
    std::vector<std::string> RecordKeys(const std::string& kind);

private:
    Store() = default;
    void Open(const std::string& path);
    void Execute(const char* sql);

    sqlite3* db = nullptr;
};

}  // namespace Vorn::Sandbox
