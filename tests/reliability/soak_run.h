#pragma once
// One child run of the real binary for the soak: its exit, what it wrote on standard error, and its resident
// memory sampled from /proc/PID/status while it ran. Also what its trace says.
#include <string>
#include <vector>

namespace soak {

struct ChildResult {
    bool exited = false;  // false: killed by a signal, or could not be started
    int status = -1;      // exit status when `exited`, else the signal number (or -1)
    std::string stderrText;
    std::vector<long> rssKb;  // in order of sampling
};

// Runs `args` (args[0] the program) with standard error into `stderrFile`, sampling VmRSS every `sampleMs`.
ChildResult RunChild(const std::vector<std::string>& args, const std::string& stderrFile, int sampleMs);

// VmRSS of a process in kB, or -1.
long ResidentKb(int pid);

struct TraceSummary {
    double lastT = 0;  // engine time of the last line
    bool quit = false;
    struct Error {
        std::string message;
        bool atSceneChange = false;  // a `scene` line came in the same frame
        bool underPopup = false;     // a popup had opened and not closed
    };
    std::vector<Error> errors;
    long lines = 0;
    bool malformed = false;  // a line that is not a JSON object
};
TraceSummary ReadTrace(const std::string& file);

// True when an error line is one the soak's own script explains: a tap on a button not on the current screen,
// `trace` where no shape is in play (or whose shape left with a scene change the script asked for just before,
// or that could not finish a stroke under a popup the script opened, such as the reset question),
// the script's bad promo link, an update push on a screen without dialogs, the back key in a mini-game (its
// input runs the quit gate's first step in a scene that has no gate, see shell/user_input.h).
bool ExplainedError(const std::string& message, bool atSceneChange = false, bool underPopup = false);

// The q-quantile (0.5 the median) of v[from, to); -1 when that is empty.
long Quantile(const std::vector<long>& v, std::size_t from, std::size_t to, double q);
inline long Median(const std::vector<long>& v, std::size_t from, std::size_t to) { return Quantile(v, from, to, 0.5); }

// Sanitizer or runtime-check reports in a child's standard error.
bool HasSanitizerReport(const std::string& stderrText);

}  // namespace soak
