#pragma once
// The tracing controller of a tracing scene: each frame it moves the cursor and the glow to the pointer, takes
// the due stroke when its start marker is touched, turns pointer movement into that stroke's fill (radial,
// linear or point), completes strokes and shapes, and shows which stroke is next. A press and its release in
// the same frame (a quick tap) are both handled in that frame, the press first: the tap takes nothing that lasts.
//
// Process-wide slots: `instance` (the live controller; reads null once it is destroyed) and `compoundShape`
// (the compound shape in play, or none; a Shape reads it when it starts).
//
// The session half runs only with `runsSession` set (the scene "Game" sets it on the controller's inactive
// object, with the other fields, before activating it); the Playground and hand-built test scenes override
// OnShapeComplete() and use the input half alone. A session, in short:
//   creation  the chosen cell (TableShape::selectedShape) of the catalogue named by
//             ShapesManager::shapeManagerReference is copied under `shapeParent` and spoken; the stored pencil
//             ("lastColorCode") is chosen; the content list is read
//   start     the cell's word clip and picture and every number clip load in the background
//   finale    by sub-category: a letter moves aside and shrinks, its picture grows in and its clip plays; a
//             number counts its pictures aloud; a word spins its letters and says itself
//   popup     the completion popup (`_winPanel`); 2 s later the interstitial chance (ShowAd); when the popup has
//             closed, the next cell of the current table (ShapesTable::shapes) by reloading the scene
// Every move to another cell reloads the scene: only the chosen cell, the catalogue reference, the compound
// slot and the stored pencil survive. Destroying the controller cancels its routines and scheduled calls.
// Every finished shape writes {"ev":"shape","name":…,"action":"complete"}; a finished compound shape adds its
// own line, with "compound":true, after its last member's.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio_clip.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/math.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/ref.h"
#include "platform/engine/resources.h"
#include "platform/engine/routine.h"
#include "platform/engine/text.h"
#include "tracing/alphabet_data.h"
#include "tracing/compound_shape.h"
#include "tracing/game_manager_observer.h"
#include "tracing/path.h"
#include "tracing/pencil.h"
#include "tracing/shape.h"
#include "tracing/shapes_manager.h"
#include "tracing/table_shape.h"
#include "tracing/tracing_names.h"

class ICelebrate;

namespace ABC::Tracing {

class IWin;

class GameManager : public engine::Component {
public:
    static constexpr float HAND_RETURN_DELAY = 1.0f;
    static constexpr const char* START_TAG = Names::START;
    static constexpr const char* COLLIDER_TAG = Names::COLLIDER;
    static constexpr const char* FILL_TAG = Names::FILL;

    static inline engine::Ref<GameManager> instance;
    static inline engine::Ref<CompoundShape> compoundShape;
    // Told of the finger and the strokes (see game_manager_observer.h); null when nothing keeps a record.
    static inline GameManagerObserver* observer = nullptr;

    engine::Ref<Shape> shape;
    engine::Ref<Quillmere::Path> path;
    engine::Ref<engine::Image> pathFillImage;
    bool _isRunning = true;
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::GameObject> brightEffect;
    engine::Ref<Pencil> currentPencil;
    engine::Vector3 _clickPostion{};
    engine::Vector2 direction{};
    float angle = 0;
    float angleOffset = 0;
    float clockWiseSign = 1;
    float targetQuarter = TARGET_QUARTER_START;
    float fillAmount = 0;
    engine::Hit2D hit2d;
    std::shared_ptr<const engine::AudioClip> correctSFX;
    engine::Ref<engine::AudioSource> effectsAudioSource;

    // Session fields, set by the scene.
    static constexpr float ON_COMPLETE_SIZE = 0.8f;
    static constexpr const char* LAST_COLOR_CODE = "lastColorCode";
    static constexpr const char* COMPLETED = "Completed";
    static constexpr const char* SHOW_AD = "ShowAd";
    static constexpr float AD_DELAY = 2.0f;          // after the popup opens
    static constexpr float LETTER_POPUP_WAIT = 2.0f;  // PostShapeComplete waits, by finale
    static constexpr float WORD_POPUP_WAIT = 2.5f;
    static constexpr float NUMBER_POPUP_WAIT = 1.0f;
    static constexpr float COUNT_STEP = 0.5f;         // between counted pictures

    bool runsSession = false;
    engine::Ref<ShapesManager> shapesManager;
    engine::Ref<engine::GameObject> shapeParent;
    engine::Ref<engine::GameObject> navPanel;
    engine::Ref<engine::Animator> nextButton;
    engine::Ref<engine::GameObject> placeHolder;
    float onCompleteSize = ON_COMPLETE_SIZE;
    engine::Ref<engine::Image> onCompletePanel;
    engine::Ref<engine::GameObject> alphabetPanel;
    engine::Ref<engine::Image> alphabetImage;
    engine::Ref<engine::Text> alphabetNameText;
    engine::Ref<engine::Image> compoundAlphabetImage;
    engine::Ref<engine::GameObject> numberPanel;
    std::vector<engine::Ref<engine::Image>> numberPanelImages;
    std::vector<TableShape> wordTableShapes;
    // Template path of the persistent carrier (TracingMultiton), created when none exists.
    std::string tracingIndesctrables;
    // An ICelebrate component (the confetti controller), found at creation.
    engine::Ref<engine::Component> celebrateParticleEffect;
    // The IWin component on this controller's own object, taken at creation.
    engine::Ref<engine::Component> _winPanel;
    std::shared_ptr<const engine::AudioClip> completedSFX;
    std::vector<engine::Ref<Pencil>> currentPencils;
    bool _isGameActive = true;
    bool _isInProgress = true;

    // Content (the content list and what the traced shape shows and says).
    std::vector<AlphabetJsonData> currentAlphabetDataList;
    AlphabetData currentSelectedAlphabetData;
    std::vector<std::shared_ptr<const engine::AudioClip>> numberAudioClips;

    // The pointer in world units, z = 0: the first touch on a touch device (screen (0, 0) with no finger
    // down), the mouse elsewhere.
    engine::Vector3 GetCurrentPlatformClickPosition(const engine::Camera& camera) const;
    // The cursor hand onto `position`, mirrored while the left-handed switch is on.
    void DrawHand(engine::Vector3 position);
    void DrawBrightEffect(engine::Vector3 position);
    void EnableHand();
    void DisableHand();

    void OnStartHitCollider(const engine::Hit2D& hit);
    void RadialFill();
    void LinearFill();
    void PointFill();
    void CheckPathComplete();
    bool CheckShapeComplete() const;
    void ResetPath();
    void ReleasePath();
    void ResetTargetQuarter() { targetQuarter = TARGET_QUARTER_START; }
    void PlayCorrectSFX();

    // Dims every other member of the compound in play, shows `s`'s due stroke, and its hand after 0.2 s.
    void StartAutoTracing(Shape* s);

    // Every stroke of `shape` is complete and `shape` is marked so: the next member of a compound, or the
    // finale of the sub-category. Does nothing without `runsSession`.
    virtual void OnShapeComplete();

    // Session operations.
    void CreateShape();
    void NextShape();
    void PreviousShape();
    void ResetShape();
    void ReloadSceneAndShowAlphabet();
    void ShowAd();
    void ResumeGame();
    void EnableGameManager();
    void DisableGameManager();
    // Whether the navigation button takes taps.
    void ToggleButton(bool selected);
    void ShowAlphabetForCompound();
    void SetAlphabetSprite();
    void SetWordAlphabetSprite();
    void PlaySound();
    void AnimateWord();
    void PauseGame() { _isGameActive = false; }
    void AutoNextAfterComplete();
    void Callback();
    // The chosen pencil's colour on the badges (and fills) of every stroke still to trace.
    void PaintPendingStrokes();

    // Content.
    void SetAlphabetDataClass();
    void SetCurrentSelectedAlphabetData();
    engine::Routine GetAlphabetData(std::string alphabet,
                                    std::function<void(std::shared_ptr<const engine::Sprite>,
                                                       std::shared_ptr<const engine::AudioClip>)> OnComplete);
    engine::Routine GetAllNumberAudio();
    // One packaged resource in the background: T is engine::AudioClip or engine::Picture. `OnComplete` gets
    // it, or null when the path has nothing of that kind.
    template <class T>
    engine::Routine LoadAsset(std::string path, std::function<void(std::shared_ptr<T>)> OnComplete);

    ICelebrate* Celebration() const;
    IWin* WinPanel() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame(float dt) override;
    void OnDestroy() override;

    engine::Routine ResizeAndRelocateShape();
    engine::Routine OnNumberShapeCompletion();
    engine::Routine PostShapeComplete(float waitPeriod);

    // Starts or stops the glow's particle emission.
    void SetGlowEmission(bool on);

private:
    void SessionCreate();
    void MoveToPlaceHolder();
    // The shapes in play: the compound's members, or the plain shape.
    std::vector<Shape*> ShapesInPlay() const;
    engine::Vector3 PointerWorld(const engine::Camera& camera) const;
    void TraceCompletion(const Shape& finished) const;
};

}  // namespace ABC::Tracing
