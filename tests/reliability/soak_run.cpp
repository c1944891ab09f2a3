/*
 * Starts a child process, samples its resident memory until it ends and reads back its standard
 * error. The trace the child wrote is parsed separately, line by line, into a summary that gives
 * each error two flags drawn from the lines before it. Those flags go to ExplainedError, which
 * accepts some messages only under the matching condition. The remaining functions judge the
 * memory samples and the standard error text. Nothing here asserts: failures come back as default
 * values, -1 or false.
 */
#include "reliability/soak_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

extern char** environ;

namespace soak {

long ResidentKb(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    // atol skips the padding and stops at the unit, so "VmRSS:    5120 kB" gives 5120. A process
    // that has ended but is not yet reaped has no such line, which gives -1.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

ChildResult RunChild(const std::vector<std::string>& args, const std::string& stderrFile, int sampleMs) {
    ChildResult result;
    // The pointers borrow the strings in `args`, which outlive the spawn call. The closing null is
    // how posix_spawn finds the end of the list.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;
    int status = 0;
    for (;;) {
        // WNOHANG returns 0 while the child runs, which leaves room for a sample between polls.
        // The call that returns the pid also reaps the child.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) return result;
        if (const long kb = ResidentKb(pid); kb > 0) result.rssKb.push_back(kb);
        std::this_thread::sleep_for(std::chrono::milliseconds(sampleMs));
    }
    if (WIFEXITED(status)) {
        result.exited = true;
        result.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.status = WTERMSIG(status);
    }
    // Read only after the child is reaped, so the file holds all it wrote.
    std::ifstream err(stderrFile);
    std::stringstream text;
    text << err.rdbuf();
    result.stderrText = text.str();
    return result;
}

TraceSummary ReadTrace(const std::string& file) {
    TraceSummary s;
    double lastScene = -1;
    std::multiset<std::string> openPopups;  // two of a kind may stand, such as two questions
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        ++s.lines;
        // With exceptions off, bad text gives a discarded value, which the object test below turns
        // into `malformed`. An empty line counts as malformed too.
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) {
            s.malformed = true;
            continue;
        }
        if (j.contains("t") && j["t"].is_number()) s.lastT = std::max(s.lastT, j["t"].get<double>());
        const std::string ev = j.value("ev", "");
        if (ev == "quit") s.quit = true;
        if (ev == "scene") {
            lastScene = j.value("t", -1.0);
            openPopups.clear();  // a scene change takes its popups with it
        }
        if (ev == "popup" && j.value("action", "") == "open") openPopups.insert(j.value("name", ""));
        // Erasing through the iterator removes one entry; erasing by name would drop every popup
        // of that kind. A close without a matching open is ignored.
        if (ev == "popup" && j.value("action", "") == "close")
            if (const auto it = openPopups.find(j.value("name", "")); it != openPopups.end()) openPopups.erase(it);
        if (ev == "error")
            s.errors.push_back({j.value("message", std::string("(no message)")),
                                lastScene >= 0 && j.value("t", 0.0) - lastScene < 0.02, !openPopups.empty()});
    }
    return s;
}

bool ExplainedError(const std::string& message, bool atSceneChange, bool underPopup) {
    // regex_match needs the whole message to fit, so a known error with extra text after it stays
    // unexplained.
    static const std::regex explained(
        R"(script line [0-9]+: (tap: no active object named "[A-Za-z0-9_-]+"|trace: nothing is in play: .*))");
    // The script's deliberately bad link, an update offer landing on a screen that has no dialogs, and the
    // privacy button of a deployment that names no privacy page (the soak runs on the built-in settings).
    static const std::vector<std::string> exact = {
        R"x(push promo: "javascript:alert(1)" is not an https:, http: or market: link; not opened)x",
        "push update: this scene has no dialog creator; the update question is not shown",
        "back key: no hold-to-confirm gate in this scene",
        "settings popup: no privacy-policy page configured"};
    static const std::regex heldByAPopup(
        R"(script line [0-9]+: trace: [A-Za-z0-9_ -]+ did not complete when traced to its end)");
    static const std::regex leftWithTheScene(
        R"(script line [0-9]+: trace: [A-Za-z0-9_ -]+ went away while (it was traced|tracing))");
    return std::regex_match(message, explained) || std::find(exact.begin(), exact.end(), message) != exact.end() ||
           (atSceneChange && std::regex_match(message, leftWithTheScene)) ||
           (underPopup && std::regex_match(message, heldByAPopup));
}

long Quantile(const std::vector<long>& v, std::size_t from, std::size_t to, double q) {
    if (to > v.size()) to = v.size();
    if (from >= to) return -1;
    std::vector<long> part(v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(to));
    // Rounds to the nearest rank: for {9, 1, 5, 3, 7} and q 0.5, k is 2 and the result 5. With an
    // even count the median is the upper of the middle two. q must lie in 0 to 1.
    const auto k = static_cast<std::size_t>(q * static_cast<double>(part.size() - 1) + 0.5);
    // Reorders its input, hence the copy: the caller's samples must stay in time order to be cut
    // into quarters.
    std::nth_element(part.begin(), part.begin() + static_cast<long>(k), part.end());
    return part[k];
}

bool HasSanitizerReport(const std::string& stderrText) {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                             "runtime error:", "WARNING: AddressSanitizer", "SUMMARY: UndefinedBehaviorSanitizer"})
        if (stderrText.find(mark) != std::string::npos) return true;
    return false;
}

}  // namespace soak
