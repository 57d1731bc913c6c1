/*
 * Plays the basket reward as a coroutine and makes sure each kind is paid once per showing. The
 * reward list is filled first, then CountUpFoods walks it in row order, flying an icon to each row
 * and calling Credit. Hiding, pausing, quitting or showing again goes through CreditRemaining,
 * which pays what the coroutine has not reached. Both ways share credited_ and mark a kind there
 * before paying it, so neither can repeat the other's payment.
 */
#include "screens/basket/BasketCoutUpPopUp.h"

#include <algorithm>
#include <string>

#include "core/DelayInvoke.h"
#include "core/GlobalInit.h"
#include "core/XAudioPlayer.h"
#include "definitions/XGlobal.h"
#include "engine/Enum.h"
#include "engine/Time.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "ui/framework/UIScreenController.h"
#include "ui/widgets/CoinsAnimation.h"

engine::Ref<BasketCoutUpPopUp> BasketCoutUpPopUp::instance_;

namespace {

// Icons and rows are moved and switched through their parent object. Null means a missing icon or
// one without a parent, and callers test for it.
engine::GameObject* FrameOf(engine::Image* icon) {
    if (icon == nullptr || icon->transform().parent() == nullptr) return nullptr;
    return &icon->transform().parent()->gameObject();
}

engine::GameObject* FrameOf(RunCollectIngredientItem* row) {
    if (row == nullptr || row->transform().parent() == nullptr) return nullptr;
    return &row->transform().parent()->gameObject();
}

}  // namespace

// Lists the editor-set fields by name after those of the base screen. The reward, the credited
// kinds and the routine handle are left out because they belong to a single showing.
void BasketCoutUpPopUp::Reflect(engine::FieldList<BasketCoutUpPopUp>& f) {
    ReflectBaseScreen(f);
    f("collectIngredientItems", &BasketCoutUpPopUp::collectIngredientItems)(
        "basketFoodBag", &BasketCoutUpPopUp::basketFoodBag)("collectIconsPos",
                                                            &BasketCoutUpPopUp::collectIconsPos)(
        "collectIngredientIcons", &BasketCoutUpPopUp::collectIngredientIcons)(
        "basketObj", &BasketCoutUpPopUp::basketObj)("basketOpenSeconds",
                                                    &BasketCoutUpPopUp::basketOpenSeconds)(
        "basketFoodSeconds", &BasketCoutUpPopUp::basketFoodSeconds)(
        "basketFoodAniSpeed", &BasketCoutUpPopUp::basketFoodAniSpeed);
}

void BasketCoutUpPopUp::Awake() {
    // The first popup to wake keeps the static reference; a later one takes it only when the
    // earlier no longer resolves.
    if (instance_.Get() == nullptr) instance_ = this;
    bound_ = true;
}

void BasketCoutUpPopUp::Show() {
    // A new showing starts with an empty reward; whatever the last one had is credited.
    CreditRemaining();
    // Cleared only after CreditRemaining, which reads both lists. Emptying credited_ lets the same
    // kind be paid again in the new showing.
    rewardIngredientDic.clear();
    credited_.clear();
    UIBaseScreen::Show();
}

void BasketCoutUpPopUp::Hide() {
    // Stopped before the rest is credited, so the count-up cannot go on behind a hidden popup.
    // Hidden during the second of three flights, the popup pays the second and third kinds here.
    if (countUp_) StopRoutine(countUp_);
    CreditRemaining();
    UIBaseScreen::Hide();
}

// Saves at once, since a paused app may be ended without further notice. The routine is not
// stopped; when it later reaches a kind paid here, Credit returns early.
void BasketCoutUpPopUp::OnApplicationPause(bool paused) {
    if (paused && isActive()) {
        CreditRemaining();
        PlayerInfo::Instance().SaveIfDirty();
    }
}

void BasketCoutUpPopUp::OnApplicationQuit() {
    if (isActive()) CreditRemaining();
}

// Amounts are not added up: a kind given with 2 and then with 3 stays at 2, and the second call
// returns false.
bool BasketCoutUpPopUp::InitGetIngredientInfo(IngredientType type, int num) {
    for (const auto& [kind, n] : rewardIngredientDic)
        if (kind == type) {
            GlobalInit::LogError("basket count-up: " + std::string(engine::EnumName(type)) +
                                 " is in the reward already");
            return false;
        }
    rewardIngredientDic.emplace_back(type, num);
    return true;
}

// The position in the result is also the row and icon index. If the third declared kind is added
// before the first, the first still gets row 0 and the third row 1.
std::vector<std::pair<IngredientType, int>> BasketCoutUpPopUp::RewardInRowOrder() const {
    std::vector<std::pair<IngredientType, int>> out;
    for (const auto& e : engine::EnumValues<IngredientType>())
        for (const auto& [kind, n] : rewardIngredientDic)
            if (kind == e.value) out.emplace_back(kind, n);
    return out;
}

// Puts rows and icons back to their hidden starting state, then starts the count-up. A routine
// still running is stopped first, so two never move the same icons.
void BasketCoutUpPopUp::ShowBasketCountUp() {
    for (const engine::Ref<RunCollectIngredientItem>& r : collectIngredientItems) {
        if (engine::GameObject* frame = FrameOf(r.Get())) frame->SetActive(false);
        if (RunCollectIngredientItem* row = r.Get()) row->gameObject().SetActive(false);
    }
    for (size_t i = 0; i < collectIngredientIcons.size(); ++i) {
        PlaceIcon(i, 0);
        if (engine::Image* icon = collectIngredientIcons[i].Get())
            icon->gameObject().SetActive(false);
        if (engine::GameObject* frame = FrameOf(collectIngredientIcons[i].Get()))
            frame->SetActive(false);
    }
    if (countUp_) StopRoutine(countUp_);
    countUp_ = StartRoutine(CountUpFoods());
}

engine::Vector3 BasketCoutUpPopUp::RowPosition(size_t i) const {
    if (i < collectIngredientItems.size())
        if (engine::GameObject* frame = FrameOf(collectIngredientItems[i].Get()))
            return frame->transform().position();
    return transform().position();
}

// Moves the icon's frame along a straight line from the basket point (ratio 0) to its row (ratio
// 1). At 0.25 it is a quarter of the way and turned by 180 degrees. Both ends are read anew on
// each call, so the path follows a moving layout.
void BasketCoutUpPopUp::PlaceIcon(size_t i, float ratio) {
    if (i >= collectIngredientIcons.size()) return;
    engine::GameObject* frame = FrameOf(collectIngredientIcons[i].Get());
    if (frame == nullptr) return;
    const engine::Vector3 from = collectIconsPos.Get() != nullptr
                                     ? collectIconsPos.Get()->transform().position()
                                     : transform().position();
    const engine::Vector3 to = RowPosition(i);
    frame->transform().SetPosition(from + (to - from) * ratio);
    // Two full turns about the screen axis on the way.
    frame->transform().SetLocalRotation(engine::Quaternion::Euler({0, 0, ratio * 720}));
}

// Pays one kind and shows its row. A kind already in credited_ is left alone, row included.
void BasketCoutUpPopUp::Credit(size_t row, IngredientType type, int amount) {
    if (std::find(credited_.begin(), credited_.end(), type) != credited_.end()) return;
    credited_.push_back(type);
    if (row < collectIngredientItems.size())
        if (RunCollectIngredientItem* item = collectIngredientItems[row].Get()) {
            item->gameObject().SetActive(true);
            if (engine::GameObject* frame = FrameOf(item)) frame->SetActive(true);
            // The row does the crediting as part of its count, hence the return before the direct
            // LocalDB update; running both would pay twice.
            item->ShowFoodInfo(type, amount);
            return;
        }
    // A kind past the last row has no row to show it, but is still the player's.
    if (amount != 0) LocalDB::UpdateIngredientCount(type, amount);
}

// Pays without any display. Each kind is marked as it is paid, so a pause followed by a hide pays
// nothing the second time.
void BasketCoutUpPopUp::CreditRemaining() {
    for (const auto& [kind, n] : RewardInRowOrder())
        if (std::find(credited_.begin(), credited_.end(), kind) == credited_.end()) {
            credited_.push_back(kind);
            if (n != 0) LocalDB::UpdateIngredientCount(kind, n);
        }
}

engine::Routine BasketCoutUpPopUp::CountUpFoods() {
    if (engine::GameObject* b = basketObj.Get()) b->SetActive(true);
    // A local copy, so the indexes used across the waits below stay valid even if the member list
    // changes.
    const std::vector<std::pair<IngredientType, int>> reward = RewardInRowOrder();
    for (size_t i = 0; i < reward.size() && i < collectIngredientItems.size(); ++i)
        if (engine::GameObject* frame = FrameOf(collectIngredientItems[i].Get()))
            frame->SetActive(true);
    co_await engine::WaitForSeconds(basketOpenSeconds);
    std::vector<size_t> flown;
    // The floor of 0.3 keeps the divisor length - 0.2 at about 0.1 or more, whatever the editor
    // sets.
    const float length = std::max(0.3f, basketFoodSeconds);
    for (size_t i = 0; i < reward.size(); ++i) {
        const auto [kind, amount] = reward[i];
        if (i >= collectIngredientItems.size()) {
            Credit(i, kind, amount);  // no row for it: credited without a show
            continue;
        }
        engine::Image* icon =
            i < collectIngredientIcons.size() ? collectIngredientIcons[i].Get() : nullptr;
        engine::GameObject* frame = FrameOf(icon);
        for (float f = 0; f < length;) {
            // Speed scales the clock: 0.8 at speed 1.1 takes about 0.73 seconds. The speed must be
            // above zero for the loop to end.
            f += engine::Time::deltaTime() * basketFoodAniSpeed;
            // The icon rests at the basket for the first 0.2, then travels. With length 0.8, f =
            // 0.5 gives 0.3 / 0.6 = 0.5, and the cap at 1 stops a long frame from overshooting the
            // row.
            const float r = f <= 0.2f ? 0 : std::min(1.0f, (f - 0.2f) / (length - 0.2f));
            if (icon != nullptr) icon->gameObject().SetActive(true);
            if (frame != nullptr) frame->SetActive(true);
            PlaceIcon(i, r);
            co_await engine::NextFrame();
        }
        if (icon != nullptr) icon->gameObject().SetActive(false);
        if (frame != nullptr) frame->SetActive(false);
        // Only kinds that had a row are noted, so the flight to the bag starts from real rows.
        flown.push_back(i);
        Credit(i, kind, amount);
        for (float f = 0; f < 0.2f;) {
            f += engine::Time::deltaTime();
            co_await engine::NextFrame();
        }
    }
    co_await engine::WaitForSeconds(0.6);
    if (engine::GameObject* b = basketObj.Get()) b->SetActive(false);
    for (const engine::Ref<RunCollectIngredientItem>& r : collectIngredientItems)
        if (engine::GameObject* frame = FrameOf(r.Get())) frame->SetActive(false);
    const engine::Vector3 bag = basketFoodBag.Get() != nullptr
                                    ? basketFoodBag.Get()->transform().position()
                                    : transform().position();
    for (size_t i : flown) {
        // Relies on the ingredient entries of fly_type starting at 12 in the same order as
        // IngredientType: value 3 becomes 15. Reordering either enum would show the wrong icon.
        const int kind = 12 + engine::EnumInt(reward[i].first);
        CoinsAnimation::Play(static_cast<fly_type>(kind), RowPosition(i), bag, 8, 0.03f, nullptr,
                             true, [ref = engine::Ref<BasketCoutUpPopUp>(this)] {
                                 if (BasketCoutUpPopUp* p = ref.Get()) p->PlayGetFoodEffect();
                             });
    }
    // Advances at 1.5 per second, so this stretch lasts about 0.67 seconds.
    for (float g = 0; g < 1;) {
        g += engine::Time::deltaTime() * 1.5f;
        if (XAudioPlayer* a = XAudioPlayer::InstanceOrNull())
            for (size_t n = 0; n < flown.size(); ++n)
                a->playSound(XGlobal::GameSoundName(XGlobal::GameSound::sfx_ui_expfly_get));
        co_await engine::NextFrame();
    }
    for (size_t i = 0; i < collectIngredientIcons.size(); ++i)
        PlaceIcon(i, 0);
    co_await engine::WaitForSeconds(0.5);
    // The delayed call captures nothing of the popup, which may be gone a second later. The name
    // check keeps it from closing a different popup opened meanwhile, and mission progress is
    // checked either way.
    DelayInvoke::delayDo(
        [] {
            if (UIScreenController* c = UIScreenController::InstanceOrNull()) {
                if (c->GetCurrentPopupName() == "BasketCountUpPopup") c->ClosePopup(nullptr);
            }
            if (XGlobal* x = XGlobal::instance()) x->CheckMissionProgress();
        },
        1.0f, false);
}

void BasketCoutUpPopUp::PlayGetFoodEffect() {
    // The burst at the bag: the flying-icon service's arrival effect stands in for it.
}
