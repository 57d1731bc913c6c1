/*
 * Shows the two order cards, turns taps on their buttons into calls on DinnerOrders and slides a
 * card away and back when its order changes. What a card displays is read from DinnerOrders at
 * each redraw, which comes once a second while the cards are open. A successful order or refresh
 * starts the slide, Update steps it, and the next dish is drawn once the card has gone out.
 * Nothing moves or counts while the "Cards" child is inactive.
 */
#include "kitchen/screen/DinnerOrderCards.h"

#include <algorithm>
#include <cstdio>

#include "core/AudioPlayer.h"
#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "core/MsgFacade.h"
#include "definitions/XGlobal.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "kitchen/screen/DinnerScreen.h"
#include "profile/LocalDB.h"
#include "rewards/TipManager.h"
#include "run/Game.h"
#include "ui/framework/UIScreenController.h"

namespace {

using kitchen::DinnerOrders;
using kitchen::Kitchen;

std::string Localised(std::string_view key) {
    LanguageManager* lm = LanguageManager::Instance();
    return lm ? lm->GetLanguageStringByCountry("", key) : std::string(key);
}

// Hours are not folded into days: 3725 seconds reads "01:02:05" and 90000 reads "25:00:00".
std::string HourClock(int64_t seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>((seconds / 60) % 60), static_cast<long long>(seconds % 60));
    return buf;
}

}  // namespace

void DinnerOrderCards::Reflect(engine::FieldList<DinnerOrderCards>& /*f*/) {}

bool DinnerOrderCards::IsOpen() const {
    engine::Transform* cards = transform().Find("Cards");
    return cards != nullptr && cards->gameObject().activeSelf();
}

void DinnerOrderCards::Open() {
    if (engine::Transform* cards = transform().Find("Cards")) cards->gameObject().SetActive(true);
    // A slide cut short by closing starts again from the beginning.
    for (Slide& s : slides_)
        if (s.running) {
            s.outward = true;
            s.elapsed = 0;
        }
    RefreshMissinItemInfo();
    PlaceCard(0);
    PlaceCard(1);
}

engine::Transform* DinnerOrderCards::CardTransform(int slot) const {
    return transform().Find(slot == 0 ? "Cards/Card1" : "Cards/Card2");
}

// Clamped because elapsed can run past the span on the last frame of a half; the card then stands
// exactly at the end instead of beyond it.
float DinnerOrderCards::SlideFraction(float elapsed, bool outward) {
    const float span = outward ? TweenOutTime : TweenInTime;
    return std::clamp(elapsed / span, 0.0f, 1.0f);
}

// Slot 0 leaves towards negative x and slot 1 towards positive x. A quarter of the way through the
// outward half slot 0 stands at -0.25 of kSlideDistance, and a quarter through the inward half at
// -0.75, so the card returns from the side it left by.
float DinnerOrderCards::SlideOffset(int slot) const {
    const Slide& s = slides_[slot & 1];
    if (!s.running) return 0;
    const float side = (slot & 1) == 0 ? -1.0f : 1.0f;
    const float f = SlideFraction(s.elapsed, s.outward);
    return side * kSlideDistance * (s.outward ? f : 1.0f - f);
}

void DinnerOrderCards::PlaceCard(int slot) {
    engine::Transform* t = CardTransform(slot);
    auto* r = t ? dynamic_cast<engine::RectTransform*>(t) : nullptr;
    if (r == nullptr) return;
    Slide& s = slides_[slot & 1];
    // The resting place is read once, on the first placement, before an offset has been added.
    // Reading it again during a slide would take the shifted position as home and let the card
    // drift.
    if (!s.restPlaced) {
        s.restPlaced = true;
        s.restX = r->anchoredPosition.x;
        s.restY = r->anchoredPosition.y;
    }
    r->anchoredPosition = engine::Vector2{s.restX + SlideOffset(slot), s.restY};
}

void DinnerOrderCards::AnimationOutAndIn(int slot) {
    Slide& s = slides_[slot & 1];
    s.running = true;
    s.outward = true;
    s.elapsed = 0;
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound("sfx_ui_food", true);
    PlaceCard(slot);
}

void DinnerOrderCards::StepSlides(float dt) {
    for (int slot = 0; slot < 2; ++slot) {
        Slide& s = slides_[static_cast<size_t>(slot)];
        if (!s.running) continue;
        // A frame that ends one half starts the next at its beginning, as the routine does.
        if (s.outward && s.elapsed >= TweenOutTime) {
            // Cleared before the redraw below, because ShowCurMissionItem skips a card that is
            // sliding outward.
            s.outward = false;
            s.elapsed = 0;
            ShowCurMissionItem(slot);  // out of sight: the next dish
        } else if (!s.outward && s.elapsed >= TweenInTime) {
            // Stopped before placing, so that the offset is 0 and the card lands exactly on its
            // resting place.
            s.running = false;
            s.elapsed = 0;
            PlaceCard(slot);
            continue;
        }
        s.elapsed += dt;
        PlaceCard(slot);
    }
}

void DinnerOrderCards::Close() {
    // Only hides: a running slide is left where it is, as Update no longer steps it, until Open
    // restarts it.
    if (engine::Transform* cards = transform().Find("Cards")) cards->gameObject().SetActive(false);
}

void DinnerOrderCards::Update() {
    if (!IsOpen()) return;
    StepSlides(engine::Time::unscaledDeltaTime());
    // The waits are read from the stored times: a redraw each second shows them counting.
    redraw_ -= engine::Time::unscaledDeltaTime();
    if (redraw_ > 0) return;
    redraw_ = 1;
    ShowCurMissionItem(0);
    ShowCurMissionItem(1);
}

void DinnerOrderCards::RefreshMissinItemInfo() {
    DinnerOrders::EnsureInitialised();
    redraw_ = 1;
    ShowCurMissionItem(0);
    ShowCurMissionItem(1);
}

void DinnerOrderCards::ShowCurMissionItem(int slot) {
    engine::Transform* card = CardTransform(slot);
    if (card == nullptr) return;
    // Sliding out, the card still shows the order just made.
    const Slide& slide = slides_[slot & 1];
    if (slide.running && slide.outward) return;
    auto text = [card](const char* path, const std::string& value) {
        if (engine::Transform* t = card->Find(path))
            if (engine::Text* l = t->gameObject().GetComponent<engine::Text>()) l->text = value;
    };
    auto show = [card](const char* path, bool shown) {
        if (engine::Transform* t = card->Find(path)) t->gameObject().SetActive(shown);
    };
    const kitchen::OrderCard c = DinnerOrders::Card(slot);
    const Food* d = Kitchen::Dish(c.foodIdx);
    if (d == nullptr) {
        text("Name", Localised("kitchen_order_none"));
        for (const char* p : {"MakeBtn", "BuyBtn", "ShopBtn", "Wait", "SkipBtn", "Needs", "Reward"})
            show(p, false);
        return;
    }
    text("Name", d->LanguageKey_Name.empty() ? d->name : Localised(d->LanguageKey_Name));
    std::string needs;
    for (const FoodIngredient& n : Kitchen::Needs(*d)) {
        const Ingredient* ing = Kitchen::IngredientOf(n.ingredientType);
        const std::string name = ing && !ing->LanguageKey_Title.empty()
                                     ? Localised(ing->LanguageKey_Title)
                                     : std::string(engine::EnumName(n.ingredientType));
        if (!needs.empty()) needs += "  ";
        // Owned over needed, with two spaces between ingredients, such as "A 2/3  B 5/1"; the
        // owned count is not cut off at the need.
        needs += name + " " + std::to_string(LocalDB::GetIngredientCount(n.ingredientType)) + "/" +
                 std::to_string(n.needCount);
    }
    text("Needs", needs);
    std::string reward = std::to_string(d->addExp);
    reward.insert(0, 1, '+');
    reward.append(" EXP   ").append(std::to_string(d->priceNum));
    text("Reward", reward);
    show("Needs", !c.waiting);
    show("Reward", true);
    show("RefreshBtn", !c.waiting);
    // Waiting overrides canCook and leaves only the skip button. Otherwise the card offers either
    // making the dish or, when it cannot be cooked yet, buying and the shop.
    show("MakeBtn", !c.waiting && c.canCook);
    show("BuyBtn", !c.waiting && !c.canCook);
    show("ShopBtn", !c.waiting && !c.canCook);
    show("Wait", c.waiting);
    show("SkipBtn", c.waiting);
    if (c.waiting) {
        text("Wait/Time", HourClock(c.waitSeconds));
        text("SkipBtn/Price", std::to_string(std::max(0, d->skipPriceNum)));
    }
}

// The slide has to start before the refresh at the end: ShowCurMissionItem then passes over this
// card, which keeps the dish just made until it is out of sight. After a refusal no slide starts
// and the card is redrawn at once.
void DinnerOrderCards::Made(kitchen::OrderResult r, int slot) {
    switch (r) {
        case kitchen::OrderResult::Made:
            AnimationOutAndIn(slot);
            break;
        case kitchen::OrderResult::MissingIngredients:
            TipManager::ShowTip(TipManager::TipMode::Normal,
                                Localised("kitchen_missing_ingredients"));
            break;
        case kitchen::OrderResult::NotEnoughCurrency:
            TipManager::ShowTip(TipManager::TipMode::Normal, Localised("kitchen_order_short"));
            break;
        case kitchen::OrderResult::PlateBusy:  // the eat-first tip came with the refusal
            break;
        default:
            GlobalInit::Log("DinnerOrderCards: no order made: " +
                            std::string(kitchen::Name(r)));
            break;
    }
    DinnerScreen::FreshScreenCoins();
    RefreshMissinItemInfo();
}

void DinnerOrderCards::OnClickMakeFood(int slot) {
    // The tap is dropped while InTweenTime holds for the slot, because a card sliding out still
    // shows the previous order and Make could act on the next.
    if (InTweenTime(slot)) return;
    Made(DinnerOrders::Make(slot), slot);
}

void DinnerOrderCards::OnClickBuyAndMake(int slot) {
    if (InTweenTime(slot)) return;
    Made(DinnerOrders::Make(slot, true), slot);
}

void DinnerOrderCards::OnClickGemSkipWaiting(int slot) {
    if (InTweenTime(slot)) return;
    if (DinnerOrders::SkipWaitWithGems(slot)) DinnerScreen::FreshScreenCoins();
    RefreshMissinItemInfo();
}

void DinnerOrderCards::ShowRefreshTip(int slot) {
    if (InTweenTime(slot)) return;
    // A waiting card is not refreshed at all, and a refused refresh does not slide.
    if (!DinnerOrders::Card(slot).waiting && DinnerOrders::Refresh(slot)) AnimationOutAndIn(slot);
    RefreshMissinItemInfo();
}

// Both cards lead to the same shop, so the slot is ignored. The flags are set before the popup is
// pushed, so that they already hold when it opens; the message follows it.
void DinnerOrderCards::OnClickGoToShop(int /*slot*/) {
    XGlobal::ingredientNotEnough = true;
    if (Game* g = Game::Instance()) g->isMainScreenPushShop = false;
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushPopup("ShopPopup");
    MsgFacade::sendMsg(MsgType::Inshopbyself, InShopType::AutoInCoin);
}
