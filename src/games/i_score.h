#pragma once
// An optional score keeper of a game: told the result of every finished round, saved when the game ends.
#include <cstdint>

class IScore {
public:
    virtual ~IScore() = default;
    virtual void ScoreUpdate(int32_t correct, int32_t incorrect) = 0;
    virtual void Save() = 0;
};
