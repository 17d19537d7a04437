#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <unistd.h>

#include <array>
#include <fstream>
#include <string_view>

#include "engine/scene/DebugLog.h"
#include "engine/store/SaveStatus.h"
#include "engine/store/StoreError.h"

namespace engine {
namespace {

// How a value's type is kept in the kind column.
constexpr int kKindInt = 1;
constexpr int kKindFloat = 2;

// A write waits this long for another process (`nightwake save` beside the game) to let go of the file.
constexpr int kBusyTimeoutMs = 1000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, kind INTEGER, ivalue INTEGER, fvalue REAL) "
    "WITHOUT ROWID";

// The first 16 bytes of every SQLite database file.
constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};

struct Column {
    std::string_view name;
    std::string_view type;
    int primaryKey;
};
constexpr std::array<Column, 4> kColumns{{
    {"key", "TEXT", 1},
    {"kind", "INTEGER", 0},
    {"ivalue", "INTEGER", 0},
    {"fvalue", "REAL", 0},
}};

std::string_view Text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

bool WritableByUs(const std::filesystem::path& file) {
    return access(file.c_str(), W_OK) == 0;
}

// Whether SQLite failing with `result` while reading or setting up `file` says that the file's content is
// at fault, rather than its surroundings (permissions, a lock another process holds, memory, a failing
// disk). The statements run then are fixed and valid, so an error of SQL there (SQLITE_ERROR: "unsupported
// file format", a malformed schema) comes from the file too; a read-only verdict on a file the system lets
// us write comes from its header.
bool FileIsTheCause(int result, const std::filesystem::path& file) {
    switch (result & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
        case SQLITE_RANGE:
        case SQLITE_TOOBIG:
        case SQLITE_CONSTRAINT:
            return true;
        case SQLITE_READONLY:
            return WritableByUs(file);
        case SQLITE_IOERR:
            return result == SQLITE_IOERR_SHORT_READ;
        default:
            return false;
    }
}

}  // namespace

void SqliteStore::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// The path is made absolute so that no file name is read as one of SQLite's special names (":memory:",
// "", a "file:" URI).
SqliteStore::SqliteStore(const std::filesystem::path& file) : file_(std::filesystem::absolute(file)) {
    // SQLite would delete or replay the journal files beside a file it cannot read; a file that is not an
    // SQLite database at all is turned away before SQLite sees it, so they stay as they are.
    RejectUnlessSqliteHeader();
    sqlite3* opened = nullptr;
    int result = sqlite3_open_v2(file_.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(opened);
    if (result != SQLITE_OK) {
        throw StoreError(StoreError::Reason::Unavailable,
                         "cannot open save store " + file_.string() + ": " + sqlite3_errstr(result));
    }
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    // Nothing may be written before the file is known to be a store of ours: switching the journal mode
    // alone would rewrite another program's database header, and closing would fold its WAL into it.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Validate();
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    Configure();
    select_ = Prepare("SELECT kind, ivalue, fvalue FROM kv WHERE key = ?1");
    upsert_ = Prepare(
        "INSERT INTO kv(key, kind, ivalue, fvalue) VALUES(?1, ?2, ?3, ?4) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ivalue = excluded.ivalue, fvalue = "
        "excluded.fvalue");
    deleteAll_ = Prepare("DELETE FROM kv");
    selectAll_ = Prepare("SELECT key, kind, ivalue, fvalue FROM kv ORDER BY key");
}

SqliteStore::~SqliteStore() {
    Checkpoint();
}

void SqliteStore::RejectUnlessSqliteHeader() const {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file_, error);
    if (!std::filesystem::exists(status)) return;
    // A FIFO or a device would hold the read below for ever; a directory fails it.
    if (!std::filesystem::is_regular_file(status) && !std::filesystem::is_directory(status)) {
        throw StoreError(StoreError::Reason::Unavailable,
                         "cannot read save store " + file_.string() + ": it is not a regular file");
    }
    if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(file_, error) == 0) return;
    std::ifstream in(file_, std::ios::binary);
    std::array<char, kSqliteHeader.size()> start{};
    in.read(start.data(), start.size());
    if (!in) {
        if (in.gcount() > 0) Reject("it is not an SQLite database");
        throw StoreError(StoreError::Reason::Unavailable, "cannot read save store " + file_.string());
    }
    if (std::string_view(start.data(), start.size()) != kSqliteHeader) Reject("it is not an SQLite database");
}

void SqliteStore::Validate() {
    // A whole-structure check: it reads every page, so garbage, a truncated file and damaged pages all show.
    Statement check = Prepare("PRAGMA quick_check(1)");
    if (int result = sqlite3_step(check.get()); result != SQLITE_ROW) Fail(result, "read");
    if (std::string_view verdict = Text(check.get(), 0); verdict != "ok") {
        Reject("damaged (" + std::string(verdict) + ")");
    }
    check.reset();

    Statement tables = Prepare("SELECT type, name FROM sqlite_schema");
    int objects = 0;
    int result;
    while ((result = sqlite3_step(tables.get())) == SQLITE_ROW) {
        ++objects;
        if (Text(tables.get(), 0) != "table" || Text(tables.get(), 1) != "kv") {
            Reject("it holds " + std::string(Text(tables.get(), 0)) + " \"" +
                   std::string(Text(tables.get(), 1)) + "\"");
        }
    }
    if (result != SQLITE_DONE) Fail(result, "read");
    tables.reset();

    if (objects > 0) {
        Statement columns = Prepare("SELECT name, type, pk FROM pragma_table_info('kv') ORDER BY cid");
        std::size_t index = 0;
        while ((result = sqlite3_step(columns.get())) == SQLITE_ROW) {
            bool expected = index < kColumns.size() && Text(columns.get(), 0) == kColumns[index].name &&
                            Text(columns.get(), 1) == kColumns[index].type &&
                            sqlite3_column_int(columns.get(), 2) == kColumns[index].primaryKey;
            if (!expected) Reject("its table kv has other columns");
            ++index;
        }
        if (result != SQLITE_DONE) Fail(result, "read");
        if (index != kColumns.size()) Reject("its table kv has other columns");
    }

    if (sqlite3_db_readonly(db_.get(), "main") == 1) {
        if (WritableByUs(file_)) Reject("its header marks it read-only");
        throw StoreError(StoreError::Reason::Unavailable, "save store " + file_.string() + " is read-only");
    }
}

void SqliteStore::Configure() {
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
    // Automatic checkpoints stall a write for milliseconds; Checkpoint() runs at moments where that is
    // unseen.
    Execute("PRAGMA wal_autocheckpoint=0");
    Execute(kCreateTable);
}

void SqliteStore::Execute(const char* sql) {
    if (int result = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr); result != SQLITE_OK) {
        Fail(result, "set up");
    }
}

SqliteStore::Statement SqliteStore::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (result != SQLITE_OK) Fail(result, "read");
    return Statement(statement);
}

void SqliteStore::Fail(int result, std::string_view doing) const {
    if (FileIsTheCause(result, file_)) Reject(sqlite3_errmsg(db_.get()));
    throw StoreError(StoreError::Reason::Unavailable, "cannot " + std::string(doing) + " save store " +
                                                          file_.string() + ": " + sqlite3_errmsg(db_.get()));
}

void SqliteStore::Reject(const std::string& problem) const {
    throw StoreError(StoreError::Reason::NotAStore,
                     file_.string() + " is not a valid save store: " + problem);
}

bool SqliteStore::SelectRow(std::string_view key) {
    sqlite3_stmt* statement = select_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int result = sqlite3_step(statement);
    if (result == SQLITE_ROW) return true;
    if (result != SQLITE_DONE) {
        DebugLog("store: cannot read \"" + std::string(key) + "\" from " + file_.string() + ": " +
                 sqlite3_errmsg(db_.get()));
    }
    sqlite3_reset(statement);
    return false;
}

int SqliteStore::GetInt(std::string_view key, int defaultValue) {
    if (!SelectRow(key)) return defaultValue;
    sqlite3_stmt* statement = select_.get();
    int value =
        sqlite3_column_int(statement, 0) == kKindInt ? sqlite3_column_int(statement, 1) : defaultValue;
    sqlite3_reset(statement);
    return value;
}

float SqliteStore::GetFloat(std::string_view key, float defaultValue) {
    if (!SelectRow(key)) return defaultValue;
    sqlite3_stmt* statement = select_.get();
    float value = sqlite3_column_int(statement, 0) == kKindFloat
                      ? static_cast<float>(sqlite3_column_double(statement, 2))
                      : defaultValue;
    sqlite3_reset(statement);
    return value;
}

void SqliteStore::SetInt(std::string_view key, int value) {
    Write(key, Kind::Int, value, 0.0f);
}

void SqliteStore::SetFloat(std::string_view key, float value) {
    Write(key, Kind::Float, 0, value);
}

void SqliteStore::Write(std::string_view key, Kind kind, int intValue, float floatValue) {
    if (batchDepth_ > 0 && batchBroken_) return;
    sqlite3_stmt* statement = upsert_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (kind == Kind::Int) {
        sqlite3_bind_int(statement, 2, kKindInt);
        sqlite3_bind_int(statement, 3, intValue);
        sqlite3_bind_null(statement, 4);
    } else {
        sqlite3_bind_int(statement, 2, kKindFloat);
        sqlite3_bind_null(statement, 3);
        sqlite3_bind_double(statement, 4, floatValue);
    }
    int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (result != SQLITE_DONE) {
        ReportWriteFailure("write \"" + std::string(key) + "\" to", result);
    } else if (batchDepth_ == 0) {
        ReportWriteSuccess();
    }
}

void SqliteStore::DeleteAll() {
    if (batchDepth_ > 0 && batchBroken_) return;
    int result = sqlite3_step(deleteAll_.get());
    sqlite3_reset(deleteAll_.get());
    if (result != SQLITE_DONE) {
        ReportWriteFailure("clear", result);
    } else if (batchDepth_ == 0) {
        ReportWriteSuccess();
    }
}

void SqliteStore::BeginBatch() {
    if (batchDepth_++ > 0) return;
    batchBroken_ = false;
    // Taking the write lock at the start makes a busy file fail here, before any write of the batch.
    if (int result = sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        result != SQLITE_OK) {
        ReportWriteFailure("start a batch of writes to", result);
    }
}

void SqliteStore::CommitBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    if (batchBroken_) return;  // rolled back when it broke
    if (int result = sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr); result != SQLITE_OK) {
        ReportWriteFailure("commit a batch of writes to", result);
        return;
    }
    ReportWriteSuccess();
}

// A full disk fails every write of every frame: the log gets the first failure and the recovery, and
// the player is told through SaveStatus for as long as it lasts.
void SqliteStore::ReportWriteFailure(std::string_view what, int result) {
    hadWriteError_ = true;
    if (batchDepth_ > 0) {
        // None of a broken batch lands: what it wrote is rolled back (a full disk may have done that
        // already), and its later writes are refused.
        batchBroken_ = true;
        if (!sqlite3_get_autocommit(db_.get()))
            sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (writesFailing_) return;
    writesFailing_ = true;
    SaveStatus::NoteSavingFails(true);
    DebugLog("store: cannot " + std::string(what) + " " + file_.string() + ": " + sqlite3_errstr(result) +
             "; the last good save is kept");
}

void SqliteStore::ReportWriteSuccess() {
    if (!writesFailing_) return;
    writesFailing_ = false;
    SaveStatus::NoteSavingFails(false);
    DebugLog("store: saving to " + file_.string() + " works again");
}

std::vector<KeyValueStore::Entry> SqliteStore::Entries() {
    std::vector<Entry> entries;
    sqlite3_stmt* statement = selectAll_.get();
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        int kind = sqlite3_column_int(statement, 1);
        if (kind == kKindInt) {
            entries.push_back(
                {std::string(Text(statement, 0)), Kind::Int, sqlite3_column_int(statement, 2), 0.0f});
        } else if (kind == kKindFloat) {
            entries.push_back({std::string(Text(statement, 0)), Kind::Float, 0,
                               static_cast<float>(sqlite3_column_double(statement, 3))});
        }
    }
    if (result != SQLITE_DONE)
        DebugLog("store: cannot list " + file_.string() + ": " + sqlite3_errmsg(db_.get()));
    sqlite3_reset(statement);
    return entries;
}

void SqliteStore::Checkpoint() {
    // TRUNCATE also empties the WAL file, so it never grows past what one stretch of play writes. It does
    // not wait: when another process holds the file, what can be moved now is, and the rest waits for the
    // next checkpoint.
    sqlite3_busy_timeout(db_.get(), 0);
    sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
}

}  // namespace engine
