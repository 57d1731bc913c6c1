/*
 * Keeps the sound and push-message switches in static state, each with its own source of truth.
 * Sound is read from the preference store once and written back on every change. The message
 * switch is never stored here: it is fetched from the profile on each read until SetOptionMessages
 * marks it dirty, and then the local value holds until UpdateOptionMessagesIfNeeded clears the
 * mark.
 */
#include "profile/Settings.h"

#include "engine/AudioListener.h"
#include "profile/PlayerPrefsSelfSelf.h"

bool Settings::_optionSound = false;
bool Settings::_optionsLoaded = false;
bool Settings::_optionMessages = false;
bool Settings::optionMessageDirty = false;
std::function<bool()> Settings::profileRemoteNotifications;

void Settings::Awake() {
    LoadOptionsIfNeeded();
}

bool Settings::optionSound() {
    LoadOptionsIfNeeded();
    return _optionSound;
}

// Leaves _optionsLoaded alone. If this runs before the first load, that load reads back the key
// written here, so the chosen value survives.
void Settings::SetOptionSound(bool value) {
    _optionSound = value;
    engine::AudioListener::SetVolume(value ? 1.0f : 0.0f);
    Self::PlayerPrefsSelfSelf::SetInt(OPTION_SOUND_KEY, value ? 1 : 0);
}

void Settings::LoadOptionsIfNeeded() {
    // Later calls return here, so a change made to the stored key by other code is not noticed
    // after the first load.
    if (_optionsLoaded) return;
    // Any stored number other than 0 counts as on. Loading fills the switch but does not touch the
    // listener's volume, which is set in SetOptionSound.
    _optionSound = Self::PlayerPrefsSelfSelf::GetInt(OPTION_SOUND_KEY, OPTION_SOUND_DEFAULT) != 0;
    _optionsLoaded = true;
}

bool Settings::optionMessages() {
    // The dirty mark must be tested first: without it the profile's value would overwrite a choice
    // the game has just made. Each clean read calls the hook again, so changes in the profile show
    // up at once.
    if (!optionMessageDirty && profileRemoteNotifications)
        _optionMessages = profileRemoteNotifications();
    return _optionMessages;
}

void Settings::SetOptionMessages(bool value) {
    _optionMessages = value;
    optionMessageDirty = true;
}

// Changes no value itself; it lets the next optionMessages call take the profile's switch again.
// The profile should hold the new choice by then, otherwise the old one comes back.
void Settings::UpdateOptionMessagesIfNeeded() {
    optionMessageDirty = false;
}
