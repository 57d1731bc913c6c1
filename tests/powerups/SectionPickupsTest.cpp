// The pickups that start a special section or keep their object: each hands its section the
// data it carries once, the jump pads and the rope are ignored during a flight, the super chest,
// the raft and the camera flash stay on show, and a section the game lacks is logged while the
// pickup is still taken.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PowerupsFixture.h"

namespace poweruptest {
namespace {

// An attachment that only counts its starts (a ride of another part of the game).
class CountingRide : public ICharacterAttachment {
public:
    // The count goes up here rather than in the routine, so a start is recorded even if no frame
    // ever advances Run().
    StateRoutine Begain() override {
        ++starts;
        return StateRoutine(Run());
    }
    bool ShouldPauseInFlypack() const override { return true; }
    std::string_view Name() const override { return "ride"; }
    int starts = 0;

private:
    // The ride stays running until something sets stop_, giving up one frame per turn; without the
    // await the loop would spin and hold the game.
    engine::Routine Run() {
        while (stop_ == StopFlag::DONT_STOP)
            co_await engine::NextFrame();
    }
};

class SectionPickupsTest : public PowerupsTest {
protected:
    // The base set-up must come first, since it empties every power-up hook and would wipe
    // recorders installed before it. InMinCar is static and would otherwise carry over from an
    // earlier test.
    void SetUp() override {
        PowerupsTest::SetUp();
        MineCarRide::InMinCar = false;
        // The flag is folded into the recorded word, so a table row that expects plain "spring"
        // also checks that show was false.
        PowerupHooks::pickupPogostick = [this](bool show) {
            calls.push_back(show ? "spring+box" : "spring");
        };
        PowerupHooks::pickupBound = [this](const BoundJumpData& d) {
            calls.push_back("bound");
            bound = d;
        };
        PowerupHooks::pickupMineBound = [this](const BoundJumpData& d) {
            calls.push_back("mineBound");
            bound = d;
        };
        PowerupHooks::startSwing = [this](const SwingData& d) {
            calls.push_back("swing " + d.clip);
        };
        // Both hooks lend the address of a fixture member, so the fixture keeps ownership and the
        // rides must outlive every use of them.
        PowerupHooks::raft = [this] { return &raft; };
        PowerupHooks::mineCar = [this] { return &mineCar; };
        PowerupHooks::cameraFlash = [this](engine::Color c, float up, float wait, float down) {
            calls.push_back("flash");
            EXPECT_EQ(c.r + c.g + c.b, 3);
            EXPECT_FLOAT_EQ(up + wait + down, 1.0f);
        };
    }
    // The base tear-down stops the attachments first, then the collection is emptied. raft and
    // mineCar die with the fixture, so a pointer left listed would dangle. The collection may
    // already be gone with its game, hence the null check.
    void TearDown() override {
        MineCarRide::InMinCar = false;
        PowerupsTest::TearDown();
        // The rides belong to the test: none may stay listed in the collection.
        if (auto* c = CharacterAttachmentCollection::OfGame()) c->Reset();
    }
    // Fills one curve and one clip for each character index 0 to 2. PlacePickup has already run
    // OnActivate by then, so the rope has to read these fields at the pickup, not at activation.
    SwingPickup* PlaceSwing() {
        auto* s = PlacePickup<SwingPickup>("rope");
        s->curve.resize(3);
        s->SwingAni = {"swing_tabbo", "swing_wuffel", "swing_kittri"};
        for (engine::AnimationCurve& c : s->curve) {
            c.AddKey(0, 0);
            c.AddKey(1, 1);
        }
        return s;
    }

    std::vector<std::string> calls;
    BoundJumpData bound;
    CountingRide raft, mineCar;
};

// Each kind: touched twice in one frame, then once more later.
TEST_F(SectionPickupsTest, EachSectionPickupStartsItsSectionOnceOrKeepsItsObject) {
    ToRunning();
    GameStats& s = GameStats::Instance();
    // place is a function so that each pickup is created only in its own turn of the loop. calls
    // is the whole record after both contacts, which is why camFade lists "flash" twice and the
    // rides, counted by starts, list nothing.
    struct Case {
        const char* kind;
        std::function<TrackPickup*()> place;
        std::vector<std::string> calls;  // after the first and the later contact
        int bursts;                      // power-up bursts of the first contact
        bool visibleAfter, collectableAfter;
    };
    const std::vector<Case> cases = {
        {"springJump",
         [&] { return PlacePickup<SpringJumpPickup>(); },
         {"spring"},
         1,
         false,
         false},
        {"boundJump", [&] { return PlacePickup<BoundJumpPickup>(); }, {"bound"}, 1, false, false},
        {"mineBoundJump",
         [&] { return PlacePickup<MineBoundJumpPickUp>(); },
         {"mineBound"},
         1,
         false,
         false},
        {"swing", [&] { return PlaceSwing(); }, {"swing swing_tabbo"}, 1, false, false},
        {"camFade",
         [&] { return PlacePickup<CamFadePickup>(); },
         {"flash", "flash"},
         0,
         true,
         true},
        {"raft", [&] { return PlacePickup<RaftPickup>(); }, {}, 0, true, false},
        {"mineCar", [&] { return PlacePickup<MineCarPickUP>(); }, {}, 1, false, false},
        {"superChest", [&] { return PlacePickup<PickupSuperChest>(); }, {}, 1, false, false},
        {"superChestStand", [&] { return PlacePickup<SuperChestPickup>(); }, {}, 1, true, false},
    };
    // The swing row expects the clip at index 0, "swing_tabbo", so the character has to be fixed
    // first.
    PlayerInfo::Instance().currentCharacter(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        calls.clear();
        TrackPickup* pickup = c.place();
        EXPECT_EQ(pickup->PickupName(), c.kind);
        // These counters run on from row to row, so each row remembers its starting values and
        // checks only the difference.
        const int bursts = particles->bursts;
        const int chests = s.superChestPickups;
        const int rides = raft.starts + mineCar.starts;
        int collected = 0;
        // The handler captures the loop's own collected by reference, so it has to be removed
        // before this iteration ends.
        const auto key =
            TrackPickup::OnCollected.AddKeyed(this, [&](TrackPickup&) { ++collected; });
        // The first contact goes through the object, the second straight to the pickup. For
        // camFade, which stays collectable, only the frame can tell the second one apart as a
        // repeat.
        EXPECT_TRUE(TrackPickup::Touch(pickup->gameObject(), particles));
        pickup->NotifyPickup(particles);  // the same frame: one effect
        EXPECT_EQ(particles->bursts, bursts + c.bursts);
        EXPECT_EQ(collected, 1);
        EXPECT_EQ(pickup->Visible(), c.visibleAfter);
        EXPECT_EQ(pickup->canPickup, c.collectableAfter);
        Frames(1);
        pickup->NotifyPickup(particles);  // later: only the camera flash gives again
        EXPECT_EQ(calls, c.calls);
        const std::string kind = c.kind;
        EXPECT_EQ(s.superChestPickups - chests, kind.starts_with("superChest") ? 1 : 0);
        // The bool on the right converts to 1 or 0, so a ride row needs exactly one start and
        // every other row none.
        EXPECT_EQ(raft.starts + mineCar.starts - rides, kind == "raft" || kind == "mineCar");
        TrackPickup::OnCollected.Remove(key);
    }
    EXPECT_TRUE(MineCarRide::InMinCar);  // the cart's entry was the last to change it
}

TEST_F(SectionPickupsTest, TheJumpPadsAndTheRopeWaitWhileTheJetPackFlies) {
    ToRunning();
    game->StartFlypack();
    Frames(2);
    // Asserted, because without a running flight the pads would be taken normally and the checks
    // below would mean nothing.
    ASSERT_TRUE(game->IsInFlypackMode());
    std::vector<TrackPickup*> pads = {PlacePickup<SpringJumpPickup>(),
                                      PlacePickup<BoundJumpPickup>(),
                                      PlacePickup<MineBoundJumpPickUp>(), PlaceSwing()};
    for (TrackPickup* p : pads) {
        SCOPED_TRACE(p->PickupName());
        p->NotifyPickup(particles);
        // Ignored means untouched: the pad stays visible and collectable, so it can still be used
        // once the flight is over.
        EXPECT_TRUE(p->canPickup);
        EXPECT_TRUE(p->Visible());
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(particles->bursts, 0);
}

TEST_F(SectionPickupsTest, APadHandsOnItsJumpFromItsOwnHeightAndTheCartsExitEndsTheRide) {
    ToRunning();
    auto* pad = PlacePickup<MineBoundJumpPickUp>();
    pad->transform().SetPosition({20, 35, 900});
    pad->jumpHeight = 95;
    pad->EndPos = MultipleSwipeDir::Left;
    pad->IsOutCtl = true;
    // Set beforehand so that the pad's IsOutCtl visibly clears it.
    MineCarRide::InMinCar = true;
    pad->NotifyPickup(particles);
    EXPECT_FLOAT_EQ(bound.startY, 35);
    EXPECT_FLOAT_EQ(bound.jumpHeight, 95);
    // The test sets neither the distance nor the speed, so 400 and 110 are the pad's own defaults.
    EXPECT_FLOAT_EQ(bound.jumpDistance, 400);
    EXPECT_FLOAT_EQ(bound.curJumpSpeed, 110);
    EXPECT_EQ(bound.EndPos, MultipleSwipeDir::Left);
    EXPECT_TRUE(bound.IsOutCtl);
    EXPECT_FALSE(MineCarRide::InMinCar);
    EXPECT_EQ(SoundCount("vemra_Hr_powerUp"), 0);  // the mine pad plays no pickup sound

    auto* enter = PlacePickup<MineCarPickUP>();
    enter->NotifyPickup(particles);
    EXPECT_TRUE(MineCarRide::InMinCar);
    auto* exit = PlacePickup<MineCarPickUP>("exit");
    exit->IsEnter = false;
    exit->NotifyPickup(particles);
    EXPECT_FALSE(MineCarRide::InMinCar);
    // One start after three pickups: only the entering cart starts a ride, while the pad and the
    // exit merely clear the flag.
    EXPECT_EQ(mineCar.starts, 1);
}

TEST_F(SectionPickupsTest, TheRopeSwingsEachCharacterOnItsOwnClipAndNeedsBoth) {
    ToRunning();
    struct Case {
        int character;
        bool dropClip;
        std::vector<std::string> calls;
    };
    for (const Case& c : {Case{1, false, {"swing swing_wuffel"}},
                          Case{2, false, {"swing swing_kittri"}}, Case{2, true, {}}}) {
        SCOPED_TRACE(c.character);
        calls.clear();
        log.lines.clear();
        PlayerInfo::Instance().currentCharacter(c.character);
        SwingPickup* rope = PlaceSwing();
        // Only the clip of character 2 is emptied, so the third row differs from the second in
        // nothing else: no swing, but a logged line.
        if (c.dropClip) rope->SwingAni[2].clear();
        rope->NotifyPickup(particles);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(rope->canPickup);  // taken either way
        EXPECT_EQ(log.lines.empty(), !c.dropClip);
    }
    // PlayerInfo is a single shared instance, so the character is put back for later tests.
    PlayerInfo::Instance().currentCharacter(0);
}

TEST_F(SectionPickupsTest, APickupOfASectionTheGameLacksIsTakenAndLogged) {
    // An emptied std::function throws when called, so the pickups have to test their hook before
    // using it.
    PowerupHooks::pickupPogostick = {};
    PowerupHooks::raft = {};
    PowerupHooks::mineCar = {};
    ToRunning();
    for (TrackPickup* p :
         std::vector<TrackPickup*>{PlacePickup<SpringJumpPickup>(), PlacePickup<RaftPickup>(),
                                   PlacePickup<MineCarPickUP>()}) {
        SCOPED_TRACE(p->PickupName());
        log.lines.clear();
        p->NotifyPickup(particles);
        EXPECT_FALSE(p->canPickup);
        EXPECT_FALSE(log.lines.empty());
    }
    EXPECT_FALSE(MineCarRide::InMinCar);  // no ride, so the runner is not in a cart
}

}  // namespace
}  // namespace poweruptest
