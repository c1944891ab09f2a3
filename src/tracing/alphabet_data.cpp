/*
 * Reads the tracing game's content list into records and interprets their keys. Parse cuts the
 * text into lines and the lines into fields with Split, working on views of the caller's text, and
 * copies only the trimmed fields, so the records outlive the text.
 */
#include "tracing/alphabet_data.h"

#include <cctype>
#include <charconv>

#include "platform/engine/trace.h"

namespace ABC::Tracing {
namespace {

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Gives at least one piece, and keeps empty ones: "a::b" gives "a", "" and "b", and an empty text
// gives one empty piece.
std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const size_t at = s.find(separator);
        pieces.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return pieces;
        s.remove_prefix(at + 1);
    }
}

}  // namespace

std::vector<AlphabetJsonData> ContentList::Parse(std::string_view text, std::string_view source) {
    std::vector<AlphabetJsonData> entries;
    std::vector<std::string_view> lines = Split(text, '\n');
    // "a:b:c\n" splits into the entry and an empty piece, which is dropped here. A wholly empty
    // text keeps its single piece and is reported as a line with 1 field.
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = Split(lines[i], ':');
        if (fields.size() < 3) {
            engine::Trace::Error(std::string(source) + " line " + std::to_string(i + 1) + ": \"" +
                                 std::string(Trim(lines[i])) + "\" has " + std::to_string(fields.size()) +
                                 " of the 3 fields key:audio:picture; skipped");
            continue;
        }
        // The record holds the picture before the audio while the line has them the other way
        // round, hence field 2 before field 1.
        entries.push_back({std::string(Trim(fields[0])), std::string(Trim(fields[2])), std::string(Trim(fields[1]))});
    }
    return entries;
}

bool ContentList::KeysMatch(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<int> ContentList::NumberKey(std::string_view key) {
    key = Trim(key);
    // from_chars accepts a leading '-' but not a '+', so the plus is removed by hand.
    if (!key.empty() && key.front() == '+') key.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
    // The end check refuses "7a", where reading stops at the 'a'; a number too large for int is
    // refused through ec.
    if (key.empty() || ec != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return value;
}

}  // namespace ABC::Tracing
