/*
 * Presents the contents of an opened box, item by item and then as a summary. OpenBoxPop and
 * OpenSlotBox make the draw first, park it in pending_ and push the popup; Show moves it to draw_,
 * and from there on the screen merely displays goods already credited. Progress lives in openIndex
 * and openCount, bagState tells which taps count, and isInMoveCard locks the buttons while a card
 * moves. The box's entry, the card's flight and the delay before the summary share routine_, so
 * each stops its predecessor before it starts.
 */
#include "rewards/boxes/OpenSymbolCardPopUp.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "core/SoundManager.h"
#include "definitions/XGlobal.h"
#include "engine/Time.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "ui/character/CardPanelRules.h"
#include "ui/character/CharacterScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainButtomButtonCtrl.h"

engine::Ref<OpenSymbolCardPopUp> OpenSymbolCardPopUp::instance_;

namespace {

constexpr float kBoxShowSeconds = 0.6f;  // the box drops in

void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.Get()) o->SetActive(on);
}

engine::GameObject* Child(engine::GameObject* go, std::string_view path) {
    if (go == nullptr) return nullptr;
    engine::Transform* t = go->transform().Find(path);
    return t != nullptr ? &t->gameObject() : nullptr;
}

void SetChildText(engine::GameObject* go, std::string_view path, std::string value) {
    if (engine::GameObject* c = Child(go, path))
        if (auto* t = c->GetComponent<engine::Text>()) t->text = std::move(value);
}

// The localisation key of a symbol's name ("symbol_t_tabbu_title").
std::string SymbolTitleKey(SymbolType s) {
    // The key is derived from the enumerator's name, so a new or renamed symbol needs a language
    // entry of the same form.
    std::string name(engine::EnumName(s));
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    name.insert(0, "symbol_");
    name += "_title";
    return name;
}

bool Push(const SymbolBoxDraw& d) {
    // Must be set before the push, because Show compares it with the parked draw's kind to decide
    // whether that draw is the one to present.
    XGlobal::curReadyCardBagType = d.type;
    XGlobal::curCardBagReadyOpenCount = 3;
    UIScreenController* c = UIScreenController::InstanceOrNull();
    return c != nullptr && c->PushPopup("OpenCard");
}

}  // namespace

bool OpenSymbolCardPopUp::OpenBoxPop(CardBagType type) {
    SymbolBoxDraw d = SymbolBoxOpening::Open(type);
    // A draw that did not open leaves pending_ alone and pushes nothing; the caller learns of it
    // from the false result.
    if (!d.Opened()) return false;
    // Parked before Push, since Show may already run inside that call.
    pending_ = std::move(d);
    hasPending_ = true;
    return Push(pending_);
}

// Works like OpenBoxPop, except that the box comes from a slot, so the kind handed on to Show is
// the one found by the draw, not one named by the caller.
bool OpenSymbolCardPopUp::OpenSlotBox(int slot) {
    SymbolBoxDraw d = SymbolBoxOpening::OpenSlot(slot);
    if (!d.Opened()) return false;
    pending_ = std::move(d);
    hasPending_ = true;
    return Push(pending_);
}

void OpenSymbolCardPopUp::Reflect(engine::FieldList<OpenSymbolCardPopUp>& f) {
    using C = OpenSymbolCardPopUp;
    ReflectBaseScreen(f);
    f("boxModel", &C::boxModel)("cardTransform", &C::cardTransform)("rewardSumPanel",
                                                                     &C::rewardSumPanel)(
        "openCardBtn", &C::openCardBtn)("GetNextBtn", &C::GetNextBtn)("CloseBtn", &C::CloseBtn)(
        "FastBtn", &C::FastBtn)("DoubleBtn", &C::DoubleBtn)("openCountText", &C::openCountText)(
        "openSymbolCardItems", &C::openSymbolCardItems)("cardMoveSpeed", &C::cardMoveSpeed)(
        "animEvent", &C::animEvent);
}

void OpenSymbolCardPopUp::Awake() {
    if (instance_.Get() == nullptr) instance_ = this;
    if (bound_) return;
    bound_ = true;
    // Gives the animation relay its way back to this popup; BoxShow reports the end of the entry
    // through it.
    if (CardBagAnimEvent* events = animEvent.Get()) events->symbolCardPopup = this;
    auto bind = [this](engine::GameObject* o, std::string_view name, std::function<void()> op) {
        if (o != nullptr) BindButton(o->GetComponent<engine::Button>(), name, std::move(op));
    };
    bind(boxModel.Get(), "StartOpenCardBag", [this] { StartOpenCardBag(); });
    bind(openCardBtn.Get(), "StartOpenCardBag", [this] { StartOpenCardBag(); });
    bind(GetNextBtn.Get(), "OnClickGetNextCard", [this] { OnClickGetNextCard(); });
    bind(FastBtn.Get(), "FastGetReward", [this] { FastGetReward(); });
    bind(DoubleBtn.Get(), "GetDoubleReward", [this] { GetDoubleReward(); });
    bind(CloseBtn.Get(), "OnClickClose", [this] { OnClickClose(); });
    // The buttons are bound once while the draw changes with each showing, so the handler keeps
    // the position and looks up the symbol at the tap. The range check covers spare views: with
    // five views and three items, the last two do nothing.
    for (size_t i = 0; i < openSymbolCardItems.size(); ++i)
        bind(Child(openSymbolCardItems[i].Get(), "Bar/CompleteBtn"),
             "OnClickSymbolCompleteBtn", [this, i] {
                 if (i < draw_.items.size()) OnClickSymbolCompleteBtn(draw_.items[i].symbol);
             });
}

void OpenSymbolCardPopUp::Show() {
    SetActive(rewardSumPanel, false);
    UIBaseScreen::Show();
    // The parked draw is used when its kind matches the requested one, which keeps the goods
    // already credited for it from being drawn a second time.
    if (hasPending_ && pending_.type == XGlobal::curReadyCardBagType) {
        draw_ = pending_;
    } else {
        // Pushed with only the ready kind set (a claimed box bag): drawn and credited now.
        draw_ = SymbolBoxOpening::Open(XGlobal::curReadyCardBagType);
    }
    // The parked draw is used up here, so a later showing cannot present it again.
    hasPending_ = false;
    pending_ = {};
    curCardBagType = draw_.type;
    openIndex = 0;
    openCount = static_cast<int>(draw_.items.size());
    doubled = false;
    isInMoveCard = false;
    // Reveal turns the views on one by one, so views from a larger earlier box must not linger.
    for (const engine::Ref<engine::GameObject>& v : openSymbolCardItems) SetActive(v, false);
    if (engine::GameObject* box = boxModel.Get()) {
        box->SetActive(true);
        const bool rare = curCardBagType == CardBagType::BoxBagRare;
        // Exactly one picture stays on. For a box that is not rare, "Normal" compares false with
        // false and shows, while "Rare" compares false with true and hides.
        for (const char* name : {"Normal", "Rare"})
            if (engine::GameObject* g = Child(box, name)) g->SetActive(rare == (name[0] == 'R'));
        if (auto* label = Child(box, "Name") ? Child(box, "Name")->GetComponent<LanguageLocal>()
                                             : nullptr) {
            // Builds the language key from the kind's name: BoxBagRare becomes
            // "bag_boxbagrare_name".
            std::string key(engine::EnumName(curCardBagType));
            for (char& ch : key)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            key.insert(0, "bag_");
            key += "_name";
            label->languageKey = key;
            label->ReplaceText(key, "");
        }
    }
    // Relies on openIndex and openCount having been reset above.
    ShowCount();
    UpdateNums();
    SetActive(cardTransform, false);
    SetActive(openCardBtn, false);
    SetActive(GetNextBtn, false);
    SetActive(CloseBtn, openCount == 0);  // nothing came out: the player can only leave
    SetActive(FastBtn, openCount > 0);
    // Taps on the box are ignored in this state until the entry ends. An empty draw starts no
    // entry and so stays here, with the close button as the way out.
    bagState = CardBagState::Show;
    // A routine left from an earlier showing would go on moving cards or switching panels in this
    // one.
    if (routine_) StopRoutine(routine_);
    if (openCount > 0) routine_ = StartRoutine(BoxShow());
    // Tested for exactly 1, so opening a box later cannot set the tutorial back.
    if (LocalDB::GetTutorialStep() == 1) LocalDB::UpdateTutorialStep(2);
}

void OpenSymbolCardPopUp::Hide() {
    // Keeps a running flight or summary delay from acting on a hidden popup.
    if (routine_) StopRoutine(routine_);
    SetActive(rewardSumPanel, false);
    UIBaseScreen::Hide();
}

engine::Routine OpenSymbolCardPopUp::BoxShow() {
    if (CardBagAnimEvent* events = animEvent.Get()) events->PlayEffect_boxstar();
    engine::GameObject* box = boxModel.Get();
    for (float t = 0; t < kBoxShowSeconds; t += engine::Time::deltaTime()) {
        // The scale starts at 0.3 and grows by t / 0.6, so it reaches full size at 0.42 seconds,
        // and the cap holds it there for the rest of the entry.
        if (box != nullptr)
            box->transform().SetLocalScale(engine::Vector3::One() *
                                           std::min(1.0f, 0.3f + t / kBoxShowSeconds));
        co_await engine::NextFrame();
    }
    // The entry's end event: through the relay when the box has one.
    if (CardBagAnimEvent* events = animEvent.Get())
        events->OnCardBagShowComplete();
    else
        OnCardBagShowComplete();
}

// Reads the totals from the profile. It runs at the start of a showing, when the draw is already
// credited, and again after a doubling.
void OpenSymbolCardPopUp::UpdateNums() {
    const PlayerInfo& p = PlayerInfo::Instance();
    if (engine::Text* t = GemAmout.Get()) t->text = std::to_string(p.amountOfKeys());
    if (engine::Text* t = coinAmount.Get()) t->text = std::to_string(p.amountOfCoins());
}

// StartOpenCardBag accepts a tap only in the TipOpen state set here, so the end of the entry has
// to reach this method, directly or through the relay.
void OpenSymbolCardPopUp::OnCardBagShowComplete() {
    SetActive(openCardBtn, true);
    bagState = CardBagState::TipOpen;
}

void OpenSymbolCardPopUp::ShowCount() {
    // Counts the items still in the box: with three items and one revealed it shows 2, and at 0
    // the counter disappears.
    const int left = std::max(0, openCount - openIndex);
    if (engine::Text* t = openCountText.Get()) {
        t->text = std::to_string(left);
        t->gameObject().SetActive(left > 0);
    }
}

void OpenSymbolCardPopUp::StartOpenCardBag() {
    // Leaving TipOpen on the next line makes a second tap on the box or its button harmless;
    // further cards come through OnClickGetNextCard.
    if (bagState != CardBagState::TipOpen || isInMoveCard) return;
    bagState = CardBagState::Open;
    SetActive(openCardBtn, false);
    if (CardBagAnimEvent* events = animEvent.Get()) {
        events->PlayEffect_boxopen();
        events->PlayEffect_boxLoop();
    }
    Reveal(false);
}

// Works out how far a symbol is towards the next level of its card. A symbol without a card, or a
// card without level rows, gives back a bar whose line and completion stay off.
SymbolBar SymbolBarOf(SymbolType symbol) {
    SymbolBar bar;
    const CharacterSymbolData card = XGlobal::GetCharacterTypeThemIndexBySymbolType(symbol);
    if (card.characterType == CharacterType::None) return bar;
    bar.character = card.characterType;
    bar.outfit = card.characterThemIndex;
    // The current level selects the rows, so the need below is that of the next upgrade and not a
    // total over all levels.
    const int level = LocalDB::GetCharacterUpgradeNum(bar.character, bar.outfit);
    const cardpanel::LevelRows rows =
        cardpanel::RowsAtLevel(cardpanel::RowsOf(bar.character, bar.outfit), level);
    if (!rows.hasRows) return bar;
    bar.need = rows.next.upgradeNeedSymbol.needCount;
    bar.have = LocalDB::GetSymbolCount(rows.next.upgradeNeedSymbol.symbolType);
    bar.line = rows.hasNext;
    // Without a next level the bar is not complete, however many symbols are held. With one, 12
    // held against 10 needed is complete.
    bar.complete = bar.line && bar.have >= bar.need;
    const PlayerInfo& p = PlayerInfo::Instance();
    // Outfits above 0 are judged by their own unlock and outfit 0 by the character's collection.
    // True means not yet owned, which turns the button from Upgrade into Unlock.
    bar.unlock = bar.outfit > 0 ? !p.IsThemeUnlockedForCharacter(bar.character, bar.outfit)
                                : !p.IsCollectionComplete(bar.character, 0);
    return bar;
}

void OpenSymbolCardPopUp::SetRewardHeadIcon(engine::GameObject* view, SymbolType symbolType) {
    if (view == nullptr) return;
    const bool symbol = symbolType != SymbolType::None;
    // The symbol's progress towards its card (summary views carry the bar; the flying card
    // does not).
    if (engine::GameObject* barView = Child(view, "Bar")) {
        // Coins and gems get an empty bar, which hides the whole node in the next line.
        const SymbolBar bar = symbol ? SymbolBarOf(symbolType) : SymbolBar{};
        barView->SetActive(symbol && bar.line);
        if (engine::GameObject* line = Child(barView, "Line")) {
            // The progress line and the complete button replace each other.
            line->SetActive(!bar.complete);
            if (engine::GameObject* fill = Child(line, "Fill")) {
                // 7 of 10 gives 0.7 and 12 of 10 is capped at 1. A need of 0 counts as full, which
                // also avoids dividing by zero.
                const float f = bar.need > 0 ? std::clamp(static_cast<float>(bar.have) /
                                                              static_cast<float>(bar.need),
                                                          0.0f, 1.0f)
                                             : 1.0f;
                // The fill is sized by its right anchor, so 0.7 ends it at 70 percent of its
                // parent's width.
                if (auto* rt = fill->GetComponent<engine::RectTransform>())
                    rt->anchorMax = {f, 1};
            }
            SetChildText(line, "Text", std::to_string(bar.have) + "/" + std::to_string(bar.need));
        }
        if (engine::GameObject* done = Child(barView, "CompleteBtn")) {
            done->SetActive(bar.complete);
            if (engine::GameObject* u = Child(done, "Unlock")) u->SetActive(bar.unlock);
            if (engine::GameObject* u = Child(done, "Upgrade")) u->SetActive(!bar.unlock);
        }
    }
}

// Fills both the flying card and a summary view; children that one of them lacks are skipped.
// Views are reused, so the nodes of the other kinds are switched off explicitly.
void OpenSymbolCardPopUp::ShowCardItem(engine::GameObject* view, const SymbolBoxItem& item) {
    if (view == nullptr) return;
    const bool symbol = item.type == CardType::CharSymbol;
    if (engine::GameObject* g = Child(view, "Coin")) g->SetActive(item.type == CardType::Coin);
    if (engine::GameObject* g = Child(view, "Gem")) g->SetActive(item.type == CardType::Gem);
    if (engine::GameObject* g = Child(view, "Symbol")) {
        g->SetActive(symbol);
        if (symbol)
            if (engine::GameObject* name = Child(g, "Name"))
                if (auto* label = name->GetComponent<LanguageLocal>()) {
                    const std::string key = SymbolTitleKey(item.symbol);
                    label->languageKey = key;
                    label->ReplaceText(key, "");
                }
    }
    ResetSymbolSliderValue(view, item, 1);
}

// The factor changes just the printed amount, 5 with factor 2 reading "x10"; the goods themselves
// are granted elsewhere. The bar is read again from the profile, so after a doubling it includes
// the added symbols.
void OpenSymbolCardPopUp::ResetSymbolSliderValue(engine::GameObject* view,
                                                 const SymbolBoxItem& item, int factor) {
    if (view == nullptr) return;
    SetRewardHeadIcon(view,
                      item.type == CardType::CharSymbol ? item.symbol : SymbolType::None);
    SetChildText(view, "Num", std::string(1, 'x') += std::to_string(item.amount * factor));
}

// Shows the next item and moves openIndex on. A normal reveal ends with the flight, while a fast
// one fills the summary view and returns without any animation.
void OpenSymbolCardPopUp::Reveal(bool fast) {
    if (openIndex >= openCount) return;
    isInMoveCard = true;
    const SymbolBoxItem& item = draw_.items[static_cast<size_t>(openIndex)];
    if (openIndex == 0) SoundManager::Cue(LoopType::chestshow);  // the first prize comes out
    ShowCardItem(cardTransform.Get(), item);
    // Items beyond the available summary views still appear on the flying card but get no place in
    // the summary.
    if (static_cast<size_t>(openIndex) < openSymbolCardItems.size())
        if (engine::GameObject* v = openSymbolCardItems[static_cast<size_t>(openIndex)].Get()) {
            ShowCardItem(v, item);
            v->SetActive(true);
        }
    // Advanced before ShowCount, so the counter no longer includes the card coming out.
    ++openIndex;
    ShowCount();
    // ShowCount may just have switched the counter on, so a fast reveal has to hide it afterwards.
    if (engine::Text* t = openCountText.Get())
        if (fast) t->gameObject().SetActive(false);
    if (fast) {
        SetActive(cardTransform, false);
        isInMoveCard = false;
        return;
    }
    if (routine_) StopRoutine(routine_);
    routine_ = StartRoutine(FlyIn());
}

engine::Routine OpenSymbolCardPopUp::FlyIn() {
    // From below and small to its place at full size.
    engine::GameObject* card = cardTransform.Get();
    if (card != nullptr) card->SetActive(true);
    // p runs from 0 to 1, so the flight lasts 1 / cardMoveSpeed seconds: a speed of 2 takes half a
    // second. Height is -900 + 1010 * p, which is -395 halfway.
    for (float p = 0; p < 1; p += engine::Time::deltaTime() * cardMoveSpeed) {
        if (card != nullptr) {
            card->transform().SetLocalPosition({0, -900 + (110 + 900) * p, 0});
            card->transform().SetLocalScale(engine::Vector3::One() * std::max(0.01f, p));
        }
        co_await engine::NextFrame();
    }
    // The loop ends before drawing p at 1, so the resting place and full size are set exactly
    // here.
    if (card != nullptr) {
        card->transform().SetLocalPosition({0, 110, 0});
        card->transform().SetLocalScale(engine::Vector3::One());
    }
    SetActive(FastBtn, true);
    SetActive(GetNextBtn, true);
    // Unlocks the buttons once the card has landed; until then Next, Fast and the box ignore taps.
    isInMoveCard = false;
}

// Leads from a completed symbol to its card. The bar is computed again at the tap, so the choice
// between unlocking and upgrading follows the current profile.
void OpenSymbolCardPopUp::OnClickSymbolCompleteBtn(SymbolType symbol) {
    if (LocalDB::GetTutorialStep() <= 17) return;
    const SymbolBar bar = SymbolBarOf(symbol);
    if (bar.character == CharacterType::None) return;
    UIScreenController* c = UIScreenController::InstanceOrNull();
    if (c == nullptr) return;
    // The popup closes and the tab changes before the character screen is asked for, so that
    // screen is in front when it receives the card.
    c->ClosePopup(&gameObject());
    if (MainButtomButtonCtrl* b = MainButtomButtonCtrl::instance()) b->OnClickButtonByIndex(1);
    CharacterSymbolData card;
    card.characterType = bar.character;
    card.characterThemIndex = bar.outfit;
    card.symbolType = symbol;
    if (CharacterScreen* screen = CharacterScreen::instance()) {
        if (bar.unlock)
            screen->OnClickSymbolOpenToCharacter(card);
        else
            screen->OnClickSymbolUpgradeToCharacter(card);
    }
}

// Serves for the next card and, once the box is empty, for the summary. With three items, the box
// tap reveals the first, two taps here the others, and the third tap here leads to the summary.
void OpenSymbolCardPopUp::OnClickGetNextCard() {
    if (isInMoveCard) return;
    if (openIndex < openCount) {
        bagState = CardBagState::KeepOpen;
        Reveal(false);
        return;
    }
    isInMoveCard = true;  // nothing more: Next and Fast do nothing from here on
    SetActive(FastBtn, false);
    bagState = CardBagState::Close;
    if (routine_) StopRoutine(routine_);
    routine_ = StartRoutine(SummaryAfter(0.8f));
}

void OpenSymbolCardPopUp::FastGetReward() {
    // The box need not have been opened by a tap: this also works during the entry.
    if (isInMoveCard || openCount == 0) return;
    SetActive(FastBtn, false);
    SetActive(openCardBtn, false);
    SetActive(GetNextBtn, false);
    while (openIndex < openCount) Reveal(true);
    bagState = CardBagState::Close;
    // Set after the loop, because each fast reveal releases the lock.
    isInMoveCard = true;
    // The routine may still be the box's entry, whose end would bring the open button back and
    // return the state to TipOpen.
    if (routine_) StopRoutine(routine_);
    routine_ = StartRoutine(SummaryAfter(0.1f));
}

engine::Routine OpenSymbolCardPopUp::SummaryAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // StartOpenCardBag started the looping effect; the normal and the fast way both end it here.
    if (CardBagAnimEvent* events = animEvent.Get()) {
        events->CloseBoxLoop();
        events->PlayEffect_boxend();
    }
    ShowSummary();
}

// Reached when every item has been revealed, so OnClickClose accepts the close button shown here.
void OpenSymbolCardPopUp::ShowSummary() {
    SetActive(cardTransform, false);
    SetActive(rewardSumPanel, true);
    SetActive(GetNextBtn, false);
    SetActive(CloseBtn, true);
    SetActive(FastBtn, false);
    SetActive(boxModel, false);
    if (engine::Text* t = openCountText.Get()) t->gameObject().SetActive(false);
    SetActive(DoubleBtn, !doubled && openCount > 0);
}

void OpenSymbolCardPopUp::GetDoubleReward() {
    if (doubled || openCount == 0) return;
    XGlobal* x = XGlobal::instance();
    if (x == nullptr) return;
    x->ShowRewardAd([ref = engine::Ref<OpenSymbolCardPopUp>(this)] {
        OpenSymbolCardPopUp* p = ref.Get();
        // Tested again because a second video may have been requested before the first one
        // finished.
        if (p == nullptr || p->doubled) return;
        p->doubled = true;  // a second video doubles nothing more
        // Grants the same items once more; nothing new is drawn, so doubling the printed amounts
        // matches what the player receives.
        SymbolBoxOpening::GrantAgain(p->draw_);
        for (size_t i = 0; i < p->draw_.items.size() && i < p->openSymbolCardItems.size(); ++i)
            ResetSymbolSliderValue(p->openSymbolCardItems[i].Get(), p->draw_.items[i], 2);
        SetActive(p->DoubleBtn, false);
        p->UpdateNums();
        if (UIScreenController* c = UIScreenController::InstanceOrNull())
            c->RefreshTopUICoinGemNum();
    });
}

void OpenSymbolCardPopUp::OnClickClose() {
    // An empty box passes, as 0 is not less than 0, so the player can leave it.
    if (openIndex < openCount) return;  // every item is shown first
    SetActive(rewardSumPanel, false);
    UIScreenController* c = UIScreenController::InstanceOrNull();
    if (c != nullptr) c->ClosePopup(&gameObject());
    if (XGlobal::GameOverToOpenCard) {
        // Cleared before the call, so the postponed game-over step runs once for each request.
        XGlobal::GameOverToOpenCard = false;
        if (Game* g = Game::Instance()) g->HandleGameover(true);
    }
    // Has to come before OpenBoxPop, which sets the kind for the next box. Clearing it afterwards
    // would leave Show with a kind that does not match the parked draw.
    XGlobal::curReadyCardBagType = CardBagType::None;
    // A stored rare box bag opens next.
    if (LocalDB::GetCardBagCount(CardBagType::BoxBagRare, true) > 0)
        OpenBoxPop(CardBagType::BoxBagRare);
}
