/*
 * Keeps achievements and scores through short-lived prepared statements on one SQLite connection.
 * Open creates the tables before it hands the connection to a LocalProfile, whose destructor
 * closes it. Each query or insert finalises its Statement before returning, so none is left open
 * when the connection closes.
 */
#include "services/LocalProfile.h"

#include <sqlite3.h>

namespace game {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS achievements(id TEXT PRIMARY KEY, unlocked_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores(leaderboard TEXT NOT NULL, score INTEGER NOT NULL);";

// A prepared statement finalised when it goes out of scope.
class Statement {
public:
    // If preparing fails, statement_ stays null: Step then returns false and finalising does
    // nothing, so a query reads as having no rows.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement_); }

    Statement& Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive this call.
        sqlite3_bind_text(statement_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        sqlite3_bind_int64(statement_, index, value);
        return *this;
    }
    // True while a row is ready to read.
    bool Step() { return statement_ && sqlite3_step(statement_) == SQLITE_ROW; }
    std::int64_t Column(int index) const { return sqlite3_column_int64(statement_, index); }

private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

engine::Result<std::unique_ptr<LocalProfile>> LocalProfile::Open(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. A failed open
        // can still hand back a handle, which has to be closed too.
        std::string problem =
            file.string() + ": cannot open the game-services profile: " + sqlite3_errmsg(db);
        sqlite3_close(db);
        return engine::Problem{std::move(problem)};
    }
    return std::unique_ptr<LocalProfile>(new LocalProfile(db));
}

LocalProfile::~LocalProfile() {
    sqlite3_close(db_);
}

void LocalProfile::Unlock(const std::string& achievementId, std::int64_t unixTime) {
    // An INSERT yields no row, so Step returns false here even on success. A repeated id meets the
    // primary key and is ignored: after an unlock at 100, another at 200 leaves 100.
    Statement(db_, "INSERT OR IGNORE INTO achievements(id, unlocked_at) VALUES(?, ?)")
        .Bind(1, achievementId)
        .Bind(2, unixTime)
        .Step();
}

std::optional<std::int64_t> LocalProfile::UnlockedAt(const std::string& achievementId) const {
    Statement select(db_, "SELECT unlocked_at FROM achievements WHERE id = ?");
    if (!select.Bind(1, achievementId).Step()) return std::nullopt;
    return select.Column(0);
}

void LocalProfile::AddScore(const std::string& leaderboardId, std::int64_t score) {
    // The table has no key, so equal scores stay as separate rows.
    Statement(db_, "INSERT INTO scores(leaderboard, score) VALUES(?, ?)")
        .Bind(1, leaderboardId)
        .Bind(2, score)
        .Step();
}

std::vector<std::int64_t> LocalProfile::BestScores(const std::string& leaderboardId, int count) const {
    // Of the scores 90, 60 and 75, a count of 2 returns 60 and 75.
    Statement select(db_, "SELECT score FROM scores WHERE leaderboard = ? ORDER BY score ASC LIMIT ?");
    select.Bind(1, leaderboardId).Bind(2, static_cast<std::int64_t>(count));
    std::vector<std::int64_t> scores;
    while (select.Step()) scores.push_back(select.Column(0));
    return scores;
}

}  // namespace game
