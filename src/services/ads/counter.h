#pragma once
// A small break counter: the activities count their natural breaks with it and ask for an advert when it has
// reached its limit. A plain object, made with its constructor.
#include <cstdint>

namespace qmk::ads {

class Counter {
public:
    explicit Counter(int32_t maxIterations) : _maxCount(maxIterations) {}

    // False while the count is below the limit; otherwise the count goes back to 0 and the answer is true.
    bool CheckCounter() {
        if (_currentCount < _maxCount) return false;
        _currentCount = 0;
        return true;
    }
    bool IsCounterReached() const { return _currentCount >= _maxCount; }
    void ResetCounter() { _currentCount = 0; }
    void IncrementCounter() { ++_currentCount; }
    int32_t GetCurrentIndex() const { return _currentCount; }

private:
    int32_t _maxCount;
    int32_t _currentCount = 0;
};

}  // namespace qmk::ads
