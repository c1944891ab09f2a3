#pragma once
// The packaged content as the app finds it: the resources layer rooted at the source tree's content/, the
// content list split the way the tracing scene splits it, and the audio index with every clip it names.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/resources.h"
#include "wav_file.h"

namespace contenttest {

inline const std::string CONTENT = std::string(ABC_SOURCE_DIR) + "/content";
inline constexpr const char* CONTENT_LIST = "game/TracingGameAssets/filelocations";
inline constexpr const char* CATALOGUE = "audio/catalogue.json";
inline constexpr const char* CAPTIONS = "audio/captions.json";

// One line of the content list, fields trimmed; `fields` counts what the line held.
struct Entry {
    std::string line, key, audio, picture;
    size_t fields = 0;
};

// How a clip is meant to be heard: each kind has its own loudness, loops must join.
enum class Kind { Voice, Effect, Loop, Music };

struct Clip {
    std::string path, owner;  // resource path; the index field or content key that names it
    Kind kind;
};

inline std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(CONTENT);
    }
    void TearDown() override { engine::Resources::SetContentRoot(previousRoot_); }

    // Split at every line feed, keeping empty pieces, then at ':'.
    static std::vector<Entry> ReadContentList() {
        std::vector<Entry> out;
        const auto text = engine::Resources::LoadText(CONTENT_LIST);
        if (!text) {
            ADD_FAILURE() << "no content list at " << CONTENT_LIST;
            return out;
        }
        size_t start = 0;
        while (true) {
            const size_t end = text->find('\n', start);
            Entry e;
            e.line = text->substr(start, end == std::string::npos ? std::string::npos : end - start);
            std::vector<std::string> parts;
            std::stringstream fields(e.line);
            for (std::string f; std::getline(fields, f, ':');) parts.push_back(Trim(f));
            e.fields = parts.size();
            if (parts.size() > 0) e.key = parts[0];
            if (parts.size() > 1) e.audio = parts[1];
            if (parts.size() > 2) e.picture = parts[2];
            out.push_back(e);
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return out;
    }

    // A JSON file under content/; a missing or broken one fails the test and reads as an empty object.
    static nlohmann::json ReadJson(const std::string& rel) {
        std::ifstream in(CONTENT + "/" + rel);
        auto json = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json::object();
        if (!in || !json.is_object()) {
            ADD_FAILURE() << "no JSON object in " << rel;
            return nlohmann::json::object();
        }
        return json;
    }
    // One section of the audio index ("Talker", "OtherAudioSources", "BackGroundMusic").
    static nlohmann::json Section(const char* name) {
        const auto index = ReadJson(CATALOGUE);
        if (!index.contains(name) || !index[name].is_object()) {
            ADD_FAILURE() << "no section " << name << " in " << CATALOGUE;
            return nlohmann::json::object();
        }
        return index[name];
    }

    static WavFile Wav(const std::string& path) { return WavFile(CONTENT + "/" + path + ".wav"); }

    // Every clip of the content list and the audio index, with the kind it is meant to be.
    static std::vector<Clip> AllClips() {
        std::vector<Clip> clips;
        auto add = [&](const nlohmann::json& value, const std::string& owner, Kind kind) {
            if (value.is_string()) clips.push_back({value.get<std::string>(), owner, kind});
            if (value.is_array())
                for (const auto& v : value)
                    if (v.is_string()) clips.push_back({v.get<std::string>(), owner, kind});
        };
        // Held in locals: items() of a temporary would outlive the object it walks.
        const auto voice = Section("Talker"), effects = Section("OtherAudioSources"),
                   music = Section("BackGroundMusic");
        for (const auto& [name, value] : voice.items()) add(value, name, Kind::Voice);
        for (const auto& [name, value] : effects.items())
            add(value, name, name == "pencil" ? Kind::Loop : Kind::Effect);
        for (const auto& [name, value] : music.items()) add(value, name, Kind::Music);
        for (const auto& e : ReadContentList())
            if (!e.audio.empty()) clips.push_back({e.audio, "content list " + e.key, Kind::Voice});
        return clips;
    }

private:
    std::string previousRoot_;
};

}  // namespace contenttest
