// The main menu's start-city selector: the two arrows that move the stage to the last or next
// city, the lock panel over a city the player's level has not opened ("CityLock": its
// background, caption with the opening level, cook button and the city's lock art), the check at
// each show that the stored city is still allowed, and the one-time celebration when the
// player's level opens a new city (the menu's controls hide, the tab bar drops away, the stage
// greys, then the unlock popup shows; its close refreshes the menu, which restores everything).
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

class StartCitySelector : public engine::Component {
public:

    // The start check: a stored west, Venice or relic city the level still allows stays;
    // anything else (the coming-soon place, a level too low) falls back to the main city.
    void CheckStartScreenUnlock();
    // Makes `val` the start city at once.
    static void SetForceScene(int val);
    // The arrows, the lock panel and a newly opened city's celebration.
    void freshChangeSceneBtn();
    void ChangeSceneLeft();
    void ChangeSceneRight();

    bool forceToNewScreen = false;

    // The lock panel's caption key for a city (none for the main city).
    static const char* LockKey(int city);
    // Each refresh past the tutorial: the chosen city, whether it is open, and the lock
    // caption's text (the report writes it as "cityLock").
    static inline engine::Event<int, bool, const std::string&> OnRefreshed;

private:
    engine::GameObject* Child(const char* path) const;
};
