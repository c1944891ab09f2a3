#pragma once
// Whole-file reads and writes for what the runner takes in and puts out (scripts, screenshots, dumps), with
// every failure reported instead of passing for success.
//   ReadWholeFile   a file's bytes; a folder, a missing or an unreadable file is an error.
//   WriteWholeFile  the file is either written whole or left as it was: the bytes go to a new temporary file
//                   beside it, every write, the flush to disk and the close are checked, then it is renamed into
//                   place (a failed attempt removes the temporary file). A device or a pipe (/dev/stdout,
//                   /dev/full) cannot be replaced, so it is written in place, checked the same way.
#include <string>
#include <string_view>

namespace backends {

bool ReadWholeFile(const std::string& path, std::string& out, std::string& error);
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace backends
