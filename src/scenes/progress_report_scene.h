#pragma once
// "Progress Report", the grown-ups' page reached from the settings popup: a scrolling list with a row for each
// letter, digit and word the child has traced (when last, how often, 1-3 stars, the trouble in plain words),
// and beside it the replay of the last try at the tapped shape next to the shape's own strokes drawn at a steady
// pace. "Clear the record" empties it after the hold gate and a second, confirming hold. The navigation button
// and the back key lead home.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/scroll_rect.h"
#include "platform/engine/text.h"
#include "progress/progress_report.h"
#include "progress/replay_view.h"
#include "ui/button_animator_handler.h"

namespace scenes {

struct ProgressReportNames {
    static constexpr const char* SCREEN = "ProgressReport";
    static constexpr const char* HEADLINE = "Headline";
    static constexpr const char* LIST = "ReportList";
    static constexpr const char* ROWS = "Rows";
    static constexpr const char* ROW_PREFIX = "Row ";  // + the shape: "Row A", "Row 12", "Row cat"
    static constexpr const char* EMPTY_LINE = "NothingYet";
    static constexpr const char* CHILD_VIEW = "LastTry";
    static constexpr const char* MODEL_VIEW = "HowItGoes";
    static constexpr const char* REPLAY_CAPTION = "ReplayCaption";
    static constexpr const char* CLEAR_BUTTON = "ClearButton";
    static constexpr const char* INPUT = "ProgressReportInput";

    static constexpr const char* TITLE = "Progress Report";
    static constexpr const char* NOTHING_YET =
        "Nothing has been traced yet. Each letter, number and word your child traces will show up here.";
    static constexpr const char* PICK_A_SHAPE = "Tap a row to watch the last try beside how it goes.";
    static constexpr const char* CLEAR_CAPTION = "Clear the record";
    static constexpr const char* CONFIRM_CLEAR = "Hold once more to clear the whole record. It cannot be undone.";
    static constexpr const char* CLEAN = "Traces it cleanly";
};

// Builds the report's rows from the record and plays the replays.
class ProgressReportScreen : public engine::Component {
public:
    // Where the record comes from and how it is emptied (the app's store unless a test says otherwise).
    std::function<std::vector<progress::StrokeAttempt>()> read;
    std::function<void()> clear;

    engine::Ref<engine::GameObject> rows;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::Text> emptyLine;
    engine::Ref<engine::Text> replayCaption;
    engine::Ref<engine::GameObject> clearButton;  // shown only while there is something to clear
    engine::Ref<progress::ReplayView> childView;
    engine::Ref<progress::ReplayView> modelView;
    engine::Ref<ButtonAnimatorHandler> gate;

    static constexpr float ROW_HEIGHT = 150;
    static constexpr float ROW_GAP = 14;
    static constexpr int TROUBLE_SHOWN = 2;
    // How long the first gate takes to close before the second opens.
    static constexpr float CONFIRM_DELAY = 0.5f;

    // Reads the record again and rebuilds the rows.
    void Refresh();
    // Plays the last try at the shape beside its model; false when the report has no such row.
    bool Show(const std::string& catalogue, const std::string& shape);
    // The clear button: the gate, then a second hold, then the record is gone.
    void AskToClear();

    const progress::ProgressReport& Report() const { return report_; }
    int RowCount() const;
    // "2 Mar 2026, 09:00" for "2026-03-02T09:00:00"; anything else as it stands.
    static std::string ReadableTime(const std::string& when);

protected:
    void OnStart() override;

private:
    void BuildRow(const progress::ShapeProgress& row, int index);
    void ConfirmClear();
    // The gate's instruction, whose words the second hold borrows; its own words are kept on first sight.
    engine::Text* GateMessage();

    std::vector<progress::StrokeAttempt> attempts_;
    progress::ProgressReport report_;
    std::optional<std::string> gateWords_;
};

void BuildProgressReportScene();

}  // namespace scenes
