#pragma once
// Reads JSON text into plain structs, key by key, by exact name.
//
// A record type lists its fields once, next to them (no macros):
//
//     struct App {
//         std::string appName;
//         int order = 0;
//         std::vector<Link> links;
//         static constexpr auto jsonFields = std::tuple{
//             platform::json::Field{"appName", &App::appName},
//             platform::json::Field{"order", &App::order},
//             platform::json::Field{"links", &App::links},
//         };
//     };
//
// Rules: a missing key leaves its field as it was (the default), an unknown key is ignored, a value of the
// wrong kind leaves its field as it was and is reported as a problem ("apps[2].order: expected integer, got
// string"). Arrays are read element by element; an element of the wrong kind is left out (and reported), so one
// broken entry never costs the others. Problems are listed in the order the record declares its fields. Field types: bool, integers (range-checked), float/double, std::string,
// records, std::vector<T>, std::optional<T> (null reads as empty), std::map<std::string, T>, nlohmann::json.
// Nothing here throws; nothing writes to the trace except ReadAndReport. Every JSON text the app reads is parsed
// by Parse below, so no error of the JSON library (a number beyond a double such as 1e400 is one) escapes.
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::json {

template <class Owner, class Member>
struct Field {
    std::string_view name;
    Member Owner::*member;
};
template <class Owner, class Member>
Field(const char*, Member Owner::*) -> Field<Owner, Member>;

template <class T>
concept Record = requires { T::jsonFields; };

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

// Where a value sits, for the problem text; built only when there is a problem to tell.
struct Location {
    const Location* parent = nullptr;
    std::string_view key;
    long index = -1;
    std::string Text() const {
        std::string head = parent ? parent->Text() : std::string();
        if (index >= 0) return head + "[" + std::to_string(index) + "]";
        if (head.empty()) return std::string(key);
        return head + "." + std::string(key);
    }
};

class Problems {
public:
    void Add(const Location& where, std::string_view expected, const nlohmann::json& got) {
        std::string place = where.Text();
        Add((place.empty() ? std::string("value") : place) + ": expected " + std::string(expected) + ", got " +
            got.type_name());
    }
    void Add(std::string text) {
        if (!all.empty()) all += "; ";
        all += text;
    }
    const std::string& Text() const { return all; }

private:
    std::string all;
};

template <class T>
constexpr std::string_view KindName() {
    if constexpr (std::is_same_v<T, bool>) return "boolean";
    else if constexpr (std::is_integral_v<T>) return "integer";
    else if constexpr (std::is_floating_point_v<T>) return "number";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else if constexpr (IsVector<T>::value) return "array";
    else return "object";
}

// Reads `value` into `out`; false (with out untouched, for scalars) when the kind is wrong.
template <class T>
bool Read(const nlohmann::json& value, T& out, const Location& where, Problems& problems);

template <class T>
bool ReadScalar(const nlohmann::json& value, T& out, const Location& where, Problems& problems) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return problems.Add(where, "boolean", value), false;
        out = value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!value.is_number_integer()) return problems.Add(where, "integer", value), false;
        bool fits;
        if (value.is_number_unsigned()) {
            fits = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        } else {
            auto number = value.get<std::int64_t>();
            fits = std::is_signed_v<T>
                       ? number >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                             number <= static_cast<std::int64_t>(std::numeric_limits<T>::max())
                       : number >= 0 && static_cast<std::uint64_t>(number) <=
                                            static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        }
        if (!fits) return problems.Add(where, "integer in range", value), false;
        out = value.get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return problems.Add(where, "number", value), false;
        const double number = value.get<double>();
        // Narrowing a double beyond float's range is undefined; 1e300 for a float field is bad input.
        // Written so that NaN, which a value built in code may hold, fails too.
        if (!(number <= static_cast<double>(std::numeric_limits<T>::max()) &&
              number >= -static_cast<double>(std::numeric_limits<T>::max())))
            return problems.Add(where, "number in range", value), false;
        out = static_cast<T>(number);
    } else {
        if (!value.is_string()) return problems.Add(where, "string", value), false;
        out = value.get<std::string>();
    }
    return true;
}

template <Record T>
bool ReadRecord(const nlohmann::json& value, T& out, const Location& where, Problems& problems) {
    if (!value.is_object()) return problems.Add(where, "object", value), false;
    std::apply(
        [&](const auto&... fields) {
            auto one = [&](const auto& field) {
                auto found = value.find(field.name);
                if (found == value.end()) return;
                Location inner{&where, field.name};
                Read(*found, out.*(field.member), inner, problems);
            };
            (one(fields), ...);
        },
        T::jsonFields);
    return true;
}

template <class T>
bool Read(const nlohmann::json& value, T& out, const Location& where, Problems& problems) {
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        out = value;
        return true;
    } else if constexpr (Record<T>) {
        return ReadRecord(value, out, where, problems);
    } else if constexpr (IsOptional<T>::value) {
        if (value.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type inner{};
        if (out) inner = *out;
        if (!Read(value, inner, where, problems)) return false;
        out = std::move(inner);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) return problems.Add(where, "array", value), false;
        T items;
        items.reserve(value.size());
        long index = 0;
        for (const auto& element : value) {
            typename T::value_type item{};
            Location inner{&where, {}, index++};
            if (Read(element, item, inner, problems)) items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (!value.is_object()) return problems.Add(where, "object", value), false;
        T items;
        for (const auto& [key, element] : value.items()) {
            typename T::mapped_type item{};
            Location inner{&where, key};
            if (Read(element, item, inner, problems)) items.emplace(key, std::move(item));
        }
        out = std::move(items);
        return true;
    } else {
        static_assert(std::is_arithmetic_v<T> || std::is_same_v<T, std::string>,
                      "platform::json cannot read this field type; give it jsonFields or use nlohmann::json");
        return ReadScalar(value, out, where, problems);
    }
}

void Report(std::string_view source, const std::string& problems);
std::string ExceptionText(const nlohmann::json::exception& e);

}  // namespace detail

// Parses JSON text. Never throws: malformed text, a number too large for a double (1e400), any other error
// of the JSON library, answers false with `out` untouched and *error saying what and where (without the
// library's "[json.exception...]" tag).
bool Parse(std::string_view text, nlohmann::json& out, std::string* error = nullptr);

// Runs `read` (a walk over an already parsed value) so that an error of the JSON library thrown inside it, a
// type error of an unguarded get<>() say, comes back as false with *error set, like a parse error.
template <class Read>
bool Guarded(Read&& read, std::string* error = nullptr) {
    try {
        read();
        return true;
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = detail::ExceptionText(e);
        return false;
    }
}

// Reads an already parsed value. True when the top level had the right kind (object for a record, array for
// a vector); *error gets every problem found, joined with "; " (empty when none).
template <class T>
bool ReadJson(const nlohmann::json& value, T& out, std::string* error = nullptr) {
    detail::Problems problems;
    bool ok = detail::Read(value, out, detail::Location{}, problems);
    if (error) *error = problems.Text();
    return ok;
}

// Parses and reads. False for malformed text (out untouched, *error says where) or a top level of the wrong
// kind; otherwise true, with any wrong-kind values listed in *error.
template <class T>
bool ReadText(std::string_view text, T& out, std::string* error = nullptr) {
    nlohmann::json value;
    std::string parseError;
    if (!Parse(text, value, &parseError)) {
        if (error) *error = parseError;
        return false;
    }
    return ReadJson(value, out, error);
}

// ReadText for content and settings files: every problem goes to Trace::Error prefixed with `source` (the
// file's name), so a broken catalogue is reported and what could be read is kept.
template <class T>
bool ReadAndReport(std::string_view source, std::string_view text, T& out) {
    std::string error;
    bool ok = ReadText(text, out, &error);
    if (!error.empty()) detail::Report(source, error);
    return ok;
}

}  // namespace platform::json
