/*
 * Keeps one clip table for the whole program, filled from JSON by the first lookup that needs it.
 * Known and File search it through Find, which triggers that load; Length turns to it only when
 * the current back end reports no positive length.
 */
#include "core/AudioClips.h"

#include <map>
#include <set>

#include "core/GlobalInit.h"
#include "engine/Audio.h"
#include "engine/Json.h"
#include "engine/Resources.h"

namespace {

struct ClipEntry {
    float seconds = 0;
    std::string file;
};

// The std::less<> comparators let find take a string_view without building a string.
struct ClipTable {
    bool loaded = false;
    std::map<std::string, ClipEntry, std::less<>> clips;
    std::set<std::string, std::less<>> reported;
};

ClipTable& Table() {
    static ClipTable table;
    return table;
}

void Load() {
    ClipTable& t = Table();
    // Set before reading, so a missing or damaged table is tried and logged once, not at every
    // lookup; until Reload, no clip is found.
    t.loaded = true;
    t.clips.clear();
    std::optional<engine::Json> j = engine::Resources::LoadJson("Audio/clips");
    if (!j || !j->is_object()) {
        GlobalInit::LogError("AudioClips: the clip table \"Audio/clips\" is missing or damaged");
        return;
    }
    for (auto it = j->begin(); it != j->end(); ++it) {
        if (!it->is_object()) {
            GlobalInit::LogError("AudioClips: the entry \"" + it.key() + "\" is not an object");
            continue;
        }
        ClipEntry e;
        e.seconds = it->value("seconds", 0.0f);
        e.file = it->value("file", std::string());
        // An entry without "seconds" gets 0: it still counts as known, but the recorder is told no
        // length.
        if (e.seconds > 0) engine::Recorder().SetClipLength(it.key(), e.seconds);
        t.clips.insert_or_assign(it.key(), std::move(e));
    }
}

// The pointer leads into the map, so it must not be kept across a Reload, which clears the
// entries.
const ClipEntry* Find(std::string_view clip) {
    if (!Table().loaded) Load();
    auto it = Table().clips.find(clip);
    return it == Table().clips.end() ? nullptr : &it->second;
}

}  // namespace

bool AudioClips::Known(std::string_view clip, std::string_view user) {
    if (Find(clip) != nullptr) return true;
    // The key is the clip alone: a second user asking for the same missing clip logs nothing.
    if (Table().reported.emplace(clip).second)
        GlobalInit::LogError(std::string(user) + ": no sound data for the clip \"" +
                             std::string(clip) + "\"");
    return false;
}

float AudioClips::Length(std::string_view clip) {
    float backEnd = engine::Audio::Current().ClipLength(clip);
    if (backEnd > 0) return backEnd;
    const ClipEntry* e = Find(clip);
    return e ? e->seconds : 0;
}

std::string AudioClips::File(std::string_view clip) {
    const ClipEntry* e = Find(clip);
    return e ? e->file : std::string();
}

void AudioClips::Reload() {
    // Names that are still missing after the reload get logged afresh.
    Table().reported.clear();
    Load();
}
