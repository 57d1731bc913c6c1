/*
 * Runs the layer of tips drawn above the screens. ShowTip and CloseTip are static entries that
 * unpack untyped arguments, pass them by mode to a Set method, and report through OnTip only when
 * the mode's visibility changed. The Set methods drive a text queue, timed banners that close
 * themselves, blocking tips that share one mask and may take the top screen's focus, and the
 * tutorial hand, placed anew in LateUpdate while it follows a control. Code that switches a
 * blocking tip must call SetMaskBgShown afterwards, as the mask is worked out from the tips on
 * view.
 */
#include "rewards/TipManager.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/DelayInvoke.h"
#include "core/GlobalInit.h"
#include "core/MsgFacade.h"
#include "definitions/XGlobal.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/Resources.h"
#include "engine/ParticleSystem.h"
#include "engine/ui/Tween.h"
#include "core/XAudioPlayer.h"
#include "definitions/GlobalData.h"
#include "rewards/UnlockTips.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainButtomButtonCtrl.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "profile/LocalDB.h"
#include "rewards/GameDataConflictTip.h"
#include "rewards/LackIngredientVideoTip.h"
#include "rewards/RewardServices.h"
#include "rewards/TipMotion.h"
#include "run/Game.h"
#include "social/RealNamePopup.h"

engine::Ref<TipManager> TipManager::instance_;

namespace {

// The rectangle of a control on screen, in pixels from the bottom-left corner; a point for an
// object that is no UI rectangle.
engine::Rect ScreenRectOf(engine::GameObject& go) {
    engine::Transform& t = go.transform();
    if (auto* r = dynamic_cast<engine::RectTransform*>(&t)) return r->screenRect();
    const engine::Vector3 p = t.position();
    return {p.x, p.y, 0, 0};
}

// A centre of (100, 50) with a size of (40, 20) gives a rectangle whose corner is (80, 40).
engine::Rect Centred(engine::Vector2 c, engine::Vector2 size) {
    return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
}

// The rectangle moved the least that puts it inside `area` (its centre kept when it is larger).
engine::Rect Inside(engine::Rect r, const engine::Rect& area) {
    // Handles one axis at a time. In an area from 6 to 994, a length of 200 starting at 900 is
    // moved to 794, while a length of 1200 starts at -100 and sticks out by 106 at both ends. The
    // early return for the long case also keeps the bounds given to std::clamp in order, which it
    // requires.
    auto slide = [](float lo, float len, float areaLo, float areaLen) {
        if (len >= areaLen) return areaLo + (areaLen - len) / 2;
        return std::clamp(lo, areaLo, areaLo + areaLen - len);
    };
    r.x = slide(r.x, r.width, area.x, area.width);
    r.y = slide(r.y, r.height, area.y, area.height);
    return r;
}

// An empty string gives npos too, so a label without text counts as blank.
bool IsBlank(std::string_view s) {
    return s.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// What the tutorial's bubble must not cover: the rectangles of every text on view and of every
// control of the UI, the pointer's own parts aside.
std::vector<engine::Rect> HandObstacles(engine::Transform& ui, const engine::Transform& hand) {
    // Rectangles are gathered in screen pixels, the same space PlaceHand works in, so they can be
    // compared with the bubble directly.
    std::vector<engine::Rect> out;
    std::vector<engine::Text*> texts;
    ui.gameObject().GetComponentsInChildren<engine::Text>(texts);
    for (engine::Text* t : texts) {
        // Text faded to an alpha of 0.01 or less cannot be read, so the bubble may lie over it.
        if (!t->isActiveAndEnabled() || t->color.a <= 0.01f) continue;
        // The pointer's own label would otherwise count as an obstacle at the place where it stood
        // in the frame before and push the bubble away from it.
        if (t->transform().IsChildOf(&hand) || IsBlank(t->PlainText())) continue;
        out.push_back(ScreenRectOf(t->gameObject()));
    }
    std::vector<engine::Selectable*> controls;
    // Controls are gathered apart from texts, so a button that carries only a picture is kept free
    // as well.
    ui.gameObject().GetComponentsInChildren<engine::Selectable>(controls);
    for (engine::Selectable* c : controls) {
        if (!c->isActiveAndEnabled() || c->transform().IsChildOf(&hand)) continue;
        out.push_back(ScreenRectOf(c->gameObject()));
    }
    return out;
}

// Whether the picture is there. The resource path is put together in a buffer of its own: a tip
// checks its pictures each time it shows, and that allocates nothing.
bool HasSprite(const std::string& sprite) {
    if (sprite.empty()) return false;
    constexpr std::string_view kFolder = "Sprites/", kSuffix = ".png";
    // The folder takes 8 characters and the suffix 4, which leaves 244 for the name. A longer name
    // goes through an allocated string instead of overrunning the buffer.
    char path[256];
    if (kFolder.size() + sprite.size() + kSuffix.size() > sizeof path)
        return engine::Resources::Exists(std::string(kFolder) + sprite + std::string(kSuffix));
    char* at = std::copy(kFolder.begin(), kFolder.end(), path);
    at = std::copy(sprite.begin(), sprite.end(), at);
    at = std::copy(kSuffix.begin(), kSuffix.end(), at);
    // The view carries its own length, so the buffer needs no terminating zero.
    return engine::Resources::Exists(std::string_view(path, static_cast<size_t>(at - path)));
}

// A symbol's head picture: the table's head icon when it is drawn, else the portrait of the
// card the symbol belongs to; empty when neither is.
std::string SymbolPicture(SymbolType symbol) {
    if (GlobalData* d = GlobalData::Instance()) {
        std::string icon = d->GetCharacterSymbolHeadIconSprite(symbol);
        if (HasSprite(icon)) return icon;
    }
    // Reached when there is no table or its icon is not drawn. The portrait path joins the card's
    // type name and its index, so index 2 ends the name in "_2".
    const CharacterSymbolData card = XGlobal::GetCharacterTypeThemIndexBySymbolType(symbol);
    // A symbol without a card stops here, before a path is built from the name of None.
    if (card.characterType == CharacterType::None) return {};
    std::string portrait = "Portraits/" + std::string(engine::EnumName(card.characterType)) +
                           "_" + std::to_string(card.characterThemIndex);
    return HasSprite(portrait) ? portrait : std::string();
}

// Gives null both for an empty any and for one of another type. The match is exact: an int handed
// in where a bool is read is not converted but treated as absent. The pointer leads into the any
// and must not outlive it.
template <class T>
const T* Arg(const std::any& a) {
    return std::any_cast<T>(&a);
}

// "x" and the count (built in two steps: GCC 12 warns wrongly on the one-expression form).
std::string XCount(int n) {
    std::string s(1, 'x');
    s += std::to_string(n);
    return s;
}

// Callers pass -1 as the fallback where 0 would be a valid index, so that a missing argument can
// be told from the first entry.
int IntArg(const std::any& a, int fallback = 0) {
    if (const int* v = Arg<int>(a)) return *v;
    return fallback;
}

}  // namespace

void TipManager::Reflect(engine::FieldList<TipManager>& f) {
    f("normalTip", &TipManager::normalTip)("levelInfoTip", &TipManager::levelInfoTip)(
        "netErrorTip", &TipManager::netErrorTip)("bounsCardBagTip", &TipManager::bounsCardBagTip)(
        "foodBasketTip", &TipManager::foodBasketTip)(
        "dinnerFinishTip", &TipManager::dinnerFinishTip)("taskTip", &TipManager::taskTip)(
        "unlockCharacterTip", &TipManager::unlockCharacterTip)(
        "achieveTip", &TipManager::achieveTip)("TutorialTip", &TipManager::TutorialTip)(
        "upgradeLevelTip", &TipManager::upgradeLevelTip)("noSymbolTIP", &TipManager::noSymbolTIP)(
        "headFly_SocreBg", &TipManager::headFly_SocreBg)("HeadFly_Video_Tip",
                                                         &TipManager::HeadFly_Video_Tip)(
        "cdkeyErrorTip", &TipManager::cdkeyErrorTip)("BubbleVideo_Tip",
                                                     &TipManager::BubbleVideo_Tip)(
        "closeShopVideoTip", &TipManager::closeShopVideoTip)("unlockTip", &TipManager::unlockTip)(
        "lackIngredientVideoTip", &TipManager::lackIngredientVideoTip)(
        "olderNewVersionTip", &TipManager::olderNewVersionTip)("VisitorAndYoungPayTip",
                                                               &TipManager::VisitorAndYoungPayTip)(
        "claimRewardTip", &TipManager::claimRewardTip)("claimRewardTip_facebookreward",
                                                       &TipManager::claimRewardTip_facebookreward)(
        "dataConflictTip", &TipManager::dataConflictTip)("askRemove_adTip",
                                                         &TipManager::askRemove_adTip)(
        "achieveTipIcon", &TipManager::achieveTipIcon);
}

void TipManager::Awake() {
    // The first layer to wake keeps the place; a later one does not take it over while the first
    // is alive.
    if (instance_.Get() == nullptr) instance_ = this;
    if (engine::Transform* m = transform().Find("MaskBg")) {
        maskBg = &m->gameObject();
        m->gameObject().SetActive(false);
    }
    normalTipList.clear();
    if (engine::GameObject* n = normalTip.Get()) n->SetActive(false);
    BindButtons();
    ReadIconSizes();
}

// Tried in Awake and again at each Show until GlobalData exists. The flag is set only after that
// check, so an early call without data does not use up the single pass.
void TipManager::ReadIconSizes() {
    if (iconSizesRead_) return;
    GlobalData* d = GlobalData::Instance();
    if (d == nullptr) return;
    iconSizesRead_ = true;
    for (const std::vector<MissionData>* list : {&d->dailyTaskDataList, &d->achievementDataList})
        for (const MissionData& m : *list)
            if (HasSprite(m.missionIcon)) engine::Image::PixelSizeOf(m.missionIcon);
}

void TipManager::BindButtons() {
    // Hands the pressed button's object to the operation, so that an operation can pass it on to
    // CloseTip. A tip, path or Button that the layout does not have is skipped, and the other
    // bindings still take place.
    auto bind = [](engine::Ref<engine::GameObject>& tip, std::string_view path,
                       std::function<void(engine::GameObject*)> op) {
        engine::GameObject* g = tip.Get();
        if (g == nullptr) return;
        if (engine::Transform* t = g->transform().Find(path))
            if (auto* b = t->gameObject().GetComponent<engine::Button>())
                b->onClick.AddListener([op, go = &t->gameObject()] { op(go); });
    };
    auto closer = [](TipMode m) {
        return [m](engine::GameObject*) { CloseTip(m); };
    };
    bind(levelInfoTip, "Window/CloseBtn", closer(TipMode::LevelInfo));
    bind(upgradeLevelTip, "Window/CloseBtn", closer(TipMode::UpgradeLevelTip));
    bind(upgradeLevelTip, "Window/GoBtn", [this](engine::GameObject*) { OnGoToUpgradeLevel(); });
    bind(noSymbolTIP, "Window/CloseBtn", closer(TipMode::NoSymbolTip));
    bind(noSymbolTIP, "Window/GoBtn", [this](engine::GameObject*) { OnGoToShopInCardBag(); });
    bind(cdkeyErrorTip, "Window/CloseBtn", closer(TipMode::CDKeyError));
    // The layer's close control grants the offer's one gem; the video button does not.
    bind(BubbleVideo_Tip, "Window/CloseBtn", [this](engine::GameObject*) { OnCloseTopTip(); });
    // The button passed here marks this close as the video's: SetBubbleVideoTip gives its gem only
    // when no control is named.
    bind(BubbleVideo_Tip, "VideoBtn",
         [](engine::GameObject* b) { CloseTip(TipMode::BubbleVideo_Tip, b); });
    bind(closeShopVideoTip, "Window/CloseBtn", closer(TipMode::CloseShopVideoTip));
    // The missing-ingredient tip's close also seats the kitchen's bubble.
    bind(lackIngredientVideoTip, "Window/CloseBtn", [this](engine::GameObject*) {
        engine::GameObject* g = lackIngredientVideoTip.Get();
        // Without the component the tip still closes in the plain way, so the button works in
        // either layout.
        if (auto* tip = g != nullptr ? g->GetComponent<LackIngredientVideoTip>() : nullptr)
            tip->OnClose();
        else
            CloseTip(TipMode::LackIngredient);
    });
    bind(lackIngredientVideoTip, "Window/VideoBtn", [this](engine::GameObject*) {
        engine::GameObject* g = lackIngredientVideoTip.Get();
        if (auto* tip = g != nullptr ? g->GetComponent<LackIngredientVideoTip>() : nullptr)
            tip->OnClickVideo();
    });
    // The spending tip's close button decides the purchase that waits, then closes the tip.
    bind(VisitorAndYoungPayTip, "Window/CloseBtn", [this](engine::GameObject*) {
        if (engine::GameObject* g = VisitorAndYoungPayTip.Get())
            if (auto* tip = g->GetComponent<VsitorAndYoungPayTip>()) tip->OnClickClose();
        CloseTip(TipMode::VisitorAndYoungPayTip);
    });
    bind(headFly_SocreBg, "CloseBtn", closer(TipMode::HeadFly_SocreBg));
}

// Order matters: the tip goes first so that the mask is worked out without it, and the focus
// returns before the new screen is pushed. The other way round, the gain would reach the new
// screen and not the one that lost the focus.
void TipManager::OnGoToUpgradeLevel() {
    if (engine::GameObject* g = upgradeLevelTip.Get()) g->SetActive(false);
    SetMaskBgShown();
    freshTopScreen(false);
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushScreen("DinnerScreen");
}

void TipManager::OnGoToShopInCardBag() {
    if (engine::GameObject* g = noSymbolTIP.Get()) g->SetActive(false);
    SetMaskBgShown();
    freshTopScreen(false);
    // The tab and the two symbol flags are set before PushPopup, so the shop finds them in place
    // from its first moment.
    XGlobal::shopTabReadyShow = ShopTabType::Card;
    XGlobal::NotEnoughSymbolToShop = true;
    XGlobal::symbolNotEnough = true;
    if (Game* g = Game::Instance()) g->isMainScreenPushShop = false;
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushPopup("ShopPopup");
    MsgFacade::sendMsg(MsgType::Inshopbyself, InShopType::AutoInGem);
}

void TipManager::OnDestroy() {
    // Only the holder clears the reference, so a second layer going away does not silence ShowTip
    // and CloseTip for the first.
    if (instance_.Get() == this) instance_ = nullptr;
}

// Both claim tips are asked, since either may still hold rewards that are not credited yet, and
// there is no later frame in which to do it.
void TipManager::OnApplicationQuit() {
    if (GoodsRewardTip* t = claimRewardTip.Get()) t->CreditQueuedAtQuit();
    if (GoodsRewardTip* t = claimRewardTip_facebookreward.Get()) t->CreditQueuedAtQuit();
}

TipManager* TipManager::instance() {
    return instance_.Get();
}

// Asks for the tip's own switch, not for its visibility: a tip that is on under a hidden parent
// still counts as active. A missing object counts as off.
bool TipManager::Active(const engine::Ref<engine::GameObject>& tip) {
    const engine::GameObject* g = tip.Get();
    return g != nullptr && g->activeSelf();
}

void TipManager::SetText(engine::GameObject* tip, std::string_view child, const std::string& text) {
    if (tip == nullptr) return;
    engine::Transform* t = tip->transform().Find(child);
    engine::Text* label = t != nullptr ? t->gameObject().GetComponent<engine::Text>() : nullptr;
    // When the named child is missing or has no label, the first Text found below the tip is used,
    // inactive ones included, so a simpler layout still shows the words.
    if (label == nullptr) label = tip->GetComponentInChildren<engine::Text>(true);
    if (label != nullptr) label->text = text;
}

// ---------------------------------------------------------------- entry

void TipManager::ShowTip(TipMode type, const std::any& obj1, const std::any& obj2,
                         const std::any& obj3, Action action, bool isLevel, bool isLackIngredient) {
    TipManager* t = instance();
    if (t == nullptr) return;
    t->transform().SetAsLastSibling();  // drawn over every screen, for every mode
    // Compared before and after, so OnTip hears only of a real change. Showing a tip that is
    // already open reports nothing, and neither does a refused one, such as the unlock tip during
    // a run.
    const bool before = t->IsShown(type);
    t->Show(type, obj1, obj2, obj3, std::move(action), isLevel, isLackIngredient);
    if (!before && t->IsShown(type)) OnTip(type, true);
}

void TipManager::CloseTip(TipMode type, engine::GameObject* btn, Action action, const std::any&) {
    TipManager* t = instance();
    if (t == nullptr) return;
    // Same comparison for closing. Timers that hide a banner do so on its object and do not pass
    // through here, so OnTip is not called for them.
    const bool before = t->IsShown(type);
    t->Close(type, btn, std::move(action));
    if (before && !t->IsShown(type)) OnTip(type, false);
}

void TipManager::Show(TipMode type, const std::any& obj1, const std::any& obj2,
                      const std::any& obj3, Action action, bool isLevel, bool isLackIngredient) {
    ReadIconSizes();
    switch (type) {
        case TipMode::Normal: {
            const std::string* text = Arg<std::string>(obj1);
            std::string fromChars;
            // A string literal arrives in the any as const char*, not as std::string. It is copied
            // into fromChars, which is declared outside this block because text still points to it
            // when SetNormalTip is called.
            if (text == nullptr) {
                if (const char* const* c = Arg<const char*>(obj1); c != nullptr && *c) {
                    fromChars = *c;
                    text = &fromChars;
                }
            }
            SetNormalTip(true, text);
            break;
        }
        case TipMode::NetError:
            SetNetErrorTip(true);
            break;
        case TipMode::ClaimReward: {
            // A missing or wrongly typed position falls back to None and the double flag to false,
            // so a caller may leave both out. The goods are passed on as a pointer, null when the
            // any holds no such list.
            const auto* pos = Arg<GoodsRewardPos>(obj2);
            const bool* dbl = Arg<bool>(obj3);
            SetClaimRewardTip(true, Arg<std::vector<GoodsData>>(obj1),
                              pos ? *pos : GoodsRewardPos::None, dbl ? *dbl : false,
                              std::move(action), isLevel, isLackIngredient);
            break;
        }
        case TipMode::ClaimReward_facebookreward: {
            const auto* pos = Arg<GoodsRewardPos>(obj2);
            const bool* dbl = Arg<bool>(obj3);
            SetClaimRewardTip_facebookreward(true, Arg<std::vector<GoodsData>>(obj1),
                                             pos ? *pos : GoodsRewardPos::None,
                                             dbl ? *dbl : false, std::move(action));
            break;
        }
        case TipMode::LevelInfo: {
            const bool* levelUp = Arg<bool>(obj1);
            SetLevelInfoTip(true, levelUp != nullptr && *levelUp, IntArg(obj2), IntArg(obj3));
            // Runs as soon as the tip has been put up, not when the player closes it; Close takes
            // an action of its own for that moment.
            if (action) action();
            break;
        }
        case TipMode::BounsCardBagTip:
            SetBounsCardBagTip(true, Arg<CardBagType>(obj1), IntArg(obj2));
            break;
        case TipMode::FoodBasketTip:
            SetFoodBasketTip(true, IntArg(obj1));
            break;
        case TipMode::DinnerFoodTip:
            SetDinnerFinishTip(true);
            break;
        case TipMode::TaskCompleteTip:
            SetTaskTip(true, Arg<MissionContentType>(obj1), Arg<MissionType>(obj2),
                       IntArg(obj3, -1));
            break;
        case TipMode::AchieveCompleteTip:
            SetAchievementTip(true, Arg<MissionContentType>(obj1), Arg<MissionType>(obj2),
                              IntArg(obj3, -1));
            break;
        case TipMode::UnlockCharacter:
            SetUnlockCharacter(true, Arg<SymbolType>(obj1));
            break;
        case TipMode::TutorialHandTip: {
            // The any holds a GameObject pointer, so Arg returns a pointer to that pointer.
            // Without one the hand stays at the position given in obj1.
            engine::GameObject* const* target = Arg<engine::GameObject*>(obj3);
            SetTutorialTip(true, Arg<engine::Vector3>(obj1), Arg<std::string>(obj2),
                           target != nullptr ? *target : nullptr);
            break;
        }
        case TipMode::CDKeyError:
            SetCDKeyErrorTip(true);
            break;
        case TipMode::UpgradeLevelTip:
            SetUpgradeLevelTip(true);
            break;
        case TipMode::NoSymbolTip:
            SetNoSymbolTip(true, Arg<SymbolType>(obj1));
            break;
        case TipMode::CloseShopVideoTip: {
            const bool* isGem = Arg<bool>(obj1);
            SetCloseShopVideoTip(true, isGem != nullptr && *isGem);
            break;
        }
        case TipMode::UnlockTip:
            SetUnlockTip(true, IntArg(obj1), IntArg(obj2, -1));
            break;
        case TipMode::HeadFly_SocreBg:
            SetHeadFly_SocreBgTip(true);
            break;
        case TipMode::BubbleVideo_Tip:
            SetBubbleVideoTip(true, nullptr);
            break;
        case TipMode::LackIngredient: {
            const auto* kind = Arg<IngredientType>(obj2);
            SetLackIngedient(true, IntArg(obj1), kind != nullptr ? *kind : IngredientType::None);
            break;
        }
        case TipMode::OlderNewVersionReward: {
            const auto* kind = Arg<IngredientType>(obj2);
            SetOlderNewVersion(true, IntArg(obj1), kind != nullptr ? *kind : IngredientType::None);
            break;
        }
        case TipMode::VisitorAndYoungPayTip: {
            const bool* visitor = Arg<bool>(obj1);
            // A missing flag counts as true here, while the other flags read in this switch count
            // as false when missing.
            SetVisitorAndYoungPayTip(true, visitor == nullptr || *visitor, IntArg(obj2),
                                     IntArg(obj3));
            break;
        }
        case TipMode::GameDataConflictTip:
            SetGameDataConflictTip(true, Arg<GameDataConflictTip::Snapshot>(obj1),
                                   Arg<GameDataConflictTip::Snapshot>(obj2));
            break;
        case TipMode::AskRemove_adTip:
            SetAskRemove_adTip(true);
            break;
        default:  // None, ServerCrashed, HeadFly_Video_Tip, FriendRunTip: nothing
            break;
    }
}

// Only a hand tied to a control is placed again each frame, so it follows a control that moves.
// Once the control is destroyed the Ref gives null, and the hand stays where it was last put.
void TipManager::LateUpdate() {
    if (handTarget.Get() != nullptr) PlaceHand();
}

// Works in screen pixels and converts to canvas units only when it writes an anchoredPosition. The
// hand goes to the target's centre, then the arrow to the target's edge, then the bubble to the
// first free spot. Each early return leaves the parts already placed as they are.
void TipManager::PlaceHand() {
    engine::GameObject* hand = TutorialTip.Get();
    if (hand == nullptr || !hand->activeSelf()) return;
    engine::GameObject* target = handTarget.Get();
    // The rectangles as this frame has them (a screen shown or a panel switched since the last
    // pass has none yet), and the control's own; a call without a control points at its
    // position.
    engine::UiSystem::UpdateLayout();
    const engine::Rect t =
        target != nullptr ? ScreenRectOf(*target) : engine::Rect{handPoint_.x, handPoint_.y, 0, 0};
    const engine::Vector2 c = t.center();
    // The depth comes from the position handed to SetTutorialTip; only x and y follow the control.
    hand->transform().SetPosition({c.x, c.y, handPoint_.z});
    engine::Transform* arrow = nullptr;
    // SetTutorialTip leaves at most one child on, so the active child is the arrow for the wanted
    // direction. With none on, the hand itself is all there is to place.
    for (engine::Transform* a : hand->transform().children())
        if (a->gameObject().activeSelf()) arrow = a;
    if (arrow == nullptr) return;
    auto* glyph = dynamic_cast<engine::RectTransform*>(arrow->Find("Glyph"));
    auto* bubble = dynamic_cast<engine::RectTransform*>(arrow->Find("Bubble"));
    if (glyph == nullptr) return;

    // Pixels per canvas unit; the glyph's and bubble's offsets are set in canvas units from the
    // control's centre, where the hand and its arrow sit.
    const float scale = arrow->lossyScale().x > 0 ? arrow->lossyScale().x : 1.0f;
    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())};
    // Set in canvas units so that it grows with the screen: at a scale of 2 it is 12 pixels, and
    // on a screen 1000 wide the usable part runs from 12 to 988.
    const float margin = 6 * scale;
    const engine::Rect area{screen.x + margin, screen.y + margin, screen.width - 2 * margin,
                            screen.height - 2 * margin};
    // Turns a rectangle's centre into an offset from the control's centre: at a scale of 2, a
    // centre 60 pixels above it becomes 30 canvas units. The scale falls back to 1 when it is not
    // positive, which keeps this division defined.
    auto localOf = [&](const engine::Rect& r) {
        const engine::Vector2 d = r.center() - c;
        return engine::Vector2{d.x / scale, d.y / scale};
    };

    // The arrow touches the control's edge on the side it points from, inside the screen.
    const std::string_view side = arrow->gameObject().name();
    const engine::Vector2 gs = glyph->sizeDelta * scale;
    // The glyph's near edge touches the control. For a control from y 100 to 140 and a glyph 30
    // high, the centre lies at 155 for "ArrowD" and at 85 for "ArrowU". A name other than the
    // three tested below keeps the "ArrowD" place.
    engine::Vector2 gc{c.x, t.yMax() + gs.y / 2};  // "ArrowD": above, pointing down
    if (side == "ArrowU") gc = {c.x, t.yMin() - gs.y / 2};
    if (side == "ArrowL") gc = {t.xMax() + gs.x / 2, c.y};
    if (side == "ArrowR") gc = {t.xMin() - gs.x / 2, c.y};
    // Near a border the glyph is pulled back inside the margin, so it may slide over the control
    // but does not leave the screen.
    const engine::Rect g = Inside(Centred(gc, gs), area);
    glyph->anchoredPosition = localOf(g);
    if (bubble == nullptr) return;

    // The bubble beside the arrow: beyond it first, then on the side towards the middle of the
    // screen, then on the other; where each would cover text, a control or the pointer itself,
    // the arrow shows alone.
    const engine::Vector2 bs = bubble->sizeDelta * scale;
    const float gap = 6 * scale;
    const engine::Vector2 gm = g.center();
    std::vector<engine::Vector2> spots;
    const bool vertical = side != "ArrowL" && side != "ArrowR";
    if (vertical) {
        // Spots are centres, so each one adds the gap and half the bubble's size to the glyph's
        // edge. With the glyph's top at 170, a gap of 6 and a bubble 50 high, the spot above it is
        // at 201.
        const float beyond = side == "ArrowU" ? g.yMin() - gap - bs.y / 2 : g.yMax() + gap + bs.y / 2;
        const engine::Vector2 left{g.xMin() - gap - bs.x / 2, gm.y};
        const engine::Vector2 right{g.xMax() + gap + bs.x / 2, gm.y};
        spots = {{gm.x, beyond}};
        if (gm.x > screen.center().x) spots.insert(spots.end(), {left, right});
        else spots.insert(spots.end(), {right, left});
    } else {
        // Away from the control: to the right of an arrow on the control's right, and above
        // or below with the bubble's edge at the arrow's.
        const bool onRight = side == "ArrowL";
        const float out = onRight ? g.xMax() + gap + bs.x / 2 : g.xMin() - gap - bs.x / 2;
        // Lines the bubble's edge up with the glyph's edge on the control's side. With the glyph
        // starting at x 200 and a bubble 120 wide, the centre is at 260 and the bubble covers 200
        // to 320.
        const float edge = onRight ? g.xMin() + bs.x / 2 : g.xMax() - bs.x / 2;
        const engine::Vector2 above{edge, g.yMax() + gap + bs.y / 2};
        const engine::Vector2 below{edge, g.yMin() - gap - bs.y / 2};
        spots = {{out, gm.y}};
        if (gm.y < screen.center().y) spots.insert(spots.end(), {above, below});
        else spots.insert(spots.end(), {below, above});
    }
    // Searched from the layer's parent, so that the screens beside the layer count and not just
    // its own tips; without a parent the layer alone is searched. Gathered once, as the same list
    // serves every spot.
    const std::vector<engine::Rect> taken = HandObstacles(
        transform().parent() != nullptr ? *transform().parent() : transform(), hand->transform());
    for (const engine::Vector2& spot : spots) {
        // Inside may push a spot back over the arrow or the control, so the overlap tests use the
        // moved rectangle, not the spot as planned.
        const engine::Rect b = Inside(Centred(spot, bs), area);
        if (b.Overlaps(g) || b.Overlaps(t)) continue;
        if (std::any_of(taken.begin(), taken.end(),
                        [&](const engine::Rect& r) { return r.Overlaps(b); }))
            continue;
        bubble->anchoredPosition = localOf(b);
        bubble->gameObject().SetActive(true);
        return;
    }
    // No spot was free. A bubble placed in an earlier frame would otherwise stay where it no
    // longer fits; it comes back as soon as a later frame finds room.
    bubble->gameObject().SetActive(false);
}

// The action runs for LevelInfo alone; the other modes ignore it. The control matters to two
// modes: for the tutorial hand it names the target whose hand may be closed, and for the bubble
// video it tells the video button from the layer's own close.
void TipManager::Close(TipMode type, engine::GameObject* btn, Action action) {
    switch (type) {
        case TipMode::Normal:
            SetNormalTip(false, nullptr);
            break;
        case TipMode::NetError:
            SetNetErrorTip(false);
            break;
        case TipMode::ClaimReward:
            SetClaimRewardTip(false, nullptr, GoodsRewardPos::None, false, {}, false, false);
            break;
        case TipMode::ClaimReward_facebookreward:
            SetClaimRewardTip_facebookreward(false, nullptr, GoodsRewardPos::None, false, {});
            break;
        case TipMode::LevelInfo:
            SetLevelInfoTip(false, false, 0, 0);
            if (action) action();
            break;
        case TipMode::TutorialHandTip:
            SetTutorialTip(false, nullptr, nullptr, btn);
            break;
        case TipMode::CDKeyError:
            SetCDKeyErrorTip(false);
            break;
        case TipMode::UpgradeLevelTip:
            SetUpgradeLevelTip(false);
            break;
        case TipMode::NoSymbolTip:
            SetNoSymbolTip(false, nullptr);
            break;
        case TipMode::CloseShopVideoTip:
            SetCloseShopVideoTip(false, true);
            break;
        case TipMode::UnlockTip:
            SetUnlockTip(false, 0, -1);
            break;
        case TipMode::HeadFly_SocreBg:
            SetHeadFly_SocreBgTip(false);
            break;
        case TipMode::BubbleVideo_Tip:
            SetBubbleVideoTip(false, btn);
            break;
        case TipMode::LackIngredient:
            SetLackIngedient(false, 0, IngredientType::None);
            break;
        case TipMode::OlderNewVersionReward:
            SetOlderNewVersion(false, 0, IngredientType::None);
            break;
        case TipMode::VisitorAndYoungPayTip:
            SetVisitorAndYoungPayTip(false, false, 0, 0);
            break;
        case TipMode::GameDataConflictTip:
            SetGameDataConflictTip(false, nullptr, nullptr);
            break;
        case TipMode::AskRemove_adTip:
            SetAskRemove_adTip(false);
            break;
        default:  // the timed banners close themselves; the rest have nothing to close
            break;
    }
}

// ---------------------------------------------------------------- claim and level tips

void TipManager::SetClaimRewardTip(bool show, const std::vector<GoodsData>* goods,
                                   GoodsRewardPos rewardPos, bool freeDoubleReward,
                                   Action rewardClaimAction, bool islevel, bool lackIngre) {
    GoodsRewardTip* tip = claimRewardTip.Get();
    if (tip == nullptr) return;
    if (show)
        tip->UpdateData(true, goods, rewardPos, freeDoubleReward, std::move(rewardClaimAction),
                        islevel, lackIngre);
    else
        tip->UpdateData(false, nullptr, GoodsRewardPos::None, false, {}, false, false);
    // The claim tip settles in UpdateData whether it shows, so the mask can be worked out only
    // after that call.
    SetMaskBgShown();
}

void TipManager::SetClaimRewardTip_facebookreward(bool show, const std::vector<GoodsData>* goods,
                                                  GoodsRewardPos rewardPos, bool freeDoubleReward,
                                                  Action rewardClaimAction) {
    GoodsRewardTip* tip = claimRewardTip_facebookreward.Get();
    if (tip == nullptr) return;
    // The login reward is never a level's nor a missing ingredient's.
    if (show)
        tip->UpdateData(true, goods, rewardPos, freeDoubleReward, std::move(rewardClaimAction),
                        false, false);
    else
        tip->UpdateData(false, nullptr, GoodsRewardPos::None, false, {}, false, false);
    SetMaskBgShown();
}

void TipManager::SetLevelInfoTip(bool show, bool levelUp, int lastLevel, int curLevel) {
    if (show) {
        // The level road draws the tip where the game has one; the plain object otherwise.
        if (RewardServices::showLevelRoad &&
            RewardServices::showLevelRoad(levelUp, lastLevel, curLevel))
            return;
        if (engine::GameObject* g = levelInfoTip.Get()) g->SetActive(true);
        SetMaskBgShown();
        return;
    }
    // Nothing records which form was opened, so closing deals with both: the road if it is on
    // view, then the plain window. Switching off a window that is already off does no harm.
    if (RewardServices::levelRoadShown && RewardServices::levelRoadShown() &&
        RewardServices::hideLevelRoad)
        RewardServices::hideLevelRoad();
    if (engine::GameObject* g = levelInfoTip.Get()) g->SetActive(false);
    SetMaskBgShown();
}

// ---------------------------------------------------------------- banners

void TipManager::SetBounsCardBagTip(bool show, const CardBagType* cardBagType, int cardNum) {
    SetTimedBanner(bounsCardBagTip, bannerCardBagTimer_, show, XCount(cardNum));
    if (!show) return;
    if (cardBagType != nullptr)
        if (GlobalData* d = GlobalData::Instance())
            SetChildSprite(bounsCardBagTip.Get(), "Image", d->GetCardBagTexture(*cardBagType));
    // Comes after SetTimedBanner has switched the object on, because PlayBanner does nothing for
    // an inactive one.
    PlayBanner(bounsCardBagTip.Get(), kBounsClip);
}

void TipManager::SetFoodBasketTip(bool show, int cardNum) {
    SetTimedBanner(foodBasketTip, bannerBasketTimer_, show, XCount(cardNum));
    if (show) PlayBanner(foodBasketTip.Get(), kBounsClip);
}

void TipManager::SetTaskTip(bool show, const MissionContentType* contentType,
                            const MissionType* /*missionType*/, int missionIdx) {
    SetTimedBanner(taskTip, taskTimer_, show, {});
    if (!show) return;
    // The mission's icon from its list, where the index lies inside it.
    GlobalData* d = GlobalData::Instance();
    if (missionIdx >= 0 && contentType != nullptr && d != nullptr) {
        const std::vector<MissionData>* missions =
            *contentType == MissionContentType::Task      ? &d->dailyTaskDataList
            : *contentType == MissionContentType::Achieve ? &d->achievementDataList
                                                          : nullptr;
        // An index past the end of the list, or a mission without an icon name, leaves the picture
        // the banner already has.
        if (missions != nullptr && missionIdx < static_cast<int>(missions->size()) &&
            !(*missions)[missionIdx].missionIcon.empty())
            SetChildSprite(taskTip.Get(), "Image", (*missions)[missionIdx].missionIcon);
    }
    // Done after the sprite is set, since the native size follows the picture in place. Without a
    // mission index the laid-out size stays.
    if (missionIdx >= 0) SetChildNativeSize(taskTip.Get(), "Image");
    PlayBanner(taskTip.Get(), kTaskClip);
    // A layout without this banner stays silent, so no sound plays for something the player cannot
    // see.
    if (taskTip.Get() != nullptr)
        if (XAudioPlayer* a = XAudioPlayer::InstanceOrNull()) a->playSound("sfx_ui_ding");
}

void TipManager::SetAchievementTip(bool show, const MissionContentType* /*contentType*/,
                                   const MissionType* missionType, int /*missionIdx*/) {
    SetTimedBanner(achieveTip, achieveTimer_, show, {});
    if (!show) return;
    // The last achievement of the mission's type gives the icon.
    if (GlobalData* d = GlobalData::Instance(); d != nullptr && missionType != nullptr)
        for (const MissionData& m : d->achievementDataList)
            if (m.type == *missionType && HasSprite(m.missionIcon))
                if (engine::Image* icon = achieveTipIcon.Get()) {
                    // The loop goes on after a match, so a later one replaces it. As only drawn
                    // icons match, an undrawn last entry leaves the one before it in place.
                    icon->sprite = m.missionIcon;
                    icon->SetNativeSize();
                }
    PlayBanner(achieveTip.Get(), kTaskClip);
}

void TipManager::SetUnlockCharacter(bool show, const SymbolType* symbolType) {
    SetTimedBanner(unlockCharacterTip, unlockCharacterTimer_, show, {});
    if (!show) return;
    if (symbolType != nullptr) {
        // The symbol's head at its own size.
        SetChildSprite(unlockCharacterTip.Get(), "Image", SymbolPicture(*symbolType));
        SetChildNativeSize(unlockCharacterTip.Get(), "Image");
    }
    PlayBanner(unlockCharacterTip.Get(), kTaskClip);
    if (unlockCharacterTip.Get() != nullptr)
        if (XAudioPlayer* a = XAudioPlayer::InstanceOrNull()) a->playSound("sfx_ui_ding");
}

void TipManager::SetTutorialTip(bool show, const engine::Vector3* pos, const std::string* dir_type,
                                engine::GameObject* btn) {
    engine::GameObject* g = TutorialTip.Get();
    if (!show) {
        // A closer naming a control closes only a hand that points at that control: the
        // screen that placed the hand since keeps it.
        if (btn != nullptr && handTarget.Get() != nullptr && handTarget.Get() != btn) return;
        handTarget = {};
        if (g != nullptr) {
            g->SetActive(false);
            for (engine::Transform* c : g->transform().children())
                c->gameObject().SetActive(false);
            g->transform().SetPosition({});
        }
        return;
    }
    // Without a position nothing changes, and a hand already on view stays as it is.
    if (g == nullptr || pos == nullptr) return;
    g->SetActive(true);
    // PlaceHand takes the active child as its arrow, so the arrow of an earlier step must be off
    // before the new one goes on.
    for (engine::Transform* c : g->transform().children()) c->gameObject().SetActive(false);
    g->transform().SetPosition(*pos);
    // Kept for PlaceHand, which uses only the depth for a hand with a control, and the whole point
    // for one without.
    handPoint_ = *pos;
    handTarget = btn != nullptr ? engine::Ref<engine::GameObject>(btn)
                                : engine::Ref<engine::GameObject>{};
    // "Dir_left" picks "ArrowL", which PlaceHand sets on the control's right side so that it
    // points left at it. An unknown or missing direction switches no arrow on, and only the hand
    // shows.
    const char* child = dir_type == nullptr        ? nullptr
                        : *dir_type == "Dir_left"  ? "ArrowL"
                        : *dir_type == "Dir_right" ? "ArrowR"
                        : *dir_type == "Dir_up"    ? "ArrowU"
                        : *dir_type == "Dir_down"  ? "ArrowD"
                                                   : nullptr;
    if (child != nullptr)
        if (engine::Transform* a = g->transform().Find(child)) a->gameObject().SetActive(true);
    // Placed now and not left to LateUpdate, which passes over a hand without a control. For one
    // with a control this also puts arrow and bubble right before the first frame is drawn.
    PlaceHand();
}

void TipManager::SetHeadFly_SocreBgTip(bool show) {
    if (engine::GameObject* g = headFly_SocreBg.Get()) {
        // The banner sits under its two parents (with and without the ad banner): the whole
        // holder comes into view and goes with it.
        engine::Transform* p = g->transform().parent();
        engine::Transform* gp = p != nullptr ? p->parent() : nullptr;
        if (show && gp != nullptr) gp->gameObject().SetActive(true);
        g->SetActive(show);
        if (!show && gp != nullptr) gp->gameObject().SetActive(false);
    }
    if (engine::GameObject* v = HeadFly_Video_Tip.Get())
        v->SetActive(show && XGlobal::HeadFlyTagConfig == 2 && XGlobal::IsUseHeadFlyNoWatchVideo);
    // Started last, when the holder and the banner object are already switched on.
    if (show)
        if (engine::GameObject* g = headFly_SocreBg.Get())
            if (auto* banner = g->GetComponent<HeadFly_SocreBgTip>()) banner->Show();
    SetMaskBgShown();
}

// ---------------------------------------------------------------- blocking tips of one mode

void TipManager::SetCDKeyErrorTip(bool show) {
    SetBlocking(cdkeyErrorTip, show, true);
}

void TipManager::SetUpgradeLevelTip(bool show) {
    SetBlocking(upgradeLevelTip, show, true);
}

void TipManager::SetNoSymbolTip(bool show, const SymbolType* symboltype) {
    // The icon is changed before the tip comes into view. For a null symbol or None the picture
    // already there stays.
    if (show && symboltype != nullptr && *symboltype != SymbolType::None)
        SetChildSprite(noSymbolTIP.Get(), "SymbolIcon", SymbolPicture(*symboltype));
    SetBlocking(noSymbolTIP, show, true);
}

void TipManager::SetCloseShopVideoTip(bool show, bool isGem) {
    if (engine::GameObject* g = closeShopVideoTip.Get()) {
        // While showing, exactly one of the two panels is on. Closing sets a fixed state, coin off
        // and gem on, whatever isGem says, so each showing starts from the same layout.
        if (engine::Transform* c = g->transform().Find("PanelCoin"))
            c->gameObject().SetActive(show && !isGem);
        if (engine::Transform* c = g->transform().Find("PanelGem"))
            c->gameObject().SetActive(!show || isGem);
    }
    SetBlocking(closeShopVideoTip, show, true);
}

void TipManager::SetLackIngedient(bool show, int lackNum, IngredientType type) {
    // The count offered and the ingredient.
    if (engine::GameObject* g = lackIngredientVideoTip.Get())
        if (auto* tip = g->GetComponent<LackIngredientVideoTip>())
            tip->UpdateDate(show, show ? lackNum : 0, show ? type : IngredientType::None);
    // The last argument is false: the mask is brought up to date, but the top screen is not told
    // to give up or take back its focus.
    SetBlocking(lackIngredientVideoTip, show, false);
}

void TipManager::SetOlderNewVersion(bool show, int /*lackNum*/, IngredientType /*type*/) {
    if (engine::GameObject* g = olderNewVersionTip.Get())
        if (auto* reward = g->GetComponent<OlderUpgradeVersionReward>()) reward->UpdateDate(show);
    SetBlocking(olderNewVersionTip, show, false);
}

void TipManager::SetVisitorAndYoungPayTip(bool show, bool isVisitor, int age, int billingId) {
    if (show)
        if (engine::GameObject* g = VisitorAndYoungPayTip.Get())
            if (auto* tip = g->GetComponent<VsitorAndYoungPayTip>())
                tip->ShowPayTip(true, isVisitor, age, billingId);
    SetBlocking(VisitorAndYoungPayTip, show, false);
}

void TipManager::SetGameDataConflictTip(bool show, const GameDataConflictTip::Snapshot* serverData,
                                        const GameDataConflictTip::Snapshot* localData) {
    if (!show) {
        SetBlocking(dataConflictTip, false, true);
        return;
    }
    // The cloud copy first, then the device's; both are needed to offer the choice.
    engine::GameObject* g = dataConflictTip.Get();
    auto* tip = g != nullptr ? g->GetComponent<GameDataConflictTip>() : nullptr;
    // Checked before the tip is switched on. A conflict tip without both copies would cover the
    // game with the mask and have no choice to offer.
    if (serverData == nullptr || localData == nullptr || tip == nullptr) return;
    SetBlocking(dataConflictTip, true, true);
    tip->Show(*serverData, *localData);
}

void TipManager::SetAskRemove_adTip(bool /*show*/) {
    // Kept empty on purpose: the game has no remove-ads offer to ask about.
}

// Asks for real visibility: unlike Active and IsShown, a tip that is switched on under a hidden
// parent does not count here.
bool TipManager::CheckLackIngredientIsShow() const {
    const engine::GameObject* g = lackIngredientVideoTip.Get();
    return g != nullptr && g->activeInHierarchy();
}

// ---------------------------------------------------------------- text queue

void TipManager::SetNormalTip(bool show, const std::string* content) {
    engine::GameObject* tip = normalTip.Get();
    if (tip == nullptr) return;
    if (!show) {
        tip->SetActive(false);  // only the line on view; the queue goes on
        return;
    }
    tip->SetActive(true);
    // Without a text the object merely comes into view; nothing is queued and no routine starts.
    if (content == nullptr) return;
    normalTipList.push_back(*content);
    // One routine at a time. A second would take from the same queue and cut texts short. The
    // routine ends by itself when the queue is empty, so the next text has to start it again; a
    // text that arrives while it runs just waits its turn.
    if (!normalTimer_.IsRunning()) normalTimer_ = StartRoutine(NormalQueueStep());
}

// Shows the queued texts one after another. Each round hides the line first, so it ends hidden
// when nothing is left. Three texts queued together come up at about 0, 1.2 and 2.4 s, and the
// line goes at 3.6 s. A destroyed tip ends the routine at its next round.
engine::Routine TipManager::NormalQueueStep() {
    for (;;) {
        engine::GameObject* tip = normalTip.Get();
        if (tip == nullptr) co_return;
        tip->SetActive(false);
        if (normalTipList.empty()) co_return;
        tip->SetActive(true);
        PlayMotion(tip, kNormalClip);  // each text comes in anew
        SetText(tip, "Text", normalTipList.front());
        normalTipList.pop_front();
        co_await engine::WaitForSeconds(1.2);  // game time: stops while the game is paused
    }
}

// Reads only the child "Text", without the search for another label that SetText falls back on;
// the answer is empty when that child has no label.
std::string TipManager::NormalText() const {
    const engine::GameObject* tip = normalTip.Get();
    if (tip == nullptr) return {};
    engine::Transform* t = tip->transform().Find("Text");
    const engine::Text* label =
        t != nullptr ? t->gameObject().GetComponent<engine::Text>() : nullptr;
    return label != nullptr ? label->text : std::string();
}

// ---------------------------------------------------------------- timed tips

void TipManager::SetNetErrorTip(bool show) {
    engine::GameObject* tip = netErrorTip.Get();
    if (tip == nullptr) return;
    tip->SetActive(show);
    if (engine::GameObject* m = maskBg.Get()) m->SetActive(false);
    // The delayed close holds a Ref, so a layer destroyed within that second is passed over.
    if (show)
        DelayInvoke::delayDo(
            [ref = engine::Ref<TipManager>(this)] {
                if (TipManager* t = ref.Get()) t->SetNetErrorTip(false);
            },
            1.0f, true);
}

void TipManager::SetTimedBanner(engine::Ref<engine::GameObject>& tip, engine::RoutineHandle& timer,
                                bool show, const std::string& text) {
    engine::GameObject* g = tip.Get();
    if (g == nullptr) return;
    g->SetActive(show);
    // The old timer has to go first. If the banner was shown 2 s ago, that timer would hide the
    // new showing after 1 s instead of 3. Closing by hand stops it as well, so it cannot strike a
    // later showing.
    DelayInvoke::stopCoroutine(timer);
    timer = {};
    if (!show) return;
    // An empty text means that the banner has no count to show, and the label keeps its words.
    if (!text.empty()) SetText(g, "Text", text);
    // The delayed call gets its own copy of the Ref, so it needs neither this layer nor the
    // caller's reference to live on.
    engine::Ref<engine::GameObject> target = tip;
    timer = DelayInvoke::delayDo(
        [target] {
            if (engine::GameObject* t = target.Get()) t->SetActive(false);
        },
        3.0f, true);
}

void TipManager::SetDinnerFinishTip(bool show) {
    engine::GameObject* g = dinnerFinishTip.Get();
    if (g == nullptr) return;
    if (!show) {
        g->SetActive(false);
        return;
    }
    if (g->activeSelf()) return;  // already shown: its timer is not restarted
    // A banner closed by hand leaves its timer running. Closed at 1 s and shown again at 2 s, it
    // would be hidden at 3 s, after a single second on view; stopping the old timer gives the new
    // showing its full time.
    DelayInvoke::stopCoroutine(dinnerTimer_);
    engine::Ref<engine::GameObject> target = dinnerFinishTip;
    dinnerTimer_ = DelayInvoke::delayDo(
        [target] {
            if (engine::GameObject* t = target.Get()) t->SetActive(false);
        },
        3.0f, false);
    g->SetActive(true);
    // 0.2 s of game time later the banner pops in with its burst and the meal's sound.
    DelayInvoke::delayDo(
        [target] {
            engine::GameObject* t = target.Get();
            // The banner may have been closed or destroyed during the delay; then neither the
            // burst nor the sound is due.
            if (t == nullptr || !t->activeSelf()) return;
            PlayBanner(t, kTaskClip);
            if (XAudioPlayer* a = XAudioPlayer::InstanceOrNull())
                a->playSound(XGlobal::GameSoundName(XGlobal::GameSound::sfx_ui_cook_meal));
        },
        0.2f, false);
}

bool TipManager::PlayMotion(engine::GameObject* tip, std::string_view clip) {
    if (tip == nullptr) return false;
    // One list reused by every call: a banner shows in a run's frame. Nothing here shows another.
    static thread_local std::vector<TipMotion*> motions;
    // The list outlives the call to keep its capacity, so the motions of the last tip are emptied
    // out first.
    motions.clear();
    tip->GetComponents(motions);
    bool played = false;
    // There is no break, so several motions that carry the same clip name restart together, while
    // motions with other names stay as they are.
    for (TipMotion* m : motions)
        if (m->clip == clip) {
            m->ResetToBeginning();
            played = true;
        }
    // A missing motion is no failure: the tip is on view already and simply does not move. The
    // flag is shared by all tips and clips, so the warning comes once per run of the program, for
    // the first one found.
    if (!played) {
        static bool logged = false;
        if (!logged)
            engine::Debug::LogWarning("TipManager: " + tip->name() + " has no motion \"" +
                                      std::string(clip) + "\"; it shows in place");
        logged = true;
    }
    return played;
}

void TipManager::PlayBanner(engine::GameObject* tip, std::string_view clip) {
    // Callers need not check whether the banner exists or is on. Past this point the scale tween,
    // the motion and the particle burst are each optional, and a banner plays those it has.
    if (tip == nullptr || !tip->activeSelf()) return;
    if (auto* pop = tip->GetComponent<engine::TweenScale>()) pop->ResetToBeginning();
    PlayMotion(tip, clip);
    if (engine::Transform* fx = tip->transform().Find("VFX_UI_GetBouns"))
        if (auto* ps = fx->gameObject().GetComponent<engine::ParticleSystem>()) ps->Play();
}

void TipManager::SetChildSprite(engine::GameObject* tip, std::string_view child,
                                const std::string& sprite) {
    // A picture not drawn yet keeps the template's own look.
    if (tip == nullptr || !HasSprite(sprite)) return;
    if (engine::Transform* t = tip->transform().Find(child))
        if (auto* img = t->gameObject().GetComponent<engine::Image>()) img->sprite = sprite;
}

// Kept apart from SetChildSprite because not every picture takes its own size: the card bag banner
// and the symbol icon of the no-symbol tip keep the size of the layout.
void TipManager::SetChildNativeSize(engine::GameObject* tip, std::string_view child) {
    if (tip == nullptr) return;
    if (engine::Transform* t = tip->transform().Find(child))
        if (auto* img = t->gameObject().GetComponent<engine::Image>()) img->SetNativeSize();
}

void TipManager::SetUnlockTip(bool show, int curlevel, int unlockchar) {
    // Neither shown nor closed while a run is in progress; not shown while cloud data is being
    // written.
    if (Game* g = Game::Instance(); g != nullptr && g->IsInGame.Value()) return;
    engine::GameObject* tip = unlockTip.Get();
    if (tip == nullptr) return;
    if (show) {
        if (isUpdatagamedata) return;
        // A tutorial hand would point under the mask: the step after the tip places its own.
        CloseTip(TipMode::TutorialHandTip);
        // The object goes on before Show, so UnlockTip fills in its level and character while it
        // is active.
        SetBlocking(unlockTip, true, true);
        if (auto* u = tip->GetComponent<UnlockTip>()) u->Show(curlevel, unlockchar);
        return;
    }
    // Hide runs while the object is still active; the switch-off, the mask and the focus follow.
    if (auto* u = tip->GetComponent<UnlockTip>())
        u->Hide();
    SetBlocking(unlockTip, false, true);
    // The tip that ends the kitchen's tutorial: the bottom bar moves on to the next step.
    if (LocalDB::GetTutorialStep() == 12) {
        // Stored before the bar refreshes, so a bar that reads the step finds 13. A later close no
        // longer matches 12 and leaves the tutorial alone.
        LocalDB::UpdateTutorialStep(13);
        if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance()) bar->RefreshToturailStep();
    }
}

// ---------------------------------------------------------------- blocking tips

void TipManager::SetBlocking(engine::Ref<engine::GameObject>& tip, bool show, bool takesFocus) {
    engine::GameObject* g = tip.Get();
    // A tip missing from the layout ends here, before the focus is touched; otherwise the top
    // screen would lose it to a tip nobody can close.
    if (g == nullptr) return;
    g->SetActive(show);
    // Follows the switch of the tip's object, because the mask is worked out from the tips that
    // are active at this moment.
    SetMaskBgShown();
    if (takesFocus) freshTopScreen(show);
}

void TipManager::SetBubbleVideoTip(bool show, engine::GameObject* btn) {
    engine::GameObject* g = BubbleVideo_Tip.Get();
    if (g == nullptr) return;
    if (show) {
        // The offer is the base plus 2 for each time counted today, held between 0 and 10. A base
        // of 3 with 2 times gives 7; with 5 times the sum is 13 and is cut to 10.
        const int n = std::clamp(XGlobal::BubbleVideo_baseKeyNum_Config +
                                     2 * LocalDB::GetBubbleVideoContinueTimesOneDay(),
                                 0, 10);
        if (engine::Transform* t = g->transform().Find("VideoBtn/Text"))
            if (auto* label = t->gameObject().GetComponent<engine::Text>()) label->text = XCount(n);
        // The label and this value come from the same n, so the number the player reads and the
        // number other code finds agree.
        XGlobal::FREE_BubbleGEMS_NUM = n;
        g->SetActive(true);
        SetMaskBgShown();
        return;
    }
    // Read before the object is switched off. A second close of the same offer finds it hidden and
    // so gives no second gem.
    const bool wasShown = g->activeSelf();
    g->SetActive(false);
    SetMaskBgShown();
    // Closed by the layer's own control: one gem, credited now; the flight is only the
    // picture. The offer's video button grants through its own video instead.
    if (btn != nullptr || !wasShown) return;
    std::vector<GoodsData> gem{{GoodsType::Money, GoodsId::Gem, 1}};
    if (XGlobal* x = XGlobal::instance())
        x->ClaimGoodsReward(gem, GoodsRewardPos::BubbleVideo, false);
    // Comes after the claim, so the top bar and the listeners of UpdateNums read the amount with
    // the gem included.
    if (RewardServices::refreshTopBar) RewardServices::refreshTopBar();
    MsgFacade::sendMsg(MsgType::UpdateNums);
    if (RewardServices::flyGoods) {
        const engine::Vector3 target =
            RewardServices::goodsTarget
                ? RewardServices::goodsTarget(GoodsType::Money, GoodsId::Gem)
                : engine::Vector3();
        RewardServices::flyGoods("Gem", transform().position(), target, nullptr);
    }
}

// Answers two questions: whether the mask is due, and whether OnBack has a tip to deal with. The
// claim tips are asked through IsShown, the others by their own switch. The text line, the timed
// banners and the tutorial hand are left out, so play goes on beneath them without a mask.
bool TipManager::FindTipShown() const {
    auto claimShown = [](const engine::Ref<GoodsRewardTip>& t) {
        const GoodsRewardTip* c = t.Get();
        return c != nullptr && c->IsShown();
    };
    return claimShown(claimRewardTip) || claimShown(claimRewardTip_facebookreward) ||
           Active(levelInfoTip) || Active(upgradeLevelTip) || Active(noSymbolTIP) ||
           Active(cdkeyErrorTip) || Active(BubbleVideo_Tip) || Active(unlockTip) ||
           Active(lackIngredientVideoTip) || Active(olderNewVersionTip) ||
           Active(VisitorAndYoungPayTip);
}

// Works the mask out afresh instead of counting shows and closes, so closing one tip while another
// is open leaves it up. The network error and the data conflict count for the mask but not for
// FindTipShown, so OnBack does not try to close them. The result tells whether the mask is due,
// even when the layout has no mask object.
bool TipManager::SetMaskBgShown() {
    const bool show = FindTipShown() || Active(netErrorTip) || Active(dataConflictTip);
    if (engine::GameObject* m = maskBg.Get()) m->SetActive(show);
    return show;
}

bool TipManager::MaskShown() const {
    return Active(maskBg);
}

void TipManager::freshTopScreen(bool show) {
    // Shown: the top screen loses the focus; hidden: it gets it back.
    if (RewardServices::topScreenFocus) RewardServices::topScreenFocus(!show);
}

// Handles at most one tip per press, the first match in the order below. With no tip in
// FindTipShown it refreshes the mask and returns whether the network error or the data conflict
// still blocks the screen.
bool TipManager::OnBack() {
    if (!FindTipShown()) return SetMaskBgShown();
    if (GoodsRewardTip* c = claimRewardTip.Get(); c != nullptr && c->IsShown()) {
        CloseTip(TipMode::ClaimReward);
        c->OnBack();
    } else if (Active(levelInfoTip)) {
        CloseTip(TipMode::LevelInfo);
    } else if (Active(upgradeLevelTip)) {
        CloseTip(TipMode::UpgradeLevelTip);
    } else if (Active(noSymbolTIP)) {
        CloseTip(TipMode::NoSymbolTip);
    } else if (Active(cdkeyErrorTip)) {
        CloseTip(TipMode::CDKeyError);
    } else if (Active(BubbleVideo_Tip)) {
        CloseTip(TipMode::BubbleVideo_Tip);
    }
    // Also true for tips without a branch above, such as the unlock tip: the press is used up and
    // the tip stays, so the screen below does not react to it.
    return true;
}

// ShowTip and CloseTip ask this before and after their work, so a new mode needs a case here:
// under default both answers are false, and OnTip would not be told of it.
bool TipManager::IsShown(TipMode type) const {
    switch (type) {
        case TipMode::Normal:
            return Active(normalTip);
        case TipMode::NetError:
            return Active(netErrorTip);
        case TipMode::ClaimReward: {
            const GoodsRewardTip* c = claimRewardTip.Get();
            return c != nullptr && c->IsShown();
        }
        // Either form counts, the layer's own window or the level road, to match the two ways
        // SetLevelInfoTip can show the mode.
        case TipMode::LevelInfo:
            return Active(levelInfoTip) ||
                   (RewardServices::levelRoadShown && RewardServices::levelRoadShown());
        case TipMode::BounsCardBagTip:
            return Active(bounsCardBagTip);
        case TipMode::FoodBasketTip:
            return Active(foodBasketTip);
        case TipMode::DinnerFoodTip:
            return Active(dinnerFinishTip);
        case TipMode::TaskCompleteTip:
            return Active(taskTip);
        case TipMode::TutorialHandTip:
            return Active(TutorialTip);
        case TipMode::CDKeyError:
            return Active(cdkeyErrorTip);
        case TipMode::UpgradeLevelTip:
            return Active(upgradeLevelTip);
        case TipMode::AchieveCompleteTip:
            return Active(achieveTip);
        case TipMode::NoSymbolTip:
            return Active(noSymbolTIP);
        case TipMode::HeadFly_SocreBg:
            return Active(headFly_SocreBg);
        case TipMode::BubbleVideo_Tip:
            return Active(BubbleVideo_Tip);
        case TipMode::CloseShopVideoTip:
            return Active(closeShopVideoTip);
        case TipMode::UnlockTip:
            return Active(unlockTip);
        case TipMode::LackIngredient:
            return Active(lackIngredientVideoTip);
        case TipMode::OlderNewVersionReward:
            return Active(olderNewVersionTip);
        case TipMode::VisitorAndYoungPayTip:
            return Active(VisitorAndYoungPayTip);
        case TipMode::GameDataConflictTip:
            return Active(dataConflictTip);
        case TipMode::UnlockCharacter:
            return Active(unlockCharacterTip);
        case TipMode::ClaimReward_facebookreward: {
            const GoodsRewardTip* c = claimRewardTip_facebookreward.Get();
            return c != nullptr && c->IsShown();
        }
        default:
            return false;
    }
}
