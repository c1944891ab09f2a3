#pragma once
// What the hint manager keeps per identifier: whether its helper has been shown.
#include <string>
#include <utility>

class SceneCounter {
public:
    SceneCounter(std::string scene, bool isHelperShown) : scene(std::move(scene)), isHelperShown(isHelperShown) {}

    std::string scene;
    bool isHelperShown;
};
