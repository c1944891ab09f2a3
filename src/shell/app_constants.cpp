/*
 * Translates between the enums, their names and the menu tokens. The name tables are indexed by
 * enum value, and NameOf() and Parse() walk them in opposite directions, so one table serves both.
 */
#include "shell/app_constants.h"

#include <algorithm>

namespace {

// The order must follow CategoryType, because a position here is cast straight to the enum.
constexpr std::array<std::string_view, 3> CATEGORY_NAMES = {"ALPHABET", "NUMBERS", "SHAPE"};
// Same rule for SubCategoryType: "NUMBER" stands at index 3 and so parses to the member with value
// 3.
constexpr std::array<std::string_view, 6> SUB_CATEGORY_NAMES = {"UPPERCASE", "LOWERCASE", "WORD",
                                                                 "NUMBER",    "SHAPE",     "WORKSHEET"};

template <class Enum, size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, Enum value) {
    // A negative value turns into a huge unsigned one, so -1 fails the range test and gives empty
    // text.
    const auto i = static_cast<size_t>(value);
    return i < N ? names[i] : std::string_view();
}

template <class Enum, size_t N>
std::optional<Enum> Parse(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<Enum>(i);
    return std::nullopt;
}

}  // namespace

std::string_view CategoryTypeName(CategoryType type) { return NameOf(CATEGORY_NAMES, type); }
std::string_view SubCategoryTypeName(SubCategoryType type) { return NameOf(SUB_CATEGORY_NAMES, type); }

std::optional<CategoryType> ParseCategoryType(std::string_view name) {
    return Parse<CategoryType>(CATEGORY_NAMES, name);
}
std::optional<SubCategoryType> ParseSubCategoryType(std::string_view name) {
    return Parse<SubCategoryType>(SUB_CATEGORY_NAMES, name);
}

std::optional<std::string_view> MenuStateTokens::ForWorkSheet(int32_t workSheetType) {
    // Works on the plain number, as the selection is stored as int32_t and may hold a value
    // without a member.
    switch (workSheetType) {
        case static_cast<int32_t>(WorkSheetType::UPPERCASESHEET): return CATEGORIES_UPPER_CASE;
        case static_cast<int32_t>(WorkSheetType::LOWERCASESHEET): return CATEGORIES_LOWER_CASE;
        case static_cast<int32_t>(WorkSheetType::NUMWORKSHEET): return CATEGORIES_NUMBER;
        case static_cast<int32_t>(WorkSheetType::SHAPEBASICWORKSHEET): return CATEGORIES_BASIC_SHAPES;
        case static_cast<int32_t>(WorkSheetType::SHAPEOBJECTWORKSHEET): return CATEGORIES_OBJECT_SHAPES;
        default: return std::nullopt;
    }
}

bool AppConstants::IsGameScene(std::string_view sceneName) {
    // With a string_view on one side, == compares the text and not the pointers.
    return std::any_of(GAME_SCENES.begin(), GAME_SCENES.end(),
                       [sceneName](const char* s) { return sceneName == s; });
}
