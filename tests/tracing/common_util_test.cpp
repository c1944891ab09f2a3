/*
 * Checks three kinds of static helper: finding children by tag, turning a rect into screen space,
 * and playing a clip on a throwaway object. Each test runs in its own TracingScene, which supplies
 * the engine. Sounds are judged by the returned source and by the audio lines of the trace, which
 * OneShotTest filters down to one-shot playback.
 */
#include "tracing/common_util.h"

#include <gtest/gtest.h>

#include "shell/my_user_settings.h"
#include "tracing_fixture.h"

namespace tracingtest {
namespace {

using ABC::Tracing::CommonUtil;

// The search stays one level deep: "deep" has the wanted tag but sits under a, so it is left out,
// while the inactive c is still found. An empty tag or a null parent gives nullptr or an empty
// list.
TEST(CommonUtilTest, FindsDirectChildrenByTagInChildOrder) {
    TracingScene scene;
    GameObject* parent = scene.e.CreateObject("parent");
    GameObject* a = scene.e.CreateObject("a", parent);
    GameObject* b = scene.e.CreateObject("b", parent);
    GameObject* c = scene.e.CreateObject("c", parent);
    GameObject* deep = scene.e.CreateObject("deep", a);
    a->tag = c->tag = deep->tag = "Number";
    b->tag = "Fill";
    c->SetActive(false);
    EXPECT_EQ(CommonUtil::FindChildByTag(parent, "Number"), a);
    EXPECT_EQ(CommonUtil::FindChildByTag(parent, "Fill"), b);
    EXPECT_EQ(CommonUtil::FindChildrenByTag(parent, "Number"), (std::vector<GameObject*>{a, c}));
    EXPECT_EQ(CommonUtil::FindChildByTag(parent, "Start"), nullptr);
    EXPECT_EQ(CommonUtil::FindChildByTag(parent, ""), nullptr);
    EXPECT_EQ(CommonUtil::FindChildByTag(nullptr, "Fill"), nullptr);
    EXPECT_TRUE(CommonUtil::FindChildrenByTag(parent, "").empty());
    EXPECT_TRUE(CommonUtil::FindChildrenByTag(nullptr, "Number").empty());
}

TEST(CommonUtilTest, RectToScreenSpaceScalesTheSizeByTheWorldScale) {
    TracingScene scene;
    GameObject* root = scene.e.CreateObject("root");
    root->transform().SetLocalScale({2, 3, 1});
    GameObject* stroke = scene.e.CreateObject("stroke", root);
    stroke->transform().SetLocalScale({0.5f, 2, 1});
    stroke->transform().SetPosition({10, 100, 0});
    stroke->AddRect().sizeDelta = {4, 5};
    // The world scale is (2 * 0.5, 3 * 2) = (1, 6), so the 4 by 5 size becomes 4 by 30. The y axis
    // is turned over against the screen height of 800, giving 700, while x stays 10.
    const Rect r = CommonUtil::RectToScreenSpace(*stroke->rect());
    EXPECT_EQ(r, (Rect{10, 800 - 100, 4, 30}));
}

class OneShotTest : public ::testing::Test {
protected:
    std::vector<nlohmann::json> OneShotLines() const {
        std::vector<nlohmann::json> out;
        for (const auto& l : scene.Lines("audio"))
            if (l["source"] == "oneshot") out.push_back(l);
        return out;
    }
    TracingScene scene;
    std::shared_ptr<const AudioClip> ding = std::make_shared<AudioClip>("stroke_complete", 0.25f);
};

// The last two rows fix the precedence: with a settings object its switch decides even though the
// stored value is 1, and without one the stored 0 decides.
TEST_F(OneShotTest, IsSilentWithoutAClipAtVolumeZeroOrWithTheMusicSwitchOff) {
    struct Case {
        const char* what;
        bool clip;
        float volume;
        int storedMusic;    // -1: not stored
        int settingsMusic;  // -1: no settings object
    };
    const Case cases[] = {
        {"no clip", false, 1, -1, -1},
        {"volume 0", true, 0, -1, -1},
        {"music off in the settings", true, 1, 1, 0},
        {"music off as stored, no settings object", true, 1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the value the previous row stored, so that -1 really means not stored.
        PreferenceStore::Current().DeleteAll();
        if (c.storedMusic >= 0) PreferenceStore::Current().SetInt(MyUserSettings::MUSIC_KEY, c.storedMusic);
        GameObject* holder = nullptr;
        if (c.settingsMusic >= 0) {
            holder = scene.e.CreateObject("settings");
            holder->AddComponent<MyUserSettings>()->isBGMuiscOn = c.settingsMusic == 1;
        }
        EXPECT_EQ(CommonUtil::PlayOneShotClipAt(c.clip ? ding : nullptr, {1, 2, 0}, c.volume), nullptr);
        scene.Frames(1);
        EXPECT_EQ(scene.e.Find(CommonUtil::ONE_SHOT_OBJECT_NAME), nullptr);
        EXPECT_TRUE(OneShotLines().empty());
        // The next row may need to run without a settings object, so this one must be gone at
        // once.
        if (holder) engine::DestroyImmediate(holder);
    }
}

// The clip lasts 0.25 s. After 14 frames (0.233 s) the object is still there, after 16 (0.267 s)
// it is gone.
TEST_F(OneShotTest, PlaysOnceOnATemporaryObjectThatGoesWithTheClip) {
    AudioSource* source = CommonUtil::PlayOneShotClipAt(ding, {1, 2, 0}, 0.5f);
    ASSERT_NE(source, nullptr);
    GameObject* temp = source->gameObject();
    EXPECT_EQ(temp->name, "one shot audio");
    EXPECT_EQ(temp->transform().Position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(source->clip, ding);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_FALSE(source->loop);
    EXPECT_EQ(source->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_TRUE(source->IsPlaying());
    // The Ref turns false when the object is destroyed, which the raw pointer temp cannot show.
    const Ref<GameObject> alive = temp;
    scene.Frames(14);  // 0.233 s
    EXPECT_TRUE(alive);
    scene.Frames(2);
    EXPECT_FALSE(alive);
    const auto lines = OneShotLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["clip"], "stroke_complete");
    EXPECT_EQ(lines[0]["action"], "play");
}

}  // namespace
}  // namespace tracingtest
