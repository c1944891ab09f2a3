/*
 * Deals rounds of letter blocks and picture targets and judges each drop. NewGame clears the last
 * round, asks the scene's callbacks for pairs and pieces, and links each block to the slot of the
 * target with the same index. BlockReached passes a drop to the round and turns the answer into
 * traces, sparkle and sound, and after the last block a delayed Complete. The delayed steps
 * outlive the drop, so NewGame cancels them before it deals.
 */
#include "games/blocks_game.h"

#include <algorithm>
#include <numeric>

#include "audio/talker.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/trace.h"

namespace {
constexpr const char* SAY = "say";
constexpr const char* COMPLETE = "complete";
}  // namespace

void SparkleAt(Game& game, engine::Vector3 uiWorld) {
    ISparkle* effect = game.Sparkle();
    const engine::Camera* camera = engine::Camera::Main();
    if (!effect || !camera) return;
    engine::Vector3 world = camera->ScreenToWorldPoint({uiWorld.x, uiWorld.y, 0});
    // The depth that comes out of the conversion is dropped, so the effect is asked for at z 0.
    world.z = 0;
    effect->Show(world);
}

void BlocksGame::ClearPieces() {
    for (auto& block : blocks)
        if (LetterBlock* live = block.Get()) {
            // Hidden first, so an old piece does not show beside the new ones if its destruction
            // is deferred.
            live->gameObject()->SetActive(false);
            engine::Destroy(live->gameObject());
        }
    for (auto& target : targets)
        if (BlockTarget* live = target.Get()) {
            live->gameObject()->SetActive(false);
            engine::Destroy(live->gameObject());
        }
    blocks.clear();
    targets.clear();
}

void BlocksGame::NewGame() {
    Game::NewGame();
    Cancel(SAY);
    Cancel(COMPLETE);
    ClearPieces();
    ++roundNumber;
    incorrects = 0;
    std::vector<BlockPair> pairs = pickPairs ? pickPairs(BlocksRound::BLOCKS) : std::vector<BlockPair>{};
    if (static_cast<int>(pairs.size()) < BlocksRound::BLOCKS)
        engine::Trace::Error("BlocksGame: " + std::to_string(BlocksRound::BLOCKS) + " letters wanted, " +
                             std::to_string(pairs.size()) + " found");
    round.Deal(std::move(pairs));
    const int n = static_cast<int>(round.Pairs().size());
    engine::Trace::Emit("blocks", {{"action", "deal"}, {"blocks", n}});
    if (!makeBlock || !makeTarget) return;
    // The pictures stand in a shuffled order, none straight above its own block (a turn by one if the draws
    // keep failing).
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    auto straight = [&order] {
        for (int i = 0; i < static_cast<int>(order.size()); ++i)
            if (order[i] == i) return true;
        return false;
    };
    // The order starts as 0, 1, 2, so with more than one pair at least one shuffle runs. A single
    // pair has nowhere else to stand and skips this.
    for (int tries = 0; tries < 8 && n > 1 && straight(); ++tries) engine::Random::Shuffle(order);
    if (n > 1 && straight()) std::rotate(order.begin(), order.begin() + 1, order.end());
    // Centres a row on x 0: three pictures at step 320 stand at -320, 0 and 320, two at -160 and
    // 160.
    auto across = [n](int place, float step) { return (static_cast<float>(place) - (n - 1) / 2.0f) * step; };
    for (int place = 0; place < n; ++place) {
        const int i = order[place];
        BlockTarget* target = makeTarget(i);
        if (!target) continue;
        // The index is the pair's number, not the place in the row; drops are matched by it.
        target->index = i;
        if (engine::UiRect* rect = target->gameObject()->rect())
            rect->anchoredPosition = {across(place, TARGET_STEP), TARGETS_Y};
        if (dressTarget) dressTarget(*target, round.Pairs()[i]);
        targets.emplace_back(target);
    }
    for (int i = 0; i < n; ++i) {
        LetterBlock* block = makeBlock(i);
        if (!block) continue;
        block->index = i;
        block->game = this;
        // Targets are built before blocks because each block takes its slot from the finished
        // target here.
        for (auto& t : targets)
            if (t && t->index == i) block->target = t->slot;
        if (engine::UiRect* rect = block->gameObject()->rect())
            rect->anchoredPosition = {across(i, BLOCK_STEP), BLOCKS_Y};
        if (dressBlock) dressBlock(*block, round.Pairs()[i]);
        blocks.emplace_back(block);
    }
}

bool BlocksGame::AcceptsDrags() const { return isGameActive && !round.IsComplete() && !round.Pairs().empty(); }

BlockDrop BlocksGame::BlockReached(int block, int target) {
    // Checked again although AcceptsDrags guards the pick-up, since the game can turn inactive
    // while a block is being dragged.
    if (!isGameActive) return BlockDrop::Ignored;
    const BlockDrop answer = round.Reach(block, target);
    if (answer == BlockDrop::Ignored) return answer;
    const BlockPair& pair = round.Pairs()[block];
    if (answer == BlockDrop::Wrong) {
        Emit("wrong", pair.letter);
        ++incorrects;
        Incorrect();
        return answer;
    }
    Emit("placed", pair.letter);
    for (auto& t : targets)
        if (t && t->index == target && t->slot) SparkleAt(*this, t->slot->transform().Position());
    Correct();
    const auto clip = clipOf ? clipOf(pair) : nullptr;
    // Placing a second block quickly replaces the letter still waiting to be said.
    Cancel(SAY);
    // The lambda holds its own share of the clip, and the Talker is looked up only when the delay
    // ends, as it may be gone by then.
    if (clip)
        Schedule(SAY, SAY_DELAY, [clip] {
            if (Talker* voice = Talker::Instance()) voice->PlayAudio(clip);
        });
    // A clip of 2 seconds completes the round after 0.9 + 2 + 0.3 = 3.2 seconds; with no clip it
    // takes 1.2.
    if (answer == BlockDrop::Completed)
        Schedule(COMPLETE, SAY_DELAY + (clip ? clip->length : 0.0f) + COMPLETE_PAUSE, [this] {
            Emit("complete");
            Complete();
        });
    return answer;
}

void BlocksGame::Emit(const std::string& action, const std::string& letter) {
    nlohmann::json fields = {{"action", action}};
    if (!letter.empty()) fields["letter"] = letter;
    engine::Trace::Emit("blocks", fields);
}

void BlocksGame::OnDestroy() {
    Game::OnDestroy();
    // Only the references are dropped here; unlike ClearPieces, this does not destroy the pieces'
    // objects.
    blocks.clear();
    targets.clear();
}
