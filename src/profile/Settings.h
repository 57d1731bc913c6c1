// The player's options: the global sound switch (stored under "OPTION_SOUND") and the push-message
// switch. All members are static; an instance placed in a scene only loads the options when it
// is created.
#pragma once

#include <functional>
#include <string_view>

#include "engine/Component.h"

class Settings : public engine::Component {
public:
    static constexpr std::string_view OPTION_SOUND_KEY = "OPTION_SOUND";
    static constexpr int OPTION_SOUND_DEFAULT = 1;  // sound on while the key is absent

    void Awake() override;

    // The sound switch, loaded from the store on first use.
    static bool optionSound();
    // Sets the switch, the listener's master volume (1 on, 0 off) and the stored value (1 or 0).
    static void SetOptionSound(bool value);
    static void LoadOptionsIfNeeded();

    // The push-message switch: follows the profile's remote-notification switch unless the game
    // has set it.
    static bool optionMessages();
    static void SetOptionMessages(bool value);
    static void UpdateOptionMessagesIfNeeded();

    static bool _optionSound;    // valid once loaded
    static bool _optionsLoaded;  // _optionSound has been read from the store
    static bool _optionMessages;
    static bool optionMessageDirty;  // set by the game; not to be taken from the profile

    // Reads the profile's remote-notification switch; installed by the profile. While empty,
    // optionMessages keeps its last value.
    static std::function<bool()> profileRemoteNotifications;
};
