/*
 * Shows one of the model's figures by name and theme, and manages what is attached to it: helmet,
 * raft, shadow, and the jet pack and mine car that are left behind. The ChangeCharacterOf...
 * methods prepare the figure's ChangeCharModel when the character id differs from LastCharacterId,
 * then switch the figure through CharacterCustomization. A successful switch records the name,
 * theme and animation; the idle and breath calls find their avatar by that recorded name. The pack
 * and the car each run as a routine over several frames, with a handle that lets a new start or a
 * stop end the old one.
 */
#include "character/model/CharacterModel.h"

#include <algorithm>
#include <array>

#include "character/CharacterHooks.h"
#include "character/menu/AvatarAnimations.h"
#include "character/model/ChangeCharModel.h"
#include "character/model/CharacterCustomization.h"
#include "character/Runner.h"
#include "core/Layers.h"
#include "run/RunHooks.h"
#include "definitions/Characters.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/Log.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "run/track/TrackController.h"

namespace {

// Used as the fallback in ModelNameOf and to turn a name back into a CharacterType, so the order
// must match the enum and the list of the same name in CharacterCustomization.cpp.
constexpr std::array<std::string_view, 3> kModelNames = {"Tabbo", "Wuffel", "Kittri"};

}  // namespace

void CharacterModel::Reflect(engine::FieldList<CharacterModel>& f) {
    f("characterAnimation", &CharacterModel::characterAnimation);
}

void CharacterModel::Awake() {
    CollectSets();
    // Every figure's model part finds its anchors and fills its tables once, shown or not.
    for (const auto& ref : sets_)
        if (engine::GameObject* set = ref.Get())
            if (auto* part = set->GetComponent<ChangeCharModel>()) {
                // Set before Initial runs, so that the part can already reach this model there.
                part->mainModel = this;
                part->Initial();
            }
}

// A child counts as a figure only if it carries an Animation itself. ChangeCharacterModel calls
// this again while the list is empty, so a switch can come before Awake.
void CharacterModel::CollectSets() {
    sets_.clear();
    for (engine::Transform* child : transform().children())
        if (child->gameObject().GetComponent<engine::Animation>() != nullptr)
            sets_.emplace_back(&child->gameObject());
}

CharacterCustomization* CharacterModel::Customization() {
    return GetComponent<CharacterCustomization>();
}

// ModelNameOf falls back to the first model name, so an unknown type yields the first figure's
// part rather than null.
ChangeCharModel* CharacterModel::ModelPartOf(CharacterType type) const {
    const std::string name = ModelNameOf(engine::EnumInt(type));
    for (const auto& ref : sets_)
        if (engine::GameObject* set = ref.Get(); set != nullptr && set->name() == name)
            return set->GetComponentInChildren<ChangeCharModel>(true);
    return nullptr;
}

float CharacterModel::ColorTypeFor(CharacterType type, int themeIndex) {
    PlayerInfo& p = PlayerInfo::Instance();
    // Theme 0 has no unlock entry of its own here: it counts as unlocked once the character's
    // collection is complete. Other themes are asked for by index.
    bool unlocked = themeIndex == 0 ? p.IsCollectionComplete(type, 0)
                                    : p.IsThemeUnlockedForCharacter(type, themeIndex);
    return unlocked ? 0.0f : 1.0f;
}

// Writes 0 as well as 1, so a figure marked as locked earlier is reset by the next call after its
// unlock.
void CharacterModel::Grey(CharacterType type, int themeIndex) {
    const float value = ColorTypeFor(type, themeIndex);
    const std::string name = ModelNameOf(engine::EnumInt(type));
    for (const auto& ref : sets_) {
        engine::GameObject* set = ref.Get();
        if (set == nullptr || set->name() != name) continue;
        // Body and head alike: every part of the figure.
        std::vector<engine::MeshRenderer*> parts;
        set->GetComponentsInChildren(parts, true);
        for (engine::MeshRenderer* r : parts)
            r->material().SetFloat(engine::Material::kColorType, value);
    }
}

bool CharacterModel::ChangeCharacterModel(std::string_view name, int themeIndex) {
    if (sets_.empty()) CollectSets();
    bool found = false;
    if (CharacterCustomization* custom = Customization()) {
        // True means that the figure exists, not that it has the theme: without that skin it shows
        // its default outfit and currentRender stays as it was.
        found = custom->Customize(name, themeIndex, currentRender);
    } else {
        for (const auto& ref : sets_)
            if (engine::GameObject* set = ref.Get()) {
                // The `!found` test lets only the first figure of that name show. Without a
                // CharacterCustomization the theme has no effect on the outfit.
                bool show = !found && set->name() == name;
                set->SetActive(show);
                found = found || show;
            }
    }
    if (!found) {
        engine::Debug::LogWarning("CharacterModel on '" + gameObject().name() +
                                  "' has no figure '" + std::string(name) + "'");
        // With the name cleared, MenuAvatar returns null, so idle and breath calls do nothing
        // until a later switch succeeds.
        currentModelName_.clear();
        return false;
    }
    for (const auto& ref : sets_)
        if (engine::GameObject* set = ref.Get(); set != nullptr && set->name() == name)
            characterAnimation = set->GetComponent<engine::Animation>();
    currentModelName_ = std::string(name);
    currentThemeIndex_ = themeIndex;
    // Only names in kModelNames lead to Grey; a figure with another name is shown with its colour
    // type unchanged.
    for (size_t i = 0; i < kModelNames.size(); ++i)
        if (kModelNames[i] == name) Grey(static_cast<CharacterType>(i), themeIndex);
    return true;
}

// The flight is copied into the member because the routine reads it over many frames, when the
// caller's object may be gone. The address test covers a caller that passes boomFlight itself.
void CharacterModel::WaitBoomFlyPack(const BoomFlight& flight) {
    if (&flight != &boomFlight) boomFlight = flight;  // reuses the curve's keys once grown
    // Ends a flight still under way, so that two routines never move the same pack.
    StopRoutine(boomRoutine_);
    if (boomFlypack.Get() == nullptr) return;
    boomRoutine_ = StartRoutine(WaitHideFly());
}

// Stopping cuts the routine off wherever it is, so the playBoomAt call and the obstacle removal
// that had not happened yet are skipped.
void CharacterModel::StopBoomFly() {
    StopRoutine(boomRoutine_);
    if (engine::GameObject* pack = boomFlypack.Get()) pack->SetActive(false);
}

// Flies the pack from where the worn one sits, hides it, calls playBoomAt, then clears obstacles.
// The pack is fetched again after each wait because it may have gone in the meantime; the routine
// then ends early.
engine::Routine CharacterModel::WaitHideFly() {
    engine::GameObject* pack = boomFlypack.Get();
    if (pack == nullptr) co_return;
    pack->SetActive(true);
    if (engine::GameObject* worn = animFlypack.Get()) {
        pack->transform().SetPosition(worn->transform().position());
        pack->transform().SetRotation(worn->transform().rotation());
    }
    // Taken after the pack has been moved to the worn one; each frame is computed from this fixed
    // start, so rounding does not add up.
    const engine::Vector3 p = pack->transform().position();
    const Game* game = Game::AwakeInstance();
    // Speed is read once, so a later speed change does not bend the flight. Without a Game the
    // pack does not move forward.
    const float forward = (game != nullptr ? game->currentLevelSpeed : 0) * boomFlight.zRatio;
    // A curve without keys keeps the pack at its height (a factor of 1).
    const bool curved = boomFlight.downCurve.length() > 0;
    float factor = 0;
    // `factor` is elapsed seconds and also the curve's input. A time of 0 skips the flight and
    // goes straight to the burst.
    while (factor < boomFlight.time) {
        factor += engine::Time::deltaTime();
        const float height = curved ? boomFlight.downCurve.Evaluate(factor) : 1.0f;
        // Forward motion ends after one second even if the flight lasts longer: with `forward` at
        // 50 the pack is 25 ahead after 0.5 seconds and stays 50 ahead from 1 second on.
        const float z = p.z + forward * std::min(factor, 1.0f);
        if ((pack = boomFlypack.Get()) == nullptr) co_return;
        // The curve scales the start height rather than adding to it: from height 4, a curve value
        // of 0.5 gives 2.
        pack->transform().SetPosition({p.x, height * p.y, z});
        co_await engine::NextFrame();
    }
    if ((pack = boomFlypack.Get()) == nullptr) co_return;
    pack->SetActive(false);
    if (playBoomAt != nullptr) playBoomAt(pack->transform().position());
    co_await engine::WaitForSeconds(0.3);
    if (IRunner* runner = IRunner::Current())
        if (TrackController* track = TrackController::AwakeInstance()) {
            // Read after the wait, so the range starts where the runner is now: at z 1000 it
            // covers 1000 to 1720.
            const float z = runner->RunnerTransform().position().z;
            track->RemoveBoomPieceObstacles(z, z + 720, true);
        }
}

// Moves in a straight line from startY to height 0: from 2, a factor of 0.25 gives 1.5, and a
// factor of 1.02 is clamped to give 0.
float CharacterModel::LeftCarHeight(float startY, float factor) {
    return startY + (0 - startY) * std::clamp(factor, 0.0f, 1.0f);
}

void CharacterModel::WaitLeaveMineCar() {
    StopRoutine(mineCarRoutine_);
    if (leaveMineCar.Get() == nullptr) return;
    mineCarRoutine_ = StartRoutine(WaitHideMineCar());
}

// Takes one second. The car starts at the ridden one's place, or at its own when there is none,
// and only its height changes.
engine::Routine CharacterModel::WaitHideMineCar() {
    engine::GameObject* car = leaveMineCar.Get();
    if (car == nullptr) co_return;
    car->SetActive(true);
    if (engine::GameObject* ridden = meshMineCar.Get()) {
        car->transform().SetPosition(ridden->transform().position());
        car->transform().SetRotation(ridden->transform().rotation());
    }
    const engine::Vector3 p = car->transform().position();
    float factor = 0;
    while (factor < 1) {
        factor += engine::Time::deltaTime();
        if ((car = leaveMineCar.Get()) == nullptr) co_return;
        // Clamped: the last frame of the second puts it exactly on the ground, not below.
        car->transform().SetPosition({p.x, LeftCarHeight(p.y, factor), p.z});
        co_await engine::NextFrame();
    }
    if ((car = leaveMineCar.Get()) != nullptr) car->SetActive(false);
}

// The definition's name comes first, then the built-in list, then its first entry, so callers get
// a name for any number. With no definition, 1 gives "Wuffel" and both 7 and -1 give "Tabbo".
std::string CharacterModel::ModelNameOf(int characterType) {
    if (const Characters::Model* m = Characters::Get(static_cast<CharacterType>(characterType)))
        if (!m->modelName.empty()) return m->modelName;
    if (characterType >= 0 && characterType < static_cast<int>(kModelNames.size()))
        return std::string(kModelNames[static_cast<size_t>(characterType)]);
    return std::string(kModelNames[0]);
}

std::string CharacterModel::PortraitOf(int characterType, int themeIndex) {
    const CharacterType type = static_cast<CharacterType>(characterType);
    int outfits = 0;
    if (const auto* themes = CharacterThemes::TryGetCustomThemesForChar(type))
        outfits = static_cast<int>(themes->size());
    // Theme 0 is the default outfit and is not among the custom themes, so the count itself is a
    // valid index: with 2 themes, 0 to 2 are kept and 3 becomes 0.
    if (themeIndex < 0 || themeIndex > outfits) themeIndex = 0;
    return "Portraits/" + ModelNameOf(characterType) + "_" + std::to_string(themeIndex);
}

// LastCharacterId is shared with the enemy and race paths, so ChangMainChar and the save hook run
// only when the id differs from the last one set by any of the three.
void CharacterModel::ChangeCharAnimationInDifferentRole() {
    const int current = PlayerInfo::Instance().currentCharacter();
    if (LastCharacterId != current) {
        if (ChangeCharModel* part = ModelPartOf(static_cast<CharacterType>(current)))
            part->ChangMainChar();
        if (CharacterHooks::saveCharacterIndex) CharacterHooks::saveCharacterIndex(current);
    }
    LastCharacterId = current;
}

void CharacterModel::ChangeCharacterOfPlayByPlayerInfo() {
    ChangeCharAnimationInDifferentRole();
    PlayerInfo& p = PlayerInfo::Instance();
    ChangeCharacterModel(ModelNameOf(p.currentCharacter()), p.currentThemeIndex());
}

// The theme is ignored and outfit 0 shown.
void CharacterModel::ChangeCharacterOfEnemy(int characterType, int /*themeIndex*/) {
    if (characterType != LastCharacterId)
        if (ChangeCharModel* part = ModelPartOf(static_cast<CharacterType>(characterType)))
            part->ChangEnemyChar();
    LastCharacterId = characterType;
    ChangeCharacterModel(ModelNameOf(characterType), 0);
}

// Calls Customize directly instead of ChangeCharacterModel, so Grey does not run and the unlocks
// in PlayerInfo do not change the figure's colour type. Without a CharacterCustomization no figure
// is switched.
void CharacterModel::ChangeCharacterOfRace(int characterType, int themeIndex) {
    if (characterType != LastCharacterId)
        if (ChangeCharModel* part = ModelPartOf(static_cast<CharacterType>(characterType)))
            part->ChangRaceChar();
    LastCharacterId = characterType;
    const std::string name = ModelNameOf(characterType);
    if (CharacterCustomization* custom = Customization()) {
        if (custom->Customize(name, themeIndex, currentRender)) {
            currentModelName_ = name;
            currentThemeIndex_ = themeIndex;
            for (const auto& ref : sets_)
                if (engine::GameObject* set = ref.Get(); set != nullptr && set->name() == name)
                    characterAnimation = set->GetComponent<engine::Animation>();
        }
    }
}

namespace {

// The parent is set first because the local values that follow are relative to it.
void Place(engine::Transform& t, engine::Transform* parent, engine::Vector3 scale) {
    t.SetParent(parent, false);
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(engine::Quaternion());
    t.SetLocalScale(scale);
}

// A negative layer leaves the objects on the layer they have. Only objects that carry a renderer
// are moved.
void OnGuiLayer(engine::GameObject& root) {
    const int layer = Layers::Instance()._3DGUI;
    if (layer < 0) return;
    std::vector<engine::Renderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    for (engine::Renderer* r : renderers)
        r->gameObject().SetLayer(layer);
}

}  // namespace

void CharacterModel::SetRaft(engine::GameObject* raft) {
    currentRaft = raft;
    if (raft == nullptr) return;
    engine::Transform* root = raftRoot.Get();
    Place(raft->transform(), root != nullptr ? root : &transform(), {1, 1, 1});
}

// Detaches the raft without destroying it; the object lives on outside the model.
void CharacterModel::RemoveRaft() {
    if (engine::GameObject* raft = currentRaft.Get()) raft->transform().SetParent(nullptr, true);
    currentRaft.Reset();
}

// The old helmet and its module models go before the new one is made, so a failed Instantiate
// leaves the figure bare and returns null. Module models must therefore be added after this call,
// or they are deleted with the old helmet.
engine::GameObject* CharacterModel::SetNewHelmet(engine::Transform* root,
                                                 std::string_view newHelm,
                                                 std::string_view helmName) {
    if (engine::GameObject* old = currentHelmet.Get()) engine::Destroy(old);
    currentHelmet.Reset();
    DeleteHelmModels();
    engine::GameObject* made = engine::Instantiate(newHelm, root);
    if (made == nullptr) return nullptr;
    Place(made->transform(), root, {1.2f, 1.2f, 1.2f});
    made->SetName(helmName);
    // Starts from the root, so everything else hanging below it changes layer as well.
    if (root != nullptr) OnGuiLayer(root->gameObject());
    currentHelmet = made;
    return made;
}

void CharacterModel::DeleteHelmModels() {
    for (const auto& ref : currentModuleHelmModels)
        if (engine::GameObject* go = ref.Get()) engine::Destroy(go);
    currentModuleHelmModels.clear();
    currentModuleHelmModelsRenderes.clear();
}

void CharacterModel::AddModuleHelmetModel(std::string_view modelPrefab, bool isMenu,
                                          engine::Transform* parent) {
    if (modelPrefab.empty()) return;
    engine::GameObject* made = engine::Instantiate(modelPrefab, parent);
    if (made == nullptr) return;
    Place(made->transform(), parent, {1, 1, 1});
    currentModuleHelmModels.emplace_back(made);
    currentModuleHelmModelsRenderes.emplace_back(made->GetComponentInChildren<engine::Renderer>(true));
    if (isMenu) OnGuiLayer(*made);
}

// The effect joins currentModuleHelmModels so that DeleteHelmModels removes it, but adds no
// renderer entry. The two lists can thus differ in length and must not be matched by index.
void CharacterModel::AddModuleHelmetMenuFX(std::string_view modelPrefab,
                                           engine::Transform* parent) {
    if (modelPrefab.empty()) return;
    engine::GameObject* made = engine::Instantiate(modelPrefab, parent);
    if (made == nullptr) return;
    Place(made->transform(), parent, {1, 1, 1});
    currentModuleHelmModels.emplace_back(made);
}

void CharacterModel::SetShadow(engine::MeshRenderer* renderer) {
    // Setting the same renderer again must not reach the scale capture below. With an original
    // scale of 2 shrunk to 1 by SetShadowSize, a new capture would take 1 as the base and later
    // sizes would come out too small.
    if (renderer == shadow.Get()) return;
    shadow = renderer;
    meshBlobShadow = renderer;
    if (renderer != nullptr) shadowScale_ = renderer->transform().localScale();
}

void CharacterModel::HideBlobShadow() {
    if (engine::MeshRenderer* r = meshBlobShadow.Get()) r->SetEnabled(false);
}

// Multiplies the captured scale, not the current one, so calls do not build up: with a base of 2,
// a size of 0.5 gives 1 however often it is set.
void CharacterModel::SetShadowSize(engine::Vector3 size) {
    if (engine::MeshRenderer* r = shadow.Get())
        r->transform().SetLocalScale(engine::Vector3::Scale(shadowScale_, size));
}

engine::GameObject* CharacterModel::GetHelmetRoot() const {
    engine::Transform* bone = helmetRoot.Get();
    return bone != nullptr ? &bone->gameObject() : nullptr;
}

// Looks for the figure by the name recorded at the last successful switch, so it gives null before
// the first one.
AvatarAnimations* CharacterModel::MenuAvatar() const {
    if (currentModelName_.empty()) return nullptr;
    engine::Transform* set = transform().Find(currentModelName_);
    return set != nullptr ? set->gameObject().GetComponent<AvatarAnimations>() : nullptr;
}

void CharacterModel::CharacterScreenBreathAnimation(bool speedZero) {
    if (AvatarAnimations* avatar = MenuAvatar()) avatar->StartCharacterScreenBreathAnimation(speedZero);
}

void CharacterModel::StopIdleAnimations() {
    if (AvatarAnimations* avatar = MenuAvatar()) avatar->StopIdleAnimations();
}

void CharacterModel::StartIdleAnimations(bool IsShowTime, bool speedZero) {
    AvatarAnimations* avatar = MenuAvatar();
    if (avatar == nullptr) return;
    const std::string_view top = RunHooks::topScreenName ? RunHooks::topScreenName() : "";
    // The game over screen has its own animations; the three screens named below start none, and
    // an animation already running is not stopped here.
    if (top == "GameoverUI")
        avatar->StartGameOverAnimations();
    else if (top != "DinnerScreen" && top != "IngameUI" && top != "FrontUI")
        avatar->StartIdleAnimations(IsShowTime, speedZero);
}

// Serves a figure outside this model: the avatar is found from the renderer upwards, and neither
// the top screen nor currentModelName_ plays a part.
void CharacterModel::StartIdleAnimationsInCharacterOther(engine::MeshRenderer* otherRender) {
    if (otherRender == nullptr) return;
    if (auto* avatar = otherRender->gameObject().GetComponentInParent<AvatarAnimations>())
        avatar->StartIdleAnimations(false, false);
}
