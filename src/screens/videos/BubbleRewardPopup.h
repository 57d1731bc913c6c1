// The main menu's reward bubble ("BubbleRed"): one of two packages is offered for a rewarded
// video, package 1 (coins) with 51 chances in 100, package 2 (coins, gems and a character
// symbol drawn from the rows open at the player's level) with 49. A watched video hands the
// package to the claim display once; a video's answer counts only for the request it answers.
#pragma once

#include <vector>

#include "definitions/BoxBags.h"
#include "definitions/Goods.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "profile/SharedEnums.h"
#include "ui/framework/UIBaseScreen.h"

class MainBubbleRewardPopUp : public UIBaseScreen {
public:
    void Awake() override;
    void Show() override;
    void Hide() override;
    void OnBack() override;
    void GetBubbleReward();
    void OnClose();
    // The first row open at `level` whose running weight exceeds a draw in [0, sum); nullptr
    // when no row is open or every open weight is 0.
    const BoxBag* OpenSymbolBoxBag(int level) const;
    static int ConverSymbolTypeToGoodId(SymbolType type);

    // Tests: the video request made, and its answer.
    int VideoRequest() const { return videoRequest_; }
    void AnswerVideo(int request, int package);

    static void Reflect(engine::FieldList<MainBubbleRewardPopUp>& f);

    engine::Ref<engine::GameObject> Panel_1;
    engine::Ref<engine::GameObject> Panel_2;
    engine::Ref<engine::Text> text_Reward1CoinNum;
    engine::Ref<engine::Text> text_Reward2CoinNum;
    engine::Ref<engine::Text> text_Reward2GemNum;
    engine::Ref<engine::Text> text_Reward2SymbolNum;
    engine::Ref<engine::Image> image_Reward2Symbol;
    std::vector<GoodsData> good_1;
    std::vector<GoodsData> good_2;
    std::vector<BoxBag> bags;
    SymbolType curSelectSymbol = SymbolType::None;
    int curRewardNum = 0;

private:
    bool bound_ = false;
    bool symbolReady_ = false;
    int videoRequest_ = 0;
    bool videoAnswered_ = true;
};
