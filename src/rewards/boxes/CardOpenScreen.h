// The box screen ("CardOpenScreen", the bottom bar's first tab): the four box slots, one
// CardOpenItem each, and a shop row of three symbol boxes (blue free every four hours, purple
// for coins or a key, gold for gems or a key).
//
// A slot shows its stored state: empty, a box waiting to be started, counting down (time left
// and the gem price to finish now, on the injectable clock; frozen at 03:00:00 until the server
// time is known), ready, or queued. A tap on a ready box opens it (OpenSymbolCardPopUp); a tap
// on any other box opens the box tips (CardTipsPopUp) for that slot.
#pragma once

#include <vector>

#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "profile/SharedEnums.h"
#include "rewards/boxes/UICardItem.h"
#include "ui/framework/UIBaseScreen.h"

class CardOpenItem : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    // Redraws the slot from the profile; `hasotherCD`: some slot counts down.
    void ShowUIItemState(bool hasotherCD);
    // Whether the counting box may be skipped by video.
    bool GetItemVideo() const;
    void OnClickOpenCardBtn();

    static void Reflect(engine::FieldList<CardOpenItem>& f);

    int curCardIndex = 0;
    engine::Ref<engine::GameObject> has_box, no_box, box_no_open, box_no_open_lock, box_queue,
        box_cd, box_open, box_Mesh, video_obj, gem_obj;
    engine::Ref<engine::Text> waitTime, boxcdprice;
    BoxOpenState curBoxOpenstate = BoxOpenState::NO_Card;
    BoxOpenState lastBoxOpenstste = BoxOpenState::NO_Card;

private:
    void Lookup();
    engine::GameObject* unlock_btn_ = nullptr;
    engine::GameObject* boxfree_ = nullptr;
    engine::GameObject* boxnormal_ = nullptr;
    engine::GameObject* boxTimeNeed_ = nullptr;
    bool looked_ = false;
};

class CardOpenScreen : public UIBaseScreen {
public:
    void Awake() override;
    void Update() override;
    void Show() override;
    void GainFocus() override;
    void Hide() override;
    void OnBack() override;

    void InitAllCardItem();
    // A subscriber's first showing on a new local day adds one purple-box key.
    void CheckNewDay();
    void RefreshTutorialStep();
    void FreshFirstBoxUI();
    void CloseTurtorial();

    // ---- shop row ----
    void OpenShopBox_firstFree();
    void OpenShopBox_first();
    void OpenShopBox_sceond();
    void OpenShopBox_sceond_ByKey();
    void OpenShopBox_third();
    void OpenShopBox_third_ByKey();

    static void Reflect(engine::FieldList<CardOpenScreen>& f);
    static CardOpenScreen* instance() { return instance_.Get(); }

    std::vector<engine::Ref<CardOpenItem>> cardOpenItems;
    std::vector<engine::Ref<UICardItem>> cardItems;  // the card-bag row
    engine::Ref<engine::GameObject> TutorialMask;
    engine::Ref<engine::Text> freeBlue, freePurple, sliveBlue, slivePurple, sliveGold, goldBlue,
        goldPurple, goldGold;
    engine::Ref<engine::GameObject> FirstVideoBtn, Free_btn;
    engine::Ref<engine::Text> FirstTimeCD;
    engine::Ref<engine::GameObject> box_1_Coin, box_1_Key, box_2_Coin, box_2_Key;
    engine::Ref<engine::Text> box_1_KeyNum, box_2_KeyNum;
    bool IsFirstBoxUI = true;
    bool sendFreeShowTrack = false;

private:
    void ShowRanges();
    engine::GameObject* noBoxTips_ = nullptr;
    bool bound_ = false;
    static engine::Ref<CardOpenScreen> instance_;
};
