// The runner's model and its outfits: each character's outfits are colour sets of one figure
// (looked up by character and outfit, an unknown outfit showing the default one), a locked
// outfit draws grey through "colorType", a figure becomes the runner's or a rival's through
// its model part, and the small helpers around the model (the high-five hand, the bone
// re-binding, the portraits).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "character/CharacterComponents.h"
#include "character/CharacterHooks.h"
#include "character/CharacterNameTables.h"
#include "character/model/AddChar.h"
#include "character/model/ChangeCharModel.h"
#include "character/model/CharacterCustomization.h"
#include "character/model/CharacterModel.h"
#include "character/model/CharacterModelSample.h"
#include "character/model/RightHandCollider.h"
#include "definitions/Characters.h"
#include "definitions/DefinitionsFixture.h"
#include "engine/Files.h"
#include "engine/Picture.h"
#include "engine/Renderer.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "core/Layers.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"

namespace {

// Checks a figure by changing its character or outfit and then reading back the materials, active
// sets, anchors and name tables that result. MakeModel instantiates the shared template, and the
// static helpers reach into it by paths that begin with a character's name. What counts as locked
// comes from the player's profile, so a test that unlocks something or picks a character changes
// it before asking the model to change. Indices sent to the online record are caught by a hook and
// collected in savedIndices.
class CharacterModelTest : public deftest::DefinitionsTest {
protected:
    void SetUp() override {
        DefinitionsTest::SetUp();
        // The template carries these components, so they are registered before a test instantiates
        // it.
        character::RegisterCharacterComponents();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // outfit tables that did not load.
        ASSERT_TRUE(CharacterThemes::LoadFile());
        CharacterHooks::saveCharacterIndex = [this](int i) { savedIndices.push_back(i); };
    }
    void TearDown() override {
        // The hook captures this fixture, so it is emptied before the fixture goes away.
        CharacterHooks::saveCharacterIndex = {};
        DefinitionsTest::TearDown();
    }
    std::vector<int> savedIndices;  // what went to the online record
    // ASSERT macros need a function returning void, so a failed load is reported with EXPECT and
    // given back as null. Callers have to check the pointer themselves before using it.
    CharacterModel* MakeModel(const char* name = "CharacterModel") {
        engine::GameObject* go = engine::Instantiate("Characters/Models/CharacterModel");
        EXPECT_NE(go, nullptr);
        if (go == nullptr) return nullptr;
        go->SetName(name);
        return go->GetComponent<CharacterModel>();
    }
    // The path starts at the model's root, as in "Tabbo/Body/Torso". Null means either that the
    // path leads nowhere or that the object there has no mesh renderer.
    static engine::MeshRenderer* Part(CharacterModel* m, const std::string& path) {
        engine::Transform* t = m->transform().Find(path);
        return t != nullptr ? t->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    }
    static engine::GameObject* Set(CharacterModel* m, const std::string& name) {
        engine::Transform* t = m->transform().Find(name);
        return t != nullptr ? &t->gameObject() : nullptr;
    }
    // An unknown set gives an empty list and no failure, so a test that loops over the result
    // should check its size first.
    static std::vector<engine::MeshRenderer*> Parts(CharacterModel* m, const std::string& set) {
        std::vector<engine::MeshRenderer*> out;
        if (engine::GameObject* s = Set(m, set)) s->GetComponentsInChildren(out, true);
        return out;
    }
    // Compares channel by channel, alpha included, each within 0.001, since the colours are floats
    // that may not match bit for bit.
    static bool Near(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f &&
               std::abs(a.b - b.b) < 1e-3f && std::abs(a.a - b.a) < 1e-3f;
    }
};

// The order is that of the CharacterType values: tests cast an index into this array to the enum
// and back, so the two must stay in step.
const char* const kNames[] = {"Tabbo", "Wuffel", "Kittri"};

TEST_F(CharacterModelTest, EachOutfitGivesTheFiguresPartsItsOwnColours) {
    CharacterModel* m = MakeModel();
    ASSERT_NE(m, nullptr);
    struct Case {
        const char* name;
        int outfit;
        const char* part;
        engine::Color color;
    };
    // The rows run one after another on the same model, so a part that kept its colour from the
    // row before would show up. Tabbo's torso goes from orange in outfit 0 to red in outfit 2,
    // while its skull has the same orange in both.
    const Case cases[] = {
        {"Tabbo", 0, "Body/Torso", {0.96f, 0.55f, 0.14f, 1}},
        {"Tabbo", 0, "Body/Stripe1", {0.62f, 0.27f, 0.05f, 1}},
        {"Tabbo", 2, "Body/Torso", {0.8f, 0.1f, 0.12f, 1}},          // pirate
        {"Tabbo", 2, "Body/Stripe1", {0.1f, 0.1f, 0.1f, 1}},
        {"Tabbo", 2, "Body/Head/Skull", {0.96f, 0.55f, 0.14f, 1}},   // the fur stays
        {"Tabbo", 5, "Body/LegL/Leg", {0.1f, 0.1f, 0.12f, 1}},       // masked hero
        {"Tabbo", 7, "Body/Belly", {0.98f, 0.8f, 0.2f, 1}},          // lion dance
        {"Wuffel", 0, "Body/Collar", {0.15f, 0.35f, 0.95f, 1}},
        {"Wuffel", 3, "Body/Head/Skull", {0.62f, 0.66f, 0.72f, 1}},  // robot
        {"Wuffel", 3, "Body/Head/EyeL", {0.1f, 0.9f, 1.0f, 1}},
        {"Wuffel", 4, "Body/Head/Nose", {0.95f, 0.1f, 0.1f, 1}},     // clown
        {"Wuffel", 6, "Body/ArmR/Arm", {0.45f, 0.3f, 0.18f, 1}},     // pilot
        {"Kittri", 0, "Body/Head/BowL", {0.98f, 0.3f, 0.6f, 1}},
        {"Kittri", 5, "Body/Belly", {0.1f, 0.15f, 0.45f, 1}},        // navy
        {"Kittri", 6, "Body/LegR/Leg", {0.1f, 0.5f, 0.2f, 1}},       // christmas
        {"Kittri", 6, "Body/Head/BowKnot", {0.1f, 0.5f, 0.2f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.outfit) + " " + c.part);
        ASSERT_TRUE(m->ChangeCharacterModel(c.name, c.outfit));
        engine::MeshRenderer* r = Part(m, std::string(c.name) + "/" + c.part);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(Near(r->sharedMaterial().color, c.color));
        EXPECT_EQ(m->currentModelName(), c.name);
        EXPECT_EQ(m->currentThemeIndex(), c.outfit);
        // Only the character shown is active; the body is its torso.
        for (const char* n : kNames)
            EXPECT_EQ(Set(m, n)->activeSelf(), std::string(n) == c.name) << n;
        // The model's main renderer has to follow the figure shown: after a switch from Tabbo to
        // Wuffel it must be Wuffel's torso, and the animation must be the one on Wuffel's set.
        EXPECT_EQ(m->currentRender.Get(), Part(m, std::string(c.name) + "/Body/Torso"));
        EXPECT_EQ(m->GetAnimation(), Set(m, c.name)->GetComponent<engine::Animation>());
    }
    // Back to the default outfit: nothing of the last one stays.
    ASSERT_TRUE(m->ChangeCharacterModel("Kittri", 0));
    // The row before left this leg green from outfit 6, so the near white here proves that the
    // default outfit repaints it.
    EXPECT_TRUE(Near(Part(m, "Kittri/Body/LegR/Leg")->sharedMaterial().color,
                     {0.96f, 0.95f, 0.98f, 1}));
}

// Three things are compared for each character: the skins against the outfit table, the parts each
// skin colours against the renderers really in the figure, and the skins against one another.
TEST_F(CharacterModelTest, EveryOutfitOfTheTableHasItsOwnLookOfEveryPart) {
    CharacterModel* m = MakeModel();
    ASSERT_NE(m, nullptr);
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(kNames[c]);
        auto* control = Set(m, kNames[c])->GetComponent<CustomizeControl>();
        ASSERT_NE(control, nullptr);
        const auto* themes = CharacterThemes::TryGetCustomThemesForChar(static_cast<CharacterType>(c));
        ASSERT_NE(themes, nullptr);
        ASSERT_EQ(control->Skins.size(), themes->size() + 1);  // the default and each outfit
        EXPECT_EQ(control->Skins[0].name, "default");
        std::set<std::string> parts;
        for (engine::MeshRenderer* r : Parts(m, kNames[c])) {
            std::string path;
            // Climbs from the renderer to the character's set, putting each name in front, so a
            // skull under the head becomes "Body/Head/Skull". The set's own name is left out,
            // which is the form the skins use for their parts.
            for (engine::Transform* t = &r->transform(); t != &Set(m, kNames[c])->transform();
                 t = t->parent())
                path = t->gameObject().name() + (path.empty() ? "" : "/" + path);
            // The ground shadow and the lift-off into space wear no outfit.
            if (path != "Shadow" && !path.starts_with("SpaceInto/")) parts.insert(path);
        }
        // A look is one flat list of red, green and blue in the order the skin lists its parts.
        // Equal lists collapse in the set, so fewer looks than skins means that two outfits share
        // all their colours. Alpha does not count.
        std::set<std::vector<float>> looks;
        for (size_t i = 0; i < control->Skins.size(); ++i) {
            const Skin& skin = control->Skins[i];
            // Skin 0 is the default and has no row in the outfit table, so skin i belongs to row i
            // - 1: skin 1 takes its title from row 0.
            if (i > 0) {
                EXPECT_EQ(skin.name, (*themes)[i - 1].title);
            }
            std::set<std::string> coloured;
            std::vector<float> look;
            for (const SkinColour& sc : skin.colors) {
                coloured.insert(sc.part);
                look.insert(look.end(), {sc.color.r, sc.color.g, sc.color.b});
            }
            // Equality of the sets catches both directions: a part of the figure that the outfit
            // forgets, which would keep the last outfit's colour, and a part name that matches
            // nothing in the figure.
            EXPECT_EQ(coloured, parts) << "outfit " << i << " colours other parts";
            looks.insert(look);
        }
        EXPECT_EQ(looks.size(), control->Skins.size()) << "two outfits look the same";
    }
}

TEST_F(CharacterModelTest, AnUnknownOutfitShowsTheDefaultAndIsLoggedOnce) {
    CharacterModel* m = MakeModel();
    ASSERT_NE(m, nullptr);
    // Starts from outfit 4 with its red nose, so the fallback has to repaint the figure to pass; a
    // call that merely left things alone would fail on the nose colour below.
    ASSERT_TRUE(m->ChangeCharacterModel("Wuffel", 4));
    engine::MeshRenderer* body = m->currentRender.Get();
    // 99 comes twice with -1 between, so the count of one line at the end shows that the warning
    // is remembered for each outfit number and not just for the last one asked.
    for (int outfit : {99, -1, 99}) {
        SCOPED_TRACE(outfit);
        EXPECT_TRUE(m->ChangeCharacterModel("Wuffel", outfit));
        EXPECT_TRUE(Near(Part(m, "Wuffel/Body/Torso")->sharedMaterial().color,
                         {0.58f, 0.38f, 0.2f, 1}));
        EXPECT_TRUE(Near(Part(m, "Wuffel/Body/Head/Nose")->sharedMaterial().color,
                         {0.08f, 0.06f, 0.05f, 1}));
        EXPECT_EQ(m->currentRender.Get(), body);
    }
    size_t lines = 0;
    for (const auto& [level, line] : log.lines)
        if (line.find("has no outfit 99") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1u);
    EXPECT_TRUE(log.Contains("has no outfit -1"));
}

TEST_F(CharacterModelTest, AModelNameNoSetHasHidesEverySetAndKeepsTheBodyAndGrey) {
    CharacterModel* m = MakeModel();
    ASSERT_NE(m, nullptr);
    // The cat is locked in a new profile, so its body is grey at this point. The failed change
    // that follows must leave both that renderer and its grey flag as they are.
    ASSERT_TRUE(m->ChangeCharacterModel("Kittri", 3));
    engine::MeshRenderer* body = m->currentRender.Get();
    EXPECT_FALSE(m->ChangeCharacterModel("Nobody", 0));
    for (const char* n : kNames)
        EXPECT_FALSE(Set(m, n)->activeSelf()) << n;
    EXPECT_EQ(m->currentRender.Get(), body);
    // The -1 is what GetFloat returns when the material has no such value, so a flag that was
    // never set cannot be mistaken for 0 or 1.
    EXPECT_EQ(body->sharedMaterial().GetFloat(engine::Material::kColorType, -1), 1.0f);
    // The name is cleared although the renderer is kept, so a renderer alone does not tell that a
    // figure is showing.
    EXPECT_EQ(m->currentModelName(), "");
}

TEST_F(CharacterModelTest, ALockedOutfitIsDrawnGreyOnEveryPartOfTheFigure) {
    CharacterModel* m = MakeModel();
    ASSERT_NE(m, nullptr);
    struct Case {
        const char* step;
        const char* name;
        int outfit;
        float colorType;
    };
    // The rows depend on their order: each new step unlocks something and the steps add up. In the
    // last one both Tabbo's outfit 2 and the dog are unlocked.
    const Case cases[] = {
        {"new profile", "Tabbo", 0, 0},  // the lead cat's own look is always free
        {"new profile", "Wuffel", 0, 1},
        {"new profile", "Kittri", 0, 1},
        {"new profile", "Tabbo", 2, 1},
        {"new profile", "Kittri", 2, 1},
        {"outfit unlocked", "Tabbo", 2, 0},
        {"outfit unlocked", "Tabbo", 3, 1},
        {"dog unlocked", "Wuffel", 0, 0},
        {"dog unlocked", "Wuffel", 1, 1},
    };
    std::string step;
    for (const Case& c : cases) {
        // The step starts empty, so the first row enters here too, but "new profile" matches
        // neither unlock and leaves the profile as it was.
        if (c.step != step) {
            step = c.step;
            // Unlocks a single outfit: Tabbo 2 turns coloured while Tabbo 3 stays grey.
            if (step == "outfit unlocked") PlayerInfo::Instance().UnlockTheme(CharacterType::Tabbo, 2);
            // Unlocking a character frees its default outfit only, so Wuffel 0 is drawn in colour
            // and Wuffel 1 is still grey.
            if (step == "dog unlocked")
                LocalDB::UpdateCharacterUnlockedState(CharacterType::Wuffel, true);
        }
        SCOPED_TRACE(step + ": " + c.name + " " + std::to_string(c.outfit));
        ASSERT_TRUE(m->ChangeCharacterModel(c.name, c.outfit));
        std::vector<engine::MeshRenderer*> parts = Parts(m, c.name);
        // Guards the loop below, which would pass without checking anything if the figure had no
        // parts.
        ASSERT_GT(parts.size(), 20u);
        bool headSeen = false;
        for (engine::MeshRenderer* r : parts) {
            const engine::Material& mat = r->sharedMaterial();
            EXPECT_EQ(mat.GetFloat(engine::Material::kColorType, -1), c.colorType)
                << r->gameObject().name();
            // The head is looked for by name so that a figure greyed only on its body, or a list
            // that lacks the head, cannot pass.
            headSeen = headSeen || r->gameObject().name() == "Skull";
            const engine::Color drawn = mat.DrawnColor();
            if (c.colorType == 1) {
                // Grey means three equal channels in the drawn colour. The material's own colour
                // is not compared here, since the grey comes from the flag and is worked out when
                // drawing.
                EXPECT_FLOAT_EQ(drawn.r, drawn.g);
                EXPECT_FLOAT_EQ(drawn.g, drawn.b);
            } else {
                EXPECT_TRUE(Near(drawn, mat.color));
            }
        }
        EXPECT_TRUE(headSeen);
    }
    // Grey keeps the colour's brightness order, dimmed: a light part stays lighter.
    const engine::Color white = engine::Material::DrawnColor({1, 1, 1, 1}, 1);
    // The second argument is the same flag, 1 for grey. White has to come out below 1, and this
    // orange below white but above 0.3, so that a locked figure stays readable and does not turn
    // black.
    const engine::Color orange = engine::Material::DrawnColor({0.96f, 0.55f, 0.14f, 1}, 1);
    EXPECT_GT(white.r, orange.r);
    EXPECT_LT(white.r, 1.0f);
    EXPECT_GT(orange.r, 0.3f);
}

TEST_F(CharacterModelTest, TheRunnersFigureFollowsThePlayersCharacterAndSwitchesItsPartOnce) {
    CharacterModel* m = MakeModel();
    ASSERT_NE(m, nullptr);
    PlayerInfo& p = PlayerInfo::Instance();
    struct Case {
        int character;
        int outfit;
        // Running totals since the model was made, not the switches of that row.
        int tabboSwitches, wuffelSwitches;
    };
    // Outfit 3 on the same character leaves Tabbo at 1, the first dog row takes Wuffel to 1, its
    // repeat adds nothing, and the return to the cat takes Tabbo to 2. A part is thus bound again
    // only when the character changes.
    const Case cases[] = {{0, 0, 1, 0}, {0, 3, 1, 0}, {1, 2, 1, 1}, {1, 2, 1, 1}, {0, 0, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.character) + " " + std::to_string(c.outfit));
        p.currentCharacter(c.character);
        p.currentThemeIndex(c.outfit);
        m->ChangeCharacterOfPlayByPlayerInfo();
        const auto type = static_cast<CharacterType>(c.character);
        ChangeCharModel* part = m->ModelPartOf(type);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->role(), ChangeCharModel::Role::MainRunner);
        // Addresses are compared, not contents: the runner's part must use the live tables
        // themselves, so that a change to those tables reaches the runner.
        EXPECT_EQ(part->animations(), &character::LiveNameTables(type).animations);
        EXPECT_EQ(part->souceNames(), &character::LiveNameTables(type).souceNames);
        EXPECT_EQ(m->GetAnimation(), part->characterAnimation());
        EXPECT_EQ(m->BoneHead(), m->transform().Find(std::string(kNames[c.character]) + "/Body/Head"));
        EXPECT_EQ(m->BoneRightHand(), part->rightHand());
        EXPECT_EQ(m->currentModelName(), kNames[c.character]);
        EXPECT_EQ(m->currentThemeIndex(), c.outfit);
        EXPECT_EQ(m->LastCharacterId, c.character);
        EXPECT_EQ(m->ModelPartOf(CharacterType::Tabbo)->switches(), c.tabboSwitches);
        EXPECT_EQ(m->ModelPartOf(CharacterType::Wuffel)->switches(), c.wuffelSwitches);
    }
    // The online record heard of each change of character, not of outfits.
    EXPECT_EQ(savedIndices, (std::vector<int>{0, 1, 0}));
}

TEST_F(CharacterModelTest, ARivalModelWearsTheDefaultOutfitAndLeavesTheRunnersTablesAlone) {
    CharacterModel* runner = MakeModel("Runner");
    CharacterModel* rival = MakeModel("Rival");
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(rival, nullptr);
    PlayerInfo::Instance().currentCharacter(1);
    runner->ChangeCharacterOfPlayByPlayerInfo();
    engine::Animation* runnerAnimation = runner->GetAnimation();
    engine::Transform* runnerHead = runner->BoneHead();
    // A copy of the list, not a reference, so the comparisons below would notice the live table
    // changing under the rival's edits.
    const character::NameList liveRun =
        *character::LiveNameTables(CharacterType::Wuffel).animations.Role("RUN");

    rival->ChangeCharacterOfEnemy(1, 3);  // the rival always wears its default outfit
    ChangeCharModel* part = rival->ModelPartOf(CharacterType::Wuffel);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->role(), ChangeCharModel::Role::Rival);
    EXPECT_EQ(rival->currentModelName(), "Wuffel");
    // The call asked for outfit 3, and 0 shows that the argument has no effect on a rival.
    EXPECT_EQ(rival->currentThemeIndex(), 0);
    EXPECT_TRUE(Near(Part(rival, "Wuffel/Body/Torso")->sharedMaterial().color,
                     {0.58f, 0.38f, 0.2f, 1}));
    EXPECT_EQ(Part(rival, "Wuffel/Body/Torso")->sharedMaterial().GetFloat("colorType", -1), 1.0f);
    EXPECT_EQ(rival->GetAnimation(), part->characterAnimation());
    EXPECT_NE(rival->GetAnimation(), runnerAnimation);
    EXPECT_EQ(part->souceNames(), nullptr);
    ASSERT_NE(part->animations(), nullptr);
    EXPECT_NE(part->animations(), &character::LiveNameTables(CharacterType::Wuffel).animations);
    // The rival's table is its own: changing it leaves the runner's as it was.
    EXPECT_EQ(*part->animations()->Role("RUN"), liveRun);
    // Writes through the rival's own table. The live list must still equal the copy taken earlier,
    // and the reset then brings the rival's list back to the live names.
    part->animations()->RUN = {"sharkRun"};
    EXPECT_EQ(*character::LiveNameTables(CharacterType::Wuffel).animations.Role("RUN"), liveRun);
    part->ResetRaceAnimationNames();
    EXPECT_EQ(*part->animations()->Role("RUN"), liveRun);
    // The runner keeps its animation and anchors.
    EXPECT_EQ(runner->GetAnimation(), runnerAnimation);
    EXPECT_EQ(runner->BoneHead(), runnerHead);
    EXPECT_EQ(runner->ModelPartOf(CharacterType::Wuffel)->role(),
              ChangeCharModel::Role::MainRunner);

    // Round trip: the rival turns into the cat and back; the dog's part is bound once more.
    rival->ChangeCharacterOfEnemy(0, 0);
    EXPECT_EQ(rival->currentModelName(), "Tabbo");
    EXPECT_EQ(rival->BoneHead(), rival->transform().Find("Tabbo/Body/Head"));
    rival->ChangeCharacterOfEnemy(1, 0);
    // The first binding came with the rival's first change and the second with this return from
    // the cat. The part pointer is still the one fetched before the round trip, as the parts
    // belong to the model and are not rebuilt.
    EXPECT_EQ(part->switches(), 2);
    EXPECT_EQ(rival->BoneHead(), rival->transform().Find("Wuffel/Body/Head"));
    EXPECT_EQ(savedIndices, std::vector<int>{1}) << "only the runner's character is saved";
    // The race's model wears the outfit asked for and is never greyed.
    rival->ChangeCharacterOfRace(2, 4);
    EXPECT_EQ(rival->currentModelName(), "Kittri");
    EXPECT_TRUE(Near(Part(rival, "Kittri/Body/Torso")->sharedMaterial().color,
                     {0.75f, 0.2f, 0.2f, 1}));
    // -1 is the fallback, so the flag is not set at all. The cat is locked in this profile and a
    // rival would show 1 here, as the dog did above.
    EXPECT_EQ(Part(rival, "Kittri/Body/Torso")->sharedMaterial().GetFloat("colorType", -1), -1.0f);
}

TEST_F(CharacterModelTest, TheTowRopeEndsAreEachFiguresOwnPawsForTheRunnerAndTheRival) {
    CharacterModel* runner = MakeModel("Runner");
    CharacterModel* rival = MakeModel("Rival");
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(rival, nullptr);
    PlayerInfo& p = PlayerInfo::Instance();
    std::set<float> spans;  // the distance between the two paws, one per character
    // Ends on the first character again, so its anchors have to be restored after the others were
    // shown. The rival wears the next character, (character + 1) % 3, so the two models never show
    // the same figure and a mixed-up anchor is noticed.
    for (int character : {0, 1, 2, 0}) {
        const std::string name = kNames[character];
        SCOPED_TRACE(name);
        p.currentCharacter(character);
        p.currentThemeIndex(0);
        runner->ChangeCharacterOfPlayByPlayerInfo();
        rival->ChangeCharacterOfEnemy((character + 1) % 3, 0);
        struct Row {
            CharacterModel* model;
            std::string figure;
        } rows[] = {{runner, name}, {rival, kNames[(character + 1) % 3]}};
        for (const Row& row : rows) {
            engine::Transform* l = row.model->sharkLine_L.Get();
            engine::Transform* r = row.model->sharkLine_R.Get();
            ASSERT_NE(l, nullptr) << row.figure;
            ASSERT_NE(r, nullptr) << row.figure;
            EXPECT_EQ(l, row.model->transform().Find(row.figure + "/Body/ArmL/SharkLineL"));
            EXPECT_EQ(r, row.model->transform().Find(row.figure + "/Body/ArmR/SharkLineR"));
            // Left of the right one, in front of the figure, at paw height.
            const engine::Vector3 root = row.model->transform().Find(row.figure)->position();
            EXPECT_LT(l->position().x, r->position().x) << row.figure;
            EXPECT_GT(l->position().z, root.z) << row.figure;
            EXPECT_NEAR(l->position().y, r->position().y, 1e-3f) << row.figure;
            EXPECT_GT(l->position().y, root.y + 1) << row.figure;
            EXPECT_LT(l->position().y, root.y + 8) << row.figure;
        }
        // Rounded to hundredths so that float noise cannot make the cat's second visit a new
        // value. Four visits then leave three spans, one for each character.
        spans.insert(std::round((runner->sharkLine_R->position().x -
                                 runner->sharkLine_L->position().x) * 100) / 100);
    }
    EXPECT_EQ(spans.size(), 3u) << "each character holds the rope at its own paws";
}

TEST_F(CharacterModelTest, TheSetLookupsByCharacterType) {
    CharacterModel* m = MakeModel();
    ASSERT_NE(m, nullptr);
    auto* custom = m->GetComponent<CharacterCustomization>();
    ASSERT_NE(custom, nullptr);
    ASSERT_EQ(custom->customs().size(), 3u);
    for (int c = 0; c < 3; ++c) {
        const auto type = static_cast<CharacterType>(c);
        EXPECT_EQ(custom->customs()[static_cast<size_t>(c)].name, kNames[c]);
        EXPECT_EQ(custom->GetCustomSetsByCharacterType(type),
                  Set(m, kNames[c])->GetComponent<engine::Animation>());
        EXPECT_EQ(custom->GetCustomSetsInfoByCharacterType(type),
                  Set(m, kNames[c])->GetComponent<CustomizeControl>());
        EXPECT_EQ(custom->GetBoomJetpackByCharacterType(type), nullptr);
    }
    // None is not a place in the list of sets, so the lookups have to answer null and not use it
    // as an index.
    EXPECT_EQ(custom->GetCustomSetsByCharacterType(CharacterType::None), nullptr);
    EXPECT_EQ(custom->GetCustomSetsInfoByCharacterType(CharacterType::None), nullptr);
}

TEST_F(CharacterModelTest, TheHighFiveHandHangsAtTheRightHandOnlyWhenEnabled) {
    CharacterModel* m = MakeModel();
    ASSERT_NE(m, nullptr);
    PlayerInfo::Instance().currentCharacter(2);
    m->ChangeCharacterOfPlayByPlayerInfo();
    engine::GameObject* go = world.CreateObject("Hand");
    auto* hand = go->AddComponent<RightHandCollider>();
    // Adding the component already hides its object, so the hand is out of sight until Enable
    // finds a model.
    EXPECT_FALSE(go->activeSelf());
    int pressed = 0, released = 0;
    hand->OnHi5Pressed.Add([&] { ++pressed; });
    hand->OnHi5Released.Add([&] { ++released; });

    hand->Enable();  // no model yet: stays hidden
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(log.Contains("no model with a right hand"));
    hand->_characterModel = m;
    // The same call that failed before now works, so a refused Enable leaves the hand in a state
    // where it can be tried again once the model is set.
    hand->Enable();
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->transform().parent(), m->BoneRightHand());
    EXPECT_EQ(go->transform().parent(), m->transform().Find("Kittri/Body/ArmR/Paw"));
    // The offset is local to the paw, so the hand moves with the arm. The scale is checked as well
    // because it is taken relative to the new parent.
    EXPECT_EQ(go->transform().localPosition(), engine::Vector3(0.8f, 0, 0));
    EXPECT_EQ(go->transform().localScale(), engine::Vector3(1, 1, 1));
    hand->PointerPressed();
    hand->PointerReleased();
    hand->PointerPressed();
    // Presses and releases are counted apart: two presses with one release between them give 2 and
    // 1.
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(released, 1);
}

// The skeleton repeats names on purpose: Arm holds Body, and Body holds another Arm and a Leg,
// each with its own Hand. Only the search order and the starting point decide which one is found.
TEST_F(CharacterModelTest, BoneRebindingFindsNamesheadFirstAndLeavesMissingBonesEmpty) {
    engine::GameObject* skeleton = world.CreateObject("Arm");
    engine::GameObject* body = world.CreateObject("Body", &skeleton->transform());
    engine::GameObject* a = world.CreateObject("Arm", &body->transform());
    engine::GameObject* hand = world.CreateObject("Hand", &a->transform());
    engine::GameObject* b = world.CreateObject("Leg", &body->transform());
    engine::GameObject* hand2 = world.CreateObject("Hand", &b->transform());
    struct Case {
        const char* name;
        engine::Transform* root;
        engine::Transform* found;
    };
    const Case cases[] = {
        {"Arm", &skeleton->transform(), &skeleton->transform()},  // the root before its children
        {"Arm", &body->transform(), &a->transform()},
        {"Hand", &skeleton->transform(), &hand->transform()},    // the first met, depth first
        {"Hand", &b->transform(), &hand2->transform()},
        {"Tail", &skeleton->transform(), nullptr},
        {"Arm", nullptr, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddChar::FindNameInChild(c.name, c.root), c.found) << c.name;

    engine::GameObject* piece = world.CreateObject("Glove");
    auto* skin = piece->AddComponent<SkinnedPiece>();
    // The bones keep the order of these names, and a name that is not found still takes its slot.
    // "Tail" therefore leaves slot 1 null and "Leg" stays in slot 2, which matters to anything
    // that refers to bones by index.
    skin->boneNames = {"Hand", "Tail", "Leg"};
    auto* binder = world.CreateObject("Binder")->AddComponent<AddChar>();
    binder->parent = &skeleton->transform();
    binder->childSkins.emplace_back(skin);
    binder->ResetBonesForAllchild();
    ASSERT_EQ(skin->bones.size(), 3u);
    EXPECT_EQ(skin->bones[0].Get(), &hand->transform());
    EXPECT_EQ(skin->bones[1].Get(), nullptr);
    EXPECT_EQ(skin->bones[2].Get(), &b->transform());
    // The root bone is Body, the child of the transform handed to the binder, and not that
    // transform itself.
    EXPECT_EQ(skin->rootBone.Get(), &body->transform());
}

TEST_F(CharacterModelTest, EveryCharacterAndOutfitHasAPortraitPicture) {
    struct Case {
        int character, outfit;
        const char* sprite;
    };
    // Numbers outside a character's outfits fall back to portrait 0, and the upper limit differs:
    // 7 is Tabbo's last outfit but already too high for Wuffel. Negative numbers fall back in the
    // same way.
    const Case cases[] = {
        {0, 0, "Portraits/Tabbo_0"},  {0, 7, "Portraits/Tabbo_7"},
        {0, 8, "Portraits/Tabbo_0"},  {1, 4, "Portraits/Wuffel_4"},
        {1, 7, "Portraits/Wuffel_0"}, {2, 6, "Portraits/Kittri_6"},
        {2, -3, "Portraits/Kittri_0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharacterModel::PortraitOf(c.character, c.outfit), c.sprite);
    for (int c = 0; c < 3; ++c) {
        const auto* themes = CharacterThemes::TryGetCustomThemesForChar(static_cast<CharacterType>(c));
        ASSERT_NE(themes, nullptr);
        // The loop includes the table's size because the default outfit is not in the table: seven
        // rows would mean portraits 0 to 7.
        for (int i = 0; i <= static_cast<int>(themes->size()); ++i) {
            const std::string sprite = CharacterModel::PortraitOf(c, i);
            SCOPED_TRACE(sprite);
            auto bytes = engine::Files::ReadBytes(RepoResources() / ("Sprites/" + sprite + ".png"));
            ASSERT_TRUE(bytes.has_value());
            auto texture = engine::DecodePicture(*bytes);
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->width(), 128);
            EXPECT_EQ(texture->height(), 128);
        }
    }
}

TEST_F(CharacterModelTest, TheSampleFactoryCachesByNameAndShowsTheOutfitAsked) {
    auto* factory = world.CreateObject("Samples")->AddComponent<CharacterModelSampleFactory>();
    EXPECT_EQ(CharacterModelSampleFactory::Instance(), factory);
    struct Case {
        const char* name;
        int version;
        const char* part;
        engine::Color color;
    };
    // The dog is asked for twice with different outfits. The second call gets the cached object,
    // which still wears the clown's red nose, so it has to be repainted and not just returned.
    const Case cases[] = {
        {"Wuffel", 4, "Body/Head/Nose", {0.95f, 0.1f, 0.1f, 1}},
        {"Wuffel", 0, "Body/Head/Nose", {0.08f, 0.06f, 0.05f, 1}},
        {"Kittri", 5, "Body/Belly", {0.1f, 0.15f, 0.45f, 1}},
    };
    engine::GameObject* firstDog = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.version));
        engine::GameObject* go = factory->BuildCharacter(c.name, c.version);
        ASSERT_NE(go, nullptr);
        if (std::string(c.name) == "Wuffel") {
            if (firstDog == nullptr) firstDog = go;
            EXPECT_EQ(go, firstDog) << "the same name gives the cached sample";
        } else {
            EXPECT_NE(go, firstDog);
        }
        for (const char* n : kNames) {
            engine::Transform* set = go->transform().Find(n);
            ASSERT_NE(set, nullptr);
            EXPECT_EQ(set->gameObject().activeSelf(), std::string(n) == c.name) << n;
        }
        auto* r = go->transform().Find(std::string(c.name) + "/" + c.part)
                      ->gameObject().GetComponent<engine::MeshRenderer>();
        EXPECT_TRUE(Near(r->sharedMaterial().color, c.color));
        // The dog and the cat are both locked in this profile, yet the flag is absent, so samples
        // do not look at what the player owns.
        EXPECT_EQ(r->sharedMaterial().GetFloat(engine::Material::kColorType, -1), -1.0f)
            << "a sample is never greyed";
        auto* sample = go->GetComponent<CharacterModelSample>();
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(sample->BoneHead(), go->transform().Find(std::string(c.name) + "/Body/Head"));
    }
    // Three builds but two names: the cache is keyed by name alone and the outfit plays no part in
    // it.
    EXPECT_EQ(factory->CMPreviews.size(), 2u);
    CharacterModelSample* a = factory->BuildCharacterSample("Tabbo", 1);
    CharacterModelSample* b = factory->BuildCharacterModelSample("Tabbo", 1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b) << "a sample for a caller is new every time";
    // The samples made for a caller are not entered in the cache, so the count is still that of
    // the two names built before.
    EXPECT_EQ(factory->CMPreviews.size(), 2u);
    EXPECT_EQ(CharacterModelSampleFactory::SelectCustom(nullptr, "Tabbo", 0), nullptr);
}

TEST_F(CharacterModelTest, ABoardPreviewKeepsOneBoardAndARaftHangsAtItsRoot) {
    CharacterModel* m = MakeModel();
    ASSERT_NE(m, nullptr);
    // The layer table is one shared instance, so its value is kept here and put back at the end;
    // otherwise later tests would see 17.
    const int savedGuiLayer = Layers::Instance()._3DGUI;
    Layers::Instance()._3DGUI = 17;  // the previews' layer
    engine::GameObject* stand = world.CreateObject("Stand");
    m->AddModuleHelmetModel("Characters/Models/Tabbo", true, &stand->transform());
    m->AddModuleHelmetMenuFX("Characters/Models/Wuffel", &stand->transform());
    EXPECT_EQ(m->currentModuleHelmModels.size(), 2u);
    // Two models were added but just one renderer is listed, so the two calls do not register the
    // same things.
    EXPECT_EQ(m->currentModuleHelmModelsRenderes.size(), 1u);
    engine::GameObject* first = m->SetNewHelmet(&stand->transform(), "Characters/Models/Kittri",
                                                "Board");
    // The second board must replace the first, and setting a board also clears the module models
    // added above. The stand is left with a single child out of the four objects put on it.
    engine::GameObject* second = m->SetNewHelmet(&stand->transform(), "Characters/Models/Kittri",
                                                 "Board2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    Frames(1);  // destroyed objects go at the end of the frame
    EXPECT_TRUE(m->currentModuleHelmModels.empty());
    EXPECT_TRUE(m->currentModuleHelmModelsRenderes.empty());
    ASSERT_EQ(stand->transform().children().size(), 1u) << "one board model, no module models";
    EXPECT_EQ(stand->transform().children()[0], &second->transform());
    EXPECT_EQ(second->name(), "Board2");
    EXPECT_EQ(second->transform().localScale(), engine::Vector3(1.2f, 1.2f, 1.2f));
    EXPECT_EQ(m->currentHelmet.Get(), second);
    EXPECT_EQ(second->GetComponentInChildren<engine::MeshRenderer>()->gameObject().layer(), 17);

    engine::GameObject* raft = world.CreateObject("Raft");
    // Away from the model on all three axes, so the zero local position below can only come from
    // SetRaft moving the raft to the model's root.
    raft->transform().SetPosition({5, 6, 7});
    m->transform().SetPosition({1, 0, 100});
    m->SetRaft(raft);
    EXPECT_EQ(raft->transform().parent(), &m->transform());
    EXPECT_EQ(raft->transform().localPosition(), engine::Vector3(0, 0, 0));
    // The model moves while it carries the raft. After the release the raft has no parent and
    // stays at z 120, where it was carried, and returns neither to z 100 nor to its first place.
    m->transform().SetPosition({1, 0, 120});
    m->RemoveRaft();
    EXPECT_EQ(raft->transform().parent(), nullptr);
    EXPECT_EQ(raft->transform().position(), engine::Vector3(1, 0, 120));
    EXPECT_EQ(m->currentRaft.Get(), nullptr);
    Layers::Instance()._3DGUI = savedGuiLayer;
}

TEST_F(CharacterModelTest, TheAnimationControlPlaysAndSpeedsANamedClip) {
    CharacterModel* m = MakeModel();
    ASSERT_NE(m, nullptr);
    engine::GameObject* dog = Set(m, "Wuffel");
    auto* control = dog->AddComponent<CharacterAnimationControl>();
    // The control finds the animation on its own object when it is added; the test never assigns
    // it. It therefore has to go on the character's set, which holds the animation, and not on the
    // model's root.
    ASSERT_EQ(control->animationComponent.Get(), dog->GetComponent<engine::Animation>());
    control->Play("roll");
    EXPECT_TRUE(control->animationComponent->IsPlaying("roll"));
    control->Speed("roll", 2.5f);
    EXPECT_FLOAT_EQ(control->animationComponent->GetState("roll")->speed, 2.5f);
    control->Speed("nosuch", 2);  // nothing to speed
}

}  // namespace
