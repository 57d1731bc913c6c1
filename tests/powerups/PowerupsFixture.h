// The run's situation with the power-ups: the run scene plus the flight state, the revive and
// the runner's pickup effects, the attachment collection made at start-up, fixed power-up
// lengths (10 s, the headstart 5 s at speed 300) and every power-up sound recorded.
#pragma once

#include <string>
#include <vector>

#include "character/Revive.h"
#include "powerups/PowerupHooks.h"
#include "powerups/PowerupsComponents.h"
#include "powerups/attachments/CharacterAttachmentCollection.h"
#include "powerups/attachments/TimedPowerups.h"
#include "powerups/pickups/TrackPickup.h"
#include "powerups/sections/Flypack.h"
#include "profile/PlayerInfo.h"
#include "profile/ProfileServices.h"
#include "run/RunFixture.h"

namespace poweruptest {

class PowerupsTest : public runtest::RunTest {
protected:
    void SetUp() override {
        runtest::RunTest::SetUp();
        powerups::RegisterPowerupsComponents();  // after the run's hooks were emptied
        savedDuration_ = ProfileServices::attributeAddition;
        savedSpeed_ = ProfileServices::upgradeSpeed;
        savedLand_ = ProfileServices::upgradeLandSpeed;
        ProfileServices::attributeAddition = [this](CharacterType, int, PropType) {
            return powerupSeconds;
        };
        ProfileServices::upgradeSpeed = [](PropType) { return std::optional<float>(300); };
        ProfileServices::upgradeLandSpeed = [](PropType) { return std::optional<float>(0); };
        PowerupHooks::ClearAll();
        PowerupHooks::onSound = [this](std::string_view s) { sounds.emplace_back(s); };
        // The process-wide attachments keep their fields between tests, as between runs.
        for (ICharacterAttachment* a : AllAttachments())
            a->Stop(StopFlag::DONT_STOP);
    }
    void TearDown() override {
        if (Game* g = Game::Instance()) g->StopAllAttachment();
        PowerupHooks::ClearAll();
        ProfileServices::attributeAddition = savedDuration_;
        ProfileServices::upgradeSpeed = savedSpeed_;
        ProfileServices::upgradeLandSpeed = savedLand_;
        runtest::RunTest::TearDown();
    }
    void BuildScene() override {
        runtest::RunTest::BuildScene();
        engine::GameObject* states = world.Find("CharacterStates");
        revive = states->AddComponent<Revive>();
        flypack = states->AddComponent<Flypack>();
        particles = world.Find("Character")->AddComponent<PickupParticles>();
    }
    CharacterAttachmentCollection& Attachments() {
        auto* c = CharacterAttachmentCollection::OfGame();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    static std::vector<ICharacterAttachment*> AllAttachments() {
        return {&CoinMagnet::Instance(), &DoubleCoins::Instance(),
                &DoubleScoreMultiplier::Instance(), &SuperShoes::Instance()};
    }
    // A pickup of that type on the track, activated as its piece would.
    template <class T>
    T* PlacePickup(const std::string& name = "pickup") {
        T* p = world.CreateObject(name)->AddComponent<T>();
        p->OnActivate();
        return p;
    }
    int SoundCount(std::string_view name) const {
        int n = 0;
        for (const std::string& s : sounds)
            n += s == name;
        return n;
    }
    const ActiveProp* Timer(PropType type) const {
        for (const ActiveProp& p : GameStats::Instance().GetActivePowerups())
            if (p.type == type) return &p;
        return nullptr;
    }

    float powerupSeconds = 10;
    Revive* revive = nullptr;
    Flypack* flypack = nullptr;
    PickupParticles* particles = nullptr;
    std::vector<std::string> sounds;

private:
    decltype(ProfileServices::attributeAddition) savedDuration_;
    decltype(ProfileServices::upgradeSpeed) savedSpeed_;
    decltype(ProfileServices::upgradeLandSpeed) savedLand_;
};

}  // namespace poweruptest
