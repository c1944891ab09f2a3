#pragma once
// A paged view for the snapping scroll tests: a 1000x600 view in the middle of a 1280x800 screen (canvas scale
// 1), its content `pages` views wide with one cell per page, a ScrollRect (horizontal unless told otherwise) and
// the SnapScrollRect on the same object, an effect pool with a click, and the pointer driven one frame an event
// on the virtual clock, as a mouse or as a finger.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/other_audio_sources.h"
#include "platform/engine/audio_clip.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/canvas.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/scroll_rect.h"
#include "support/trace_capture.h"
#include "ui/snap_scroll_rect.h"

namespace snaptest {
using namespace engine;

constexpr float DT = 1.0f / 60.0f;
constexpr Vector2 CENTRE{640, 400};
constexpr Vector2 VIEW{1000, 600};

struct SnapOptions {
    int pages = 5;
    bool vertical = false;
    bool touch = false;
    int indicators = 0;
    bool scale = false;
};

class SnapScene {
public:
    explicit SnapScene(SnapOptions o = {}) {
        PreferenceStore::Current().DeleteAll();
        Device::SetScreenSize(1280, 800);
        e.input().SetTouchDevice(o.touch);
        canvas = e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        MakeEffects();

        view = Box("Scroll", CENTRE, VIEW, canvas);
        view->SetActive(false);  // the snap reads its settings when the object first goes active
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = !o.vertical;
        scroll->vertical = o.vertical;
        content = e.CreateObject("Content", view);
        UiRect& r = content->AddRect();
        float length = static_cast<float>(o.pages);
        if (o.vertical) {  // page 0 shows the bottom end (normalised 0)
            r.anchorMin = {0, 0};
            r.anchorMax = {1, 0};
            r.pivot = {0.5f, 0};
            r.sizeDelta = {0, VIEW.y * length};
        } else {
            r.anchorMin = {0, 0};
            r.anchorMax = {0, 1};
            r.pivot = {0, 0.5f};
            r.sizeDelta = {VIEW.x * length, 0};
        }
        scroll->content = content;
        for (int i = 0; i < o.pages; ++i) {
            float along = static_cast<float>(i) + 0.5f;
            Vector2 middle = o.vertical ? Vector2{VIEW.x / 2, VIEW.y * along} : Vector2{VIEW.x * along, VIEW.y / 2};
            cells.push_back(Box("Cell-" + std::to_string(i + 1), middle, {200, 200}, content));
        }
        snap = view->AddComponent<SnapScrollRect>();
        snap->screens = o.pages;
        for (int i = 0; i < o.indicators; ++i) {
            GameObject* dot = e.CreateObject("Dot" + std::to_string(i), canvas);
            indicators.push_back(dot);
            snap->indicators.emplace_back(dot);
        }
        snap->scaleItem.enabled = o.scale;
        snap->onPageChanged.Add(Delegate<int>::Lambda(&changes, [this](int page) { changes.push_back(page); }));
        view->SetActive(true);
    }
    ~SnapScene() {
        PreferenceStore::Current().DeleteAll();
        Device::Reset();
    }

    GameObject* Box(const std::string& name, Vector2 centre, Vector2 size, GameObject* parent) {
        GameObject* o = e.CreateObject(name, parent);
        UiRect& r = o->AddRect();
        r.anchorMin = r.anchorMax = {0, 0};
        r.sizeDelta = size;
        r.anchoredPosition = centre;
        o->AddComponent<Image>();
        return o;
    }

    float Position() const {
        return scroll->horizontal ? scroll->HorizontalNormalizedPosition() : scroll->VerticalNormalizedPosition();
    }
    void Place(float normalised) {
        if (scroll->horizontal)
            scroll->SetHorizontalNormalizedPosition(normalised);
        else
            scroll->SetVerticalNormalizedPosition(normalised);
    }
    // Puts the view on a page and lets it rest there, with no notices recorded.
    void RestOn(int page) {
        snap->SetPage(page);
        Run(0.1f);
        changes.clear();
    }

    void Down(Vector2 p) { e.input().ReportPointerDown(p, 1); e.Step(DT); }
    void Move(Vector2 p) { e.input().ReportPointerMove(p); e.Step(DT); }
    void Up(Vector2 p) { e.input().ReportPointerUp(p, 0); e.Step(DT); }
    // Presses in the middle of the view and moves by `step` a frame, `frames` times, then lets go.
    Vector2 Swipe(Vector2 step, int frames, bool release = true) {
        Vector2 p = CENTRE;
        Down(p);
        for (int i = 0; i < frames; ++i) Move(p += step);
        if (release) Up(p);
        return p;
    }
    void Run(float seconds) { e.RunFor(seconds, DT); }
    // Runs until the glide ends (or `limit` seconds), returning the seconds it took.
    float Settle(float limit = 30) {
        float t = 0;
        while ((snap->lerp || !(scroll->velocity == Vector2{})) && t < limit) {
            e.Step(DT);
            t += DT;
        }
        return t;
    }
    int Clicks() const {
        int n = 0;
        for (const auto& l : trace.Of("audio")) n += l["clip"] == "click" && l["action"] == "play" ? 1 : 0;
        return n;
    }

    testsupport::TraceCapture trace;
    Engine e;
    GameObject* canvas = nullptr;
    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
    SnapScrollRect* snap = nullptr;
    std::vector<GameObject*> cells;
    std::vector<GameObject*> indicators;
    std::vector<int> changes;

private:
    void MakeEffects() {
        GameObject* o = e.CreateObject("OtherAudioSources");
        o->SetActive(false);
        o->AddComponent<AudioSource>();
        auto* pool = o->AddComponent<OtherAudioSources>();
        pool->button = std::make_shared<AudioClip>("click", 0.1f);
        o->SetActive(true);
    }
};

}  // namespace snaptest
