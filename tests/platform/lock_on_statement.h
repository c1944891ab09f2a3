#pragma once
// A second connection that takes an exclusive lock on a database file the first time another connection of this
// process starts a chosen statement on it, and lets it go when that connection closes: a lock that lands
// between two steps of an open, with no timing involved. The refused statement fails at once (its connection's
// busy wait is cut to zero). For files in rollback-journal mode: a WAL connection keeps a shared lock between
// statements that would refuse the holder.
#include <sqlite3.h>

#include <string>
#include <string_view>
#include <utility>

namespace testsupport {

class LockOnStatement {
public:
    LockOnStatement(std::string file, std::string statementStart)
        : file_(std::move(file)), statementStart_(std::move(statementStart)) {
        sqlite3_open_v2(file_.c_str(), &holder_, SQLITE_OPEN_READWRITE, nullptr);
        Current() = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Attach));
    }
    ~LockOnStatement() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Attach));
        Current() = nullptr;
        Release();
        sqlite3_close_v2(holder_);
    }
    LockOnStatement(const LockOnStatement&) = delete;
    LockOnStatement& operator=(const LockOnStatement&) = delete;

    int Taken() const { return taken_; }

private:
    static LockOnStatement*& Current() {
        static LockOnStatement* current = nullptr;
        return current;
    }

    static int Attach(sqlite3* db, const char**, const sqlite3_api_routines*) {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_CLOSE, &OnEvent, nullptr);
        return SQLITE_OK;
    }

    static int OnEvent(unsigned event, void*, void* subject, void*) {
        LockOnStatement* self = Current();
        if (!self) return 0;
        if (event == SQLITE_TRACE_CLOSE) {
            if (subject == self->refused_) self->Release();
            return 0;
        }
        auto* statement = static_cast<sqlite3_stmt*>(subject);
        sqlite3* db = sqlite3_db_handle(statement);
        const char* name = sqlite3_db_filename(db, "main");
        const char* sql = sqlite3_sql(statement);
        if (self->taken_ > 0 || db == self->holder_ || !name || self->file_ != name || !sql ||
            !std::string_view(sql).starts_with(self->statementStart_))
            return 0;
        if (sqlite3_exec(self->holder_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) return 0;
        self->refused_ = db;
        ++self->taken_;
        sqlite3_busy_timeout(db, 0);
        return 0;
    }

    void Release() {
        if (refused_) sqlite3_exec(holder_, "ROLLBACK", nullptr, nullptr, nullptr);
        refused_ = nullptr;
    }

    const std::string file_;
    const std::string statementStart_;
    sqlite3* holder_ = nullptr;
    sqlite3* refused_ = nullptr;  // the connection refused while the lock is held
    int taken_ = 0;
};

}  // namespace testsupport
