#pragma once
// The saved game in an SQLite file: one table kv(key, kind, ivalue, fvalue). Every write is committed
// before it returns (WAL journal, synchronous=NORMAL), so a process killed right after a write keeps it.
// The WAL is moved into the main file only by Checkpoint() and on close, never in the middle of a frame.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
public:
    // Opens the store at `file`, creating it when the file is missing or empty. Throws StoreError, leaving
    // the file untouched: NotAStore when the file holds something other than a store, Unavailable when it
    // cannot be opened for writing.
    explicit SqliteStore(const std::filesystem::path& file);
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;
    // Checkpoints and closes.
    ~SqliteStore() override;

    int GetInt(std::string_view key, int defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    void SetFloat(std::string_view key, float value) override;
    void DeleteAll() override;
    std::vector<Entry> Entries() override;
    void Checkpoint() override;
    void BeginBatch() override;
    void CommitBatch() override;
    bool hadWriteError() const override { return hadWriteError_; }

    const std::filesystem::path& file() const { return file_; }

private:
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, CloseDatabase>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    void RejectUnlessSqliteHeader() const;
    void Validate();
    void Configure();
    void Execute(const char* sql);
    Statement Prepare(const char* sql);
    // Throws the StoreError that an SQLite failure `result` while trying to `doing` the file stands for.
    [[noreturn]] void Fail(int result, std::string_view doing) const;
    [[noreturn]] void Reject(const std::string& problem) const;
    // Reads the row of `key` into `select_`; false (statement reset) when there is none or the read failed.
    bool SelectRow(std::string_view key);
    void Write(std::string_view key, Kind kind, int intValue, float floatValue);
    void ReportWriteFailure(std::string_view what, int result);
    void ReportWriteSuccess();

    std::filesystem::path file_;
    Database db_;
    Statement select_;
    Statement upsert_;
    Statement deleteAll_;
    Statement selectAll_;
    bool hadWriteError_ = false;
    bool writesFailing_ = false;  // the last write failed
    int batchDepth_ = 0;
    bool batchBroken_ = false;  // a write of the open batch failed: the rest of it is refused
};

}  // namespace engine
