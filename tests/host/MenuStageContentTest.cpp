// The menu stage's content in the assembled game: the figure's outfit idles show their props
// (and only while they play), and every start city's scenery stands on the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/Runner.h"
#include "character/menu/IdleLoop.h"
#include "character/menu/MenuPointKinds.h"
#include "character/menu/TopMenuAnimations.h"
#include "character/model/CharacterCustomization.h"
#include "character/model/CharacterModel.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerLevelCurve.h"
#include "character/Running.h"
#include "run/Game.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "rewards/UnlockTips.h"
#include "run/stage/StartScenesCtl.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainScreen.h"

namespace {

// Puts a character, outfit, level or city into the player's profile, runs frames until the stage
// has caught up, and then inspects the live scene objects. Dress changes the profile only, so a
// test waits for FigureOnStage or a few frames before it looks at the model. The names of started
// idle clips gather in idles, and tests wait for a wanted name to be the latest. Tests that loop
// over cases mostly boot a new game for each one, releasing the cached player first so that no
// case inherits the levels or outfits of the one before.
class MenuStageContentTest : public hosttest::BootedGameTest {
protected:
    MenuStageContentTest() : BootedGameTest("menu-stage-content-") {}
    void SetUp() override {
        BootedGameTest::SetUp();
        // The clip name arrives as a view, so it is copied into a string that stays valid after
        // the call.
        IdelLoopRandomAnimation::OnClipStarted.AddKeyed(
            this, [this](std::string_view c) { idles.emplace_back(c); });
    }
    void TearDown() override {
        IdelLoopRandomAnimation::OnClipStarted.RemoveKey(this);
        // Only the celebration test adds this listener, and it captures a vector local to that
        // test. Removing it here covers a fatal assertion that leaves the test before its own
        // removal; for the other tests there is nothing to remove.
        StartScenesCtl::OnStage.RemoveKey(this);
        BootedGameTest::TearDown();
        // The characters, outfits and levels set here stay out of the next tests' players.
        PlayerInfo::ReleaseInstanceForTests();
    }
    // Looked up afresh at each call, since every boot makes a new runner. Gives null when the
    // runner has no such child or the child has no model.
    CharacterModel* Model() const {
        engine::Transform* t = runner->RunnerTransform().Find("CharacterModel");
        return t != nullptr ? t->gameObject().GetComponent<CharacterModel>() : nullptr;
    }
    // Whether the prop of the shown figure is shown (false when the figure has no such prop).
    bool Shown(std::string_view prop) const {
        CharacterModel* m = Model();
        engine::Transform* t = m != nullptr ? character::FindProp(&m->transform(), prop) : nullptr;
        // Asks for active in the hierarchy, so a prop that is itself switched on under a hidden
        // figure counts as hidden.
        return t != nullptr && t->gameObject().activeInHierarchy();
    }
    static void Dress(int character, int outfit) {
        PlayerInfo& info = PlayerInfo::Instance();
        const auto type = static_cast<CharacterType>(character);
        LocalDB::UpdateCharacterUnlockedState(type, true);
        // Outfit 0 is selected without an unlock; any other is unlocked first. Dress(0, 7) unlocks
        // character 0 and its outfit 7, then selects both.
        if (outfit > 0) info.UnlockTheme(type, outfit);
        info.currentCharacter(character);
        info.currentThemeIndex(outfit);
    }
    // In the order the clips started, so back() is the one started last.
    std::vector<std::string> idles;
};

// One idle clip and the props it must show. The views point at string literals and so stay valid,
// and props must not be empty because the trace message reads its first entry.
struct PropCase {
    int character;
    int outfit;
    const char* clip;
    std::vector<std::string_view> props;  // shown while the clip plays
};

// The props of every figure and outfit that has them; each is hidden but while its idle plays.
// The effects among them (the New-Year bursts, the robot suit's) start their particles.
const PropCase kPropCases[] = {
    {0, 0, "intro_eat", {"Tabbo_Dish"}},
    {0, 0, "Show_Idle4", {"Tabbo_Food"}},
    {0, 6, "Show_Idle1_spaceman", {"Tabbo_spacemanother"}},
    {0, 7, "Show_idle1_newyear", {"NewYearidle1", "NewYearidle1_effect_main"}},
    {0, 7, "Show_idle2_newyear", {"NewYearidle2", "NewYearidle2_effect_main"}},
    {1, 3, "Show_Idle1_ironman", {"IronMan_Idle1_Hand", "IronMan_Idle1_Hand_Screen"}},
    {1, 3, "Show_Idle2_ironman",
     {"IronMan_Idle2_Hand_left", "IronMan_Idle2_Hand_right", "IronMan_Idle2_Hand_atk"}},
    {1, 4, "Show_Idle1_clown", {"Clownball1"}},
    {1, 4, "Show_Idle2_clown", {"Clownball2"}},
    {2, 0, "Show_Idle1", {"KittriMirrorLeft"}},
    {2, 6, "Show_idle1_christmas", {"KittriChristmas1"}},
    {2, 6, "Show_idle2_christmas", {"KittriChristmas2"}},
};
// Every prop and effect of the figures; the character screens' own New-Year bursts
// ("_effect") never show on the stage.
const char* const kAllProps[] = {
    "Tabbo_Dish",          "Tabbo_Food",           "Tabbo_spacemanother",
    "NewYearidle1",        "NewYearidle2",         "NewYearidle1_effect_main",
    "NewYearidle2_effect_main", "NewYearidle1_effect", "NewYearidle2_effect",
    "IronMan_Idle1_Hand",  "IronMan_Idle1_Hand_Screen", "IronMan_Idle2_Hand_left",
    "IronMan_Idle2_Hand_right", "IronMan_Idle2_Hand_atk", "Clownball1",
    "Clownball2",          "KittriMirrorLeft",     "KittriMirrorRight",
    "KittriChristmas1",    "KittriChristmas2"};

TEST_F(MenuStageContentTest, EachOutfitIdleShowsItsPropOnTheStageAndPutsItAwayAtTheRun) {
    for (const PropCase& c : kPropCases) {
        SCOPED_TRACE(std::string(c.clip) + " shows " + std::string(c.props.front()));
        PlayerInfo::ReleaseInstanceForTests();
        overrides = {"clearTrack=true"};
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        Dress(c.character, c.outfit);
        ASSERT_TRUE(FramesUntil(3, [] { return TopMenuAnimations::FigureOnStage(); }));
        // The outfit's own idles are the stage's: the clip comes up among them.
        const std::vector<std::string> stageIdles =
            TopMenuAnimations::ClipsOf(c.character, c.outfit).idles;
        // Asked before the long wait, so that a clip missing from the outfit's list fails at once
        // instead of after 120 seconds.
        ASSERT_NE(std::find(stageIdles.begin(), stageIdles.end(), c.clip), stageIdles.end());
        // Drops the clips started before or while the outfit changed; only a clip started from
        // here on can end the wait.
        idles.clear();
        // The stage picks the order of the idles, so the wait is long enough for several others to
        // play first. It ends in the frame the wanted clip starts, while its props are still to be
        // seen.
        ASSERT_TRUE(FramesUntil(120, [&] { return !idles.empty() && idles.back() == c.clip; }));
        Frames(2);
        CharacterModel* m = Model();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->currentModelName(), CharacterModel::ModelNameOf(c.character));
        EXPECT_EQ(m->currentThemeIndex(), c.outfit);
        EXPECT_TRUE(m->GetAnimation()->IsPlaying(c.clip));
        for (std::string_view prop : c.props) {
            EXPECT_TRUE(Shown(prop)) << prop;
            // An effect plays its particles from the start of the clip.
            engine::Transform* t = character::FindProp(&m->transform(), prop);
            // Shown also gives false for a prop that does not exist; this tells a missing prop
            // from a hidden one.
            ASSERT_NE(t, nullptr) << prop;
            if (auto* p = t->gameObject().GetComponent<engine::ParticleSystem>()) {
                EXPECT_TRUE(p->isPlaying()) << prop;
            }
        }
        // Every prop not named by the case must be hidden, those of the same outfit's other idle
        // too: during Show_Idle2_clown, Clownball2 shows and Clownball1 does not.
        for (const char* other : kAllProps) {
            if (std::find(c.props.begin(), c.props.end(), other) != c.props.end()) continue;
            EXPECT_FALSE(Shown(other)) << other;
        }
        // The run starts: the figure leaves its stage point and puts the prop away.
        ASSERT_NO_FATAL_FAILURE(PlayLines("tap GoBtn\non state Running none\n", 10));
        // Checked as soon as the run reaches its Running state, with no further frames for the
        // props to go.
        for (const char* prop : kAllProps) EXPECT_FALSE(Shown(prop)) << prop;
        // Ends this game before the next case boots its own: first quit, then destroyed.
        game->Quit();
        game.reset();
    }
}

// The New-Year props go once their own clip has played, even while the figure's idle clip
// lasts on: a firecracker string or lantern held after the show would hang in the air.
TEST_F(MenuStageContentTest, TheNewYearPropsGoWhenTheirOwnClipHasPlayed) {
    struct Case {
        const char* clip;
        const char* prop;
        const char* otherClip;  // the prop's own clip
    };
    // Each prop carries an Animation of its own whose clip runs beside the figure's; that clip,
    // not the figure's, decides when the prop goes.
    const Case cases[] = {{"Show_idle1_newyear", "NewYearidle1", "Show_idle1_newyear_other"},
                          {"Show_idle2_newyear", "NewYearidle2", "Show_idle2_newyear_other"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        PlayerInfo::ReleaseInstanceForTests();
        overrides = {"clearTrack=true"};
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        Dress(0, 7);
        ASSERT_TRUE(FramesUntil(3, [] { return TopMenuAnimations::FigureOnStage(); }));
        idles.clear();
        ASSERT_TRUE(FramesUntil(120, [&] { return !idles.empty() && idles.back() == c.clip; }));
        CharacterModel* m = Model();
        ASSERT_NE(m, nullptr);
        engine::Transform* prop = character::FindProp(&m->transform(), c.prop);
        ASSERT_NE(prop, nullptr);
        auto* a = prop->gameObject().GetComponent<engine::Animation>();
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->IsPlaying(c.otherClip));
        // Read while the prop's clip plays, and used below as the limit of the wait.
        const float length = a->GetState(c.otherClip)->length();
        EXPECT_TRUE(Shown(c.prop));
        // Half a second in, the prop must still be there; otherwise one hidden at once would pass
        // the wait below.
        Frames(30);
        EXPECT_TRUE(Shown(c.prop));  // still in its show
        // Half a second has already gone, so a limit of the clip's whole length leaves that much
        // to spare. A 3 s clip has to be gone by 3.5 s.
        ASSERT_TRUE(FramesUntil(length, [&] { return !Shown(c.prop); }));
        // Gone before the figure's own clip ends: the prop's show is the shorter.
        EXPECT_TRUE(m->GetAnimation()->IsPlaying(c.clip));
        game->Quit();
        game.reset();
    }
}

TEST_F(MenuStageContentTest, AnOutfitWithoutPropIdlesNeverShowsThem) {
    PlayerInfo::ReleaseInstanceForTests();
    overrides = {"clearTrack=true"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    // Character 1 has prop idles only in outfits 3 and 4, so its outfit 0 must show none.
    Dress(1, 0);
    ASSERT_TRUE(FramesUntil(3, [] { return TopMenuAnimations::FigureOnStage(); }));
    for (const std::string& clip : TopMenuAnimations::ClipsOf(1, 0).idles)
        EXPECT_EQ(clip.find("clown"), std::string::npos) << clip;
    idles.clear();
    // The props are checked inside the polled condition, at every poll and not just at the end.
    // Counting from the cleared list, six started idles give a wrong clip time to come up.
    ASSERT_TRUE(FramesUntil(30, [&] {
        for (const char* prop : kAllProps) EXPECT_FALSE(Shown(prop)) << prop;
        return idles.size() >= 6;
    }));
}

struct SceneryCase {
    int city;
    const char* name;
    const char* landmark;  // a part only this scenery has
};
// The city numbers skip 1, so nothing here may assume they run without a gap or use them as an
// index into this table.
const SceneryCase kSceneries[] = {
    {0, "City", "Lamp0L"},   {2, "West", "Mesa0"},        {3, "Venice", "MenuShark"},
    {4, "Relic", "Temple"},  {5, "ComeSoon", "Board"},
};

// Counts the object itself and everything below it. A Lights node without a renderer that holds
// three plain lamps gives 3.
int RendererCount(engine::Transform& t) {
    int n = t.gameObject().GetComponent<engine::MeshRenderer>() != nullptr ? 1 : 0;
    for (engine::Transform* child : t.children()) n += RendererCount(*child);
    return n;
}

TEST_F(MenuStageContentTest, EveryStartCityHasItsSceneryOnTheStageWithItsLights) {
    overrides = {"clearTrack=true"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    StartScenesCtl* s = StartScenesCtl::Instance();
    ASSERT_NE(s, nullptr);
    engine::Transform* root = s->StageRoot();
    ASSERT_NE(root, nullptr);
    for (const SceneryCase& c : kSceneries) {
        SCOPED_TRACE(c.name);
        engine::Transform* scenery = root->Find(c.name);
        ASSERT_NE(scenery, nullptr);
        // The lookup by name and the lookup by city number must lead to the same object.
        EXPECT_EQ(&scenery->gameObject(), s->SceneryOf(c.city));
        // The stage slid to this city brings its scenery to the figure's place.
        float z = 0;
        // StagePosition gives the z the whole stage slides to, and the scenery sits at the
        // opposite z within it, so the two cancel out. With the stage at -40, a scenery at 40
        // comes to 0.
        ASSERT_TRUE(StartScenesCtl::StagePosition(c.city, z));
        EXPECT_NEAR(scenery->localPosition().z, -z, 1e-3f);
        EXPECT_GT(RendererCount(*scenery), 20);
        EXPECT_NE(scenery->Find(c.landmark), nullptr);
        engine::Transform* lights = scenery->Find("Lights");
        ASSERT_NE(lights, nullptr);
        EXPECT_GT(RendererCount(*lights), 2);
    }
    // The water city's shark circles in its canal.
    engine::Transform* shark = root->Find("Venice/MenuShark");
    ASSERT_NE(shark, nullptr);
    auto* swim = shark->gameObject().GetComponent<engine::Animation>();
    ASSERT_NE(swim, nullptr);
    EXPECT_TRUE(swim->IsPlaying("menu_shark_circle"));
    const engine::Quaternion before = shark->localRotation();
    Frames(30);
    const engine::Quaternion after = shark->localRotation();
    // A turn about the upright axis changes the y and w of the rotation, so their summed change
    // shows that the shark moves and does not merely have a playing clip.
    EXPECT_GT(std::abs(before.y - after.y) + std::abs(before.w - after.w), 1e-3f);
}

}  // namespace

namespace {

TEST_F(MenuStageContentTest, ACityOpenedAnewMakesItsSceneryLightsGlowAndSettle) {
    overrides = {"clearTrack=true"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    StartScenesCtl* s = StartScenesCtl::Instance();
    ASSERT_NE(s, nullptr);
    // All three cities celebrate in one boot; the wait below makes sure that one celebration is
    // over before the next begins.
    for (int city : {2, 3, 4}) {
        SCOPED_TRACE(city);
        engine::Transform* lights = s->SceneryOf(city)->transform().Find("Lights");
        ASSERT_NE(lights, nullptr);
        std::vector<engine::MeshRenderer*> found;
        lights->gameObject().GetComponentsInChildren(found, true);
        ASSERT_FALSE(found.empty());
        // The first renderer found stands for all the lights.
        engine::MeshRenderer* lamp = found.front();
        const engine::Color rest = lamp->sharedMaterial().color;
        ASSERT_LT(rest.b, 0.99f);  // room to glow
        s->CelebrateUnlock(city);
        float brightest = 0;
        // The brightest blue is recorded before the end is asked for, so the peak is caught
        // wherever in the celebration it falls.
        ASSERT_TRUE(FramesUntil(5, [&] {
            brightest = std::max(brightest, lamp->sharedMaterial().color.b);
            return !s->Celebrating();
        }));
        // With a resting blue of 0.6, the lamp must pass 0.7 on the way and end within 0.0001 of
        // 0.6 again.
        EXPECT_GT(brightest, rest.b + 0.1f);
        EXPECT_NEAR(lamp->sharedMaterial().color.b, rest.b, 1e-4f);
        EXPECT_NEAR(lamp->sharedMaterial().color.r, rest.r, 1e-4f);
    }
}

}  // namespace

namespace {

TEST_F(MenuStageContentTest, TheGuardLooksOnFromThePlaceOfThePlayersCharacterAndGoesAtTheRun) {
    for (int character : {0, 1, 2}) {
        SCOPED_TRACE(character);
        PlayerInfo::ReleaseInstanceForTests();
        overrides = {"clearTrack=true"};
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        Dress(character, 0);
        TopMenuAnimations* top = TopMenuAnimations::Instance();
        ASSERT_NE(top, nullptr);
        // The stage starts its figures again for the character now played.
        top->StartPlayIdleRummagesAnimation();
        PointsManager* guard = top->Enemy();
        ASSERT_NE(guard, nullptr);
        EXPECT_EQ(guard->gameObject().name(), "guard");
        // One list of marks per character, indexed by the character's number; the guard must hold
        // the list of the one now played.
        ASSERT_EQ(top->EnemyList.size(), 3u);
        EXPECT_EQ(guard->list.Get(), top->EnemyList[static_cast<size_t>(character)].Get());
        // Not one of the further figures: Continue leaves it be.
        for (const auto& ref : top->managers) EXPECT_NE(ref.Get(), guard);
        // The guard's figure may come some frames after the start, so its place is read only once
        // it is there.
        ASSERT_TRUE(FramesUntil(3, [guard] { return guard->thing.Get() != nullptr; }));
        Frames(5);
        // It stands on its mark beside the player's figure, by the character's size.
        const engine::Vector3 mark =
            guard->list->Item(1)->transform().position();
        // Compared in world space, with half a unit of room, on x and z only; height is not
        // checked.
        const engine::Vector3 at = guard->transform().position();
        EXPECT_NEAR(at.x, mark.x, 0.5f);
        EXPECT_NEAR(at.z, mark.z, 0.5f);
        // The mark itself is held far more closely, to the shared stand offset plus the
        // character's own guard spot.
        const engine::Vector3 spot = top->standOffset + TopMenuAnimations::GuardSpotOf(character);
        EXPECT_NEAR(guard->list->Item(1)->transform().localPosition().x, spot.x, 1e-3f);
        EXPECT_NEAR(guard->list->Item(1)->transform().localPosition().z, spot.z, 1e-3f);
        ASSERT_NO_FATAL_FAILURE(PlayLines("tap GoBtn\non state Running none\n", 10));
        Frames(10);
        EXPECT_FALSE(guard->Walking());
        // The guard's object stays, but its figure must be gone from under it.
        EXPECT_EQ(guard->transform().childCount(), 0u);
        game->Quit();
        game.reset();
    }
    // If these two spots were equal, the checks in the loop could not tell one character's spot
    // from the other's.
    EXPECT_NE(TopMenuAnimations::GuardSpotOf(1).z, TopMenuAnimations::GuardSpotOf(2).z);
}

}  // namespace

namespace {

// Looks at direct children only and matches any name containing Shark. A shark deeper in the tree
// is not counted.
int SharksUnder(engine::Transform& t) {
    int n = 0;
    for (engine::Transform* child : t.children())
        if (child->gameObject().name().find("Shark") != std::string::npos) ++n;
    return n;
}

TEST_F(MenuStageContentTest, ARunFromTheWaterCityMakesTheSharkOnceAndOtherCitiesDoNot) {
    struct Case {
        int city;
        int sharks;
    };
    for (const Case c : {Case{0, 0}, Case{2, 0}, Case{3, 1}}) {
        SCOPED_TRACE(c.city);
        PlayerInfo::ReleaseInstanceForTests();
        overrides = {"clearTrack=true"};
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        while (PlayerLevelCurve::GetPlayerCurLevel() < 10) LocalDB::UpdateCharacterExp(50);
        StartScenesCtl* s = StartScenesCtl::Instance();
        ASSERT_NE(s, nullptr);
        // The level is raised to 10 before this, because city 3 is still locked below that; cities
        // 0 and 2 are open by then too.
        s->SetStartScene(c.city);
        // True here goes with a city that is open, in spite of the name: each of these cities is
        // open at level 10.
        ASSERT_TRUE(s->GetCurLevelLock());
        engine::Transform& character = runner->RunnerTransform();
        // Only the difference is compared, so anything already under the runner that matches the
        // name does not disturb the result.
        const int before = SharksUnder(character);
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(6, [] {
            return Game::Instance()->CurrentState() == Running::Instance();
        }));
        EXPECT_EQ(SharksUnder(character) - before, c.sharks);
        EXPECT_EQ(s->IsLoadShark, c.sharks > 0);
        // Later runs from there make no second one.
        s->Run();
        s->Run();
        EXPECT_EQ(SharksUnder(character) - before, c.sharks);
        game->Quit();
        game.reset();
    }
}

}  // namespace

namespace {

TEST_F(MenuStageContentTest, AFigurePutAwayStopsBlinkingWithItsEyesOpen) {
    PlayerInfo::ReleaseInstanceForTests();
    overrides = {"clearTrack=true"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    Dress(0, 0);
    ASSERT_TRUE(FramesUntil(3, [] { return TopMenuAnimations::FigureOnStage(); }));
    Frames(2);
    CharacterModel* m = Model();
    ASSERT_NE(m, nullptr);
    // Each figure's outfit control knows its eye blink.
    for (const char* name : {"Tabbo", "Wuffel", "Kittri"}) {
        engine::Transform* set = m->transform().Find(name);
        ASSERT_NE(set, nullptr) << name;
        auto* control = set->gameObject().GetComponent<CustomizeControl>();
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->eyeAnima.Get(), set->gameObject().GetComponent<AvatarEyeAnimation>())
            << name;
        EXPECT_NE(control->eyeAnima.Get(), nullptr) << name;
    }
    auto* tabbo = m->transform().Find("Tabbo")->gameObject().GetComponent<CustomizeControl>();
    AvatarEyeAnimation* eyes = tabbo->eyeAnima.Get();
    ASSERT_NE(eyes, nullptr);
    // Must hold before the switch; otherwise finding it stopped afterwards would prove nothing.
    ASSERT_TRUE(eyes->animating);  // blinking on the stage
    // Caught with its eyes closed, the figure is put away for another.
    engine::Transform* lids = m->transform().Find("Tabbo/Body/Head/EyesClosed");
    ASSERT_NE(lids, nullptr);
    // The lids are closed by hand, since waiting for a real blink to coincide with the switch
    // would be a matter of luck.
    lids->gameObject().SetActive(true);
    Dress(2, 0);
    // The model follows the profile in later frames; until then the old figure is still the one
    // shown.
    Frames(2);
    EXPECT_FALSE(m->transform().Find("Tabbo")->gameObject().activeSelf());
    EXPECT_FALSE(eyes->animating);
    EXPECT_FALSE(lids->gameObject().activeSelf());
}

}  // namespace

namespace {

// A scenery without a padlock and one with a hidden padlock both give false, which is why city 0
// is asked directly for its missing Lock. The city must have a scenery.
bool LockShown(StartScenesCtl& s, int city) {
    engine::Transform* lock = s.SceneryOf(city)->transform().Find("Lock");
    return lock != nullptr && lock->gameObject().activeInHierarchy();
}

TEST_F(MenuStageContentTest, EachLockedCitysSceneryShowsItsPadlockUntilTheLevelOpensIt) {
    PlayerInfo::ReleaseInstanceForTests();
    overrides = {"clearTrack=true"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    StartScenesCtl* s = StartScenesCtl::Instance();
    ASSERT_NE(s, nullptr);
    struct Case {
        int level;
        bool west, venice, relic, soon;
    };
    // A new player: every city but the main one locked.
    const Case cases[] = {{1, true, true, true, true},
                          {5, false, true, true, true},
                          {10, false, false, true, true},
                          {15, false, false, false, true}};
    // The levels only rise, as experience is only ever added, so a single boot serves all the
    // cases in this order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        while (PlayerLevelCurve::GetPlayerCurLevel() < c.level) LocalDB::UpdateCharacterExp(50);
        // Called after each level change and before the padlocks are read. At level 10, cities 2
        // and 3 must then be open while 4 and 5 stay locked.
        s->SetShowPlace(true);
        EXPECT_EQ(s->SceneryOf(0)->transform().Find("Lock"), nullptr);  // always open
        EXPECT_EQ(LockShown(*s, 2), c.west);
        EXPECT_EQ(LockShown(*s, 3), c.venice);
        EXPECT_EQ(LockShown(*s, 4), c.relic);
        EXPECT_EQ(LockShown(*s, 5), c.soon);
    }
    // A run shows none; back on the menu the locked city's shows again.
    s->Run();
    // Cities 2 to 4 are open at the last level anyway; city 5 is the one whose padlock the run
    // really has to hide.
    for (int city : {2, 3, 4, 5}) EXPECT_FALSE(LockShown(*s, city)) << city;
    // City 5 shows its padlock again and city 2 does not, so the reset goes by the level and does
    // not simply switch every padlock on.
    s->ResetScene();
    EXPECT_TRUE(LockShown(*s, 5));
    EXPECT_FALSE(LockShown(*s, 2));
}

}  // namespace

namespace {

TEST_F(MenuStageContentTest, WithTheDebugOverlayTheNamedStartCityIsTheOneTheStageShows) {
    struct Case {
        const char* city;
        int startScene;
    };
    // No level is raised here: a new player has all three of these cities locked, yet the stage
    // must start at the named one.
    for (const Case c : {Case{"West", 2}, Case{"Venice", 3}, Case{"Relic", 4}}) {
        SCOPED_TRACE(c.city);
        PlayerInfo::ReleaseInstanceForTests();
        overrides = {"clearTrack=true", "debugOverlay=true",
                     std::string("debugStartCity=") + c.city};
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        StartScenesCtl* s = StartScenesCtl::Instance();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->StartScene(), c.startScene);
        float z = 0;
        ASSERT_TRUE(StartScenesCtl::StagePosition(c.startScene, z));
        // The root takes the city's z as it is; the sceneries inside it carry the opposite sign.
        EXPECT_NEAR(s->StageRoot()->localPosition().z, z, 1e-3f);
        game->Quit();
        game.reset();
    }
}

}  // namespace

namespace {

TEST_F(MenuStageContentTest, AfterTheNewCitysCelebrationThePopupNamesTheCityOpened) {
    struct Case {
        int level;
        int city;
        // Used only in the failure messages; the picture itself is chosen by city number below.
        const char* shown;  // the popup's picture of the city
    };
    for (const Case c : {Case{5, 2, "westScreen"}, Case{10, 3, "veniceScreen"}}) {
        SCOPED_TRACE(c.city);
        PlayerInfo::ReleaseInstanceForTests();
        overrides = {"clearTrack=true"};
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        LocalDB::UpdateTutorialStep(20);
        while (PlayerLevelCurve::GetPlayerCurLevel() < c.level) LocalDB::UpdateCharacterExp(50);
        // Earlier cities were celebrated before.
        if (c.city == 3) Self::PlayerPrefsSelfSelf::SetInt("UnlockWestInfo", 1);
        StartScenesCtl* s = StartScenesCtl::Instance();
        ASSERT_NE(s, nullptr);
        std::vector<std::string> stage;
        // Captures the local vector by reference, so the listener has to be removed before this
        // round of the loop ends.
        StartScenesCtl::OnStage.AddKeyed(this, [&stage](std::string_view what, int city) {
            stage.push_back(std::string(what) + " " + std::to_string(city));
        });
        // Refreshing the button is what finds the newly opened city and starts its celebration, at
        // once and without a frame in between.
        MainScreen::instance()->freshChangeSceneBtn();
        ASSERT_TRUE(s->Celebrating());
        UIScreenController* screens = UIScreenController::InstanceOrNull();
        ASSERT_NE(screens, nullptr);
        ASSERT_TRUE(FramesUntil(2.5, [s] { return !s->Celebrating(); }));
        // The cheer comes first, then the popup.
        const std::vector<std::string> want = {"unlock-city " + std::to_string(c.city),
                                               "unlock-popup " + std::to_string(c.city)};
        // Other stage events may arrive in between. Only those starting with unlock are kept, in
        // their order, so want checks both the city and that the cheer precedes the popup.
        std::vector<std::string> got;
        for (const std::string& e : stage)
            if (e.rfind("unlock", 0) == 0) got.push_back(e);
        EXPECT_EQ(got, want);
        Frames(2);
        EXPECT_EQ(screens->GetCurrentPopupName(), "UnlockNewScreenPopup");
        engine::Transform* popup = screens->transform().Find("Popups/UnlockNewScreenPopup");
        ASSERT_NE(popup, nullptr);
        auto* p = popup->gameObject().GetComponent<UnlockNewScreenPopup>();
        ASSERT_NE(p, nullptr);
        // Reads the picture through the popup's own reference, and a picture under a hidden parent
        // fails the check.
        engine::GameObject* picture = c.city == 2 ? p->westScreen.Get() : p->veniceScreen.Get();
        ASSERT_NE(picture, nullptr) << c.shown;
        EXPECT_TRUE(picture->activeInHierarchy()) << c.shown;
        StartScenesCtl::OnStage.RemoveKey(this);
        game->Quit();
        game.reset();
    }
}

}  // namespace
