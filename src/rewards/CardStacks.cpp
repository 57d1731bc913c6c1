/*
 * Shows drawn cards as stacks, reveals them and lets the player scroll through them. UpdateData
 * fills and hides a stack, then StartShow runs Reveal, which moves the previous stack aside,
 * raises the ready event and brings the pictures out one by one. Complete reports the stack as
 * shown through a callback that runs at most once, often before the last picture is out.
 * Afterwards DragCardStackHandler takes the popup's stacks and sets their poses through
 * UpdatePosition. The popup supplies the animation speed, the anchors and the stack list, and
 * DragOpenCardHandler passes a press on to it.
 */
#include "rewards/CardStacks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/AudioPlayer.h"
#include "core/DelayInvoke.h"
#include "core/LanguageManager.h"
#include "definitions/CardDraws.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "profile/LocalDB.h"
#include "rewards/CardBagOpening.h"
#include "rewards/OpenCardPopup.h"

namespace {

constexpr float kReadyDelay = 0.3f;   // seconds from a stack's start to its ready event
constexpr float kPictureGap = 0.12f;  // seconds between two pictures of a stack
constexpr float kPictureFan = 6;      // canvas units between two fanned pictures
constexpr float kLeftScale = 0.55f;   // a stack moved aside shows at this scale

// Gives null when the path is absent. Callers test for that, so a stack lacking one of these
// children still works without it.
engine::GameObject* Child(engine::GameObject& go, std::string_view path) {
    engine::Transform* t = go.transform().Find(path);
    return t != nullptr ? &t->gameObject() : nullptr;
}

template <class T>
T* ChildComponent(engine::GameObject& go, std::string_view path) {
    engine::GameObject* c = Child(go, path);
    return c != nullptr ? c->GetComponent<T>() : nullptr;
}

engine::RectTransform* Rect(engine::GameObject& go) {
    return dynamic_cast<engine::RectTransform*>(&go.transform());
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The parameter is unsigned char because std::tolower is undefined for a negative char value,
    // which a non-ASCII byte can be.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return out;
}

// The name of a symbol's outfit ("outfit_<symbol>_title"), else of its character (a
// character's own symbol), else the plain word.
std::string SymbolNameKey(SymbolType symbol) {
    LanguageManager* language = LanguageManager::Instance();
    if (language == nullptr) return "card_symbol";
    // The lookups below decide which key exists, so the table has to be loaded before them.
    if (!language->tableLoaded()) language->LoadTable();
    const auto& table = language->languageLocalDict;
    std::string key = "outfit_";
    key += Lower(engine::EnumName(symbol));
    key += "_title";
    if (table.contains(key)) return key;
    const CharacterSymbolData d = CardDraws::GetCharacterTypeThemIndexBySymbolType(symbol);
    key = "char_";
    key += Lower(engine::EnumName(d.characterType));
    key += "_name";
    return table.contains(key) ? key : "card_symbol";
}

// The picture's colour, glyph and name key by the card's kind.
struct CardLook {
    engine::Color color;
    const char* glyph;
    std::string nameKey;
};

CardLook LookOf(const Card& card) {
    switch (card.type) {
        case CardType::Gem:
            return {{0.45f, 0.85f, 0.95f, 1}, "◆", "card_gem"};
        case CardType::Coin:
            return {{0.98f, 0.78f, 0.2f, 1}, "$", "card_coin"};
        case CardType::Ingredient: {
            std::string key = Lower(engine::EnumName(card.ingredientType));
            key.insert(0, "ingredient_");
            key += "_title";
            return {{0.55f, 0.8f, 0.4f, 1}, "+", key};
        }
        case CardType::CharSymbol:
            return {{0.85f, 0.55f, 0.95f, 1}, "★", SymbolNameKey(card.characterSymbolType)};
        case CardType::CardBag:
            // Leaves the switch for the generic look below, which also serves a type value that no
            // case names.
            break;
    }
    return {{0.96f, 0.56f, 0.14f, 1}, "?", "card_bag"};
}

}  // namespace

// ---------------------------------------------------------------- CardStackItem

void CardStackItem::Reflect(engine::FieldList<CardStackItem>& f) {
    f("moveLeftTime", &CardStackItem::moveLeftTime)("maxOffsetCardItemCount",
                                                    &CardStackItem::maxOffsetCardItemCount)(
        "stopedPos", &CardStackItem::stopedPos)("cardItemOffsetPos",
                                                &CardStackItem::cardItemOffsetPos);
}

// Never below 1: the timed loops advance by deltaTime times this value and would stall at 0, and
// the ready event's delay is divided by it.
float CardStackItem::Speed() const {
    return cardPopup != nullptr ? std::max(1.0f, cardPopup->AnimSpeed()) : 1.0f;
}

// Resets a stack for reuse. Running routines stop first, since they would go on changing the
// pictures and the position of the new card. A callback still pending from the previous card is
// dropped without being called. With a null card the stack stays hidden and keeps its old look.
void CardStackItem::UpdateData(OpenCardPopup* popup, const Card* card, int index) {
    if (reveal_) StopRoutine(reveal_);
    if (move_) StopRoutine(move_);
    cardPopup = popup;
    cardData = card;
    idx = index;
    curShowCardItemIdx = 0;
    showComplete = false;
    showCompleteAction = nullptr;
    gameObject().SetActive(false);
    transform().SetLocalScale(engine::Vector3::One());
    if (engine::RectTransform* r = Rect(gameObject())) r->anchoredPosition = stopedPos;
    if (card == nullptr) return;
    const CardLook look = LookOf(*card);
    if (auto* img = ChildComponent<engine::Image>(gameObject(), "Card")) img->color = look.color;
    if (auto* glyph = ChildComponent<engine::Text>(gameObject(), "Card/Glyph"))
        glyph->text = look.glyph;
    if (auto* name = ChildComponent<LanguageLocal>(gameObject(), "Card/Name")) {
        name->languageKey = look.nameKey;
        name->ReplaceText(look.nameKey, "");
    }
    ShowPictures(0);
    SetCount("");
    // The hint under the card: a dish can now be cooked, or a character unlocked.
    const bool hint = card->type == CardType::Ingredient ? LocalDB::IsHasFoodToCook(*card)
                                                         : LocalDB::IsHasCharacterToUnlocked(*card);
    if (engine::GameObject* tip = Child(gameObject(), "UnlockTip")) tip->SetActive(hint);
}

// Call UpdateData first: it resets the picture counter that Reveal counts up from, and it would
// clear a callback set before it.
void CardStackItem::StartShow(std::function<void()> completeAction) {
    showComplete = false;
    showCompleteAction = std::move(completeAction);
    gameObject().SetActive(true);
    reveal_ = StartRoutine(Reveal());
}

// Waits 0.3 s, raises the ready event, then shows a picture every 0.12 s. Both times shrink with
// Speed(), which is read again each frame, so a change of speed takes effect in the middle of a
// wait. At speed 3 the first wait lasts about 0.1 s.
engine::Routine CardStackItem::Reveal() {
    for (float t = 0; t < kReadyDelay; t += engine::Time::deltaTime() * Speed())
        co_await engine::NextFrame();
    OnMoveLastCardStackLeft();
    OnReadyShowNextCardStack();
    if (cardData == nullptr) co_return;
    const int pictures = CardBagOpening::PictureCount(*cardData);
    while (curShowCardItemIdx < pictures) {
        OnReadyShowCardItems();
        for (float t = 0; t < kPictureGap; t += engine::Time::deltaTime() * Speed())
            co_await engine::NextFrame();
    }
    // A last resort for the callback; it does nothing if an earlier event has already completed
    // the stack.
    CardItemShowComplete();
}

void CardStackItem::OnReadyShowNextCardStack() {
    if (cardData == nullptr) return;
    const bool whole = cardData->type == CardType::Gem || cardData->type == CardType::Coin;
    // The card itself counts as the first picture, so the label starts at "X 1" while the counter
    // is still 0. Coins and gems show their whole amount at once.
    SetCount(CardBagOpening::CountText(*cardData, curShowCardItemIdx + 1));
    if (AudioPlayer* a = AudioPlayer::Instance()) a->PlaySound("sfx_ui_carditem_show", true);
    // A single unit, or an amount of coins or gems, has no more pictures to wait for.
    if (cardData->rewardNum < 2 || whole) {
        Complete();
    } else if (cardData->rewardNum == 2) {
        // Two pictures: the stack counts as shown a moment after it is ready.
        DelayInvoke::delayDo(
            [ref = engine::Ref<CardStackItem>(this)] {
                // The Ref is looked up when the delay ends, so nothing is called on a stack that
                // has been destroyed meanwhile.
                if (CardStackItem* s = ref.Get()) s->Complete();
            },
            0.2f / Speed(), false);
    }
}

// Brings out one more picture and updates the count. For example, with 6 units and a popup limit
// of 4, the second picture leaves 4 to come and completes the stack, while the reveal itself
// carries on.
void CardStackItem::OnReadyShowCardItems() {
    if (cardData == nullptr) return;
    const int pictures = CardBagOpening::PictureCount(*cardData);
    if (curShowCardItemIdx >= pictures) return;
    ++curShowCardItemIdx;
    ShowPictures(curShowCardItemIdx);
    SetCount(CardBagOpening::CountText(*cardData, curShowCardItemIdx));
    // The next stack may come out while the last few pictures still fly; a card of two
    // units is released by its ready event's timer instead.
    if (cardData->rewardNum > 2 &&
        pictures - curShowCardItemIdx <=
            (cardPopup != nullptr ? cardPopup->cardStackShowCompleteAtCardItemCoutLeft : 4))
        Complete();
}

void CardStackItem::CardItemShowComplete() {
    Complete();
}

void CardStackItem::OnMoveLastCardStackLeft() {
    // The first stack has none before it to move.
    if (cardPopup != nullptr && idx > 0) cardPopup->MoveCardStackLeft(idx - 1);
}

void CardStackItem::Complete() {
    if (showComplete) return;
    showComplete = true;
    // The callback is moved out and the member cleared before the call, so a callback that starts
    // this stack again does not have its new action wiped afterwards.
    if (auto action = std::move(showCompleteAction)) {
        showCompleteAction = nullptr;
        action();
    }
}

void CardStackItem::SkipShow() {
    if (reveal_) StopRoutine(reveal_);
    if (cardData == nullptr) return;
    gameObject().SetActive(true);
    curShowCardItemIdx = CardBagOpening::PictureCount(*cardData);
    ShowPictures(curShowCardItemIdx);
    SetCount(CardBagOpening::CountText(*cardData, curShowCardItemIdx));
    if (engine::RectTransform* r = Rect(gameObject())) r->anchoredPosition = stopedPos;
    Complete();
}

// Stops both routines and drops the callback uncalled. With cardData null, the ready and picture
// events return early until UpdateData gives the stack a new card.
void CardStackItem::RecycleCardItems() {
    if (reveal_) StopRoutine(reveal_);
    if (move_) StopRoutine(move_);
    cardData = nullptr;
    showCompleteAction = nullptr;
    ShowPictures(0);
    gameObject().SetActive(false);
}

void CardStackItem::MoveToLeft(bool tweenMove) {
    // The reveal ends here, so pictures and count stay as they are while the stack is aside.
    if (reveal_) StopRoutine(reveal_);
    engine::GameObject* left = cardPopup != nullptr ? cardPopup->leftCardStackPos.Get() : nullptr;
    // Used when there is no popup, no left anchor, or an anchor without a RectTransform.
    engine::Vector2 to{-200, 260};
    if (left != nullptr)
        if (engine::RectTransform* r = Rect(*left)) to = r->anchoredPosition;
    // A move already under way would keep writing the position and scale against the new one.
    if (move_) StopRoutine(move_);
    if (!tweenMove) {
        if (engine::RectTransform* r = Rect(gameObject())) r->anchoredPosition = to;
        transform().SetLocalScale(engine::Vector3::One() * kLeftScale);
        return;
    }
    move_ = StartRoutine(Move(to, kLeftScale, moveLeftTime));
}

// Moves in a straight line from the current pose. Halfway from x 0 to -200 and from scale 1 to
// 0.55, the stack is at x -100 and scale 0.775.
engine::Routine CardStackItem::Move(engine::Vector2 to, float scale, float seconds) {
    engine::RectTransform* r = Rect(gameObject());
    if (r == nullptr) co_return;
    const engine::Vector2 from = r->anchoredPosition;
    const float fromScale = transform().localScale().x;
    for (float t = 0; t < seconds;) {
        // Time advances before the pose is set, so the last pass has k at 1 and lands exactly on
        // the target.
        t += engine::Time::deltaTime() * Speed();
        const float k = std::min(1.0f, t / seconds);
        r->anchoredPosition = from + (to - from) * k;
        transform().SetLocalScale(engine::Vector3::One() * (fromScale + (scale - fromScale) * k));
        co_await engine::NextFrame();
    }
}

void CardStackItem::UpdatePosition(float position) {
    currentAnimPosition = position;
    // A tween left running would overwrite the carousel pose on the next frame.
    if (move_) StopRoutine(move_);
    const float width = cardPopup != nullptr && cardPopup->draggableCardStackPanel.Get() != nullptr
                            ? cardPopup->draggableCardStackPanel.Get()->cellWidth
                            : 250;
    if (engine::RectTransform* r = Rect(gameObject()))
        r->anchoredPosition = {position * width, stopedPos.y};
    // The centred stack has scale 1, one half a cell away 0.85, and from one whole cell on it
    // stays at 0.7.
    const float scale = 1.0f - 0.3f * std::min(1.0f, std::fabs(position));
    transform().SetLocalScale(engine::Vector3::One() * scale);
}

void CardStackItem::ShowPictures(int n) {
    // The card itself is the first picture; the others fan out behind it.
    for (int i = 0; i < maxOffsetCardItemCount; ++i) {
        engine::GameObject* p = Child(gameObject(), "Pictures/P" + std::to_string(i));
        if (p == nullptr) continue;
        // P0 is the second picture, so n = 1 shows none of these and n = 3 shows P0 and P1. With
        // five objects, a count above 6 looks the same as 6, and only the label tells them apart.
        p->SetActive(i + 1 < n);
        if (engine::RectTransform* r = Rect(*p)) r->anchoredPosition = GetCardStopedPos(i);
    }
}

// With the default offset (1, -1), P0 stops at (6, -6) and P4 at (30, -30).
engine::Vector2 CardStackItem::GetCardStopedPos(int picture) const {
    return cardItemOffsetPos * (kPictureFan * static_cast<float>(picture + 1));
}

void CardStackItem::SetCount(const std::string& text) {
    // Kept even when the stack has no "Count" label.
    countText = text;
    if (auto* t = ChildComponent<engine::Text>(gameObject(), "Count")) t->text = text;
}

// ---------------------------------------------------------------- DragOpenCardHandler

void DragOpenCardHandler::Reflect(engine::FieldList<DragOpenCardHandler>&) {}

void DragOpenCardHandler::Show() {
    gameObject().SetActive(true);
    readyDragOpen = false;
}

void DragOpenCardHandler::Hide() {
    gameObject().SetActive(false);
    readyDragOpen = false;
}

void DragOpenCardHandler::OnPointerDown(engine::PointerEventData& e) {
    // Ignores a press that belongs to another object.
    if (e.pointerPress.Get() != nullptr && e.pointerPress.Get() != &gameObject()) return;
    // Without a bag type there is nothing to open. Otherwise the press itself starts the opening,
    // and no drag distance is measured.
    if (cardPopup == nullptr || cardPopup->curCardBagType == CardBagType::None) return;
    readyDragOpen = true;
    cardPopup->StartOpenCardBag();
}

void DragOpenCardHandler::OnPointerUp(engine::PointerEventData&) {
    readyDragOpen = false;
}

// ---------------------------------------------------------------- DragCardStackHandler

void DragCardStackHandler::Reflect(engine::FieldList<DragCardStackHandler>& f) {
    f("cellWidth", &DragCardStackHandler::cellWidth);
}

void DragCardStackHandler::Show() {
    gameObject().SetActive(true);
    UpdateData();
}

void DragCardStackHandler::Hide() {
    gameObject().SetActive(false);
}

// Copies the popup's list, so stacks added later appear only after another call. With no stacks it
// returns early and leaves the earlier list and position as they were.
void DragCardStackHandler::UpdateData() {
    if (cardPopup == nullptr || cardPopup->CardStackCount() == 0) return;
    hasInit = true;
    cardStackList = cardPopup->GetCardStackItemList();
    if (engine::Transform* hint = transform().Find("Hint"))
        hint->gameObject().SetActive(cardStackList.size() > 1);
    // The last stack out is the one in front.
    SetPosition(static_cast<float>(cardStackList.size() - 1));
}

void DragCardStackHandler::SetPosition(float position) {
    const float last = cardStackList.empty() ? 0 : static_cast<float>(cardStackList.size() - 1);
    // The ends of the list stop the scroll. With three stacks and position 1.4, the offsets are
    // -1.4, -0.4 and 0.6, which puts the stacks at x -350, -100 and 150 for a cell of 250.
    position_ = std::clamp(position, 0.0f, last);
    for (size_t i = 0; i < cardStackList.size(); ++i)
        if (CardStackItem* s = cardStackList[i].Get()) {
            // Reactivates stacks that were hidden. A Ref whose stack is gone is skipped, and its
            // place in the row stays empty.
            s->gameObject().SetActive(true);
            s->UpdatePosition(static_cast<float>(i) - position_);
        }
}

// Nothing to prepare: position_ carries over, and each drag event adds its own delta.
void DragCardStackHandler::OnBeginDrag(engine::PointerEventData&) {}

void DragCardStackHandler::OnDrag(engine::PointerEventData& e) {
    // The delta is subtracted so that the stacks follow the finger: a delta of 125 to the right
    // with a cell of 250 takes position 2 to 1.5, and the last stack moves from x 0 to 125. The
    // test also prevents a division by 0.
    if (cellWidth > 0) SetPosition(position_ - e.delta.x / cellWidth);
}

void DragCardStackHandler::OnEndDrag(engine::PointerEventData&) {
    // std::round takes halves away from zero, so 1.5 snaps to stack 2 and 1.4 to stack 1.
    SetPosition(std::round(position_));
}
