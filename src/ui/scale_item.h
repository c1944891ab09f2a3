#pragma once
// Settings of a paged view's scale effect: the current page's item goes to scaleTo, every other to
// scaleNormal, over `time` seconds.
struct ScaleItem {
    bool enabled = false;
    float scaleNormal = 1.0f;
    float scaleTo = 0.05f;
    float time = 0.3f;
};
