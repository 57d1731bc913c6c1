// What pickups show and say in the assembled game: the coin sound climbs a pitch ladder from coin
// to coin and starts again after a coin taken in flight, a card bag makes the runner glad (its
// happy voice line), a treasure pickup's sparkle plays while it is shown and stops when it is
// taken, the offer's score booster sounds the power-up, and the offer closes when the revive
// popup comes up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "core/AudioPlayer.h"
#include "core/GameLogic.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"
#include "powerups/pickups/HeadstartOffer.h"
#include "powerups/pickups/TrackPickup.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/objects/Coin.h"

namespace {

class PickupEffectsHostTest : public hosttest::BootedGameTest {
protected:
    PickupEffectsHostTest() : BootedGameTest("pickupfx-") { overrides = {"clearTrack=true"}; }

    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
        AudioPlayer::OnSoundPlayed.AddKeyed(this, [this](std::string_view name) {
            played.emplace_back(name);
            if (name == "vemra_Hr_coin")
                if (AudioPlayer* a = AudioPlayer::Instance())
                    if (engine::AudioSource* s = a->GetAudioSource(name))
                        coinPitches.push_back(s->pitch);
        });
    }
    void TearDown() override {
        AudioPlayer::OnSoundPlayed.RemoveKey(this);
        BootedGameTest::TearDown();
        PlayerInfo::ReleaseInstanceForTests();
    }
    void StartRun() {
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return InState("Running"); }));
    }
    // A coin from the effect cache at that height beside the runner, laid and then taken.
    void TakeCoinAt(float height) {
        engine::GameObject* go = GameLogic::EffectGet("Prefabs/RandomPickup/Prop_Coin");
        ASSERT_NE(go, nullptr);
        Coin* coin = go->GetComponent<Coin>();
        ASSERT_NE(coin, nullptr);
        engine::Vector3 at = runner->RunnerTransform().position();
        at.y = height;
        go->transform().SetPosition(at);
        coin->OnActivate();
        ASSERT_TRUE(coin->canPickup());
        coin->NotifyPickup();
    }
    size_t Count(std::string_view name) const {
        size_t n = 0;
        for (const std::string& p : played)
            n += p == name ? 1 : 0;
        return n;
    }

    std::vector<std::string> played;
    std::vector<float> coinPitches;
};

TEST_F(PickupEffectsHostTest, CoinsClimbThePitchLadderAndAFlightCoinStartsItAgain) {
    BootToMenu();
    StartRun();
    PickupParticles* fx = PickupParticles::Instance();
    ASSERT_NE(fx, nullptr);
    const float semitone = std::exp2(1.0f / 12.0f);
    const float air0 = fx->compressCurve.Evaluate(0);
    const float air1 = fx->compressCurve.Evaluate(1.0f / 48.0f);
    struct Case {
        float height;
        float pitch;
    };
    // Ground coins climb a semitone each; coins above 80 follow the flight curve and leave the
    // ground ladder at its foot, so the next ground coin starts low again.
    const std::vector<Case> cases = {
        {0, 1.0f}, {0, semitone}, {6, semitone * semitone}, {100, air0}, {120, air1},
        {0, 1.0f}, {0, semitone},
    };
    for (const Case& c : cases)
        ASSERT_NO_FATAL_FAILURE(TakeCoinAt(c.height));
    ASSERT_EQ(coinPitches.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_NEAR(coinPitches[i], cases[i].pitch, 1e-4f) << "coin " << i;
    EXPECT_GT(air1, air0);  // the flight's coins rise too
    // The ladder wraps after its top step: the 17 steps span 16 semitones.
    for (int i = 0; i < 17 - 2; ++i)
        ASSERT_NO_FATAL_FAILURE(TakeCoinAt(0));
    EXPECT_NEAR(coinPitches.back(), std::exp2(16.0f / 12.0f), 1e-3f);
    ASSERT_NO_FATAL_FAILURE(TakeCoinAt(0));
    EXPECT_NEAR(coinPitches.back(), 1.0f, 1e-4f);
}

TEST_F(PickupEffectsHostTest, ACardBagPlaysThePackSoundAndTheRunnersHappyLine) {
    BootToMenu();
    StartRun();
    played.clear();
    ASSERT_NO_FATAL_FAILURE(PlayLines("pickup cardBag\n", 5));
    // The fresh player runs the first character, whose voice lines carry its initial.
    const std::vector<std::string> want = {"sfx_game_getpack", "sfx_CharT_Game_happy"};
    auto first = std::find(played.begin(), played.end(), want[0]);
    ASSERT_NE(first, played.end());
    ASSERT_NE(first + 1, played.end());
    EXPECT_EQ(*(first + 1), want[1]);
    // A power-up is no reason for it.
    played.clear();
    ASSERT_NO_FATAL_FAILURE(PlayLines("pickup coinMagnet\n", 5));
    EXPECT_EQ(Count("vemra_Hr_powerUp"), 1u);
    EXPECT_EQ(Count("sfx_CharT_Game_happy"), 0u);
}

TEST_F(PickupEffectsHostTest, ATreasureSparklesWhileShownAndStopsWhenTakenOrHidden) {
    BootToMenu();
    StartRun();
    struct Case {
        const char* path;
        bool hideByTaking;  // taken by the runner, or recycled with its piece
    };
    const std::vector<Case> cases = {
        {"Prefabs/RandomPickup/gem", true},
        {"Prefabs/RandomPickup/Coin_bag", true},
        {"Prefabs/RandomPickup/Chest", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::GameObject* go = GameLogic::EffectGet(c.path);
        ASSERT_NE(go, nullptr);
        TrackPickup* pickup = go->GetComponent<TrackPickup>();
        ASSERT_NE(pickup, nullptr);
        engine::ParticleSystem* sparkle = pickup->particle.Get();
        ASSERT_NE(sparkle, nullptr) << "the template's sparkle";
        // An idle effect of the other kind: only hiding touches it.
        engine::GameObject* idleObject =
            engine::World::Current().CreateObject("Idle", &go->transform());
        auto* idle = idleObject->AddComponent<engine::ParticleSystem>();
        idle->Stop(false,
                   engine::ParticleSystemStopBehavior::StopEmittingAndClear);  // woke playing
        ASSERT_FALSE(idle->isPlaying());
        pickup->particles.push_back(engine::Ref<engine::ParticleSystem>(idle));

        pickup->OnActivate();
        EXPECT_TRUE(sparkle->isPlaying());
        EXPECT_FALSE(idle->isPlaying()) << "showing plays only the one effect";
        idle->Play();
        if (c.hideByTaking)
            TrackPickup::Touch(*go, PickupParticles::Instance());
        else
            pickup->OnDeactivate();
        EXPECT_FALSE(pickup->Visible());
        EXPECT_FALSE(sparkle->isEmitting());
        EXPECT_FALSE(idle->isEmitting());
        pickup->particles.clear();
        engine::World::Current().Destroy(idleObject);
    }
}

TEST_F(PickupEffectsHostTest, TheScoreBoosterSoundsThePowerUpAndCountsForTheRun) {
    BootToMenu();
    StartRun();
    SlideinPowerupHelper* offer = SlideinPowerupHelper::Instance();
    ASSERT_NE(offer, nullptr);
    ASSERT_FALSE(offer->types.empty());
    ASSERT_EQ(offer->types[0], PropType::scorebooster);
    // Paused, the button does nothing.
    Game::Instance()->TriggerPause(true);
    played.clear();
    offer->SlideinPowerupClicked(0);
    EXPECT_FALSE(GameStats::Instance().scoreBoosterActivated());
    EXPECT_EQ(Count("vemra_Hr_powerUp"), 0u);
    Game::Instance()->TriggerPause(false);
    Frames(2);
    played.clear();
    offer->SlideinPowerupClicked(0);
    EXPECT_TRUE(GameStats::Instance().scoreBoosterActivated());
    EXPECT_EQ(Count("vemra_Hr_powerUp"), 1u);
    // A button without a kind is ignored.
    played.clear();
    offer->SlideinPowerupClicked(7);
    EXPECT_EQ(Count("vemra_Hr_powerUp"), 0u);
}

TEST_F(PickupEffectsHostTest, TheOfferClosesWhenTheRevivePopupComesUp) {
    BootToMenu();
    LocalDB::UpdateTutorialStep(30);
    LocalDB::UpdateCharacterExp(1000000);
    PlayerInfo& p = PlayerInfo::Instance();
    p.highestScore(40000);
    p.amountOfCoins(1200);
    layer->Answer("hasRewardAd", true);
    Game::Instance()->StartGame();
    SlideinPowerupHelper* offer = nullptr;
    ASSERT_TRUE(FramesUntil(5, [&] {
        offer = SlideinPowerupHelper::Instance();
        return offer != nullptr && offer->IsOpen;
    }));
    ASSERT_TRUE(FramesUntil(5, [] { return InState("Running"); }));
    ASSERT_TRUE(offer->IsOpen);
    const float openFor = offer->starthidePowerStayTime;
    ASSERT_NO_FATAL_FAILURE(PlayLines("hit fatal Train\n", 1));
    int frames = 0;
    ASSERT_TRUE(FramesUntil(4, [&] {
        ++frames;
        UIScreenController* c = UIScreenController::InstanceOrNull();
        return c != nullptr && c->GetCurrentPopupName() == "SaveMePopup";
    }));
    // Well within its five seconds: it would still be open had the popup not closed it.
    ASSERT_LT(openFor + static_cast<float>(frames + 60) / 60.0f,
              SlideinPowerupHelper::kStaySeconds);
    EXPECT_FALSE(offer->IsOpen);
    EXPECT_FALSE(offer->panel->activeInHierarchy());
}

}  // namespace
