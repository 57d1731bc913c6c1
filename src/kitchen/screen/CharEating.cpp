/*
 * Runs the dining figure: it picks the clips and sounds a seated character plays while a dish is
 * dragged and eaten, and owns the off-track stage and cameras that show it. The manager builds the
 * stage once, seats the current character's model and binds its animation to the controller. Each
 * shown frame it passes the touch or mouse position to the controller, which moves by DineStep: 0
 * waits or greets, 1 follows the dish, 2 plays the bite and falls back to 0. The mouth has to be
 * located on screen before step 1, as the dish's distance and angle are measured from that point
 * in pixels.
 */
#include "kitchen/screen/CharEating.h"

#include <algorithm>
#include <cmath>

#include "character/model/CharacterModel.h"
#include "core/Layers.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "profile/PlayerInfo.h"

namespace kitchen {

// A pointer left of the mouth reads 90, straight below 180 and right of it 270. So v = (10, 0) has
// a cosine of 0 and a plain angle of 90, its cross product is -1000, and the result is 360 - 90 =
// 270.
float LookAngle(engine::Vector2 v) {
    // The angle between straight up (0, 100) and v, measured round to 360: the plain angle when
    // v lies counter-clockwise of up (the cross product's z positive), else 360 less it.
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    // A pointer exactly on the mouth has no direction; it counts as straight up, which also avoids
    // dividing by zero.
    if (len <= 0) return 0;
    const float cosine = std::clamp(v.y / len, -1.0f, 1.0f);
    const float angle = std::acos(cosine) * 180.0f / 3.14159265f;
    const float crossZ = 0.0f * v.y - 100.0f * v.x;  // (0, 100, 0) x (v.x, v.y, 0)
    // Straight up has a cross product of 0 as well, so it is kept at 0 here instead of becoming
    // 360.
    return crossZ > 0 ? angle : (angle == 0 ? 0 : 360.0f - angle);
}

// The distances are in screen pixels, and lastFoodDis is the foodDis of the previous call, so the
// caller has to feed each result back in. In openMouthSize, 0 is closed, 1 is open, and 2 leaves
// the choice to the caller, by distance.
DiningLook LookAtDish(engine::Vector2 pointer, engine::Vector2 mouth, bool overMouth,
                      CharacterType character, float lastFoodDis) {
    DiningLook look;
    const engine::Vector2 v{pointer.x - mouth.x, pointer.y - mouth.y};
    look.lookAngle = LookAngle(v);
    // Squared distance, so no root is needed: the 0.2 limit below is 4000 square pixels, about 63
    // pixels away, and from about 141 pixels on the value stays at 1.
    const float d = std::min(1.0f, (v.x * v.x + v.y * v.y) / 20000.0f);
    look.inMouthArea = overMouth;
    if (character == CharacterType::Tabbo) {
        look.openMouthSize = 2;
    } else if (d <= 0.2f) {
        // Close to the mouth only the side counts: right of it (above 180) opens, left of it or
        // straight above keeps it closed.
        look.openMouthSize = look.lookAngle > 180 ? 1 : 0;
    } else if (look.lookAngle > 50 && look.lookAngle < 310) {
        // Farther away the mouth opens only for a dish within 50 degrees of straight up. Outside
        // that cone the overlap reported by the caller is overruled too.
        look.openMouthSize = 0;
        look.inMouthArea = false;
    } else {
        look.openMouthSize = 1;
    }
    // Goes half of the way to the new distance on each call, so a sudden jump of the pointer is
    // smoothed: from 1 with the dish at 0 it gives 0.5, 0.25, 0.125, and passes the 0.2 limit on
    // the third call.
    look.foodDis = lastFoodDis + (d - lastFoodDis) * 0.5f;
    return look;
}

const char* DiningClips::Order(OrderStatusType t) {
    return t == OrderStatusType::OrderBad ? kOrderBad : kOrderGood;
}

// Sour and hot dishes share the bad clip and differ only in their sound; None and the good tastes
// fall to the good clip.
const char* DiningClips::Eating(EatStatusType t) {
    switch (t) {
        case EatStatusType::TasteBad:
        case EatStatusType::TasteVeryBad:
        case EatStatusType::TasteChewBad:
        case EatStatusType::TasteSour:
        case EatStatusType::TasteHot:
            return kEatingBad;
        default:
            return kEatingGood;
    }
}

const char* DiningSounds::Order(OrderStatusType t) {
    return t == OrderStatusType::OrderBad ? "sfx_dine_order_bad" : "sfx_dine_order_good";
}

const char* DiningSounds::Taste(EatStatusType t) {
    switch (t) {
        case EatStatusType::TasteGood: return "sfx_dine_eat_good";
        case EatStatusType::TasteVeryGood: return "sfx_dine_eat_very_good";
        case EatStatusType::TasteBad: return "sfx_dine_eat_bad";
        case EatStatusType::TasteVeryBad: return "sfx_dine_eat_very_bad";
        case EatStatusType::TasteSour: return "sfx_dine_eat_sour";
        case EatStatusType::TasteHot: return "sfx_dine_eat_hot";
        case EatStatusType::TasteChewBad: return "sfx_dine_eat_chew_bad";
        case EatStatusType::TasteChewGood: return "sfx_dine_eat_chew_good";
        default: return "sfx_dine_eat_normal";
    }
}

// Only the three idles have a sound. Wait types 3 and 4 give nullptr, which Sound ignores, so the
// plain wait is silent.
const char* DiningSounds::Wait(int waitType) {
    static constexpr const char* kWaits[3] = {"sfx_dine_wait1", "sfx_dine_wait2",
                                              "sfx_dine_wait3"};
    return waitType >= 0 && waitType < 3 ? kWaits[waitType] : nullptr;
}

}  // namespace kitchen

// ---------------------------------------------------------------- CharEatingCtl

void CharEatingCtl::Bind(engine::Animation* animation, CharacterType character) {
    // A null animation is allowed: Play then only records the clip and its time, and Update goes
    // on with its fallback lengths.
    animation_ = animation;
    character_ = character;
    // The figure's own start-up idle would take over from the dining clips.
    if (animation_ != nullptr) animation_->playAutomatically = false;
    // A figure newly seated waits in one of its idles.
    DineStep = 0;
    StartWait(Draw() % 3);
}

// The clamp keeps a replaced roll source inside 0..99, so Draw() % 3 is always a valid idle index.
int CharEatingCtl::Draw() {
    const int r = roll ? roll() : kitchen::Eating::GameRoll();
    return std::clamp(r, 0, 99);
}

void CharEatingCtl::Play(const char* name) {
    // The name and time are recorded before the checks, so Update still leaves a clip that the
    // figure doesn't have instead of waiting on it.
    clip_ = name;
    clipTime_ = 0;
    if (animation_ == nullptr) return;
    if (animation_->GetState(name) == nullptr) {
        static bool logged = false;
        if (!logged) engine::Debug::LogWarning(std::string("CharEatingCtl: the figure has no clip ") + name);
        logged = true;
        return;
    }
    animation_->SetEnabled(true);
    animation_->Stop();
    animation_->Play(name);
}

void CharEatingCtl::Sound(const char* name) {
    if (name != nullptr && playSound) playSound(name);
}

// Clearing waitSoundPlayed_ lets Update play this wait's sound once, on its next waiting frame.
void CharEatingCtl::StartWait(int type) {
    WaitType = type;
    waitSoundPlayed_ = false;
    // 0..2 are the idles; waiting for a dish (3) or after a step (4) is the plain wait.
    Play(kitchen::DiningClips::kWait[type >= 0 && type < 3 ? type : 0]);
}

void CharEatingCtl::PlayerNextStep(OrderStatusType order) {
    OrderType = order;
    DineStep = 0;
    Play(kitchen::DiningClips::Order(order));
    Sound(kitchen::DiningSounds::Order(order));
    WaitType = 4;
}

// Starts the dish-following step. The taste is only stored here, for PlayerEatingEnd to use; None
// keeps the taste set earlier. Resetting look stops the smoothed distance of the last dish from
// carrying over.
void CharEatingCtl::PlayerNextStep(EatStatusType taste) {
    if (taste != EatStatusType::None) EatStatus = taste;
    DineStep = 1;
    look = {};
    StartWait(4);
}

// Needs EatStatus to be set by the taste step before it. Step 2 ends by itself in Update once the
// bite clip has run its length.
void CharEatingCtl::PlayerEatingEnd() {
    DineStep = 2;
    Play(kitchen::DiningClips::Eating(EatStatus));
    Sound(kitchen::DiningSounds::Taste(EatStatus));
    WaitType = 4;
}

void CharEatingCtl::PlayReset() {
    DineStep = 0;
    IsInMouthArear = false;
    StartWait(Draw() % 3);
}

void CharEatingCtl::Update(float dt, engine::Vector2 pointer) {
    clipTime_ += dt;
    if (DineStep == 1) {
        // IsInMouthArear is the overlap set from outside, while look.inMouthArea is the result
        // after the angle rule.
        look = kitchen::LookAtDish(pointer, inter, IsInMouthArear, character_, look.foodDis);
        // Open-mouthed while the dish is near and in front of it (Tabbo opens as it nears).
        const bool open = look.openMouthSize == 1 ||
                          (look.openMouthSize == 2 && look.foodDis <= 0.2f);
        const char* want = open ? kitchen::DiningClips::kWillEat : kitchen::DiningClips::kWait[0];
        // Plays only on a change; otherwise the clip would start again every frame and never get
        // past its first pose. The wait loop below isn't reached in this step, so no idle or wait
        // sound interrupts the dish.
        if (clip_ != want) Play(want);
        return;
    }
    const bool waiting = clip_ == kitchen::DiningClips::kWait[0] ||
                         clip_ == kitchen::DiningClips::kWait[1] ||
                         clip_ == kitchen::DiningClips::kWait[2];
    if (!waiting) {
        // A greeting or a bite plays once, then the figure waits again.
        const engine::AnimationState* s =
            animation_ != nullptr ? animation_->GetState(clip_) : nullptr;
        // A missing clip counts as one second long, so a greeting or bite still ends and step 2
        // still returns to 0.
        const float length = s != nullptr ? s->length() : 1.0f;
        if (clipTime_ >= length) {
            if (DineStep == 2) DineStep = 0;
            StartWait(4);
        }
        return;
    }
    if (!waitSoundPlayed_) {
        Sound(kitchen::DiningSounds::Wait(WaitType));
        waitSoundPlayed_ = true;
    }
    const engine::AnimationState* s = animation_ != nullptr ? animation_->GetState(clip_) : nullptr;
    // A length of 0 also takes the 2 second fallback; without it a new wait would start, and might
    // sound, on every frame.
    const float length = s != nullptr && s->length() > 0 ? s->length() : 2.0f;
    if (clipTime_ < length) return;
    // One wait cycle played: often the plain wait again, now and then one of the idles.
    int next = 4;
    // Draws of 71 to 99, 29 in 100, lead to an idle, and a second draw picks which. A first draw
    // of 85 and then 40 gives 40 % 3 = 1, the second idle.
    if (Draw() > 70) next = Draw() % 3;
    StartWait(next);
}

// ---------------------------------------------------------------- CharEatingManager

engine::Ref<CharEatingManager> CharEatingManager::instance_;
const engine::Color CharEatingManager::kWallColor{0.36f, 0.22f, 0.14f, 1};
const engine::Color CharEatingManager::kSeatColor{0.25f, 0.16f, 0.11f, 1};

namespace {

constexpr const char* kModelTemplate = "Characters/Models/CharacterModel";
// Far below the track and aside from the menus' model anchors, out of every other camera's view.
const engine::Vector3 kStagePosition{600, -2600, 0};
// The order has to match SeatIndex, and Build raises the first two on tall screens.
constexpr const char* kSeatNames[3] = {"Tabbo_EatRoot", "Wuffel_EatRoot", "Kittri_EatRoot"};

// A negative layer means the layer isn't defined, and the objects then keep the one they have.
void SetLayerRecursively(engine::GameObject& go, int layer) {
    if (layer < 0) return;
    go.SetLayer(layer);
    engine::Transform& t = go.transform();
    for (size_t i = 0; i < t.childCount(); ++i) SetLayerRecursively(t.GetChild(i)->gameObject(), layer);
}

// Any other character takes seat 0, so the result always lies inside seats_.
int SeatIndex(CharacterType c) {
    switch (c) {
        case CharacterType::Wuffel: return 1;
        case CharacterType::Kittri: return 2;
        default: return 0;
    }
}

}  // namespace

bool CharEatingManager::IsTallScreen(int width, int height) {
    return width > 0 && static_cast<float>(height) / static_cast<float>(width) > kTallRatio;
}

// Awake stores the instance, not this method; a stage that was destroyed is created anew on the
// next call.
CharEatingManager* CharEatingManager::Ensure() {
    if (CharEatingManager* m = instance_.Get()) return m;
    engine::GameObject* go = engine::GameObject::Create("DinerStage");
    if (go == nullptr) return nullptr;
    return go->AddComponent<CharEatingManager>();
}

void CharEatingManager::Awake() {
    if (instance_.Get() == nullptr) instance_ = engine::Ref<CharEatingManager>(this);
    Build();
}

void CharEatingManager::OnDestroy() {
    // Only the registered manager clears the reference, so destroying a second one leaves the
    // first in place.
    if (instance_.Get() == this) instance_ = {};
}

void CharEatingManager::Build() {
    if (built_) return;
    built_ = true;
    const int layer = Layers::Instance()._3DGUI;
    transform().SetPosition(kStagePosition);
    gameObject().SetLayer(std::max(layer, 0));
    auto make = [&](std::string_view name, engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        if (layer >= 0) go->SetLayer(layer);
        return go;
    };
    charRoot_ = engine::Ref<engine::GameObject>(make("CharRoot", &transform()));
    // Measured once, as Build runs a single time, so the seat heights stay as they were chosen
    // here.
    const bool tall = IsTallScreen(engine::Screen::width(), engine::Screen::height());
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* seat = make(kSeatNames[i], &charRoot_.Get()->transform());
        // The figures face the diner camera. On a tall screen the cat's and the dog's seats
        // sit higher, so their heads stay clear of the table.
        const float y = (tall && i < 2) ? kSeatHeight * kTallRaise : kSeatHeight;
        seat->transform().SetLocalPosition({0, y, 0});
        seat->transform().SetLocalEulerAngles({0, 180, 0});
        seats_[i] = engine::Ref<engine::GameObject>(seat);
    }

    // The kitchen's wall over the whole screen (the kitchen screen's own background is clear,
    // so the diner shows through it), painted by a camera that draws nothing else.
    engine::GameObject* wall = make("DinerBackdrop", &transform());
    engine::Camera* b = wall->AddComponent<engine::Camera>();
    b->depth = 20;
    b->clearFlags = engine::CameraClearFlags::SolidColor;
    b->backgroundColor = kWallColor;
    b->cullingMask = 0;
    b->SetEnabled(false);
    backdrop_ = engine::Ref<engine::Camera>(b);

    engine::GameObject* cam = make("DinerCamera", &transform());
    engine::Camera* c = cam->AddComponent<engine::Camera>();
    c->depth = 21;
    c->clearFlags = engine::CameraClearFlags::SolidColor;
    c->backgroundColor = kSeatColor;
    // The mask holds one bit, for instance 1 << 5 = 32 for layer 5, so the camera draws only
    // objects on the stage's layer. Without a defined layer it draws none.
    c->cullingMask = layer >= 0 ? (1 << layer) : 0;
    c->fieldOfView = 30;
    c->nearClipPlane = 0.3f;
    c->farClipPlane = 120;
    c->SetEnabled(false);
    // In front of the seats, a little above the seated figure's middle.
    cam->transform().SetLocalPosition({0, kSeatHeight + 5.5f, -40});
    dinerCamera_ = engine::Ref<engine::Camera>(c);
    charRoot_.Get()->SetActive(false);
}

engine::GameObject* CharEatingManager::Seat(CharacterType c) const {
    return seats_[SeatIndex(c)].Get();
}

CharacterModel* CharEatingManager::model() const {
    engine::GameObject* go = modelObject_.Get();
    return go != nullptr ? go->GetComponent<CharacterModel>() : nullptr;
}

// May be called after the stage is shown: FitCamera leaves the view as it is without an area, and
// LateUpdate fits it on the next frame.
void CharEatingManager::SetSeatArea(engine::RectTransform* area, engine::RectTransform* mouthTarget) {
    area_ = engine::Ref<engine::RectTransform>(area);
    mouth_ = engine::Ref<engine::RectTransform>(mouthTarget);
}

// The order matters: Build makes the root that ResetModel puts the figure under, and the view is
// fitted before the cameras go on, so the first frame is drawn in the right place.
void CharEatingManager::ShowEatCharRoot() {
    Build();
    shown_ = true;
    if (engine::GameObject* r = charRoot_.Get()) r->SetActive(true);
    ResetModel();
    FitCamera(true);
    if (engine::Camera* c = dinerCamera_.Get()) c->SetEnabled(true);
    if (engine::Camera* b = backdrop_.Get()) b->SetEnabled(true);
}

// The model stays loaded. Showing the same character and theme again doesn't bind it anew, so the
// controller goes on from the step it was in.
void CharEatingManager::CloseEatCharRoot() {
    shown_ = false;
    if (engine::GameObject* r = charRoot_.Get()) r->SetActive(false);
    if (engine::Camera* c = dinerCamera_.Get()) c->SetEnabled(false);
    if (engine::Camera* b = backdrop_.Get()) b->SetEnabled(false);
}

void CharEatingManager::ResetModel() {
    const PlayerInfo& p = PlayerInfo::Instance();
    const int charId = p.currentCharacter();
    const int theme = p.currentThemeIndex();
    if (modelObject_.Get() == nullptr) {
        engine::GameObject* go = engine::Instantiate(kModelTemplate, &charRoot_.Get()->transform());
        if (go == nullptr) return;  // logged by the template look-up
        modelObject_ = engine::Ref<engine::GameObject>(go);
        // Forces both the seating and the model change below for the new object.
        oldCharID = -1;
    }
    CharacterModel* m = model();
    if (m == nullptr) return;
    const auto type = static_cast<CharacterType>(charId);
    if (charId != oldCharID) {
        // Only that character sits at the table, on its own seat.
        if (engine::GameObject* seat = Seat(type)) {
            m->transform().SetParent(&seat->transform(), false);
            m->transform().SetLocalPosition({0, 0, 0});
            m->transform().SetLocalEulerAngles({0, 0, 0});
            m->transform().SetLocalScale({1, 1, 1});
        }
    }
    if (charId != oldCharID || theme != oldThemeId) {
        m->ChangeCharacterModel(CharacterModel::ModelNameOf(charId), theme);
        // Has to follow the model change, since the parts just loaded would otherwise be on a
        // layer the diner camera doesn't draw.
        SetLayerRecursively(m->gameObject(), Layers::Instance()._3DGUI);
        ctl_.Bind(m->GetAnimation(), type);
    }
    oldCharID = charId;
    oldThemeId = theme;
}

void CharEatingManager::FitCamera(bool relayout) {
    // The diner camera draws into the screen's "Diner" area, as last laid out (the window lays
    // the screens out every frame it draws; a placement lays them out first).
    if (relayout) engine::UiSystem::UpdateLayout();
    engine::Camera* c = dinerCamera_.Get();
    const engine::RectTransform* a = area_.Get();
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (c == nullptr || a == nullptr || w <= 0 || h <= 0) return;
    const engine::Rect r = a->screenRect();
    if (r.width <= 0 || r.height <= 0) return;
    // The camera's rect is in fractions of the screen: an area 540 pixels wide starting at x = 270
    // on a 1080 pixel screen gives x 0.25 and width 0.5.
    c->rect = {r.x / w, r.y / h, r.width / w, r.height / h};
}

// Moves the mouth target over the figure's mouth and gives the controller the same point. On
// false, neither has been changed.
bool CharEatingManager::PlaceMouthTarget() {
    engine::Camera* c = dinerCamera_.Get();
    engine::RectTransform* target = mouth_.Get();
    CharacterModel* m = model();
    if (c == nullptr || target == nullptr || m == nullptr || m->currentModelName().empty())
        return false;
    // The projection below depends on the camera's rect, so the view is fitted to a fresh layout
    // first.
    FitCamera(true);
    engine::Transform* set = m->transform().Find(m->currentModelName());
    engine::Transform* mouth = set != nullptr ? set->Find("Body/Head/Mouth") : nullptr;
    if (mouth == nullptr) return false;
    const engine::Vector3 p = c->WorldToScreenPoint(mouth->position());
    const engine::Rect now = target->screenRect();
    if (p.z <= 0 || now.width <= 0) {
        static bool logged = false;
        if (!logged) engine::Debug::LogWarning("CharEatingManager: convert mouth pos ERROR");
        logged = true;
        return false;
    }
    ctl_.inter = {p.x, p.y};
    // The target's first position is kept and each placement is measured from it, so repeated
    // calls don't add up their shifts.
    if (!mouthHomeKept_) {
        mouthHome_ = target->anchoredPosition;
        mouthHomeCentre_ = {now.x + now.width * 0.5f, now.y + now.height * 0.5f};
        mouthHomeKept_ = true;
    }
    // Screen pixels to the canvas's units, from the target's own laid-out size.
    const float scale = target->rect().width / now.width;
    // With the home centre at (500, 800), the mouth at (560, 830) and a target 100 units wide
    // shown 200 pixels wide, the scale is 0.5 and the target moves by (30, 15) units from home.
    target->anchoredPosition = mouthHome_ + engine::Vector2{(p.x - mouthHomeCentre_.x) * scale,
                                                            (p.y - mouthHomeCentre_.y) * scale};
    return true;
}

void CharEatingManager::LateUpdate() {
    if (!shown_) return;
    FitCamera(false);
    const engine::Vector2 pointer = engine::Input::touchCount() > 0
                                        ? engine::Input::GetTouch(0).position
                                        : engine::Input::mousePosition();
    ctl_.Update(engine::Time::deltaTime(), pointer);
}
