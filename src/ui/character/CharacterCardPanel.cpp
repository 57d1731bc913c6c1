/*
 * Fills and drives the popup that shows one card, and carries out its upgrade and unlock.
 * ShowCardCharacterInfo is the centre: it reads level, symbol cards and ownership afresh, picks
 * the current and next rows through cardpanel, writes the texts, and hands a Snapshot to
 * ApplyButtons, which switches the buttons. The click handlers read the stored values again, let a
 * cardpanel::Decide function choose the outcome, write the new level and counts, and then call
 * ShowCardCharacterInfo to redraw. card_ is the state they share, so what a handler acts on is the
 * card last shown. UIModelController's card model has to be moved along with the panel when it
 * opens or pages and put back when it closes.
 */
#include "ui/character/CharacterCardPanel.h"

#include "core/DelayInvoke.h"
#include "core/LanguageManager.h"
#include "core/MsgFacade.h"
#include "definitions/GlobalData.h"
#include "definitions/PurchaseHandler.h"
#include "definitions/XGlobal.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/TasksManager.h"
#include "ui/character/Celebration.h"
#include "ui/character/CharacterCards.h"
#include "ui/character/CharacterScreen.h"
#include "ui/character/CharacterScreenManager.h"
#include "ui/character/ModelPreview.h"
#include "ui/framework/ScreenServices.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainButtomButtonCtrl.h"
#include "ui/widgets/UIEffectsManage.h"

engine::Ref<CharacterUpgradeCardInfo> CharacterUpgradeCardInfo::_instance;

namespace {

// An unset reference is skipped, so a template that lacks one of these objects still works with
// the rest of the panel. The two helpers below keep the same rule.
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}
void SetShown(const engine::Ref<engine::Text>& t, bool shown) {
    if (engine::Text* x = t.Get()) x->gameObject().SetActive(shown);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* x = t.Get()) x->text = s;
}

// Puts the replacement in place of the first "{0}" only: "Level {0}" with "4" gives "Level 4", and
// a text without the mark comes back unchanged. Without a language manager the key itself is used
// as the text.
std::string Localized(std::string_view key, std::string_view replacement) {
    LanguageManager* lm = LanguageManager::Instance();
    std::string s = lm != nullptr ? lm->GetLanguageStringByCountry("", key) : std::string(key);
    const auto at = s.find("{0}");
    if (at != std::string::npos) s.replace(at, 3, replacement);
    return s;
}

// Outfit 0 is the character itself and counts as owned once its collection is complete; a higher
// outfit is owned when that theme is unlocked. The unlock handler calls this again after a
// purchase to learn whether it went through.
bool Owned(CharacterType c, int t) {
    const PlayerInfo& p = PlayerInfo::Instance();
    return t > 0 ? p.IsThemeUnlockedForCharacter(c, t) : p.IsCollectionComplete(c, 0);
}

int Level(CharacterType c, int t) {
    return LocalDB::GetCharacterUpgradeNum(c, t);
}
// Writes under the key that LocalDB builds from character and outfit, so the outfits of one
// character level up separately. Nothing is range-checked here; callers pass the old level plus
// one.
void SetLevel(CharacterType c, int t, int level) {
    Self::PlayerPrefsSelfSelf::SetInt(LocalDB::CharacterUpgradeNumKey(c, t), level);
}

// The quality's panel colour and name key, by SymbolQuality - 1.
constexpr engine::Color kQualityColors[3] = {
    {0.3f, 0.55f, 0.9f, 1}, {0.62f, 0.38f, 0.85f, 1}, {0.96f, 0.56f, 0.14f, 1}};
constexpr const char* kQualityKeys[3] = {"card_quality_blue", "card_quality_purple",
                                         "card_quality_orange"};

// Sends the same spend to both trackers. The first gets the price inside a string, so a price of
// 250 is sent as "CoinCost_Upgrade,250"; the second gets it as a number.
void ReportSpend(int price) {
    SorvoSdk::Instance().TrackEvent("CoinCost_Upgrade",
                                            "CoinCost_Upgrade," + std::to_string(price));
    OzmiCloud::Instance().Statistics("", "", "CoinCost_Upgrade", 0, price);
}

// The trait texts every trait type gets unless the template lists its own.
std::vector<BufferLanguageByTraitType> DefaultTraitKeys() {
    std::vector<BufferLanguageByTraitType> keys;
    // The loop includes DoubleScoreProbilityAdd and counts on the enum running from 0 without
    // gaps. A trait type added after it would get no entry, and GetLanguageKeyByTraitType would
    // return an empty key for it until this bound is moved.
    for (int i = 0; i <= engine::EnumInt(TraitType::DoubleScoreProbilityAdd); ++i) {
        const auto t = static_cast<TraitType>(i);
        keys.push_back({i, "trait_" + std::string(engine::EnumName(t))});
    }
    return keys;
}

}  // namespace

// The strings are the names the fields are bound by, so renaming one here breaks its link to the
// template data. characterNameTitle is not in the list because Awake finds its two texts by path.
void CharacterUpgradeCardInfo::Reflect(engine::FieldList<CharacterUpgradeCardInfo>& f) {
    ReflectBaseScreen(f);
    using C = CharacterUpgradeCardInfo;
    f("qualityBg_image", &C::qualityBg_image)("qualityText", &C::qualityText)(
        "qualityLevelBg_image", &C::qualityLevelBg_image)("curUpgradeLevel", &C::curUpgradeLevel)(
        "curLevelLocked", &C::curLevelLocked)("curLevelTimeText", &C::curLevelTimeText)(
        "nextUpgradeLevel", &C::nextUpgradeLevel)("nextUpgradeLevelAdd", &C::nextUpgradeLevelAdd)(
        "characterSymbolSlider", &C::characterSymbolSlider)("symbolSliderText",
                                                            &C::symbolSliderText)(
        "sliderHeadIcon", &C::sliderHeadIcon)(
        "upgradeBtn", &C::upgradeBtn)("getCardBtn", &C::getCardBtn)("selectBtn", &C::selectBtn)(
        "UnlockBtn", &C::UnlockBtn)("LockedBtn", &C::LockedBtn)("VipGetBtn", &C::VipGetBtn)(
        "toNextArrowObj", &C::toNextArrowObj)("toNextTip", &C::toNextTip)(
        "toUnLockTip", &C::toUnLockTip)("priceCoinText", &C::priceCoinText)(
        "priceCoinTextUnlock", &C::priceCoinTextUnlock)(
        "triteLanguageTextCurrent", &C::triteLanguageTextCurrent)(
        "triteLanguageTextNext", &C::triteLanguageTextNext)("tutorialMask", &C::tutorialMask)(
        "Tip_2_Panel", &C::Tip_2_Panel)("infoGroup", &C::infoGroup)("nextGroup", &C::nextGroup);
}

// The popup is pushed first because the panel registers itself in Awake; instance() is then read
// and may still be null, in which case nothing is filled. With isUnlock the buttons follow a
// moment later and the result panel is shown. That panel must be switched on after the push, since
// OnEnable hides it.
void CharacterUpgradeCardInfo::Open(const CharacterSymbolData& card, bool isUnlock) {
    UIScreenController* c = UIScreenController::InstanceOrNull();
    if (c == nullptr) return;
    c->PushPopup(kPopupName);
    if (UIModelController* m = UIModelController::Instance()) {
        m->SetCurCharacterToCard(card.characterType, card.characterThemIndex);
        const auto [pre, next] = NeighboursOf(card);
        m->PlaceCarouselNeighbours(pre.characterType, pre.characterThemIndex, next.characterType,
                                   next.characterThemIndex);
    }
    if (CharacterUpgradeCardInfo* panel = instance()) {
        panel->ShowCardCharacterInfo(card, isUnlock);
        SetShown(panel->Tip_2_Panel, isUnlock);
    }
}

void CharacterUpgradeCardInfo::Awake() {
    // The first panel to wake stays the instance; a second one leaves it alone. OnDestroy matches
    // this by clearing the reference only when it points to the panel being destroyed.
    if (_instance.Get() == nullptr) _instance = this;
    if (languageByTraitTypes.empty()) languageByTraitTypes = DefaultTraitKeys();
    // The card's name stands on the panel and on its result panel.
    const char* names[2] = {"Window/Name", "Window/Tip2/Name"};
    for (size_t i = 0; i < characterNameTitle.size(); ++i)
        if (engine::Transform* n = transform().Find(names[i]))
            characterNameTitle[i] = n->gameObject().GetComponent<engine::Text>();
    // The buttons are bound once per panel. Binding them again on another Awake could make one
    // click run its handler twice, which for an upgrade would mean paying twice.
    if (bound_) return;
    bound_ = true;
    BindButton("Window/Buttons/UpgradeBtn", "OnClickUpgradeBtn", [this] { OnClickUpgradeBtn(); });
    BindButton("Window/Buttons/UnlockBtn", "OnClikUnLockCharacter",
               [this] { OnClikUnLockCharacter(); });
    BindButton("Window/Buttons/GetCardBtn", "OnClickGetCard", [this] { OnClickGetCard(); });
    BindButton("Window/Buttons/SelectBtn", "OnClickSelect", [this] { OnClickSelect(); });
    BindButton("Window/Buttons/VipGetBtn", "OnClikVipGetBtn", [this] { OnClikVipGetBtn(); });
    BindButton("Window/CloseBtn", "OnClickClose", [this] { OnClickClose(); });
    BindButton("Window/AttributesBtn", "OnClickAttributes", [this] { OnClickAttributes(); });
    BindButton("Window/Tip2/OkBtn", "OnClickPanelTwoClose", [this] { OnClickPanelTwoClose(); });
}

void CharacterUpgradeCardInfo::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

// Hides the result panel left over from an earlier use, so the popup starts on the card itself.
// Open and the purchase handlers show it again when there is a result.
void CharacterUpgradeCardInfo::OnEnable() {
    SetShown(Tip_2_Panel, false);
}

namespace {
// The character screen's card list would cover the figure: hidden while the panel is up.
void ShowScreensCards(bool show) {
    if (CharacterScreen* s = CharacterScreen::instance(); s != nullptr && s->isActive())
        s->ShowCardList(show);
}
}  // namespace

void CharacterUpgradeCardInfo::Show() {
    UIBaseScreen::Show();
    ShowScreensCards(false);
    // The framework keeps the anchors only for the card popup; this panel shows the card
    // model above it.
    if (UIModelController* m = UIModelController::Instance()) {
        m->ShowAnchors(true);
        m->ShowPreview(true);
        if (engine::GameObject* a = m->GameOverAnchor()) a->SetActive(false);
    }
}

// Undoes Show: the card model returns to the player's current character, the preview goes off and
// the screen's card list comes back. InstanceOrNull is used, so hiding still finishes when the
// model controller is already gone.
void CharacterUpgradeCardInfo::Hide() {
    if (UIModelController* m = UIModelController::InstanceOrNull()) {
        m->SetCardCharacterToCur();
        m->ShowPreview(false);
    }
    ShowScreensCards(true);
    UIBaseScreen::Hide();
}

// Runs the display steps of Show again, because a popup that lay over the panel may have changed
// the anchors or the list. The final refresh redraws card_ from the stored values, so anything
// bought or chosen in that popup appears here.
void CharacterUpgradeCardInfo::GainFocus() {
    UIBaseScreen::GainFocus();
    ShowScreensCards(false);
    if (UIModelController* m = UIModelController::InstanceOrNull()) {
        m->ShowAnchors(true);
        m->ShowPreview(true);
        if (engine::GameObject* a = m->GameOverAnchor()) a->SetActive(false);
        // Back from a popup over the panel: the figure's clips start again from its breathing.
        m->ReSetCharacterScreenAnimation(false);
    }
    RefreshBySelectCharacter();
}

void CharacterUpgradeCardInfo::OnBack() {
    OnClickClose();
}

// Returns the first entry listed for the trait type. The empty result matters to
// ShowCardCharacterInfo, which then leaves both trait texts as they are instead of writing a blank
// key.
std::string CharacterUpgradeCardInfo::GetLanguageKeyByTraitType(TraitType traitType) const {
    for (const auto& e : languageByTraitTypes)
        if (e.traitType == engine::EnumInt(traitType)) return e.languageKey;
    return "";
}

void CharacterUpgradeCardInfo::SetCurrentCharacterNickName(CharacterType type, int themIndex) {
    GlobalData* data = GlobalData::Instance();
    if (data == nullptr) return;
    const std::vector<LanguageLocalize>* names = nullptr;
    // Outfits count from 1 and theme records from 0, with outfit 0 meaning the character's own
    // name. Outfit 2 therefore reads theme record 1, and outfit 0 never reaches the subtraction.
    if (themIndex <= 0) {
        if (const CharacterData* c = data->GetCharacterData(type)) names = &c->nickName;
    } else if (const ThemeData* t = data->GetThemeData(type, themIndex - 1)) {
        names = &t->nickName;
    }
    if (names == nullptr) return;
    const std::string name = LanguageManager::PickNickName(*names);
    if (name.empty()) return;  // no match: the texts stay as they are
    for (const auto& t : characterNameTitle)
        SetText(t, name);
}

void CharacterUpgradeCardInfo::RefreshBySelectCharacter() {
    ShowCardCharacterInfo(card_, false);
}

// Redraws the whole panel for the card and makes it card_. Everything is computed from stored data
// on each call, so a caller must write its level, coins and symbol counts before calling. With
// isShowTipTwo true the texts change at once but the buttons change 0.2 seconds later; otherwise
// both change in this call.
void CharacterUpgradeCardInfo::ShowCardCharacterInfo(const CharacterSymbolData& card,
                                                     bool isShowTipTwo) {
    SetShown(tutorialMask, false);
    const int step = LocalDB::GetTutorialStep();
    // In these two tutorial steps the mask goes up at once, and after 0.4 seconds the hand is
    // placed at the upgrade button and clicks are enabled. At any other step clicks are enabled
    // immediately. The callback holds a Ref and tests it, because the panel may be gone by the
    // time it runs.
    if (step == 16 || step == 17) {
        SetShown(tutorialMask, true);
        engine::Ref<CharacterUpgradeCardInfo> self(this);
        DelayInvoke::delayDo([self] {
            CharacterUpgradeCardInfo* p = self.Get();
            if (p == nullptr) return;
            if (engine::GameObject* b = p->upgradeBtn.Get(); b && ScreenServices::showTutorialHand)
                ScreenServices::showTutorialHand(b->transform().position(), "Dir_down", b);
            p->canClickUpgrade = true;
        }, 0.4f, true);
    } else {
        canClickUpgrade = true;
    }

    card_ = card;
    const CharacterType c = card.characterType;
    const int t = card.characterThemIndex;
    const bool owned = Owned(c, t);
    const PlayerInfo& player = PlayerInfo::Instance();
    // Selected means that the character is current and this outfit is the one last selected for
    // it. ApplyButtons works out inUse separately from currentThemeIndex, so the two values can
    // differ.
    const bool selected = player.currentCharacter() == engine::EnumInt(c) &&
                          player.GetIndexForLastSelectedTheme(c) == t;
    const int level = Level(c, t);
    const cardpanel::Rows& rows = cardpanel::RowsOf(c, t);
    const cardpanel::LevelRows lr = cardpanel::RowsAtLevel(rows, level);
    // Warns for the first such card only, because this method runs on every refresh and would fill
    // the log. The flag is static and shared by all cards, so a second card without rows is not
    // reported.
    if (!lr.hasRows) {
        static bool logged = false;
        if (!logged) {
            logged = true;
            engine::Debug::LogWarning(std::string("Card panel: ") + std::string(engine::EnumName(c)) +
                               " outfit " + std::to_string(t) +
                               " has no upgrade rows; showing level 0 without a next level");
        }
    }
    characterTraitSkillUpgradeInfo = lr.current;
    upgradeSkillInfo = lr.next;
    // Both conditions are needed: a card without rows must be treated like one at its top level,
    // or the panel would offer a next level taken from an empty row.
    const bool hasNext = lr.hasRows && lr.hasNext;
    // The card symbol's head beside its progress; a head not drawn keeps the template's.
    if (engine::Image* head = sliderHeadIcon.Get())
        if (GlobalData* d = GlobalData::Instance()) {
            const std::string icon = d->GetCharacterSymbolHeadIconSprite(card.symbolType);
            // The sprite is replaced only when its file exists, so a symbol without a drawn head
            // does not leave an empty image beside the bar.
            if (!icon.empty() && engine::Resources::Exists("Sprites/" + icon + ".png"))
                head->sprite = icon;
        }

    SetText(priceCoinText, std::to_string(lr.next.upgradeCoin));
    SetText(priceCoinTextUnlock, std::to_string(lr.next.upgradeCoin));

    if (GlobalData* data = GlobalData::Instance()) {
        const int q = engine::EnumInt(data->GetSymbolQualityByType(card.symbolType));
        // Guards the two three-entry tables, which are indexed by quality minus one: quality 2
        // takes index 1, the purple entry. A value outside 1 to 3 keeps the colour and text
        // already there.
        if (q >= 1 && q <= 3) {
            if (engine::Image* img = qualityBg_image.Get()) img->color = kQualityColors[q - 1];
            SetText(qualityText, Localized(kQualityKeys[q - 1], ""));
        }
    }
    SetCurrentCharacterNickName(c, t);

    SetText(curUpgradeLevel, Localized("card_level", std::to_string(level)));
    SetText(curLevelTimeText, cardpanel::Seconds(lr.current.characterTraitSkill.attributeValue));

    // Trait texts and the next level.
    const std::string key = GetLanguageKeyByTraitType(lr.current.characterTraitSkill.traitType);
    const std::string curPct = cardpanel::Percent(lr.current.characterTraitSkill.traitValue);
    const std::string nextPct = cardpanel::Percent(lr.next.characterTraitSkill.traitValue);
    // Two trait texts appear only for an owned card with a level to gain, for example 5% now and
    // 6% next with the arrow between. For a card not owned or at its top level only
    // triteLanguageTextNext is visible, so it is given the current value, 5%, and not the next
    // one.
    const bool showCurrentTrait = hasNext && owned;
    SetShown(triteLanguageTextCurrent, showCurrentTrait);
    if (!key.empty()) {
        SetText(triteLanguageTextCurrent, Localized(key, curPct));
        SetText(triteLanguageTextNext, Localized(key, showCurrentTrait ? nextPct : curPct));
    }
    SetShown(triteLanguageTextNext, true);
    SetShown(toNextArrowObj, showCurrentTrait);
    SetShown(nextUpgradeLevelAdd, showCurrentTrait);
    // With a next level the group is shown with exactly one of two hints: the upgrade hint when
    // owned, the unlock hint when not. Without one the group and both hints are hidden, and the
    // next-level texts keep their old content unseen.
    if (hasNext) {
        SetText(nextUpgradeLevel, Localized("card_level", std::to_string(level + 1)));
        SetText(nextUpgradeLevelAdd,
                cardpanel::Seconds(lr.next.characterTraitSkill.attributeValue));
        SetShown(nextGroup, true);
        SetShown(toNextTip, owned);
        SetShown(toUnLockTip, !owned);
    } else {
        SetShown(nextGroup, false);
        SetShown(toNextTip, false);
        SetShown(toUnLockTip, false);
    }
    SetShown(curLevelLocked, !owned);
    SetShown(qualityLevelBg_image, owned);
    SetShown(curUpgradeLevel, owned);

    // Symbol-card progress.
    const int need = lr.next.upgradeNeedSymbol.needCount;
    const int have = LocalDB::GetSymbolCount(lr.next.upgradeNeedSymbol.symbolType);
    SetShown(symbolSliderText, hasNext);
    SetText(symbolSliderText, std::to_string(have) + "/" + std::to_string(need));
    // The value is set without a notification because this is display only; no change handler
    // should run from a refresh.
    if (engine::Slider* s = characterSymbolSlider.Get())
        s->SetValueWithoutNotify(cardpanel::Progress(have, need, hasNext));
    SetShown(infoGroup, owned || have >= need);

    // Freezes what the buttons depend on, together with the card it belongs to. The delayed update
    // below uses these values and not the panel's, and compares character and outfit to see
    // whether the panel still shows the same card.
    const Snapshot snap{selected, hasNext, owned, have, need, c, t};
    if (!isShowTipTwo) {
        ApplyButtons(snap);
        return;
    }
    engine::Ref<CharacterUpgradeCardInfo> self(this);
    // A later display of another card keeps its own buttons: a stale update is dropped.
    DelayInvoke::delayDo([self, snap] {
        CharacterUpgradeCardInfo* p = self.Get();
        if (p == nullptr || p->card_.characterType != snap.character ||
            p->card_.characterThemIndex != snap.outfit)
            return;
        p->ApplyButtons(snap);
    }, 0.2f, true);
}

// Turns the snapshot into a CardState and lets ButtonsFor decide, so the visible set is chosen in
// one place. All values come from the snapshot except inUse, which is read from the player at this
// moment. The result is kept in applied_ for appliedButtons().
void CharacterUpgradeCardInfo::ApplyButtons(const Snapshot& s) {
    const PlayerInfo& p = PlayerInfo::Instance();
    cardpanel::CardState st;
    st.owned = s.owned;
    st.selected = s.selected;
    st.inUse = p.currentCharacter() == engine::EnumInt(s.character) &&
               p.currentThemeIndex() == s.outfit;
    st.hasNext = s.hasNext;
    st.have = s.have;
    st.need = s.need;
    applied_ = cardpanel::ButtonsFor(st);
    SetShown(selectBtn, applied_.select);
    SetShown(upgradeBtn, applied_.upgrade);
    SetShown(getCardBtn, applied_.getCard);
    SetShown(UnlockBtn, applied_.unlock);
    SetShown(LockedBtn, applied_.locked);
    SetShown(VipGetBtn, applied_.vipGet);
}

// Buys one level. Level, rows, counts and price are read again here instead of being taken from
// the display, because they may have changed since the last refresh. The outcomes that buy nothing
// return inside the switch; the two that buy leave it with break and share the refresh and
// celebration below.
void CharacterUpgradeCardInfo::OnClickUpgradeBtn() {
    if (!canClickUpgrade) return;
    const CharacterType c = card_.characterType;
    const int t = card_.characterThemIndex;
    const int level = Level(c, t);
    const cardpanel::Rows& rows = cardpanel::RowsOf(c, t);
    const cardpanel::LevelRows lr = cardpanel::RowsAtLevel(rows, level);
    const int need = lr.next.upgradeNeedSymbol.needCount;
    const SymbolType symbol = lr.next.upgradeNeedSymbol.symbolType;
    const int have = LocalDB::GetSymbolCount(symbol);
    const int price = lr.next.upgradeCoin;
    PlayerInfo& player = PlayerInfo::Instance();
    const auto outcome =
        cardpanel::DecideUpgrade(static_cast<int>(rows.size()), level, LocalDB::GetTutorialStep(),
                                 have, need, player.amountOfCoins(), price);
    switch (outcome) {
        // No level is left to buy, so the panel is only redrawn, which brings its buttons in line
        // with the stored level.
        case cardpanel::UpgradeOutcome::AtTop: ShowCardCharacterInfo(card_, false); return;
        case cardpanel::UpgradeOutcome::ShortSymbols:
        case cardpanel::UpgradeOutcome::ShortCoins: {
            const bool coins = outcome == cardpanel::UpgradeOutcome::ShortCoins;
            // All three flags are written so that none stays set from an earlier shortage, and
            // exactly one of the coin and symbol flags ends up true. They must be set before the
            // shop popup is pushed.
            XGlobal::gemNotEnough = false;
            XGlobal::coinNotEnough = coins;
            XGlobal::symbolNotEnough = !coins;
            if (UIScreenController* ui = UIScreenController::InstanceOrNull())
                ui->PushPopup("ShopPopup");
            return;
        }
        // The tutorial upgrade uses up the symbol cards but takes no coins and reports no spend.
        // The step moves to 18 before the redraw below; while it was still 16 or 17,
        // ShowCardCharacterInfo would put the mask and the hand up again.
        case cardpanel::UpgradeOutcome::FreeTutorial:
            SetLevel(c, t, level + 1);
            LocalDB::UpdateSymbolCount(symbol, -need);
            SetShown(tutorialMask, false);
            LocalDB::UpdateTutorialStep(18);
            if (ScreenServices::closeTutorialHand) ScreenServices::closeTutorialHand(upgradeBtn.Get());
            break;
        case cardpanel::UpgradeOutcome::Paid:
            // Need and price were read before the level changed, so the cost is that of the level
            // being bought. Going from level 3 to 4 with 500 coins at a price of 200 stores level
            // 4 and leaves 300 coins.
            SetLevel(c, t, level + 1);
            LocalDB::UpdateSymbolCount(symbol, -need);
            player.amountOfCoins(player.amountOfCoins() - price);
            ReportSpend(price);
            TasksManager::Instance().PlayerDidThis(MissionType::UpgradePropCoin, price, -1);
            break;
    }
    // Sent after the level, symbols and coins are stored, so that whoever listens reads the new
    // numbers.
    MsgFacade::sendMsg(MsgType::UpdateNums);
    ShowCardCharacterInfo(card_, true);
    SetShown(Tip_2_Panel, true);
    if (UIEffectsManage* fx = UIEffectsManage::Instance())
        if (engine::GameObject* b = upgradeBtn.Get())
            fx->Play_CharUnlock(b->transform().position() + engine::Vector3{0, 3, 0});
    if (UIModelController* m = UIModelController::InstanceOrNull())
        m->CharacterScreenUpgradeAnimation();
    // The local level still holds the value from before the purchase, so level + 1 is the level
    // just reached.
    CelebrationPopup::Open(c, t, CelebrationPopup::Kind::Upgrade, level + 1);
}

// Unlocks the card through CharacterScreenManager and settles the cost only afterwards. Price and
// need come from the row after the stored level, read before the purchase, so the charge matches
// the price the panel showed. An owned card returns at once and is never charged.
void CharacterUpgradeCardInfo::OnClikUnLockCharacter() {
    const CharacterType c = card_.characterType;
    const int t = card_.characterThemIndex;
    const cardpanel::LevelRows lr = cardpanel::RowsAtLevel(cardpanel::RowsOf(c, t), Level(c, t));
    const int need = lr.next.upgradeNeedSymbol.needCount;
    const int price = lr.next.upgradeCoin;
    const int have = LocalDB::GetSymbolCount(card_.symbolType);
    PlayerInfo& player = PlayerInfo::Instance();
    switch (cardpanel::DecideUnlock(Owned(c, t), have, need, player.amountOfCoins(), price)) {
        case cardpanel::UnlockOutcome::AlreadyOwned: return;
        case cardpanel::UnlockOutcome::Short:
            XGlobal::gemNotEnough = false;
            XGlobal::coinNotEnough = true;
            XGlobal::symbolNotEnough = false;
            if (UIScreenController* ui = UIScreenController::InstanceOrNull())
                ui->PushPopup("ShopPopup");
            return;
        case cardpanel::UnlockOutcome::Buy: break;
    }
    // The one purchase path of the character screen: the manager selects the bought card and
    // celebrates it once.
    // The unlock bursts stand at the screen's unlock control; without the screen there are none.
    CharacterScreenView view{};
    const CharacterScreenView* at = nullptr;
    if (CharacterScreen* s = CharacterScreen::instance(); s != nullptr && s->symbolUnlockBtn) {
        view.symbolUnlockBtn = s->symbolUnlockBtn->transform().position();
        at = &view;
    }
    CharacterScreenManager::Instance().PurchaseCharacter(
        CharacterScreenManager::CharacterPurchaseInitiator::characterScreen, c, t, at);
    // The coins and the level go with the unlock: a purchase that did not unlock the card (it
    // failed, or waits for a payment) takes nothing here.
    if (!Owned(c, t)) {
        engine::Debug::LogWarning("Card panel: the unlock of " + std::string(engine::EnumName(c)) +
                           " outfit " + std::to_string(t) + " did not complete; no coins taken");
        return;
    }
    // The level is read again after the purchase and raised by one, so a stored 0 becomes 1. From
    // here on the order is as for an upgrade: store, notify, then redraw with the delayed buttons.
    const int level = Level(c, t) + 1;
    SetLevel(c, t, level);
    ReportSpend(price);
    player.amountOfCoins(player.amountOfCoins() - price);
    MsgFacade::sendMsg(MsgType::UpdateNums);
    ShowCardCharacterInfo(card_, true);
    SetShown(Tip_2_Panel, true);
    if (UIModelController* m = UIModelController::InstanceOrNull())
        m->SetCurCharacterToCard(c, t);
}

// The refresh has to follow the choice, because the selected state and the buttons are worked out
// from the player's stored selection.
void CharacterUpgradeCardInfo::OnClickSelect() {
    charscreen::ChooseCard(card_.characterType, card_.characterThemIndex);
    RefreshBySelectCharacter();
}

void CharacterUpgradeCardInfo::OnClickAttributes() {
    // The attribute popup shows the card the screen shows: the panel's.
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    // Character and outfit are both set before the popup is pushed; setting only one would pair it
    // with the outfit or character of another card.
    m.CurrentShowCharacter(card_.characterType);
    m.CurrentShowThemeIdx(card_.characterThemIndex);
    if (UIScreenController* ui = UIScreenController::InstanceOrNull())
        ui->PushPopup("CharacterBufferPopup");
}

// Builds the card list afresh and finds the card by character and outfit, leaving the symbol out
// of the comparison. A card not in the list is returned as both of its own neighbours, which also
// keeps an empty list away from the modulo below.
std::pair<CharacterSymbolData, CharacterSymbolData> CharacterUpgradeCardInfo::NeighboursOf(
    const CharacterSymbolData& card) {
    const std::vector<CharacterSymbolData> cards = charscreen::BuildCardList().cards;
    const int n = static_cast<int>(cards.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (cards[i].characterType == card.characterType &&
            cards[i].characterThemIndex == card.characterThemIndex)
            at = i;
    if (at < 0) return {card, card};
    // Adding n before the modulo keeps the index from going negative. With 5 cards, the first (0)
    // has 4 before it and 1 after it; the last (4) has 3 before it and 0 after it.
    return {cards[(at + n - 1) % n], cards[(at + 1) % n]};
}

// Only the sign of step is used: a positive value goes to the next card, a negative one to the
// previous, one place at a time. card_ changes when the turn arrives and not when it starts, so
// until then the panel still shows and acts on the old card.
bool CharacterUpgradeCardInfo::ShowNeighbourCard(int step) {
    UIModelController* m = UIModelController::InstanceOrNull();
    if (m == nullptr || step == 0 || m->IsInTurning()) return false;
    const auto [pre, next] = NeighboursOf(card_);
    const CharacterSymbolData target = step > 0 ? next : pre;
    engine::Ref<CharacterUpgradeCardInfo> self(this);
    // ResetTurn comes before the checks on the panel, so the carousel is released even if the
    // panel was closed during the turn. Then the panel, the card model and the neighbours on both
    // sides move to the target together. The target is captured by value because this runs after
    // the method has returned.
    auto arrived = [self, target] {
        UIModelController* models = UIModelController::InstanceOrNull();
        if (models != nullptr) models->ResetTurn();
        CharacterUpgradeCardInfo* panel = self.Get();
        if (panel == nullptr || !panel->isActive() || models == nullptr) return;
        panel->ShowCardCharacterInfo(target, false);
        models->SetCurCharacterToCard(target.characterType, target.characterThemIndex);
        const auto [p, n] = NeighboursOf(target);
        models->PlaceCarouselNeighbours(p.characterType, p.characterThemIndex, n.characterType,
                                        n.characterThemIndex);
    };
    return step > 0 ? m->Turn(arrived) : m->TurnBack(arrived);
}

void CharacterUpgradeCardInfo::OnClickPanelTwoClose() {
    SetShown(Tip_2_Panel, false);
}

// The card list is rebuilt before its items are refreshed, and both happen before the popup
// closes, so the screen is already up to date when it is seen again.
void CharacterUpgradeCardInfo::OnClickClose() {
    if (UIModelController* m = UIModelController::InstanceOrNull()) m->SetCardCharacterToCur();
    // The cards show what changed while the panel was open (an unlock, a level, a choice).
    if (CharacterScreen* s = CharacterScreen::instance()) {
        s->InitCharacterCardItem();
        s->RefreshAllCardItem();
    }
    if (UIScreenController* ui = UIScreenController::InstanceOrNull()) ui->ClosePopup(nullptr);
}

// The panel closes first, because the bar then switches to another page and the popup would
// otherwise stay above it.
void CharacterUpgradeCardInfo::OnClickGetCard() {
    OnClickClose();
    if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance()) bar->OnClickButtonByIndex(0);
}

void CharacterUpgradeCardInfo::OnClikVipGetBtn() {
    if (UIScreenController* ui = UIScreenController::InstanceOrNull()) {
        ui->ClosePopup(nullptr);
        ui->PushPopup("SubscribePopup");
    }
}

// "Wuffel" has no colon and gives outfit 0; "Wuffel:2" gives outfit 2. "Wuffel:", "Wuffel:-1" and
// "Wuffel:123" are rejected, as are an unknown name and None. The symbol is not part of the text
// and is looked up from character and outfit.
std::optional<CharacterSymbolData> CharacterUpgradeCardInfo::ParseCard(std::string_view text) {
    const auto colon = text.find(':');
    const auto character = engine::EnumParse<CharacterType>(text.substr(0, colon));
    if (!character || *character == CharacterType::None) return std::nullopt;
    int outfit = 0;
    if (colon != std::string_view::npos) {
        const std::string_view n = text.substr(colon + 1);
        // One or two digits and nothing else may pass, so stoi below can neither throw nor
        // overflow.
        if (n.empty() || n.size() > 2 || n.find_first_not_of("0123456789") != n.npos)
            return std::nullopt;
        outfit = std::stoi(std::string(n));
    }
    CharacterSymbolData card;
    card.characterType = *character;
    card.characterThemIndex = outfit;
    card.symbolType = cardpanel::CardSymbol(*character, outfit);
    return card;
}

// The static flag makes repeated calls harmless; without it each call would add another subscriber
// to OnScreenOpened.
void CharacterUpgradeCardInfo::InstallDevelopmentOpen() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Development: "debugCardPanel" ("Wuffel" or "Wuffel:2") opens that card's panel when the
    // main menu first shows in a game; "debugCelebration" (same form) then celebrates a card.
    UIScreenController::OnScreenOpened.Add([](const std::string& name, bool isPopup) {
        if (isPopup || name != "FrontUI") return;
        const std::string panel = engine::Settings::GetString("debugCardPanel", "");
        const std::string party = engine::Settings::GetString("debugCelebration", "");
        if (panel.empty() && party.empty()) return;
        // Remembers the world in which the settings were last acted on, so returning to the main
        // menu in the same world does not open the panel again. The pointer is only compared,
        // never followed. With no current world both sides start as null and nothing opens.
        static const engine::World* openedIn = nullptr;
        const engine::World* world = engine::World::CurrentOrNull();
        if (world == openedIn) return;
        openedIn = world;
        // The strings are copied into the callback because it runs after this handler has
        // returned. With both settings given, the panel opens first and the celebration after it.
        DelayInvoke::delayDo([panel, party] {
            if (!panel.empty()) {
                if (auto card = ParseCard(panel))
                    Open(*card, false);
                else
                    engine::Debug::LogWarning("debugCardPanel: no card " + panel);
            }
            if (!party.empty()) {
                if (auto card = ParseCard(party))
                    CelebrationPopup::Open(card->characterType, card->characterThemIndex,
                                           CelebrationPopup::Kind::Unlock,
                                           std::max(Level(card->characterType,
                                                          card->characterThemIndex), 1));
                else
                    engine::Debug::LogWarning("debugCelebration: no card " + party);
            }
        }, 0.1f, true);
    });
}
