// The boot component of the first scene and the game's logging.
//
// GlobalInit is created before every other game component and lives for the whole process. The
// first one created becomes `Instance`. It carries the editor-set scene names the loader loads,
// the sensitive-word list of the name filter and the clock mark of the first server time.
//
// Logging: `Log` and `LogError` go to the engine log only while `showDebugUnEditor` is on (the
// start-up sequence turns it on); `LogWarning` never prints.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"

// Anything that can be written to a stream, other than text (text has its own overload).
template <class T>
concept LogPrintable =
    !std::is_convertible_v<const T&, std::string_view> && requires(std::ostream & os, const T& v) {
    os << v;
};

class GlobalInit : public engine::Component {
public:
    // ---- lifecycle ----
    void Awake() override;                          // the start-up sequence (GlobalInitStartup.cpp)
    void Start() override;                          // reports the "start" level to the bridge
    void OnDisable() override;                      // does nothing
    void OnApplicationPause(bool paused) override;  // a paused app may be ended: save
    void OnApplicationQuit() override;

    // ---- the singleton ----
    // The first GlobalInit created (a later copy leaves it in place); nullptr before, or once
    // it is gone.
    static GlobalInit* Instance();

    // ---- logging ----
    static void Log(std::string_view message);
    template <LogPrintable T>
    static void Log(const T& value) {
        if (showDebugUnEditor) Log(ToText(value));
    }
    // The context object is accepted for the callers' convenience and ignored.
    static void Log(std::string_view message, const engine::Object* context);

    static void LogError(std::string_view message);
    template <LogPrintable T>
    static void LogError(const T& value) {
        if (showDebugUnEditor) LogError(ToText(value));
    }
    static void LogError(std::string_view message, const engine::Object* context);

    // Deliberately prints nothing, whatever the switch.
    static void LogWarning(std::string_view message);

    // ---- start-up sequence and one-time migrations (GlobalInitStartup.cpp) ----
    void RunStartupSequence();
    // The old-to-new experience conversion, guarded by "ResetCharacterLevel_2".
    static void ResetCharacterLevel();
    // The outfit-upgrade migration, guarded by "ResetCharacterUpdateGameVersion_1".
    // `launchStep`: the tutorial step at launch (-1: the step now); a step of 12 or more goes
    // back to 13.
    static void InitNewCharUpgradeNum(int launchStep = -1);
    // The language of this launch: the stored choice, or "Chinese(Simplified)" on a first
    // launch without one.
    static void ApplyLaunchLanguage();

    // ---- sensitive words, daily counters, dormant checks (GlobalInitChecks.cpp) ----
    // Fills SentiWords from the text asset `sensitivewords`, split at every ideographic comma
    // (U+3001); entries stay untrimmed and empty ones stay in. A missing asset is logged and
    // leaves the list empty.
    void LoadSensitiveWords();
    // The first launch of a day: "ShowSubscribeTimes", "OpenTimesOneDay", "NORMALBOXDAYTIMES"
    // and "Start20ad" back to 0, and the back end's two rank caches cleared.
    static void ResetValueOnceToday();
    // Picks the language of the stored country code (English for an unknown one), makes it the
    // current and stored language and sends LanguageChange. Nothing calls it yet.
    static void CheckLocalLanguage();
    // The language of a country code, as CheckLocalLanguage picks it.
    static std::string_view LanguageOfCountry(std::string_view countryCode);
    // Resets the minors' play-time and spending counters when the device changed or their
    // period is over (dates in UTC). Nothing calls it yet.
    static void CheckDeviceChange();

    // ---- network gate ----
    // True when the bridge reports a network, and always before the tutorial is complete.
    static bool IsNetGood();
    // True when IsNetGood; otherwise shows the no-network tip and returns false.
    static bool ShowNoNetWorkGetPopup();
    static bool firstShowNoNewWork;  // the main menu shows the no-network tip once

    // ---- open-day counters and analytics attributes (native/OpenDayAnalytics) ----
    static void resetcutomattributedata();
    static void GameAwakeTrackEvent();
    static void Checkinter();
    static void Checkvideo() {}  // does nothing
    static int GetOpenTimesOneDay();

    // ---- operations kept for their callers; they do nothing ----
    void BackMainCharacter();
    void UnlockAllEXP();

    static void Reflect(engine::FieldList<GlobalInit>& f);

    // ---- state ----
    static bool showDebugUnEditor;             // the logging switch; off until start-up
    static int64_t StartGetServiceTime;        // whole seconds of real time at the first server
                                               // time of this process; 0 until it arrives
    bool debug = false;                        // debug city mode: load only `cityScenename`
    std::string cityScenename;                 // the one city scene of debug city mode
    std::vector<std::string> citiesScenename;  // the city scenes, loaded in this order
    std::string sensitivewords;                // resource path of the sensitive-word text asset
    std::vector<std::string> SentiWords;       // the list, split at each ideographic comma
                                               // (the name filter calls it SentiWords_)
    bool startGame = false;                    // read by the menu avatar; never written here

    // Makes this the singleton if there is none (the creation step calls it first).
    void ClaimInstance();

private:
    template <class T>
    static std::string ToText(const T& value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }

    static engine::Ref<GlobalInit> instance_;
};
