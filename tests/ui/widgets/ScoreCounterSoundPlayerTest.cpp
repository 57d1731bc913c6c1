// The count-up's ticking sound: a tick every sixteenth of a second with a pitch climbing with
// the count, a last tick at pitch 2, silence with sound off, and a restart after the screen
// that carries it was hidden mid-count.
#include <gtest/gtest.h>

#include "profile/LocalDB.h"
#include "support/GameWorldFixture.h"
#include "ui/widgets/ScoreCounterSoundPlayer.h"

namespace {

class ScoreCounterSoundTest : public testsupport::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        savedSound_ = LocalDB::soundOn;
        LocalDB::soundOn = true;
        obj = world.CreateObject("Counter");
        player = obj->AddComponent<ScoreCounterSoundPlayer>();
    }
    void TearDown() override {
        LocalDB::soundOn = savedSound_;
        GameWorldTest::TearDown();
    }
    engine::AudioSource& source() { return *player->scoreSource; }

    engine::GameObject* obj = nullptr;
    ScoreCounterSoundPlayer* player = nullptr;

private:
    bool savedSound_ = true;
};

TEST(ScoreCounterPitch, ClimbsFromOneToTwoWithTheCount) {
    EXPECT_FLOAT_EQ(ScoreCounterSoundPlayer::PitchFor(0), 1);
    EXPECT_NEAR(ScoreCounterSoundPlayer::PitchFor(0.5f), 1.41421f, 1e-4);
    EXPECT_FLOAT_EQ(ScoreCounterSoundPlayer::PitchFor(1), 2);
}

TEST_F(ScoreCounterSoundTest, TicksEverySixteenthOfASecondThenOnceMoreAtPitchTwo) {
    ASSERT_NE(player->scoreSource.Get(), nullptr);
    EXPECT_EQ(source().clip, "sfx_ui_coins");
    EXPECT_FLOAT_EQ(source().volume, 0.3f);
    player->PlayCoinSound(0);
    EXPECT_EQ(source().playCount(), 1);
    EXPECT_FLOAT_EQ(source().pitch, 1);
    player->PlayCoinSound(0.5f);  // already ticking: only the next pitch changes
    EXPECT_EQ(source().playCount(), 1);
    Frames(60, 1.0 / 64.0);  // about 0.94 s: 15 more ticks
    EXPECT_EQ(source().playCount(), 16);
    EXPECT_NEAR(source().pitch, 1.41421f, 1e-4);
    player->StopScoreSound();
    Frames(8, 1.0 / 64.0);
    EXPECT_EQ(source().playCount(), 17);
    EXPECT_FLOAT_EQ(source().pitch, 2);
    Frames(20, 1.0 / 64.0);
    EXPECT_EQ(source().playCount(), 17);
    EXPECT_FALSE(player->ticking());
}

TEST_F(ScoreCounterSoundTest, WithSoundOffNothingPlays) {
    LocalDB::soundOn = false;
    player->PlayCoinSound(0.2f);
    Frames(30, 1.0 / 64.0);
    player->StopScoreSound();
    Frames(8, 1.0 / 64.0);
    EXPECT_EQ(source().playCount(), 0);
}

TEST_F(ScoreCounterSoundTest, HiddenMidCountItTicksAgainAtTheNextCount) {
    player->PlayCoinSound(0.1f);
    Frames(4, 1.0 / 64.0);
    obj->SetActive(false);
    obj->SetActive(true);
    const int before = source().playCount();
    player->PlayCoinSound(0.3f);
    EXPECT_EQ(source().playCount(), before + 1);
}

}  // namespace
