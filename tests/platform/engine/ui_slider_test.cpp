#include "platform/engine/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/scroll_rect.h"
#include "ui_fixture.h"

using namespace engine;
using uitest::UiScene;

namespace {

// A 200 px long slider centred on the screen: x from 540 to 740 (or y from 300 to 500 when vertical).
Slider* MakeSlider(UiScene& s, bool vertical = false, GameObject* parent = nullptr, Vector2 centre = {640, 400}) {
    GameObject* o = s.Box("Volume", centre, vertical ? Vector2{20, 200} : Vector2{200, 20}, parent);
    return o->AddComponent<Slider>();
}

}  // namespace

TEST(UiSlider, PressAndDragSetTheValueFromThePointer) {
    struct Case {
        const char* what;
        float min, max;
        bool whole;
        SliderDirection direction;
        Vector2 press, dragTo;
        float expected;
    };
    const Case cases[] = {
        {"a quarter along", 0, 1, false, SliderDirection::LeftToRight, {590, 400}, {590, 400}, 0.25f},
        {"own range", 10, 20, false, SliderDirection::LeftToRight, {605, 405}, {605, 405}, 13.25f},
        {"whole numbers", 10, 20, true, SliderDirection::LeftToRight, {605, 400}, {605, 400}, 13},
        {"dragged past the end", 0, 1, false, SliderDirection::LeftToRight, {600, 400}, {900, 380}, 1},
        {"dragged back past the start", 0, 1, false, SliderDirection::LeftToRight, {700, 400}, {100, 400}, 0},
        {"right to left", 0, 1, false, SliderDirection::RightToLeft, {590, 400}, {590, 400}, 0.75f},
        {"bottom to top", 0, 4, false, SliderDirection::BottomToTop, {640, 350}, {640, 350}, 1},
        {"top to bottom", 0, 4, false, SliderDirection::TopToBottom, {640, 350}, {640, 350}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiScene s;
        bool vertical = c.direction == SliderDirection::BottomToTop || c.direction == SliderDirection::TopToBottom;
        Slider* slider = MakeSlider(s, vertical);
        slider->direction = c.direction;
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetWholeNumbers(c.whole);
        std::vector<float> seen;
        slider->onValueChanged.Add(Delegate<float>::Lambda(&seen, [&seen](float v) { seen.push_back(v); }));
        s.Down(c.press);
        s.Move(c.dragTo);
        s.Up(c.dragTo);
        EXPECT_FLOAT_EQ(slider->Value(), c.expected);
        ASSERT_FALSE(seen.empty());
        EXPECT_FLOAT_EQ(seen.back(), c.expected);
    }
}

TEST(UiSlider, FillAndHandleShowTheValue) {
    UiScene s;
    Slider* slider = MakeSlider(s);
    GameObject* fill = s.e.CreateObject("Fill", slider->gameObject());
    GameObject* handle = s.e.CreateObject("Handle", slider->gameObject());
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->SetValue(0.4f);
    EXPECT_EQ(fill->rect()->anchorMin, (Vector2{0, 0}));
    EXPECT_EQ(fill->rect()->anchorMax, (Vector2{0.4f, 1}));
    EXPECT_FLOAT_EQ(handle->rect()->anchorMin.x, 0.4f);
    EXPECT_FLOAT_EQ(handle->rect()->anchorMax.x, 0.4f);
}

TEST(UiSlider, NotInteractableIgnoresThePointerAndBadValuesAreReported) {
    UiScene s;
    Slider* slider = MakeSlider(s);
    slider->interactable = false;
    s.Tap({700, 400});
    EXPECT_EQ(slider->Value(), 0);

    slider->SetValue(0.5f);
    slider->SetValue(NAN);
    slider->SetMaxValue(NAN);
    EXPECT_EQ(slider->Value(), 0.5f);
    EXPECT_EQ(slider->MaxValue(), 1);
    EXPECT_EQ(s.errors.size(), 2u);
}

// The slider is the nearest drag handler, so dragging it inside a scroll view moves the slider, not the view.
TEST(UiSlider, DraggingASliderInsideAScrollViewMovesOnlyTheSlider) {
    UiScene s;
    GameObject* view = s.Box("Settings", {640, 400}, {600, 600});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = s.Box("Content", {300, 300}, {600, 1200}, view);
    scroll->content = content;
    Slider* slider = MakeSlider(s, false, content, {300, 600});  // centred on the screen
    s.Drag({560, 400}, {20, 0}, 8);
    EXPECT_FLOAT_EQ(slider->Value(), 0.9f);
    EXPECT_EQ(content->rect()->anchoredPosition, (Vector2{300, 300}));
}
