#pragma once
// A disk that fills, for one database file: every connection opened on `file` from now on may grow it to `pages`
// pages only (SQLite's max_page_count), so its writes fail with "database or disk is full" just as on a full
// disk; Lift() gives every one of them room again.
#include <sqlite3.h>

#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

class PageCap {
public:
    PageCap(std::string file, int pages) : file_(std::move(file)), pages_(pages) {
        Current() = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Attach));
    }
    ~PageCap() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Attach));
        Current() = nullptr;
    }
    PageCap(const PageCap&) = delete;
    PageCap& operator=(const PageCap&) = delete;

    // Connections closed since are not touched: the cap lives on the open ones only.
    void Lift() {
        std::lock_guard lock(mutex_);
        for (sqlite3* db : capped_) sqlite3_exec(db, "PRAGMA max_page_count=1073741823", nullptr, nullptr, nullptr);
        capped_.clear();
        pages_ = 1073741823;
    }

private:
    static PageCap*& Current() {
        static PageCap* current = nullptr;
        return current;
    }

    static int Attach(sqlite3* db, const char**, const sqlite3_api_routines*) {
        PageCap* self = Current();
        const char* name = sqlite3_db_filename(db, "main");
        if (!self || !name || self->file_ != name) return SQLITE_OK;
        std::lock_guard lock(self->mutex_);
        const std::string cap = "PRAGMA max_page_count=" + std::to_string(self->pages_);
        sqlite3_exec(db, cap.c_str(), nullptr, nullptr, nullptr);
        sqlite3_trace_v2(db, SQLITE_TRACE_CLOSE, &Closed, nullptr);
        self->capped_.push_back(db);
        return SQLITE_OK;
    }

    static int Closed(unsigned, void*, void* db, void*) {
        if (PageCap* self = Current()) {
            std::lock_guard lock(self->mutex_);
            std::erase(self->capped_, static_cast<sqlite3*>(db));
        }
        return 0;
    }

    const std::string file_;
    int pages_;
    std::mutex mutex_;
    std::vector<sqlite3*> capped_;
};

}  // namespace testsupport
