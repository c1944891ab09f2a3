// The session half of the tracing controller: creating the shape, the finales, the popup, the interstitial
// chance and moving on (see game_manager.h).
#include <charconv>

#include "audio/other_audio_sources.h"
#include "effects/i_celebrate.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/sprite.h"
#include "platform/engine/trace.h"
#include "platform/tween/tweens.h"
#include "services/ads/ad_counter_check.h"
#include "services/ads/banner_service.h"
#include "services/ads/interestial_service.h"
#include "shell/app_constants.h"
#include "shell/game_scene_changer.h"
#include "tracing/common_util.h"
#include "tracing/i_win.h"
#include "tracing/tracing_multiton.h"
#include "tracing/ui_events.h"

namespace ABC::Tracing {
namespace {

bool IsWord() { return AppConstants::selectedSubCategoryType == SubCategoryType::WORD; }

// IDs start at 1 and 0 stands for no chosen cell, so the callers can tell the two apart without
// testing `selectedShape` themselves. The cell with ID k is taken to sit at index k - 1 of its
// table and of the catalogue.
int SelectedId() { return TableShape::selectedShape ? TableShape::selectedShape->ID : 0; }

// Goes through the scene changer when there is one; otherwise it loads the active scene again by
// its own name.
void Reload() {
    if (GameSceneChanger* changer = GameSceneChanger::Instance()) {
        changer->ReloadScene();
        return;
    }
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    scenes.LoadScene(scenes.ActiveSceneName());
}

// `index` is zero-based and not checked here, so callers must have compared it with the table's
// size. The choice is stored before the reload because the next controller reads it while it is
// being created.
void ChooseAndReload(int index) {
    TableShape::selectedShape = ShapesTable::shapes[index];
    Reload();
}

void SetRunScale(Pencil* pencil, bool on) {
    if (!pencil) return;
    if (engine::Animator* animator = pencil->animator()) animator->SetBool(Pencil::RUN_SCALE, on);
}

// The whole title must be a decimal number that fits an int: "12" gives 12, while "12a", an empty
// title or an overflowing one gives 0, which makes the number finale count nothing.
int ParseTitle(const std::string& title) {
    int n = 0;
    const auto [end, ec] = std::from_chars(title.data(), title.data() + title.size(), n);
    return ec == std::errc() && end == title.data() + title.size() ? n : 0;
}

}  // namespace

// The field is held as a plain Component and cast to the interface on each call. A field that is
// empty or holds another kind of component gives null, so callers test the result.
ICelebrate* GameManager::Celebration() const { return dynamic_cast<ICelebrate*>(celebrateParticleEffect.Get()); }

IWin* GameManager::WinPanel() const { return dynamic_cast<IWin*>(_winPanel.Get()); }

// Members come in the compound's own order, with empty references left out, so the result can be
// shorter than the member list. When a compound is in play its members are used and `shape`, which
// is just the current one of them, is not consulted.
std::vector<Shape*> GameManager::ShapesInPlay() const {
    std::vector<Shape*> out;
    if (const CompoundShape* compound = compoundShape.Get()) {
        for (const engine::Ref<Shape>& member : compound->shapes)
            if (Shape* s = member.Get()) out.push_back(s);
    } else if (Shape* s = shape.Get()) {
        out.push_back(s);
    }
    return out;
}

// The order matters: the table, the catalogue and the content list must be in place before
// CreateShape, which looks the chosen cell up in the catalogue. Loading of the clips and the
// picture is left to OnStart, which needs the shape made here.
void GameManager::SessionCreate() {
    // Words bring their own table from the scene. NextShape, PreviousShape and the popup's
    // callback all step through ShapesTable::shapes, so it has to be replaced before any of them
    // can run.
    if (IsWord()) ShapesTable::shapes = wordTableShapes;
    // The carrier outlives scene reloads, so it is made only when no instance exists yet;
    // otherwise every reload would add another.
    if (!TracingMultiton::instance && !tracingIndesctrables.empty())
        engine::Resources::Instantiate(tracingIndesctrables);
    // Cleared first, so an empty reference name or a missing object leaves no catalogue, and
    // CreateShape then creates nothing.
    shapesManager = nullptr;
    if (!ShapesManager::shapeManagerReference.empty())
        if (engine::GameObject* o = engine::Engine::Current().Find(ShapesManager::shapeManagerReference))
            shapesManager = o->GetComponent<ShapesManager>();
    for (engine::Component* c : gameObject()->GetComponents<engine::Component>())
        if (dynamic_cast<IWin*>(c)) {
            _winPanel = c;
            break;
        }
    SetAlphabetDataClass();
    targetQuarter = TARGET_QUARTER_START;
    CreateShape();
    celebrateParticleEffect = nullptr;
    for (engine::Component* c : engine::Engine::Current().FindObjectsOfType<engine::Component>())
        if (dynamic_cast<ICelebrate*>(c)) {
            celebrateParticleEffect = c;
            break;
        }
    // With no pencils in the row the stored index is not read and `currentPencil` stays as the
    // scene set it.
    if (!currentPencils.empty()) {
        int k = engine::PreferenceStore::Current().GetInt(LAST_COLOR_CODE, 0);
        // A stored index beyond the row (the row shrank) falls back to the first pencil.
        if (k < 0 || k >= static_cast<int>(currentPencils.size())) k = 0;
        currentPencil = currentPencils[k];
        UIEvents::PencilClickEvent(currentPencil.Get(), "GameManageawake");
        if (Pencil* chosen = currentPencil.Get()) chosen->EnableSelection();
    }
    ToggleButton(true);
}

// Runs after SessionCreate, so `shape`, `compoundShape` and the content list are already set when
// the two loading routines start from them.
void GameManager::OnStart() {
    if (!runsSession) return;
    if (!effectsAudioSource)
        if (engine::GameObject* carrier = engine::Engine::Current().Find(AudioSources::OBJECT_NAME)) {
            // The effects player is known only by its position among the carrier's audio sources,
            // so the count is checked before indexing. With too few sources `effectsAudioSource`
            // stays null and the completion sound is skipped.
            const std::vector<engine::AudioSource*> players = carrier->GetComponents<engine::AudioSource>();
            if (players.size() > AudioSources::EFFECTS_PLAYER)
                effectsAudioSource = players[AudioSources::EFFECTS_PLAYER];
        }
    qmk::ads::BannerService::SetBannerActive(true);
    if (GameSceneChanger* changer = GameSceneChanger::Instance()) changer->SetBack();
    SetCurrentSelectedAlphabetData();
    StartRoutine(GetAllNumberAudio());
    SetRunScale(currentPencil.Get(), true);
}

// Replaces whatever shape is in the scene with a copy of the chosen cell's shape. If nothing can
// be created, `shape` stays null and the method returns before EnableGameManager, leaving the
// running state as it was.
void GameManager::CreateShape() {
    if (engine::Animator* next = nextButton.Get()) next->SetBool(Names::SELECT, false);
    engine::Engine& e = engine::Engine::Current();
    // The compound is looked for first because its members are Shapes too: a search for a plain
    // Shape could find one member and destroy it alone. Immediate destruction makes sure the old
    // shape is gone before the new one is instantiated below.
    if (CompoundShape* old = e.FindObjectOfType<CompoundShape>())
        engine::DestroyImmediate(old->gameObject());
    else if (Shape* plain = e.FindObjectOfType<Shape>())
        engine::DestroyImmediate(plain->gameObject());
    shape = nullptr;
    compoundShape = nullptr;

    ShapesManager* catalogue = shapesManager.Get();
    // Turns the one-based ID into a catalogue index: ID 1 gives 0, and no selection gives -1,
    // which the range test rejects.
    const int index = SelectedId() - 1;
    if (catalogue && TableShape::selectedShape && index >= 0 && index < static_cast<int>(catalogue->shapes.size())) {
        catalogue->lastSelectedGroup = index;
        engine::GameObject* parent = shapeParent.Get();
        // A word is hung one level higher, from the parent of `shapeParent`. MoveToPlaceHolder
        // moves and scales `shapeParent` itself, so that movement belongs to letters and numbers.
        if (parent && IsWord()) parent = parent->Parent();
        if (engine::GameObject* root = catalogue->shapes[index].gameBlueprint.Instantiate(parent)) {
            // The slot is filled before StartAutoTracing, which uses the compound in play to dim
            // the other members.
            compoundShape = root->GetComponent<CompoundShape>();
            if (CompoundShape* compound = compoundShape.Get()) {
                for (const engine::Ref<Shape>& member : compound->shapes)
                    if (Shape* s = member.Get()) s->gameObject()->SetActive(true);
                // A negative index means there is no member to trace; `shape` then stays null and
                // the check further down ends the method.
                const int first = compound->GetCurrentShapeIndex();
                if (first >= 0) {
                    shape = compound->shapes[first];
                    StartAutoTracing(shape.Get());
                    ShowAlphabetForCompound();
                }
            } else if (Shape* plain = root->GetComponent<Shape>()) {
                shape = plain;
                plain->ToggleAnimator(true);
            }
        }
    }
    Shape* s = shape.Get();
    if (!s) return;
    if (IsWord()) {
        if (OtherAudioSources* effects = OtherAudioSources::Instance())
            effects->PlayAudio(currentSelectedAlphabetData.clip, false);
    } else {
        s->Spell();
    }
    PaintPendingStrokes();
    EnableGameManager();
}

// Covers all members of a compound, including inactive children, and can be called repeatedly.
// CreateShape calls it before SessionCreate has picked the stored pencil, so a null pencil is an
// ordinary case here and simply paints nothing.
void GameManager::PaintPendingStrokes() {
    const Pencil* pencil = currentPencil.Get();
    if (!pencil) return;
    for (Shape* s : ShapesInPlay())
        for (Quillmere::Path* p : s->gameObject()->GetComponentsInChildren<Quillmere::Path>(true)) {
            // Completed strokes keep the colour they were traced in. For the rest, a fill is
            // recoloured only while its amount is 0, so a stroke already partly traced does not
            // change colour midway; its number badges are tinted either way.
            if (p->completed) continue;
            if (engine::GameObject* fill = CommonUtil::FindChildByTag(p->gameObject(), FILL_TAG))
                if (auto* image = fill->GetComponent<engine::Image>(); image && image->FillAmount() <= 0)
                    image->color = pencil->value;
            if (engine::GameObject* numbers = p->gameObject()->FindChild(Names::NUMBERS))
                for (engine::Image* badge : numbers->GetComponentsInChildren<engine::Image>(true))
                    if (badge->gameObject()->tag == Names::NUMBER) badge->tint = pencil->value;
        }
}

void GameManager::EnableGameManager() {
    if (engine::GameObject* panel = navPanel.Get()) panel->SetActive(true);
    _isRunning = true;
}

// Hides the navigation panel and clears `_isRunning` together. OnShapeComplete calls this before
// starting a finale, and CreateShape brings both back through EnableGameManager.
void GameManager::DisableGameManager() {
    if (engine::GameObject* panel = navPanel.Get()) panel->SetActive(false);
    _isRunning = false;
}

void GameManager::ToggleButton(bool selected) {
    if (GameSceneChanger* changer = GameSceneChanger::Instance()) changer->ToggleBackButton(selected);
}

void GameManager::ShowAlphabetForCompound() {
    if (engine::Image* image = compoundAlphabetImage.Get()) image->SetEnabled(true);
}

// The caption is the sprite's own name, and becomes empty when no picture was loaded. Without an
// image to fill, the caption is left alone as well.
void GameManager::SetAlphabetSprite() {
    engine::Image* image = alphabetImage.Get();
    if (!image) return;
    image->sprite = currentSelectedAlphabetData.sprite;
    if (engine::Text* caption = alphabetNameText.Get())
        caption->text = currentSelectedAlphabetData.sprite ? currentSelectedAlphabetData.sprite->name : "";
}

void GameManager::SetWordAlphabetSprite() {
    if (engine::Image* image = compoundAlphabetImage.Get()) image->sprite = currentSelectedAlphabetData.sprite;
}

void GameManager::PlaySound() {
    if (OtherAudioSources* effects = OtherAudioSources::Instance())
        effects->PlayAudio(currentSelectedAlphabetData.clip, false);
}

// The letters turn a full 360 degrees about z, which ends in the same orientation as 0, so the
// word reads normally again after half a second.
void GameManager::AnimateWord() {
    if (engine::Image* image = compoundAlphabetImage.Get())
        tween::PunchScale(image->gameObject(), {1.1f, 1.1f, 1.1f}, 1, 1, 1);
    if (const CompoundShape* compound = compoundShape.Get())
        for (const engine::Ref<Shape>& member : compound->shapes)
            if (Shape* s = member.Get())
                tween::LocalRotate(s->gameObject(), {0, 0, 360}, 0.5f, tween::RotateMode::Beyond360);
}

// Moves on only when no advert has paused the game and the finale has finished, which
// PostShapeComplete marks by clearing `_isInProgress`.
void GameManager::AutoNextAfterComplete() {
    if (_isGameActive && !_isInProgress) NextShape();
}

void GameManager::Callback() { AutoNextAfterComplete(); }

// Has two outcomes. While a compound still has unfinished members, the next one becomes `shape`
// and tracing goes on. Otherwise input is switched off and one finale routine is started; the
// letter, word and number finales all end in PostShapeComplete.
void GameManager::OnShapeComplete() {
    if (!runsSession) return;
    CompoundShape* compound = compoundShape.Get();
    if (compound && !compound->IsCompleted()) {
        const int next = compound->GetCurrentShapeIndex();
        if (next >= 0) shape = compound->shapes[next];
        StartAutoTracing(shape.Get());
        PlayCorrectSFX();
        return;
    }
    DisableHand();
    SetGlowEmission(false);

    const SubCategoryType sub = AppConstants::selectedSubCategoryType;
    // A word says its loaded clip and a letter spells itself. A number stays silent here, because
    // its finale counts aloud and would otherwise talk over it.
    if (sub == SubCategoryType::WORD) {
        if (OtherAudioSources* effects = OtherAudioSources::Instance())
            effects->PlayAudio(currentSelectedAlphabetData.clip, false);
    } else if (sub != SubCategoryType::NUMBER) {
        if (Shape* s = shape.Get()) s->Spell();
    }
    for (Shape* s : ShapesInPlay()) {
        engine::Animator* animator = s->gameObject()->GetComponent<engine::Animator>();
        if (!animator) continue;
        // The animator's bool parameter carries the name of the shape's own object, so renaming
        // the object without the parameter breaks this link. Word letters skip the Completed
        // trigger; AnimateWord turns them instead.
        animator->SetBool(s->gameObject()->name, false);
        if (sub != SubCategoryType::WORD) animator->SetTrigger(COMPLETED);
    }
    DisableGameManager();

    switch (sub) {
        case SubCategoryType::UPPERCASE:
        case SubCategoryType::LOWERCASE:
            if (GameManager* live = instance.Get()) live->ToggleButton(false);
            StartRoutine(ResizeAndRelocateShape());
            break;
        case SubCategoryType::WORD:
            ToggleButton(false);
            if (ICelebrate* celebrate = Celebration()) celebrate->StartShapeCelebration();
            AnimateWord();
            StartRoutine(PostShapeComplete(WORD_POPUP_WAIT));
            break;
        case SubCategoryType::NUMBER:
            ToggleButton(false);
            StartRoutine(OnNumberShapeCompletion());
            break;
        default:
            break;
    }
}

// Shared by the letter and number finales. Both tweens last 1 s and run side by side; the callers
// wait only 0.5 s, so the next step begins while the shape is still moving.
void GameManager::MoveToPlaceHolder() {
    // The node the copy hangs from moves, so a number of several digits keeps its proportions.
    engine::GameObject* node = shapeParent.Get();
    const engine::GameObject* target = placeHolder.Get();
    if (node && target) {
        tween::Move(node, target->transform().Position(), 1);
        tween::Scale(node, onCompleteSize, 1);
    }
    SetAlphabetSprite();
}

// Counted from the celebration, the steps are: move at 1 s, picture starts growing at 1.5 s, its
// clip at 2.5 s. PostShapeComplete is started alongside the growth, so its 2 s wait opens the
// popup at about 3.5 s, one second into the clip.
engine::Routine GameManager::ResizeAndRelocateShape() {
    if (engine::Image* panel = onCompletePanel.Get()) {
        engine::Ref<engine::GameObject> panelObject = panel->gameObject();
        tween::Scale(panelObject.Get(), {1, 1, 1}, 0.1f);
        // Waits for the panel to reach full size exactly. The reference is captured rather than a
        // raw pointer, so the wait also ends if the panel is destroyed in the meantime.
        co_await engine::Until([panelObject] { return !panelObject || panelObject->transform().LocalScale().x == 1; });
    }
    if (ICelebrate* celebrate = Celebration()) celebrate->StartShapeCelebration();
    co_await engine::Seconds(1);
    MoveToPlaceHolder();
    co_await engine::Seconds(0.5f);
    const SubCategoryType sub = AppConstants::selectedSubCategoryType;
    if (sub == SubCategoryType::UPPERCASE || sub == SubCategoryType::LOWERCASE)
        if (engine::GameObject* panel = alphabetPanel.Get())
            tween::Scale(panel, {1, 1, 1}, 1).OnComplete(engine::Delegate<>::Owned(this, [this] {
                PlaySound();
                if (ICelebrate* celebrate = Celebration())
                    if (engine::ParticleSystem* particles = celebrate->GetParticleSystem().Get()) particles->Play();
            }));
    StartRoutine(PostShapeComplete(LETTER_POPUP_WAIT));
}

// Counted from the celebration, the counting starts at 2.5 s. For the title "3" the pictures
// appear at 2.5, 3.0 and 3.5 s, the loop ends at 4.0 s and the popup opens at 5.0 s.
engine::Routine GameManager::OnNumberShapeCompletion() {
    if (engine::Image* panel = onCompletePanel.Get()) tween::Scale(panel->gameObject(), {1, 1, 1}, 0.1f);
    if (ICelebrate* celebrate = Celebration()) celebrate->StartShapeCelebration();
    co_await engine::Seconds(1);
    MoveToPlaceHolder();
    co_await engine::Seconds(0.5f);
    if (engine::GameObject* panel = numberPanel.Get()) tween::Scale(panel, {1, 1, 1}, 1);
    co_await engine::Seconds(1);
    // Collected afresh from the panel, replacing anything set earlier. The order of this list
    // decides which picture grows at each count.
    numberPanelImages.clear();
    if (engine::GameObject* panel = numberPanel.Get())
        for (engine::Image* image : panel->GetComponentsInChildren<engine::Image>(true))
            numberPanelImages.emplace_back(image);
    const CompoundShape* compound = compoundShape.Get();
    const Shape* traced = shape.Get();
    // For a compound the title comes from its root object, because `shape` is only one digit of
    // the number. The title is copied into a local string before the loop waits, so the counting
    // no longer depends on the shape.
    const std::string title = compound ? ShapeTitle(compound->gameObject()->name) : traced ? traced->Title() : "";
    const int n = ParseTitle(title);
    // Picture i is paired with clip i, so both lists must be in counting order. A title that is
    // not a number gives n = 0 and goes straight on to the popup.
    for (int i = 0; i < n; ++i) {
        // Counts as far as there are pictures and clips; a longer count would have nothing to show.
        if (i >= static_cast<int>(numberPanelImages.size()) || i >= static_cast<int>(numberAudioClips.size())) {
            engine::Trace::Error("Game: " + title + " counts past the " + std::to_string(numberPanelImages.size()) +
                                 " counting pictures or the " + std::to_string(numberAudioClips.size()) +
                                 " number clips; the count stops at " + std::to_string(i));
            break;
        }
        if (engine::Image* image = numberPanelImages[i].Get()) tween::Scale(image->gameObject(), {1, 1, 1}, 0.2f);
        if (OtherAudioSources* effects = OtherAudioSources::Instance()) effects->PlayAudio(numberAudioClips[i], false);
        co_await engine::Seconds(COUNT_STEP);
    }
    StartRoutine(PostShapeComplete(NUMBER_POPUP_WAIT));
}

engine::Routine GameManager::PostShapeComplete(float waitPeriod) {
    co_await engine::Seconds(waitPeriod);
    // Cleared before the popup opens, because ReloadSceneAndShowAlphabet does nothing while the
    // flag is set; closing the popup would otherwise not lead to the next cell.
    _isInProgress = false;
    if (IWin* win = WinPanel()) {
        // The popup's callback holds a reference that turns null with the controller, since the
        // popup may call back after a scene change.
        engine::Ref<GameManager> self = this;
        win->ShowPopup([self] {
            if (GameManager* live = self.Get()) live->ReloadSceneAndShowAlphabet();
        });
    }
    // The delay runs from the opening of the popup, whether or not it has been closed. If closing
    // it reloads the scene within 2 s, the controller is destroyed and this chance goes with it.
    Schedule(SHOW_AD, AD_DELAY, [this] { ShowAd(); });
    if (completedSFX && effectsAudioSource)
        CommonUtil::PlayOneShotClipAt(completedSFX, {0, 0, 0}, effectsAudioSource->volume);
    co_await engine::NextFrame();
}

void GameManager::ShowAd() {
    // These early returns leave the counter untouched, so a finished shape counts towards an
    // advert only when adverts are allowed and the first-time flag is off.
    if (!AppConstants::SHOW_ADS() || AppConstants::IS_FIRST_TIME) return;
    const std::shared_ptr<qmk::ads::Counter> counter = qmk::ads::AdCounterCheck::_interstitialCounter;
    if (!counter) {
        // Without the shared counter there is no break to count; the session goes on without an advert.
        engine::Trace::Error("Game: no interstitial counter (AdCounterCheck) has started; no advert chance");
        return;
    }
    if (counter->IsCounterReached()) {
        counter->ResetCounter();
        qmk::ads::BannerService::SetBannerActive(false);
        // Stops the popup's callback from changing the scene during the advert. It is set before
        // the service is called, so that a callback made at once still leaves the game active at
        // the end.
        _isGameActive = false;
        engine::Ref<GameManager> self = this;
        qmk::ads::InterestialService::ShowAdIfApplicable([self] {
            if (GameManager* live = self.Get()) live->ResumeGame();
        });
    }
    // Also runs on the chance that has just reset the counter, so that chance already counts
    // towards the next advert.
    counter->IncrementCounter();
}

// Called when the advert service is done. The popup has cleared `_isInProgress` by then, so this
// moves to the next cell; NextShape sets the flag again, and a later closing of the popup has no
// further effect.
void GameManager::ResumeGame() {
    _isGameActive = true;
    if (!_isInProgress) NextShape();
}

// The popup's way onward. As IDs start at 1, the current ID is also the index of the next cell:
// with ID 3 of 26, index 3 holds ID 4. The last cell leaves for another scene, and an ID of 0 or
// beyond the table does nothing.
void GameManager::ReloadSceneAndShowAlphabet() {
    if (!_isGameActive || _isInProgress) return;
    const int id = SelectedId();
    const int n = static_cast<int>(ShapesTable::shapes.size());
    if (id > 0 && id < n) {
        ChooseAndReload(id);
    } else if (id == n && n > 0) {
        if (IsWord())
            UIEvents::ChangeScene(SceneNames::CATEGORIES);
        else
            UIEvents::LoadAlbumScene();
    }
}

// Steps like ReloadSceneAndShowAlphabet but checks neither flag, so callers decide whether moving
// is allowed. After the last word it goes to the main scene, where the popup's way goes to the
// categories.
void GameManager::NextShape() {
    _isInProgress = true;
    const int id = SelectedId();
    const int n = static_cast<int>(ShapesTable::shapes.size());
    if (id > 0 && id < n) {
        ChooseAndReload(id);
    } else if (id == n && n > 0) {
        if (IsWord())
            UIEvents::ChangeScene(SceneNames::MAIN_SCENE);
        else
            UIEvents::LoadAlbumScene();
    }
}

// From ID 5 the index is 3, which holds ID 4. Unlike NextShape this wraps round: the first cell,
// or no selection, leads to the last cell of the table.
void GameManager::PreviousShape() {
    const int id = SelectedId();
    const int n = static_cast<int>(ShapesTable::shapes.size());
    if (id > 1 && id <= n)
        ChooseAndReload(id - 2);
    else if (id <= 1 && n > 0)
        ChooseAndReload(n - 1);
}

// Clears the shapes in place without reloading the scene. In a compound every member is reset and
// spelled, but only the first becomes `shape` and starts tracing.
void GameManager::ResetShape() {
    if (engine::Animator* next = nextButton.Get()) next->SetBool(Names::SELECT, false);
    // A stroke still held lets go, so the drain is not undone by the finger.
    ReleasePath();
    ResetTargetQuarter();
    const bool compound = compoundShape.Get() != nullptr;
    const std::vector<Shape*> shapes = ShapesInPlay();
    for (size_t i = 0; i < shapes.size(); ++i) {
        Shape* it = shapes[i];
        it->completed = false;
        if (auto* animator = it->gameObject()->GetComponent<engine::Animator>()) animator->SetBool(COMPLETED, false);
        // Pending calls are cancelled and the hand hidden before StartAutoTracing below, so
        // nothing left from the earlier attempt interferes with the hand of the new one.
        it->CancelAll();
        it->DisableTracingHand();
        for (Quillmere::Path* p : it->gameObject()->GetComponentsInChildren<Quillmere::Path>()) p->Reset();
        if (!compound) {
            StartAutoTracing(it);
        } else if (i == 0) {
            shape = it;
            StartAutoTracing(it);
        }
        it->Spell();
    }
    // Comes last, when the strokes have been reset and count as pending again, so they take the
    // colour of the current pencil.
    PaintPendingStrokes();
}

// The list is cleared first, so a missing content resource leaves it empty; the loading routines
// then find no entries and finish without loading.
void GameManager::SetAlphabetDataClass() {
    currentAlphabetDataList.clear();
    const std::optional<std::string> text = engine::Resources::LoadText(ContentList::PATH);
    if (text) currentAlphabetDataList = ContentList::Parse(*text);
}

// The lookup key is the first character of the object's name; for a compound that is the first
// member present, so a word made of C, A and T looks up "C".
void GameManager::SetCurrentSelectedAlphabetData() {
    const CompoundShape* compound = compoundShape.Get();
    const Shape* first = nullptr;
    if (compound) {
        for (const engine::Ref<Shape>& member : compound->shapes)
            if ((first = member.Get())) break;
    } else {
        first = shape.Get();
    }
    if (!first || first->gameObject()->name.empty()) return;
    engine::Ref<GameManager> self = this;
    StartRoutine(GetAlphabetData(
        first->gameObject()->name.substr(0, 1),
        [self](std::shared_ptr<const engine::Sprite> sprite, std::shared_ptr<const engine::AudioClip> clip) {
            GameManager* live = self.Get();
            if (!live) return;
            live->currentSelectedAlphabetData.clip = std::move(clip);
            live->currentSelectedAlphabetData.sprite = std::move(sprite);
            // A word shows its picture as soon as it has loaded. A letter or number keeps it until
            // MoveToPlaceHolder puts it in the finale's panel.
            if (IsWord()) live->SetWordAlphabetSprite();
        }));
}

// `OnComplete` is called once on every path, with null for an empty path or a failed load, so a
// caller waiting for the result always gets an answer.
template <class T>
engine::Routine GameManager::LoadAsset(std::string path, std::function<void(std::shared_ptr<T>)> OnComplete) {
    constexpr engine::ResourceKind kind =
        std::is_same_v<T, engine::AudioClip> ? engine::ResourceKind::Clip : engine::ResourceKind::Picture;
    static_assert(std::is_same_v<T, engine::AudioClip> || std::is_same_v<T, engine::Picture>);
    if (path.empty()) {  // an entry without that resource: nothing to load, nothing wrong
        if (OnComplete) OnComplete(nullptr);
        co_return;
    }
    const std::shared_ptr<engine::ResourceRequest> request = engine::Resources::LoadAsync(path, kind);
    // A plain pointer in the wait: the request lives in this frame, and the condition copies nothing that owns.
    const engine::ResourceRequest* pending = request.get();
    co_await engine::Until([pending] { return pending->isDone; });
    std::shared_ptr<T> loaded;
    if constexpr (std::is_same_v<T, engine::AudioClip>)
        loaded = request->clip;
    else
        loaded = request->picture;
    if (OnComplete) OnComplete(std::move(loaded));
}

// The template is defined in this source file, so these instantiations are what other source files
// can link against. They match the two types the static_assert admits.
template engine::Routine GameManager::LoadAsset<engine::AudioClip>(
    std::string, std::function<void(std::shared_ptr<engine::AudioClip>)>);
template engine::Routine GameManager::LoadAsset<engine::Picture>(std::string,
                                                                 std::function<void(std::shared_ptr<engine::Picture>)>);

// The parameters are taken by value because the coroutine goes on using them after it suspends,
// when the caller's temporaries are gone. `OnComplete` runs once for each matching entry, so with
// duplicate keys the last one's picture and clip remain; with no match it is never called.
engine::Routine GameManager::GetAlphabetData(
    std::string alphabet,
    std::function<void(std::shared_ptr<const engine::Sprite>, std::shared_ptr<const engine::AudioClip>)> OnComplete) {
    // A copy: the list is read afresh with every scene, never while this walks it, but the copy costs little.
    const std::vector<AlphabetJsonData> entries = currentAlphabetDataList;
    for (const AlphabetJsonData& entry : entries) {
        if (!ContentList::KeysMatch(entry.alphabet, alphabet)) continue;
        // Results land in holders of their own; the child routines are named so no temporary spans a co_await.
        auto clip = std::make_shared<std::shared_ptr<engine::AudioClip>>();
        auto picture = std::make_shared<std::shared_ptr<engine::Picture>>();
        engine::Routine loadClip = LoadAsset<engine::AudioClip>(
            entry.alphabetAudioLoc, [clip](std::shared_ptr<engine::AudioClip> c) { *clip = std::move(c); });
        co_await loadClip;
        engine::Routine loadPicture = LoadAsset<engine::Picture>(
            entry.alphabetSpriteLoc, [picture](std::shared_ptr<engine::Picture> p) { *picture = std::move(p); });
        co_await loadPicture;
        std::shared_ptr<const engine::Sprite> sprite;
        // A sprite is made only from a picture that loaded; otherwise the callback gets a null
        // sprite, possibly with a good clip.
        if (*picture) sprite = engine::Sprite::FromPicture(*picture);
        if (OnComplete) OnComplete(sprite, *clip);
    }
}

// Loads one clip at a time so that the list keeps the order of the content entries. It grows while
// the session is already running, which is why the number finale compares with its size at each
// count.
engine::Routine GameManager::GetAllNumberAudio() {
    numberAudioClips.clear();
    const std::vector<AlphabetJsonData> entries = currentAlphabetDataList;
    for (const AlphabetJsonData& entry : entries) {
        if (!ContentList::NumberKey(entry.alphabet)) continue;
        auto clip = std::make_shared<std::shared_ptr<engine::AudioClip>>();
        engine::Routine load = LoadAsset<engine::AudioClip>(
            entry.alphabetAudioLoc, [clip](std::shared_ptr<engine::AudioClip> c) { *clip = std::move(c); });
        co_await load;
        // A clip that failed to load is added as null, so the later clips keep their positions and
        // still match their pictures.
        numberAudioClips.push_back(*clip);
    }
}

}  // namespace ABC::Tracing
