/*
 * Deals pairs onto a centred grid and turns the round's answer to each tap into card turns, sounds
 * and timed steps. The round decides what a tap means; the cards, the spoken word and the wait
 * before completion follow from it. NewGame drops the old round's timers and cards before it
 * deals, and pairs, cards, pictures and clips come from hooks that may be unset.
 */
#include "games/memory_game.h"

#include <algorithm>
#include <cmath>

#include "audio/other_audio_sources.h"
#include "audio/talker.h"
#include "games/blocks_game.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/trace.h"
#include "platform/tween/tweens.h"

namespace {
constexpr const char* LOOK = "look";
constexpr const char* SAY = "say";
constexpr const char* COMPLETE = "complete";
}  // namespace

MemoryGame::Grid MemoryGame::Layout(int cards, engine::Vector2 area) {
    Grid grid;
    if (cards <= 0) return grid;
    // Two rows up to ten cards, then three; always as wide as the deal needs.
    grid.rows = cards <= 10 ? std::min(2, cards) : 3;
    // Rounds up: 14 cards in 3 rows need (14 + 2) / 3 = 5 columns, which leaves 4 cards for the
    // last row.
    grid.columns = (cards + grid.rows - 1) / grid.rows;
    const float width = grid.columns * CARD_SIZE.x + (grid.columns - 1) * CARD_GAP;
    const float height = grid.rows * CARD_SIZE.y + (grid.rows - 1) * CARD_GAP;
    // Shrinks the grid to fit but never enlarges it; the tighter side decides.
    grid.scale = std::min({1.0f, area.x / width, area.y / height});
    // An area without a positive size gives 0, not a negative scale that would mirror the grid.
    if (!(grid.scale > 0)) grid.scale = 0;
    const float stepX = (CARD_SIZE.x + CARD_GAP) * grid.scale, stepY = (CARD_SIZE.y + CARD_GAP) * grid.scale;
    for (int i = 0; i < cards; ++i) {
        const int row = i / grid.columns, column = i % grid.columns;
        // A short last row is centred under the others.
        const int inRow = std::min(grid.columns, cards - row * grid.columns);
        // Four cards in a row stand at -1.5, -0.5, 0.5 and 1.5 steps from the middle; two rows
        // stand at +0.5 and -0.5.
        const float x = (static_cast<float>(column) - (inRow - 1) / 2.0f) * stepX;
        const float y = ((grid.rows - 1) / 2.0f - static_cast<float>(row)) * stepY;
        grid.centres.push_back({x, y});
    }
    return grid;
}

void MemoryGame::ClearCards() {
    for (auto& card : cards)
        if (MemoryCard* live = card.Get()) {
            // Hidden first, so an old card cannot show beside the new deal should its destruction
            // come later.
            live->gameObject()->SetActive(false);
            engine::Destroy(live->gameObject());
        }
    cards.clear();
}

void MemoryGame::NewGame() {
    Game::NewGame();
    // Timers of the old round would act on the new deal: turn its cards back, or complete it.
    // ShowAd is not among them, so an advert scheduled by Complete still gets its turn.
    Cancel(LOOK);
    Cancel(SAY);
    Cancel(COMPLETE);
    ClearCards();
    ++roundNumber;
    incorrects = 0;
    const int wanted = MemoryRound::PairsForRound(roundNumber);
    std::vector<MemoryPair> pairs = pickPairs ? pickPairs(wanted) : std::vector<MemoryPair>{};
    if (static_cast<int>(pairs.size()) < wanted)
        engine::Trace::Error("MemoryGame: " + std::to_string(wanted) + " pairs wanted, " +
                             std::to_string(pairs.size()) + " found");
    round.Deal(std::move(pairs));
    engine::Trace::Emit("memory", {{"action", "deal"}, {"pairs", static_cast<int>(round.Pairs().size())}});
    if (!makeCard || !board) return;
    const engine::UiRect* area = board->rect();
    const Grid grid = Layout(static_cast<int>(round.Cards().size()), area ? area->Size() : engine::Vector2{});
    const std::shared_ptr<const engine::Sprite> backface = pickBack ? pickBack() : nullptr;
    for (int i = 0; i < static_cast<int>(round.Cards().size()); ++i) {
        MemoryCard* card = makeCard(i);
        if (!card) continue;
        card->index = i;
        card->game = this;
        engine::GameObject* o = card->gameObject();
        if (engine::UiRect* rect = o->rect()) {
            rect->anchoredPosition = grid.centres[i];
            rect->sizeDelta = CARD_SIZE * grid.scale;
        }
        const MemoryRound::Card& dealt = round.Cards()[i];
        if (dressCard) dressCard(*card, round.Pairs()[dealt.pair], dealt.kind);
        card->SetBackface(backface);
        card->ShowFace(false, false);
        cards.emplace_back(card);
    }
}

void MemoryGame::CardTapped(int index) {
    if (!isGameActive) return;
    const MemoryTap answer = round.Tap(index);
    if (answer == MemoryTap::Ignored) return;
    if (MemoryCard* card = index < static_cast<int>(cards.size()) ? cards[index].Get() : nullptr) card->ShowFace(true);
    const int a = round.LastA(), b = round.LastB();
    const MemoryPair* pair = nullptr;
    // This is the tapped card's pair, so a mismatch traces the letter of the second card.
    if (answer != MemoryTap::FirstUp) pair = &round.Pairs()[round.Cards()[index].pair];
    switch (answer) {
        case MemoryTap::FirstUp:
            if (OtherAudioSources* pool = OtherAudioSources::Instance()) pool->PlaySwooshClick();
            break;
        case MemoryTap::Match:
        case MemoryTap::Completed: {
            Emit("match", pair->letter);
            for (int i : {a, b})
                if (MemoryCard* card = cards[i].Get()) {
                    card->ShowMatched();
                    tween::PunchScale(card->gameObject(), {0.12f, 0.12f, 0}, 0.4f, 6, 0.5f);
                }
            if (MemoryCard* card = cards[index].Get()) SparkleAt(*this, card->transform().Position());
            Correct();
            Say(round.Cards()[index].pair, SAY_DELAY);
            if (answer == MemoryTap::Completed) {
                const auto clip = clipOf ? clipOf(*pair) : nullptr;
                // Lets the word finish before the win popup: the delay, the clip's length (0
                // without a clip), then the pause.
                const float wait = SAY_DELAY + (clip ? clip->length : 0.0f) + COMPLETE_PAUSE;
                Schedule(COMPLETE, wait, [this] {
                    Emit("complete");
                    Complete();
                });
            }
            break;
        }
        case MemoryTap::Mismatch:
            Emit("mismatch", pair->letter);
            ++incorrects;
            // A word still waiting from an earlier match must not sound over the wrong-try sound.
            Cancel(SAY);
            Incorrect();
            // The second face appears only halfway through its turn, 0.12 s after the tap, so
            // LOOK_SECONDS counts from when it can be seen.
            Schedule(LOOK, LOOK_SECONDS + MemoryCard::FLIP_SECONDS / 2, [this] { EndLook(); });
            break;
        case MemoryTap::Ignored:
            break;
    }
}

void MemoryGame::EndLook() {
    // Read before round.EndLook(), so turning the cards back does not rely on what that call
    // leaves of the two.
    const int a = round.LastA(), b = round.LastB();
    round.EndLook();
    for (int i : {a, b})
        if (i >= 0 && i < static_cast<int>(cards.size()))
            if (MemoryCard* card = cards[i].Get()) card->ShowFace(false);
}

void MemoryGame::Say(int pair, float delay) {
    // Cancelled before the checks, so even a pair without a clip silences the word still waiting.
    Cancel(SAY);
    if (!clipOf || pair < 0 || pair >= static_cast<int>(round.Pairs().size())) return;
    const auto clip = clipOf(round.Pairs()[pair]);
    if (!clip) return;
    Schedule(SAY, delay, [clip] {
        if (Talker* voice = Talker::Instance()) voice->PlayAudio(clip);
    });
}

void MemoryGame::Emit(const std::string& action, const std::string& letter) {
    nlohmann::json fields = {{"action", action}};
    if (!letter.empty()) fields["letter"] = letter;
    engine::Trace::Emit("memory", fields);
}

void MemoryGame::OnDestroy() {
    // The base goes first: its Exit cancels the timers, whose lambdas hold a bare this. The card
    // objects are only forgotten here, not destroyed.
    Game::OnDestroy();
    cards.clear();
}
