// The preferences as the game reads them back: the preference database file itself (opened,
// checked and salvaged as at start-up) or a set of stored values ("i KEY=N", "f KEY=X",
// "s KEY=TEXT", one a line) that the local store then reads at its start and through its
// getters, each text value also read by the stored-value codecs. The first byte picks which.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/Files.h"
#include "engine/PrefStore.h"
#include "profile/GlobalsCodecs.h"
#include "profile/Helmets.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "profile/ProfileServices.h"
#include "profile/SharedEnums.h"

namespace {

struct Process {
    Process() {
        fuzz::QuietProcess();
        engine::Files::SetPersistentDataPath(fuzz::TempFolder());
        ProfileServices::ClearAll();
    }
    // The values are set into one open store, emptied before each input.
    engine::PrefStore values{fuzz::TempFolder() / "values.sqlite"};
};

void OpenDatabase(std::string_view bytes) {
    const std::filesystem::path folder = fuzz::TempFolder() / "db";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    fuzz::WriteFile(folder / "prefs.sqlite", bytes);
    engine::PrefStore store(folder / "prefs.sqlite");
    store.GetInt("MusicOn", 1);
    store.GetString(".loginDate");
    store.SetInt("fuzz", 1);
    store.Save();
}

void ReadCodecs(std::string_view text) {
    GlobalsCodecs::ParseInt(text);
    GlobalsCodecs::ParseLong(text);
    GlobalsCodecs::ParseBool(text);
    GlobalsCodecs::convertStringToEnumBoolDictionary<Helmets::HelmType>(text);
    GlobalsCodecs::convertStringToEnumIntDictionary<PropType>(text);
    GlobalsCodecs::convertStringToEnumIntArrayDictionary<PropType>(text);
    GlobalsCodecs::convertStringToStringStringDictionary(text);
    GlobalsCodecs::convertAllStringToInt(text);
    GlobalsCodecs::convertAllStringToBool(text);
}

void ReadValues(engine::PrefStore& store, const std::string& text) {
    store.DeleteAll();
    engine::PlayerPrefs::SetStore(&store);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (line.size() < 2 || line[1] != ' ') continue;
        const std::string_view rest = line.substr(2);
        const size_t eq = rest.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = rest.substr(0, eq);
        const std::string_view value = rest.substr(eq + 1);
        switch (line[0]) {
            case 'i':
                store.SetInt(key, GlobalsCodecs::ParseInt(value).value_or(0));
                break;
            case 'f':
                store.SetFloat(key, static_cast<float>(GlobalsCodecs::ParseInt(value).value_or(0)));
                break;
            default:
                store.SetString(key, value);
                ReadCodecs(value);
                break;
        }
    }
    LocalDB::ResetProcessState();
    LocalDB::Init();
    LocalDB::CheckNewDay();
    LocalDB::GetLocalLanguage();
    LocalDB::GetUserBornYear();
    LocalDB::IsAdult();
    LocalDB::GetPlayerRated();
    LocalDB::GetWeekTimes();
    LocalDB::GetWeekHighScore();
    LocalDB::IsNormalRankUp();
    LocalDB::GetLocalGameData();
    LocalDB::GetTutorialStep();
    LocalDB::GetNewVersionFirstStartTime();
    LocalDB::IsRemoveADed();
    LocalDB::IsNewWeek();
    LocalDB::ResetProcessState();
    engine::PlayerPrefs::SetStore(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Process process;
    fuzz::Input in(data, size);
    if (in.Pick(2) == 0) {
        OpenDatabase(in.Rest());
    } else {
        ReadValues(process.values, in.Rest());
    }
    return 0;
}
