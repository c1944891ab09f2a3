// The text field and the typed text that feeds it: cleaning of reported bytes, editing by whole UTF-8
// characters, focus by click and its loss, the limit, enter, the caret and placeholder, the background, and
// SDL's text and key events reaching a field.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/backends/sdl/sdl_input.h"
#include "platform/engine/input_field.h"
#include "platform/engine/text.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// Both byte fields are std::string so that a row can hold a NUL, which needs an explicit length.
struct CleanCase {
    const char* name;
    std::string bytes;
    std::string kept;
};

TEST(InputTextTest, ReportedTextKeepsOnlyWellFormedPrintableCharacters) {
    // Some literals are split in two because a hex escape swallows every hex digit after it:
    // "\x7fd" would be one escape, not a byte and a letter. Bad bytes are dropped one sequence at
    // a time, and the good characters around them stay.
    const std::vector<CleanCase> cases = {
        {"ascii", "abc", "abc"},
        {"two-byte", "\xc3\xbc", "\xc3\xbc"},
        {"three-byte", "\xe2\x82\xac", "\xe2\x82\xac"},
        {"four-byte", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"control bytes", "a\nb\tc\x7f" "d", "abcd"},
        {"C1 control", "a\xc2\x85" "b", "ab"},
        {"stray continuation", "a\x80" "b", "ab"},
        {"cut short", "a\xe2\x82", "a"},
        {"cut short before ascii", "\xe2\x82" "b", "b"},
        {"overlong", "\xc0\xaf\xe0\x80\xaf", ""},
        {"surrogate", "\xed\xa0\x80", ""},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", ""},
        {"NUL inside", std::string("a\0b", 3), "ab"},
    };
    for (const CleanCase& c : cases) EXPECT_EQ(engine::Input::CleanText(c.bytes), c.kept) << c.name;
}

TEST(InputTextTest, EditsComeInTheFrameAfterInTheirOrderAndOnlyThen) {
    engine::Input input;
    input.ReportText("ab");
    input.ReportTextKey(engine::TextEdit::Kind::Backspace);
    input.ReportText("\x01");  // nothing left of it: no edit
    input.ReportTextKey(engine::TextEdit::Kind::Enter);
    input.ReportTextKey(engine::TextEdit::Kind::Text);  // not a key: ignored
    input.BeginFrame();
    // Five reports leave three edits: the control byte was cleaned away to nothing, and Text is
    // not accepted as a key. BeginFrame hands over what was reported since the previous one, so
    // the next call without reports leaves the list empty.
    ASSERT_EQ(input.TextEdits().size(), 3u);
    EXPECT_EQ(input.TextEdits()[0].kind, engine::TextEdit::Kind::Text);
    EXPECT_EQ(input.TextEdits()[0].text, "ab");
    EXPECT_EQ(input.TextEdits()[1].kind, engine::TextEdit::Kind::Backspace);
    EXPECT_EQ(input.TextEdits()[2].kind, engine::TextEdit::Kind::Enter);
    input.BeginFrame();
    EXPECT_TRUE(input.TextEdits().empty());
    input.SetBackground(true);
    input.ReportText("lost");
    // Returning to the foreground before the frame begins shows that the text was dropped when
    // reported, not held back for later.
    input.SetBackground(false);
    input.BeginFrame();
    EXPECT_TRUE(input.TextEdits().empty()) << "a paused app gets no typing";
}

// Builds a field with one child text for the content and another for the placeholder, and records
// the field's events in vectors. UiScene is a base class, so its engine exists before this
// constructor's body runs and outlives the members declared here.
class InputFieldTest : public ::testing::Test, public UiScene {
protected:
    InputFieldTest() {
        GameObject* o = Box("Field", {640, 400}, {600, 120});
        field = o->AddComponent<InputField>();
        GameObject* t = e.CreateObject("Text", o);
        t->AddRect().Stretch();
        shown = t->AddComponent<Text>();
        GameObject* p = e.CreateObject("Placeholder", o);
        p->AddRect().Stretch();
        hint = p->AddComponent<Text>();
        hint->text = "Type here";
        field->textComponent = shown;
        field->placeholder = hint;
        field->onValueChanged.Add(Delegate<const std::string&>::Lambda(this, [this](const std::string& v) {
            changes.push_back(v);
        }));
        field->onSubmit.Add(Delegate<const std::string&>::Lambda(this, [this](const std::string& v) {
            submits.push_back(v);
        }));
        field->onEndEdit.Add(Delegate<const std::string&>::Lambda(this, [this](const std::string& v) {
            ends.push_back(v);
        }));
        // Gives a press away from the field something else to land on.
        Box("Elsewhere", {640, 100}, {200, 100});
    }
    // The engine goes after these records; a field losing the focus then must not reach them.
    ~InputFieldTest() override { field->DeactivateInputField(); }
    // The step is needed because reported text reaches the field only through the next frame's
    // edits.
    void Type(const std::string& text) {
        e.input().ReportText(text);
        e.Step(DT);
    }
    void Key(TextEdit::Kind key) {
        e.input().ReportTextKey(key);
        e.Step(DT);
    }

    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> changes, submits, ends;
};

// The text is what the field must hold after all steps, starting from empty.
struct EditCase {
    const char* name;
    std::vector<std::string> steps;  // "<BS>" is backspace, anything else is typed
    std::string text;
};

TEST_F(InputFieldTest, EditsByWholeCharacters) {
    // In the last row a two-byte character arrives split over two reports. Each report is cleaned
    // by itself, so both halves are dropped and never join up in the field.
    const std::vector<EditCase> cases = {
        {"typing appends", {"a", "b c"}, "ab c"},
        {"backspace takes one ascii letter", {"abc", "<BS>"}, "ab"},
        {"backspace takes a two-byte letter whole", {"a\xc3\xbc", "<BS>"}, "a"},
        {"backspace takes a three-byte sign whole", {"\xe2\x82\xac\xe2\x82\xac", "<BS>"}, "\xe2\x82\xac"},
        {"backspace takes an emoji whole", {"x\xf0\x9f\x98\x80", "<BS>"}, "x"},
        {"backspace on empty stays empty", {"<BS>", "<BS>"}, ""},
        {"more backspaces than letters", {"\xc3\x9f" "a", "<BS>", "<BS>", "<BS>"}, ""},
        {"typing after deleting", {"ab", "<BS>", "\xc3\xa9"}, "a\xc3\xa9"},
        {"broken bytes never land", {"a\xc3", "\xbc" "b"}, "ab"},
    };
    Tap({640, 400});
    ASSERT_TRUE(field->IsFocused());
    for (const EditCase& c : cases) {
        // All cases share one focused field, so only its text has to be put back.
        field->SetText("");
        for (const std::string& step : c.steps) {
            if (step == "<BS>")
                Key(TextEdit::Kind::Backspace);
            else
                Type(step);
        }
        EXPECT_EQ(field->GetText(), c.text) << c.name;
        // Cleaning the result again must change nothing, which catches a backspace that leaves
        // part of a character behind.
        EXPECT_EQ(engine::Input::CleanText(field->GetText()), field->GetText()) << c.name << ": well formed";
    }
}

TEST_F(InputFieldTest, OnlyAFocusedFieldTakesTypingAndAPressElsewhereEndsIt) {
    Type("ignored");
    EXPECT_EQ(field->GetText(), "");
    EXPECT_FALSE(e.input().TextInputWanted());
    Tap({640, 400});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(e.input().TextInputWanted());
    Type("hi");
    Tap({640, 400});  // a press on the field keeps the focus
    EXPECT_TRUE(field->IsFocused());
    Tap({640, 100});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(e.input().TextInputWanted());
    Type(" there");
    EXPECT_EQ(field->GetText(), "hi");
    // One report gives one change, whatever its length. The texts typed before the focus and after
    // its loss left no entry.
    EXPECT_EQ(changes, std::vector<std::string>{"hi"});
    EXPECT_EQ(ends, std::vector<std::string>{"hi"});
}

TEST_F(InputFieldTest, ALimitCountsCharactersAndDropsWhatDoesNotFitWhole) {
    field->characterLimit = 3;
    field->ActivateInputField();
    Type("a\xc3\xbc\xe2\x82\xac\xf0\x9f\x98\x80");  // four characters, nine bytes
    // The first three characters fit, using 1 + 2 + 3 = 6 bytes; the four-byte one is dropped
    // whole.
    EXPECT_EQ(field->GetText(), "a\xc3\xbc\xe2\x82\xac");
    Type("z");
    EXPECT_EQ(field->GetText(), "a\xc3\xbc\xe2\x82\xac");
    Key(TextEdit::Kind::Backspace);
    // The backspace freed one place, so the first z lands and the second is dropped.
    Type("zz");
    EXPECT_EQ(field->GetText(), "a\xc3\xbcz");
    // Setting the text from code is cut to the limit as well.
    field->SetText("abcdef");
    EXPECT_EQ(field->GetText(), "abc");
}

TEST_F(InputFieldTest, EnterSubmitsASingleLineFieldAndBreaksTheLineOfAMultiLineOne) {
    field->ActivateInputField();
    Type("one");
    Key(TextEdit::Kind::Enter);
    EXPECT_EQ(submits, std::vector<std::string>{"one"});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "one");

    field->multiLine = true;
    // Enter ended the focus above, so the field must be activated again before it takes keys.
    field->ActivateInputField();
    Key(TextEdit::Kind::Enter);
    Type("two");
    EXPECT_EQ(field->GetText(), "one\ntwo");
    // Three backspaces remove "two" and the fourth removes the line break, which counts as one
    // character.
    Key(TextEdit::Kind::Backspace);
    Key(TextEdit::Kind::Backspace);
    Key(TextEdit::Kind::Backspace);
    Key(TextEdit::Kind::Backspace);
    EXPECT_EQ(field->GetText(), "one");
    // Still the submit from the single-line part: Enter in a multi-line field does not submit.
    EXPECT_EQ(submits.size(), 1u);
}

TEST_F(InputFieldTest, TheCaretBlinksWhileFocusedAndThePlaceholderShowsWhileEmpty) {
    EXPECT_TRUE(hint->enabled());
    EXPECT_EQ(shown->text, "");
    field->ActivateInputField();
    // Focus alone hides the placeholder, even though the text is still empty. Activating,
    // deactivating and setting the text update the display at once, without a step.
    EXPECT_FALSE(hint->enabled());
    EXPECT_EQ(shown->text, "|");
    Type("ab");
    EXPECT_EQ(shown->text, "ab|");
    // The extra 0.05 puts the check a little past the switch, so frame rounding cannot decide it.
    // The second run adds one whole interval and keeps that margin, which brings the caret back.
    UiScene::Run(InputField::CARET_BLINK + 0.05f);
    EXPECT_EQ(shown->text, "ab");
    UiScene::Run(InputField::CARET_BLINK);
    EXPECT_EQ(shown->text, "ab|");
    field->DeactivateInputField();
    EXPECT_EQ(shown->text, "ab");
    // The focus is gone, but the text is not empty, so the placeholder stays hidden until the text
    // is cleared.
    EXPECT_FALSE(hint->enabled());
    field->SetText("");
    EXPECT_TRUE(hint->enabled());
}

TEST_F(InputFieldTest, ADisabledOrNonInteractableFieldLetsGoOfTheKeyboard) {
    field->ActivateInputField();
    field->SetEnabled(false);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(e.input().TextInputWanted());
    field->SetEnabled(true);
    field->ActivateInputField();
    field->interactable = false;
    // Disabling the field took effect at once, but interactable is a plain member, so the focus is
    // dropped only when the next frame runs. After that, neither a direct activation nor a tap
    // gets it back.
    e.Step(DT);
    EXPECT_FALSE(field->IsFocused());
    field->ActivateInputField();
    EXPECT_FALSE(field->IsFocused());
    Tap({640, 400});
    EXPECT_FALSE(field->IsFocused());
}

SDL_Event TextEvent(const char* utf8) {
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    // SDL's text buffer has a fixed size. Copying at most one byte less than that into a zeroed
    // event keeps it terminated; longer text would be cut.
    std::strncpy(ev.text.text, utf8, sizeof ev.text.text - 1);
    return ev;
}

// Fills in only the scancode and the repeat flag, which SDL sets for the extra events of a held
// key.
SDL_Event KeyDown(SDL_Scancode code, bool repeat = false) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.scancode = code;
    ev.key.repeat = repeat ? 1 : 0;
    return ev;
}

TEST_F(InputFieldTest, SdlTextAndEditingKeysReachTheField) {
    backends::sdl::SdlInput sdl;
    sdl.SetSizes(1280, 800, 1280, 800);
    field->multiLine = true;
    field->ActivateInputField();
    auto feed = [&](const SDL_Event& ev) {
        // Handle must report the event as taken even when its text is then dropped, as in the
        // background case at the end.
        EXPECT_TRUE(sdl.Handle(ev, e.input()));
        e.Step(DT);
    };
    feed(TextEvent("Gr\xc3\xbc\xc3\x9f"));
    feed(TextEvent("e!"));
    feed(KeyDown(SDL_SCANCODE_BACKSPACE));
    // The first backspace removes the "!" and the repeat removes the "e".
    feed(KeyDown(SDL_SCANCODE_BACKSPACE, true));  // held down: keeps deleting
    feed(KeyDown(SDL_SCANCODE_RETURN));
    feed(KeyDown(SDL_SCANCODE_RETURN, true));     // a held return is one line break
    feed(TextEvent("x"));
    EXPECT_EQ(field->GetText(), "Gr\xc3\xbc\xc3\x9f\nx");
    sdl.SetBackground(true);
    feed(TextEvent("dropped"));
    EXPECT_EQ(field->GetText(), "Gr\xc3\xbc\xc3\x9f\nx");
}

}  // namespace
}  // namespace uitest
