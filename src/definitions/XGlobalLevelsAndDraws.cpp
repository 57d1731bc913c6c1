// The global controller's level curve and card-bag draws, which forward to PlayerLevelCurve and
// CardDraws (the profile and the local store use those directly), and the state that screens
// of other subsystems hand to each other through the controller.
#include "definitions/CardDraws.h"
#include "definitions/XGlobal.h"
#include "profile/PlayerLevelCurve.h"

// These statics belong to no single screen: one sets a value and another reads it later, so a
// value stays until it is overwritten or ResetHandOverState runs. A field added here needs a line
// there as well, or its old value outlives the reset.
bool XGlobal::CharModelLoaded = false;
bool XGlobal::CoinEffectLoaded = false;
bool XGlobal::EFXLoaded = false;
bool XGlobal::firstconnectwithfbLoginPopshow = false;
bool XGlobal::IsMailLoadFailure = false;
ShopTabType XGlobal::shopTabReadyShow = ShopTabType::None;
bool XGlobal::ingredientNotEnough = false;
bool XGlobal::NotEnoughSymbolToShop = false;
CardBagType XGlobal::curReadyCardBagType = CardBagType::None;
engine::Ref<engine::Component> XGlobal::curSelectUICardItem;
int XGlobal::curCardBagReadyOpenTimes = 0;
int XGlobal::curCardBagReadyOpenCount = 0;
bool XGlobal::InOpenCardnoOUT = false;
bool XGlobal::GameOverToOpenCard = false;
bool XGlobal::PayToOpenCard = false;
int XGlobal::curSelectFoodIdx = 0;
bool XGlobal::newHighScore = false;
bool XGlobal::newPlayerLevel = false;
float XGlobal::layZpre = 0;
bool XGlobal::otherFoodFeed = false;

// Puts every hand-over field back to the value it has at its definition above. The two lists must
// agree, otherwise the state after a reset differs from the state at program start.
void XGlobal::ResetHandOverState() {
    CharModelLoaded = CoinEffectLoaded = EFXLoaded = false;
    firstconnectwithfbLoginPopshow = false;
    IsMailLoadFailure = false;
    shopTabReadyShow = ShopTabType::None;
    ingredientNotEnough = NotEnoughSymbolToShop = false;
    curReadyCardBagType = CardBagType::None;
    // Clearing the reference keeps a later screen from picking up the card item that an earlier
    // one selected.
    curSelectUICardItem = nullptr;
    curCardBagReadyOpenTimes = curCardBagReadyOpenCount = 0;
    InOpenCardnoOUT = GameOverToOpenCard = PayToOpenCard = false;
    curSelectFoodIdx = 0;
    newHighScore = newPlayerLevel = false;
    layZpre = 0;
    otherFoodFeed = false;
}

// The result is a view that owns no text. Code that needs the name for longer or wants to append
// to it can copy it into a std::string, as UploadCatchedException does with its id.
std::string_view XGlobal::GameSoundName(GameSound sound) {
    return engine::EnumName(sound);
}

// ---- level curve ----

int XGlobal::GetLevelRateByLevel(int level) {
    // This and the calls below pass their arguments on unchanged and cache nothing, so limits on
    // level or exp are a matter for PlayerLevelCurve, and a change to the curve there reaches
    // callers of both classes.
    return PlayerLevelCurve::GetLevelRateByLevel(level);
}

int XGlobal::GetOlderLeveRateByLevel(int level) {
    return PlayerLevelCurve::GetOlderLeveRateByLevel(level);
}

int XGlobal::CalcExpOneLevel(int level) {
    return PlayerLevelCurve::CalcExpOneLevel(level);
}

// This overload takes the curve's inputs from the caller instead of a level alone. All five are
// int, so swapped arguments still compile; levelRate comes last here.
int XGlobal::CalcExpOneLevel(int cRate, int level, int a, int b, int levelRate) {
    return PlayerLevelCurve::CalcExpOneLevel(cRate, level, a, b, levelRate);
}

int XGlobal::CalcExpAllLevl(int level) {
    return PlayerLevelCurve::CalcExpAllLevl(level);
}

int XGlobal::CalcOlderExpAllLevel(int level) {
    return PlayerLevelCurve::CalcOlderExpAllLevel(level);
}

int XGlobal::CalcLevelByExp(int exp) {
    return PlayerLevelCurve::CalcLevelByExp(exp);
}

int XGlobal::CalcOlderLevelByExp(int exp) {
    return PlayerLevelCurve::CalcOlderLevelByExp(exp);
}

int XGlobal::GetPlayerCurLevel() {
    return PlayerLevelCurve::GetPlayerCurLevel();
}

int XGlobal::GetOlderPlayerLevel() {
    return PlayerLevelCurve::GetOlderPlayerLevel();
}

float XGlobal::GetPlayerCurLevelUpPercent(int curLevel) {
    return PlayerLevelCurve::GetPlayerCurLevelUpPercent(curLevel);
}

float XGlobal::GetPlayerCurLevelUpPercent() {
    return PlayerLevelCurve::GetPlayerCurLevelUpPercent();
}

int XGlobal::GetPlayerScoreBooster() {
    return PlayerLevelCurve::GetPlayerScoreBooster();
}

float XGlobal::GetPlayerCoinBooster() {
    return PlayerLevelCurve::GetPlayerCoinBooster();
}

int XGlobal::GetMaxLevelByLevelRate(int levelRate) {
    return PlayerLevelCurve::GetMaxLevelByLevelRate(levelRate);
}

// The order differs from the five-argument CalcExpOneLevel: levelRate is second here, straight
// after cRate, and a and b close the list.
int XGlobal::GetLevelRateMaxExp(int cRate, int levelRate, int a, int b) {
    return PlayerLevelCurve::GetLevelRateMaxExp(cRate, levelRate, a, b);
}

// ---- card-bag and symbol-box draws ----

const Card* XGlobal::OpenCardBag(CardBagType cardBagType, bool tenMustHit) {
    // The wrapper makes the draw and nothing else; handing a card to the player through the
    // controller is the separate call ReceiveCardReward.
    return CardDraws::OpenCardBag(cardBagType, tenMustHit);
}

void XGlobal::ReceiveCardReward(const Card* card) {
    CardDraws::ReceiveCardReward(card);
}

const BoxBag* XGlobal::OpenSymbolBoxBag(CardBagType cardBagType, int openIndex) {
    return CardDraws::OpenSymbolBoxBag(cardBagType, openIndex);
}

const Card* XGlobal::OpenSymbolCard(CardBagType cardBagType, int openIndex) {
    return CardDraws::OpenSymbolCard(cardBagType, openIndex);
}

CharacterSymbolData XGlobal::GetCharacterTypeThemIndexBySymbolType(SymbolType s) {
    return CardDraws::GetCharacterTypeThemIndexBySymbolType(s);
}
