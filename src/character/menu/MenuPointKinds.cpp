/*
 * Implements how the stage's drivers get their figures and how several kinds of points move them.
 * A driver's figure is built first and its animation bound, then OnInit runs on the listed points,
 * since registering clips needs that animation. From then on a point's OnStart sets `time`,
 * OnUpdate counts it down and calls GoToNextPoint, and OnEnd leaves figure and props in order for
 * what follows. Drivers share `hasShowedModels`, which keeps a character already built from being
 * drawn again. Props are looked up by name, and a figure without one is simply left alone.
 */
#include "character/menu/MenuPointKinds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "character/Runner.h"
#include "character/model/CharacterModel.h"
#include "character/model/CharacterModelSample.h"
#include "core/AudioPlayer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "profile/PlayerInfo.h"

namespace character {
// Searches depth first and counts the root itself; of several parts with one name, the first in
// child order wins.
engine::Transform* FindProp(engine::Transform* root, std::string_view name) {
    if (root == nullptr) return nullptr;
    if (root->gameObject().name() == name) return root;
    for (engine::Transform* child : root->children())
        if (engine::Transform* t = FindProp(child, name)) return t;
    return nullptr;
}

// A null root or a missing part is ignored, so callers can name props that only some figures have.
void ShowProp(engine::Transform* root, std::string_view name, bool shown) {
    if (engine::Transform* t = FindProp(root, name)) t->gameObject().SetActive(shown);
}
}  // namespace character

namespace {
// The runner's own model, where the lead cat's dish and food are.
engine::Transform* RunnerModel() {
    // Null without a current runner or without its "CharacterModel" child; the prop helpers accept
    // that.
    IRunner* r = IRunner::Current();
    return r != nullptr ? r->RunnerTransform().Find("CharacterModel") : nullptr;
}

void PlayMenuSound(std::string_view name) {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound(name, false);
}

// The clip as the figure plays it, or null.
engine::AnimationState* StateOf(PointsManager& m, std::string_view name) {
    PointAnimationCtrl* a = m.TargetAnim();
    return a != nullptr ? a->Item(name) : nullptr;
}

// Registers a clip the figure carries under its name with the follower too (the figures carry
// every clip they play, so registering is making sure it is there).
void Register(PointsManager& m, std::string_view name) {
    PointAnimationCtrl* a = m.TargetAnim();
    if (a == nullptr || name.empty()) return;
    if (engine::Animation* main = a->anim.Get())
        if (const engine::AnimationClip* c = main->GetClip(name)) a->AddClip(*c);
}

void PutOnPoint(PointsManager& m, const engine::Transform& point) {
    if (engine::Transform* t = m.Trans()) PointsManager::SetTranformPQ(*t, point);
}
}  // namespace

// --------------------------------------------------------------- the kitten's props

void PointAnimationCtrl::PlayKittriMirror(std::string_view clipName) {
    // The props are looked for on the runner's own model, not on the figure this controller
    // animates.
    KittriMirrorOn(RunnerModel(), PlayerInfo::Instance().currentCharacter(), clipName);
}

void PointAnimationCtrl::KittriMirrorOn(engine::Transform* model, int character,
                                        std::string_view clipName) {
    // The props belong to character 2, so callers need not check who is being played.
    if (character != 2 || model == nullptr) return;
    static constexpr std::pair<std::string_view, std::string_view> kProps[] = {
        {"Show_Idle1", "KittriMirrorLeft"},
        {"Kittri_Intro_run", "KittriMirrorRight"},
        {"Show_idle1_christmas", "KittriChristmas1"},
        {"Show_idle2_christmas", "KittriChristmas2"},
    };
    // Goes through the whole table so that a new clip also hides the previous clip's prop:
    // "Show_Idle1" shows the left mirror and hides the other three. A prop with an animation of
    // its own starts it when shown.
    for (auto [clip, prop] : kProps) {
        engine::Transform* t = character::FindProp(model, prop);
        if (t == nullptr) continue;
        const bool shown = clip == clipName;
        t->gameObject().SetActive(shown);
        if (shown)
            if (auto* a = t->gameObject().GetComponent<engine::Animation>()) a->Play();
    }
}

// --------------------------------------------------------------- the driver's figures

void PointsManager::SetPositionAccordingRefrence(engine::Vector3 pos) {
    // Carries the travel a clip gives the reference over to the driver: a start of (1, 0, 0) and a
    // local offset of (0, 0, 0.5) put it at (1, 0, 0.5). The offset is added as it is, not turned
    // by the driver's rotation.
    engine::Transform* r = refrence.Get();
    engine::Transform* t = trans.Get();
    if (r == nullptr || t == nullptr) return;
    t->SetPosition(r->localPosition() + pos);
    r->SetRotation(t->rotation());
}

void PointsManager::InitializeCharacterModel(engine::Transform& point, std::string_view name,
                                             int themeId) {
    // A driver that already has a figure keeps it; a second call changes nothing.
    if (thing.Get() != nullptr) return;
    CharacterModelSampleFactory* factory = CharacterModelSampleFactory::Instance();
    // The first driver to need the factory puts one on its own object.
    if (factory == nullptr) factory = gameObject().AddComponent<CharacterModelSampleFactory>();
    CharacterModelSample* sample = factory->BuildCharacterSample(name, themeId);
    if (sample == nullptr) return;  // the template logged it
    engine::Transform& root = sample->transform();
    root.SetParent(&transform());
    root.SetLocalPosition({0, 0, 0});
    root.SetLocalRotation(engine::Quaternion::Identity());
    // The driver stands where the figure is built.
    if (engine::Transform* t = trans.Get()) SetTranformPQ(*t, point);
    thing = &root;
    // The part named after the character carries the animation and serves as the reference. If it
    // is not found, both are set to null and clips cannot be registered.
    engine::Transform* shown = root.Find(name);
    refrence = shown;
    if (PointAnimationCtrl* a = targetAnim.Get())
        a->anim = shown != nullptr ? shown->gameObject().GetComponent<engine::Animation>() : nullptr;
    // The figure stays on the stage's ground wherever its driver takes it.
    auto* ground = root.gameObject().AddComponent<PointConstraint>();
    ground->master = trans.Get() != nullptr ? trans.Get() : &transform();
    // Candidates reads this list, so other drivers pass over this character from now on.
    hasShowedModels.emplace_back(name);
    // Has to stay after `anim` is set: the points' OnInit registers clips by looking them up on
    // that animation.
    if (PointList* l = list.Get())
        for (const auto& ref : l->wayPoints)
            if (Point* p = ref.Get()) p->OnInit(*this);
}

void PointsManager::InitializedModel(engine::Vector3 localPos, engine::Vector3 localEuler) {
    engine::GameObject* go = model.Instantiate(&transform());
    if (go == nullptr) return;  // logged by the template
    go->transform().SetLocalPosition(localPos);
    go->transform().SetLocalRotation(engine::Quaternion::Euler(localEuler));
    thing = &go->transform();
    // The clips of the points play on the model's own animation when the driver has none.
    if (PointAnimationCtrl* a = targetAnim.Get(); a != nullptr && a->anim.Get() == nullptr)
        a->anim = go->GetComponent<engine::Animation>();
    // Runs only now because the points look up their clips on the animation bound above.
    if (PointList* l = list.Get())
        for (const auto& ref : l->wayPoints)
            if (Point* p = ref.Get()) p->OnInit(*this);
}

// --------------------------------------------------------------- Create

void Create::OnStart(PointsManager&) {
    // Drawn anew on each arrival, so the figures do not appear at a fixed beat.
    time = character::StageRange(minInterval, maxInterval);
}

bool Create::OnUpdate(PointsManager& m) {
    time -= character::PointStep();
    // The figure is made before the driver moves on, so the next point already has something to
    // move.
    if (time <= 0) {
        Make(m);
        m.GoToNextPoint();
    }
    return false;
}

void Create::Make(PointsManager& m) {
    // Built at the driver's own place, turned half round about the upright axis.
    m.InitializedModel({0, 0, 0}, {0, 180, 0});
}

// --------------------------------------------------------------- CreateCharacter

std::vector<int> CreateCharacter::Candidates(const std::vector<std::string>& names,
                                             std::string_view currentModel,
                                             const std::vector<std::string>& shown) {
    // Returns positions in `names` rather than the names, because Make uses the same index for the
    // outfit table. With names A, B, C, current A and C already shown, the result is {1}.
    std::vector<int> out;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] != currentModel &&
            std::find(shown.begin(), shown.end(), names[i]) == shown.end())
            out.push_back(static_cast<int>(i));
    return out;
}

// The driver does not wait here: the first step hands it on without building a figure.
bool CreateCharacter::OnUpdate(PointsManager& m) {
    m.GoToNextPoint();
    return false;
}

void CreateCharacter::Make(PointsManager& m) {
    // The player's own character is left out, so it does not walk past itself on the stage.
    const std::string current =
        CharacterModel::ModelNameOf(PlayerInfo::Instance().currentCharacter());
    const std::vector<int> candidates =
        Candidates(characterName, current, PointsManager::hasShowedModels);
    // Happens once each listed character is either the player's or already shown; the driver then
    // goes without a figure.
    if (candidates.empty()) {
        engine::Debug::LogError("No one valid characterName");
        return;
    }
    const int i = candidates[static_cast<size_t>(
        character::StageRange(0, static_cast<int>(candidates.size())))];
    // A name without its outfit index (a short table) takes the default outfit.
    const int theme = static_cast<size_t>(i) < characterThemeId.size()
                          ? characterThemeId[static_cast<size_t>(i)]
                          : 0;
    m.InitializeCharacterModel(transform(), characterName[static_cast<size_t>(i)], theme);
}

// --------------------------------------------------------------- MoveAnimation

void MoveAnimation::OnInit(PointsManager& m) {
    // The clip is registered here and again in OnStart, so OnStart does not depend on an earlier
    // OnInit having found the animation.
    Register(m, clip);
    move = true;
}

void MoveAnimation::OnStart(PointsManager& m) {
    Register(m, clip);
    PointAnimationCtrl* a = m.TargetAnim();
    // A clip played at no speed (or backwards) would never end: it plays at its own pace.
    const float pace = speed > 0 ? speed : 1;
    if (a != nullptr) a->SetSpeed(clip, pace);
    // Stays true except for the two intro clips below, during which the figure is not walked;
    // OnEnd then sets it on the point.
    needMove = true;
    moved_ = 0;
    const int character = PlayerInfo::Instance().currentCharacter();
    engine::Transform* model = RunnerModel();
    if (character == 0) {
        if (clip == "intro_eat") {
            needMove = false;
            character::ShowProp(model, "Tabbo_Dish", true);
            character::ShowProp(model, "Tabbo_Food", false);
            character::ShowProp(model, "Tabbo_spacemanother", false);
            PlayMenuSound("sfx_IntroT_StartRun");
        } else {
            const bool food = clip == "Show_Idle4";
            character::ShowProp(model, "Tabbo_Food", food);
            if (food) character::ShowProp(model, "Tabbo_Dish", false);
            character::ShowProp(model, "Tabbo_spacemanother", false);
        }
    } else if (character == 1) {
        if (clip == "Show_Idle1") PlayMenuSound("sfx_IntroW_StartRun");
    } else {
        // Takes in every character other than 0 and 1; PlayKittriMirror itself ignores those that
        // are not 2.
        if (clip == "Kittri_Intro_run") {
            needMove = false;
            PlayMenuSound("sfx_IntroK_StartRun");
        }
        if (a != nullptr && m.gameObject().name() == "player") a->PlayKittriMirror(clip);
    }
    if (a != nullptr) a->Play(clip);
    engine::AnimationState* s = StateOf(m, clip);
    const float length = s != nullptr ? s->length() : 0;
    // The fallback rate keeps the division below valid when the figure lacks the clip. Length and
    // `time` are then 0 unless a custom time is set, and the next step moves on.
    const float rate = s != nullptr ? s->clip().frameRate() : 60;
    time = CustomTime ? customTime : length / pace;
    const float f = frame / rate / pace;
    // `front` decides whether the walk lasts until `frame` frames before the end or just for the
    // first `frame` frames. A 3 s clip at pace 1.5 takes 2 s, and 60 frames at 60 per second take
    // 0.67 s: the walk lasts 1.33 s with `front`, 0.67 s without. A distance of 4 is then covered
    // at 3 or 6 a second.
    moveTime = CustomTime ? customTime : (front ? time - f : f);
    // A walk of no time cannot reach its mark by pace: the figure is put there at the end.
    moveSpeed = moveTime > 0 ? std::fabs(m.GetDistanceToTarget() / moveTime) : 0;
}

bool MoveAnimation::OnUpdate(PointsManager& m) {
    const float dt = character::PointStep();
    if (time > 0) {
        time -= dt;
        // Here the clip itself drives the figure: only the timer runs, with no turning or walking.
        if (animationDrive) return false;
        m.RotatoToPoint();
        // The pace reaches the mark in `moveTime`; walking on after it would overshoot.
        if (needMove && moved_ < moveTime) {
            // The last step is cut to what is left: with 0.02 s to go and a step of 0.05 s, it
            // walks for 0.02 s. `moved_` then passes `moveTime` and the walk stops.
            m.Move(moveSpeed * std::min(dt, moveTime - moved_));
            moved_ += dt;
        }
        return true;
    }
    // Comes before the handover, so that props the next point shows are not hidden again by this
    // one.
    CleanUpProps(m);
    m.GoToNextPoint();
    return true;
}

// Setting the figure exactly on the point makes up for clips that did not walk and for rounding on
// the way. Cleaning up a second time after OnUpdate does no harm.
void MoveAnimation::OnEnd(PointsManager& m) {
    PutOnPoint(m, transform());
    CleanUpProps(m);
}

void MoveAnimation::OnImility(PointsManager& m) {
    PutOnPoint(m, transform());
}

void MoveAnimation::OnWholeEnd(PointsManager& m) {
    if (removeClipAtLast)
        if (PointAnimationCtrl* a = m.TargetAnim()) a->RemoveClip(clip);
}

void MoveAnimation::CleanUpProps(PointsManager& m) {
    const int character = PlayerInfo::Instance().currentCharacter();
    // The kitten's last look in her mirror ends with the clip: she runs with empty paws.
    if (character == 2 && clip == "Kittri_Intro_run" && m.gameObject().name() == "player")
        if (PointAnimationCtrl* a = m.TargetAnim()) a->PlayKittriMirror("");
    if (character != 0) return;
    // Only the clips that bring out the dish or the food put them away.
    if (clip != "intro_eat" && clip != "Show_Idle4") return;
    engine::Transform* model = RunnerModel();
    character::ShowProp(model, "Tabbo_Dish", false);
    character::ShowProp(model, "Tabbo_Food", false);
}

// --------------------------------------------------------------- MoveRandomAnimation

void MoveRandomAnimation::OnInit(PointsManager& m) {
    // All the clips are registered because the choice among them falls only in OnStart.
    for (const std::string& name : clipNames)
        Register(m, name);
    move = true;
}

void MoveRandomAnimation::OnStart(PointsManager& m) {
    // The fixed base for the whole clip: OnUpdate adds the reference's current offset to it each
    // step. Reading the driver's position anew each time would add the travel over and over.
    initPos = m.transform().position();
    clip.clear();
    time = 0;
    if (clipNames.empty()) return;  // nothing to play: the next step goes on
    clip = clipNames[static_cast<size_t>(
        character::StageRange(0, static_cast<int>(clipNames.size())))];
    if (PointAnimationCtrl* a = m.TargetAnim()) a->CrossFade(clip, 0.2f);
    engine::AnimationState* s = StateOf(m, clip);
    // A clip the figure lacks gives 0, so the next step moves on.
    time = s != nullptr ? s->length() : 0;
}

bool MoveRandomAnimation::OnUpdate(PointsManager& m) {
    // Done on each step, including the one that hands over, so the driver ends where the clip took
    // the figure.
    m.SetPositionAccordingRefrence(initPos);
    m.RotatoToPoint();
    if (time > 0) time -= character::PointStep();
    else m.GoToNextPoint();
    return true;
}

void MoveRandomAnimation::OnEnd(PointsManager& m) {
    // The driver has already taken over the clip's travel; an offset left on the reference would
    // count it twice.
    if (engine::Transform* r = m.Refrence()) r->SetLocalPosition({0, 0, 0});
}

void MoveRandomAnimation::OnWholeEnd(PointsManager& m) {
    if (!removeClipAtLast) return;
    if (PointAnimationCtrl* a = m.TargetAnim())
        for (const std::string& name : clipNames)
            a->RemoveClip(name);
}

// --------------------------------------------------------------- ground follower

void PointConstraint::LateUpdate() {
    // Works after the frame's updates, so it follows the place the master has reached in this
    // frame.
    engine::Transform* m = master.Get();
    engine::Transform* t = transformCached.Get();
    if (m == nullptr || t == nullptr) return;
    engine::Vector3 at = m->position();
    at.y = 0;
    t->SetPosition(at);
    // The local height has the last word, so the figure ends level with its parent. With the
    // master at (3, 5, 7) and an unturned, unscaled parent at height 2, the first step gives (3,
    // 0, 7), a local height of -2; clearing that leaves (3, 2, 7).
    engine::Vector3 local = t->localPosition();
    local.y = 0;
    t->SetLocalPosition(local);
}
