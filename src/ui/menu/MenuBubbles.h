// The main menu's two bubbles.
//
// The speech bubble over the menu character says, 2 s after the menu shows, that a dinner order
// of the kitchen can be cooked now, or else its default message, and goes 10 s later; the same
// check feeds the kitchen tab's red point. The gift bubble floats over the menu while a friend's
// gift waits (the sender's picture) or a free reward by video is ready (the default picture);
// a tap claims the gift or opens the bubble offer. Both are hidden while the menu is hidden or
// has no focus.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "core/MsgMediator.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Reflect.h"

namespace menu {

// The dinner-order keys and what one order's state is.
inline constexpr std::string_view kOrder1 = "DinnerMissionItem1";
inline constexpr std::string_view kOrder2 = "DinnerMissionItem2";

// Seconds an order still waits: its dish's waiting time less the time since its stamp.
inline long long OrderRemaining(int finishSeconds, long long stamp, long long now) {
    return static_cast<long long>(finishSeconds) - (now - stamp);
}

// Only an address of the web is downloaded: a gift's avatar arrives by push message, and any
// other text (a path on the device among them) gets the default picture.
bool IsWebAddress(std::string_view url);

// Where the gift bubble starts in an area of w by h: 76 units in from the lower-left edges,
// offset by the draws a in [1, w/2) and b in [1, h/2).
engine::Vector3 BubbleStart(float w, float h, int a, int b);
// One frame of drift: the direction turns at 76 units from the edges, then the bubble moves
// 8 units a second on each axis. Returns the new position; `dir` is updated.
engine::Vector3 BubbleDrift(engine::Vector3 at, engine::Vector3& dir, float w, float h, float dt);

}  // namespace menu

class MenuBubbles : public engine::Component, public MsgMediator {
public:
    void Awake() override;
    void OnDestroy() override;
    // A friend's gift arrived (`FriendReward`): the gift bubble is decided again.
    void handleMsg(MsgType msgId, const std::any& body, const Action& action1,
                   const Action& action2) override;
    void Start() override;
    void Update() override;

    // ---- kitchen orders ----
    static bool CheckDinnerMission1CanCook();
    static bool CheckDinnerMission2CanCook();
    // True when at least one order has finished waiting; when both still wait, hides the
    // speech bubble and answers false.
    bool CheckAllMissionIsInWaiting();

    // ---- decisions ----
    void CheckDinnerMissionStatus();  // the speech bubble, on every show
    void ShowRewardFromFriend();      // the gift bubble, on show, focus and a friend's gift
    void ResetBubblePos();
    void RewardBubbleMove(float dt);
    void GetFriendGrift();  // the tap on the gift bubble
    void LoadAvatarSprite(const std::string& url);
    // Hides both bubbles (the menu hides or loses focus).
    void HideAll();
    void HideSpeech();

    // A bubble came into view or went: "speech" (with its message: "canCook", "default") or
    // "gift" (with "friend" or "video").
    static engine::Event<const std::string&, bool, const std::string&> OnBubble;
    // The placement's draws; tests seed it.
    static std::mt19937& PlacementRandom();
    // Real seconds since launch of the last tap on the gift bubble.
    static inline double MainBuubleClickTime = 0;

    static void Reflect(engine::FieldList<MenuBubbles>& f);

    // ---- template-set ----
    engine::Ref<engine::GameObject> airObj, airText, airText_canCook, airText_feed, airText_Waiting;
    engine::Ref<engine::GameObject> RewardsBubble;

    // ---- state ----
    bool canEatFood = false;  // the feeding message; nothing sets it
    float img_screenwidth = 600;
    float img_screenheight = 1000;
    engine::Vector3 bubbleMovedir{1, 1, 0};
    std::string lastAvatarUrl;

private:
    static bool CanCook(std::string_view key);
    static bool AllInStock(std::string_view key);
    void ShowSpeechLater(const char* message, engine::GameObject* text);
    void SetGiftShown(bool shown, const char* kind);
    void SetIcon(const std::string& sprite);
    std::string defaultSprite() const;
    // Seconds (unscaled) until the menu next asks for the push messages waiting for a socially
    // logged-in player (setting "pushPollSeconds", 30 by default): at once on the menu's first
    // frame, then at that pace while the menu shows.
    void PollPushes(float dt);
    float pushPollLeft_ = 0;
    bool giftShown_ = false;
    bool bound_ = false;
    uint64_t speechShowing_ = 0;  // the speech decision whose delays may still act
};
