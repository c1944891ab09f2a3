#pragma once
// Process-wide switches, preference keys, scene names and the menu selection that travels from the main menu
// into the activity scenes. Static members only, main thread only; nothing here is persisted: every member
// takes its start value when the process starts and keeps what the last writer left until it ends.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class CategoryType : int32_t { ALPHABET = 0, NUMBERS = 1, SHAPE = 2 };

enum class SubCategoryType : int32_t { UPPERCASE = 0, LOWERCASE = 1, WORD = 2, NUMBER = 3, SHAPE = 4, WORKSHEET = 5 };

enum class WorkSheetType : int32_t {
    UPPERCASESHEET = 0,
    LOWERCASESHEET = 1,
    NUMWORKSHEET = 2,
    SHAPEBASICWORKSHEET = 3,
    SHAPEOBJECTWORKSHEET = 4,
};

// Member names as text: button object names, preference keys of start times and analytics event names all use
// them spelled exactly so.
std::string_view CategoryTypeName(CategoryType type);
std::string_view SubCategoryTypeName(SubCategoryType type);
// The member with exactly this name; nothing for any other text (case matters).
std::optional<CategoryType> ParseCategoryType(std::string_view name);
std::optional<SubCategoryType> ParseSubCategoryType(std::string_view name);

// Values of the menu-state token AppConstants::Panels.
struct MenuStateTokens {
    static constexpr const char* MAIN_SCENE_ALPHABET = "MainScene_Alphabet";
    static constexpr const char* MAIN_SCENE_NUMBER = "MainScene_Number";
    static constexpr const char* MAIN_SCENE_SHAPE = "MainScene_Shape";
    static constexpr const char* CATEGORIES_UPPER_CASE = "Categories_UpperCase";
    static constexpr const char* CATEGORIES_LOWER_CASE = "Categories_LowerCase";
    static constexpr const char* CATEGORIES_NUMBER = "Categories_Number";
    static constexpr const char* CATEGORIES_BASIC_SHAPES = "Categories_BasicShapes";
    static constexpr const char* CATEGORIES_OBJECT_SHAPES = "Categories_ObjectShapes";

    // The token set for a worksheet set, by its number; nothing outside 0 to 4.
    static std::optional<std::string_view> ForWorkSheet(int32_t workSheetType);
};

// Scenes are loaded and tested by these exact names.
struct SceneNames {
    static constexpr const char* MAIN_SCENE = "MainScene";
    static constexpr const char* CATEGORIES = "Categories";
    static constexpr const char* TRACING_MAIN = "TracingMain";
    static constexpr const char* GAME = "Game";
    static constexpr const char* WORKSHEETS = "Worksheets";
    static constexpr const char* GAME_BLOCKS = "GameBlocks";
    static constexpr const char* GAME_MEMORY = "GameMemory";
    static constexpr const char* GAME_PUZZLE = "GamePuzzle";
    static constexpr const char* GAME_TRIVIA = "GameTrivia";
    static constexpr const char* GAME_WORDPLAY = "GameWordplay";
    // Recognised by the scene hooks only; nothing loads scenes of these names.
    static constexpr const char* INTRO_SCENE = "IntroScene";
    static constexpr const char* TOWN = "Town";
    // The grown-ups' report, opened from the settings popup.
    static constexpr const char* PROGRESS_REPORT = "Progress Report";
};

class AppConstants {
public:
    AppConstants() = delete;

    static inline float PROMO_DELAY = 5.0f;
    static inline bool ADS_REMOTE = true;
    static inline bool ADS_LOCAL = true;
    // Whether adverts are allowed at all: false as soon as either switch is off.
    static bool SHOW_ADS() { return ADS_LOCAL && ADS_REMOTE; }
    // Overwritten by start-up before anyone reads it.
    static inline bool IS_FIRST_TIME = true;

    static constexpr const char* FIRST_TIME_KEY = "firsttime";
    static constexpr const char* HAS_RATED_APP = "hasratedapp";
    static constexpr std::array<const char*, 5> GAME_SCENES = {
        SceneNames::GAME_BLOCKS, SceneNames::GAME_MEMORY, SceneNames::GAME_PUZZLE, SceneNames::GAME_TRIVIA,
        SceneNames::GAME_WORDPLAY};

    static inline CategoryType selectedCategoryType = CategoryType::ALPHABET;
    static inline SubCategoryType selectedSubCategoryType = SubCategoryType::UPPERCASE;
    // A WorkSheetType by its number.
    static inline int32_t selectedWorkSheetType = 0;
    // The menu-state token; none until the menu sets one, so the category scene opens with no panel.
    static inline std::optional<std::string> Panels;

    static bool IsGameScene(std::string_view sceneName);
};
