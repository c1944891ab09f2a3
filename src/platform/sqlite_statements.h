#pragma once
// Small helpers over SQLite statements that the app's databases share: binding a text, reading a text column,
// running a statement without parameters, and reading the first text of a query. Nothing here throws or traces.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::sqlite {

// Binds `text` (copied) to parameter `index`.
void BindText(sqlite3_stmt* statement, int index, std::string_view text);
// Column `column` of the current row as text (empty for NULL), embedded NULs kept.
std::string ColumnText(sqlite3_stmt* statement, int column);
// Runs one statement without parameters to its end; the SQLite code of the first failure, else SQLITE_OK.
int Run(sqlite3* db, const char* sql);
// The first column of the first row of a query, when it has one; `code` is the SQLite result.
std::optional<std::string> FirstText(sqlite3* db, const char* sql, int& code);

// How opening a record file went, when it did not.
struct RecordOpen {
    int code = 0;          // the SQLite result of the step that failed
    bool broken = false;   // the file is not a database, or a damaged one
    bool busy = false;     // another connection held it (busy or locked)
    bool foreign = false;  // it holds a table of our name that does not answer our columns (never set when busy)
    std::string reason;
};
// Opens `path` (made when missing) for reading and writing, with extended result codes and a 2 s busy wait,
// checks that it is whole and that a table named `table`, when there is one, answers `probe`, and puts it in
// WAL with NORMAL sync (a crash loses nothing committed). Null, with `out` saying why, when a step fails.
sqlite3* OpenRecordFile(const std::string& path, const char* table, const std::string& probe, RecordOpen& out);
// Runs `open` (true when the file opened) again while it failed only because `busy`: another connection setting
// the file up at the same moment can refuse us without waiting (a journal mode switch, a lock upgrade). A few
// tries with a short pause between them, so only a worker thread calls this. What the last try returned.
bool RetryWhileBusy(const std::function<bool(bool& busy)>& open);
// A record file's whole opening, on a worker thread: makes its folder, runs `open` (true when it opened; `broken`
// when the file is not ours or not whole) while it is only busy, and a file that is not ours is moved aside for a
// fresh one, told in `reports` as "`label`: PATH is not `notOurs`; moved it to ...". Whether it opened.
bool OpenOrSetAside(const std::string& path, const std::function<bool(bool& broken, bool& busy)>& open,
                    const std::string& label, const std::string& notOurs, std::vector<std::string>& reports);

}  // namespace platform::sqlite
