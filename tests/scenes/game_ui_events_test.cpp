// The tracing scene's button handler beyond next, previous and reset: the spoken name again, the answers of the
// reset confirmation, the table's cell, and the ways out that need a catalogue in use.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "tracing/ui_events.h"

namespace gametest {
namespace {

using ABC::Tracing::GameManager;
using ABC::Tracing::TableShape;
using ABC::Tracing::UIEvents;

// Item 3 of the upper-case catalogue is the letter C, so that is the clip expected. The time is
// taken just before the tap, so the play that is checked is tied to the tap and not to the opening
// of the scene a second earlier.
TEST_F(GameSession, SpeechButtonSaysTheShapeAgain) {
    ASSERT_NE(Open("UShapesManager:3"), nullptr);
    Run(1);
    const double tap = e.Time();
    Tap("SpeechButton");
    EXPECT_NEAR(TimeOfPlay("voice", "C", tap), tap, 0.05);
}

// Each pass disables the manager before it answers, so finding it running afterwards can only be
// the handler's doing.
TEST_F(GameSession, ResetAnswersOtherThanYesOnlyGiveInputBack) {
    GameManager* gm = Open("UShapesManager:1");
    UIEvents* events = UIEvents::instance.Get();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->gameManager.Get(), gm);
    for (const char* name : {"NoButton", "CloseButton"}) {
        engine::GameObject* button = e.CreateObject(name);
        gm->DisableGameManager();
        // Counted just before the answer: an equal count afterwards shows that the dialog closed
        // without a reset, since a reset speaks the shape's name.
        const size_t voices = Plays("voice").size();
        events->ResetConfirmDialogEvent(button);
        EXPECT_TRUE(gm->_isRunning) << name;
        EXPECT_EQ(Plays("voice").size(), voices) << name << ": no reset, so no name";
    }
    // The null call has to leave the manager disabled, and the Yes answer below then starts from
    // that same stopped state.
    gm->DisableGameManager();
    events->ResetConfirmDialogEvent(nullptr);
    EXPECT_FALSE(gm->_isRunning) << "no button given: nothing";
    engine::GameObject* yes = e.CreateObject("YesButton");
    const double at = e.Time();
    events->ResetConfirmDialogEvent(yes);
    EXPECT_TRUE(gm->_isRunning);
    // No frame is run between the answer and this check, so the name must start within the call
    // itself; the window of a few milliseconds leaves no room for a delayed reset.
    EXPECT_NEAR(TimeOfPlay("voice", "A", at - 0.001), at, 0.002) << "reset speaks the name";
}

TEST_F(GameSession, ATableCellIsChosenAndGameLoadsAnEmptyCellIsIgnored) {
    ASSERT_NE(Open("UShapesManager:1"), nullptr);
    // A null cell stands for an empty place in the table. A full second is run before the scene
    // lines are counted, so that a late scene change would show up too.
    UIEvents::AlbumShapeEvent(nullptr);
    Run(1);
    EXPECT_EQ(Lines("scene").size(), 1u);
    // IDs count from 1, so cell 5 is the fifth letter and the shape in play must end up as
    // E-upper.
    const TableShape cell{5};
    UIEvents::AlbumShapeEvent(&cell);
    ASSERT_TRUE(RunUntil([&] { return Lines("scene").size() == 2; }, 2));
    EXPECT_EQ(Lines("scene")[1]["name"], "Game");
    EXPECT_EQ(TableShape::selectedShape->ID, 5);
    Run(0.1);
    EXPECT_EQ(GameManager::instance->shape->gameObject()->name, "E-upper");
}

// The same call is made twice and only the catalogue reference differs: with it cleared nothing
// loads for a second, with it set the table's scene comes up within two.
TEST_F(GameSession, BackToTheTableNeedsACatalogueInUse) {
    ASSERT_NE(Open("UShapesManager:1"), nullptr);
    ABC::Tracing::ShapesManager::shapeManagerReference.clear();
    UIEvents::LoadAlbumScene();
    Run(1);
    EXPECT_EQ(Lines("scene").size(), 1u);
    ABC::Tracing::ShapesManager::shapeManagerReference = "NShapesManager";
    UIEvents::LoadAlbumScene();
    EXPECT_TRUE(RunUntil([&] { return TimeOf("scene", "name", "TracingMain") > 0; }, 2));
}

// One button handler and the catalogue name it must leave behind. The handlers are static methods,
// so plain function pointers are enough to hold them.
struct AlbumChoice {
    void (*load)();
    const char* catalogue;
};

class GameAlbum : public GameSession, public ::testing::WithParamInterface<AlbumChoice> {};

TEST_P(GameAlbum, EachAlbumButtonPicksItsCatalogue) {
    ASSERT_NE(Open("UShapesManager:1"), nullptr);
    GetParam().load();
    // Checked straight after the call with no frame run, so the handler has to set the reference
    // itself and not leave it to the scene that loads later.
    EXPECT_EQ(ABC::Tracing::ShapesManager::shapeManagerReference, GetParam().catalogue);
}

INSTANTIATE_TEST_SUITE_P(Buttons, GameAlbum,
                         ::testing::Values(AlbumChoice{&UIEvents::LoadLowercaseAlbumScene, "LShapesManager"},
                                           AlbumChoice{&UIEvents::LoadUppercaseAlbumScene, "UShapesManager"},
                                           AlbumChoice{&UIEvents::LoadNumbersAlbumScene, "NShapesManager"},
                                           AlbumChoice{&UIEvents::LoadWordsAlbumScene, "WShapesManager"}));

TEST_F(GameSession, ResetGameForgetsEveryStoredValue) {
    ASSERT_NE(Open("UShapesManager:1"), nullptr);
    Tap("Pencil4");
    // Shows that the tap did store a colour; without this the check after the reset would also
    // pass if nothing had ever been saved.
    EXPECT_TRUE(engine::PreferenceStore::Current().HasKey("lastColorCode"));
    UIEvents::ResetGame();
    EXPECT_FALSE(engine::PreferenceStore::Current().HasKey("lastColorCode"));
}

}  // namespace
}  // namespace gametest
