// The battle-pass popups of the main menu:
// - BattlePassPopUp ("UIPrefab/Popups/BattlePassPopUp", opened by the menu's battle-pass button):
//   the season clock, the level the season meters reached, the progress to the next level and the
//   reward ladder (a recycled list; row 0 is a header, row i shows level i) with a free and a
//   medal claim per level.
// - BuyMedalPopUp ("UIPrefab/Popups/BuyMedalPopUp", from the buy button): the medal pass for
//   gems; a purchase is announced as PaySuccess with the body 33.
//
// A season whose end passes while the popup shows is reset once and asked for again, with at
// most one request outstanding: an expired reply does not make the popup ask every frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/MsgMediator.h"
#include "core/ScrollCellCallBack.h"
#include "core/SpirraScrollRect.h"
#include "engine/Event.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "definitions/BattlePassSeason.h"
#include "ui/framework/UIBaseScreen.h"

// The purchase code of the medal pass on the message bus.
inline constexpr int kMedalPassPurchase = 33;

class BattlePassPopUp : public UIBaseScreen, public MsgMediator {
public:
    void Awake() override;
    void OnDestroy() override;
    void Show() override;
    void Hide() override;
    void Update() override;

    void ShowBattlePassDate(const std::string& obj);
    void RestBattlePassDate();
    void OnClickClosePop();
    void RefreshScrollRect();
    void OnClickBuyMedal();
    // Shows the season picture at `path` (an http or https address) in seasonImg once it has
    // been downloaded (kept in the picture cache, so a later showing reads the file). A failed
    // download leaves the picture as it was; a reply for an address no longer asked for (a newer
    // season arrived meanwhile) is dropped.
    void LoadImage(const std::string& path);
    void handleMsg(MsgType msgId, const std::any& body, const Action& action1,
                   const Action& action2) override;

    // A season with a known end that has not passed.
    static bool SeasonActive();
    // Seconds of the season clock now (the server time shifted back to the season's clock).
    static int64_t ClockSeconds();

    static BattlePassPopUp* instance() { return instance_.Get(); }
    static void Reflect(engine::FieldList<BattlePassPopUp>& f);

    // What the header shows after a parse (for the headless report and tests).
    struct Shown {
        int level = 0;
        int toNext = 0;
        bool atMax = false;
        float fill = 0;
        int meters = 0;
        std::string season;
    };
    static engine::Event<const Shown&> OnShown;
    // A claim pressed: the side ("free"/"medal"), the level and the result's name.
    static engine::Event<const std::string&, int, const std::string&> OnClaim;
    // Season resets (new season number or an ended season).
    static inline int resetsForTests = 0;
    // A season picture arrived: its address and the sprite it is shown by (empty on failure).
    static engine::Event<const std::string&, const std::string&> OnSeasonPicture;

    // ---- template ----
    engine::Ref<SpirraScrollRect> scrollRect;
    engine::Ref<engine::Text> seasonIndexText;
    engine::Ref<engine::Image> seasonImg;
    engine::Ref<engine::Text> seasonRemainsText;
    engine::Ref<engine::Text> medalLevel;
    engine::Ref<engine::Image> medalSlider;
    engine::Ref<engine::Text> toNextMedalMeter;
    engine::Ref<engine::GameObject> buySuccess;
    engine::Ref<engine::GameObject> buyBtn;

    // ---- state ----
    int rewardAllNum = 0;
    std::optional<double> endMedalTimeSeconds;  // on the season clock
    bool getEndMedalTime = false;
    std::vector<battlepass::LadderRow> dataList;
    bool hasShow = false;

private:
    void SetLocalized(engine::Text* text, std::string_view key, std::string_view a,
                      std::string_view b, const std::string& fallback);
    void ShowBuyButton();
    void RequestSeason();

    static engine::Ref<BattlePassPopUp> instance_;
    bool bound_ = false;
    std::string picAsked_;  // the season picture address last asked for
    std::string picShown_;  // the address whose picture seasonImg shows
    std::string picFailed_;  // an address that failed during this showing
    std::optional<double> resetForEnd_;  // the ended season end a reset already ran for
    static inline bool requestOutstanding_ = false;
};

class BattlePassRewardItem : public ScrollCellCallBack {
public:
    void ScrollCellIndex(int idx) override;
    void ScrollCellReturn() override { rowIndex = -1; }
    void OnClickGetFreeReward();
    void OnClickGetMedalReward();

    int rowIndex = -1;
    int medalLevelNum = 0;
    int curMedalLevelMeter = 0;

private:
    void FillSide(engine::GameObject* claimBtn, const char* side, int id, int num, bool claimed,
                  bool locked, bool claimable, int level);
    void ClaimSide(battlepass::Side side);
    // The slot whose picture shows reward `id` (coins, gems and keys in theirs, ingredients in
    // the food slot, symbols in the symbol slot); none outside 1..32.
    static const char* GetRewardSpriteById(int id);
    // The analytics of a claim's credited goods, then their claim display.
    static void GetRewardById(const std::vector<GoodsData>& goods);
    bool bound_ = false;
    engine::Ref<engine::GameObject> freeBtn_;
    engine::Ref<engine::GameObject> medalBtn_;
};

class BuyMedalPopUp : public UIBaseScreen, public MsgMediator {
public:
    void Awake() override;
    void OnDestroy() override;
    void Show() override;
    void OnClickBuy();
    void OnClickClose();
    void handleMsg(MsgType msgId, const std::any& body, const Action& action1,
                   const Action& action2) override;
    static void Reflect(engine::FieldList<BuyMedalPopUp>& f);

    // The last purchase's result (for the headless report and tests).
    static engine::Event<const std::string&> OnBuy;

    engine::Ref<engine::GameObject> buyMedal;
    engine::Ref<engine::GameObject> buyMedal_CN;
    int CNBuyGem = 60;

private:
    bool bound_ = false;
};
