// The eating character at the kitchen's table: the current character's 3-D figure seated at the
// table, drawn by a camera of its own into the screen's "Diner" area, playing its dining clips.
//
// CharEatingCtl drives one figure's dining clips and sounds through the steps of a meal:
// waiting (one of three idles, "Dine_Wait" and its two variants), a greeting when a plate is
// uncovered ("Dine_Order", "Dine_Order_Bad"), leaning in with its mouth open while a dish is
// brought near ("Dine_WillEat") and the bite with its taste ("Dine_Eating", "Dine_Eating_Bad").
// While a dish is dragged it looks at the pointer: the look angle and distance from its mouth
// decide whether it opens its mouth (kitchen::DiningLook).
//
// CharEatingManager holds the stage far below the track: the seats of the three characters, one
// copy of the runner's model dressed as the current character and outfit, the backdrop camera
// that paints the kitchen's wall behind the screen and the diner camera fitted to the "Diner"
// area. The kitchen screen shows it (ShowEatCharRoot) and hides it (CloseEatCharRoot).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "kitchen/KitchenEating.h"
#include "profile/SharedEnums.h"

namespace engine {
class Animation;
class Camera;
class GameObject;
class RectTransform;
}  // namespace engine
class CharacterModel;

namespace kitchen {

// Where the character looks while a dish is dragged, and whether it opens its mouth.
struct DiningLook {
    float lookAngle = 0;      // degrees 0..360 from straight up, turning counter-clockwise
    int openMouthSize = 0;    // 0 shut, 1 open, 2 (Tabbo) open as the dish nears
    bool inMouthArea = false;
    float foodDis = 1;        // squared distance / 20000, capped at 1, eased halfway a frame
};

// The look for the pointer at `pointer` and the mouth at `mouth` (screen pixels), the pointer
// being over the mouth target or not, after the last frame's distance `lastFoodDis`.
DiningLook LookAtDish(engine::Vector2 pointer, engine::Vector2 mouth, bool overMouth,
                      CharacterType character, float lastFoodDis);
// The angle from straight up to `v`, 0..360, counter-clockwise.
float LookAngle(engine::Vector2 v);

// The dining clips by name.
struct DiningClips {
    static constexpr const char* kWait[3] = {"Dine_Wait", "Dine_Wait_Look", "Dine_Wait_Drum"};
    static constexpr const char* kWillEat = "Dine_WillEat";
    static constexpr const char* kOrderGood = "Dine_Order";
    static constexpr const char* kOrderBad = "Dine_Order_Bad";
    static constexpr const char* kEatingGood = "Dine_Eating";
    static constexpr const char* kEatingBad = "Dine_Eating_Bad";
    static const char* Order(OrderStatusType t);
    static const char* Eating(EatStatusType t);
};

// The sounds of a meal: the greeting, the taste of the bite and the three waits.
struct DiningSounds {
    static const char* Order(OrderStatusType t);
    static const char* Taste(EatStatusType t);
    static const char* Wait(int waitType);  // nullptr outside 0..2
};

}  // namespace kitchen

// One figure's dining clips and sounds through the steps of a meal.
class CharEatingCtl {
public:
    // The animation of the figure shown; the clips play on it (none: the steps still move).
    void Bind(engine::Animation* animation, CharacterType character);

    // The plate was uncovered: the greeting.
    void PlayerNextStep(OrderStatusType order);
    // The dish is being brought: the taste it will have (None keeps the last).
    void PlayerNextStep(EatStatusType taste);
    // The dish was eaten: the bite with its taste.
    void PlayerEatingEnd();
    // The dish was dropped elsewhere: back to waiting.
    void PlayReset();
    // Each frame: the look at the pointer while a dish is brought, the wait's idles.
    void Update(float dt, engine::Vector2 pointer);

    // What the figure plays now ("" before the first step).
    const std::string& clip() const { return clip_; }

    // The animator's values.
    int WaitType = 0;   // 0..2 the idles, 3 waiting for the dish, 4 after a step
    int DineStep = 0;   // 0 waiting, 1 a dish on its way, 2 eating
    OrderStatusType OrderType = OrderStatusType::OrderGood;
    EatStatusType EatStatus = EatStatusType::TasteNormal;
    kitchen::DiningLook look;
    bool IsInMouthArear = false;  // set by the drag while the pointer is over the mouth target
    engine::Vector2 inter{400, 900};  // the mouth on screen (pixels)

    // 0..99 draws of the idles; empty: the game's random source.
    kitchen::Roll roll;
    // Plays a sound (the kitchen screen's: only while it is the top screen).
    std::function<void(std::string_view)> playSound;

private:
    void Play(const char* name);
    int Draw();
    void Sound(const char* name);
    void StartWait(int type);

    engine::Animation* animation_ = nullptr;
    CharacterType character_ = CharacterType::Tabbo;
    std::string clip_;
    float clipTime_ = 0;
    bool waitSoundPlayed_ = false;
};

class CharEatingManager : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    static CharEatingManager* instance() { return instance_.Get(); }
    // The stage, made on first use (null while no world exists).
    static CharEatingManager* Ensure();

    // The kitchen is shown: the current character in its outfit at its seat, the cameras on.
    void ShowEatCharRoot();
    // The kitchen is hidden: the stage and its cameras off.
    void CloseEatCharRoot();
    // Dresses the model as the current character and outfit, moving it to that character's seat
    // when the character changed.
    void ResetModel();

    // The area of the screen the diner is drawn into, and the mouth target moved over the
    // figure's mouth when a dish becomes ready to feed.
    void SetSeatArea(engine::RectTransform* area, engine::RectTransform* mouthTarget);
    // Moves the mouth target over the figure's mouth on screen (false: no figure or camera).
    bool PlaceMouthTarget();

    // The seats of the three characters and whether a tall screen raised them.
    static constexpr float kSeatHeight = 2.0f;
    static constexpr float kTallRatio = 1.8f;
    static constexpr float kTallRaise = 1.12f;
    static bool IsTallScreen(int width, int height);

    CharEatingCtl& curEatCtrl() { return ctl_; }
    CharacterModel* model() const;
    engine::GameObject* CharRoot() const { return charRoot_.Get(); }
    engine::GameObject* Seat(CharacterType c) const;
    engine::Camera* dinerCamera() const { return dinerCamera_.Get(); }
    engine::Camera* backdropCamera() const { return backdrop_.Get(); }
    bool shown() const { return shown_; }
    int oldCharID = -1;
    int oldThemeId = -1;

    static void Reflect(engine::FieldList<CharEatingManager>&) {}

    // The kitchen's wall behind the screen, and the diner's corner of it.
    static const engine::Color kWallColor;
    static const engine::Color kSeatColor;

private:
    void Build();
    void FitCamera(bool relayout);

    static engine::Ref<CharEatingManager> instance_;
    engine::Ref<engine::GameObject> charRoot_, seats_[3], modelObject_;
    engine::Ref<engine::Camera> dinerCamera_, backdrop_;
    engine::Ref<engine::RectTransform> area_, mouth_;
    CharEatingCtl ctl_;
    // The mouth target's place in the template and its centre on screen then: every placement
    // starts from there, so placing it twice before a new layout moves it once.
    engine::Vector2 mouthHome_{}, mouthHomeCentre_{};
    bool mouthHomeKept_ = false;
    bool built_ = false;
    bool shown_ = false;
};
