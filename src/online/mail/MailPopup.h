// The inbox popup of the main menu ("MailPopup"): one row per mail of XGlobal::mailDataList (the
// latest fetch), a notice with a read button or a reward mail with its goods and a claim button.
//
// Claiming credits the mail's goods and saves them first, marks the mail claimed (its stored
// read state), and only then asks the back end to delete it: a mail is claimed once whatever
// the back end answers, and never deleted before its goods are the player's. A mail already
// claimed (also by an earlier start) shows "claimed" and claims nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ScrollCellCallBack.h"
#include "definitions/MailData.h"
#include "engine/Routine.h"
#include "ui/framework/UIBaseScreen.h"

class MailPopup : public UIBaseScreen {
public:
    static MailPopup* instance() { return instance_.Get(); }
    static constexpr float kMailTimeOutSeconds = 5;
    static constexpr float kCloseDelaySeconds = 0.02f;
    void Awake() override;
    void OnDestroy() override;
    void Show() override;
    void Hide() override;
    void Update() override;

    // The close button: the inbox closes a moment later, once however often it is tapped, and
    // `finishAction` (when given) runs then.
    void DelayClose(std::function<void()> finishAction);
    bool closing = false;
    void UpdateMailList();
    MailData* GetMailbyIdx(int idx);
    int shownRows = 0;

private:
    void InitShow();
    void RequestMailTimeOut(float delayTime);
    void StopMailTimeOut();
    void QueryMailDataCallBack();
    void SetOverlay(std::string_view path, bool active);
    engine::RoutineHandle mailTimeOut_{};
    static inline engine::Ref<MailPopup> instance_;
};

class MailItem : public ScrollCellCallBack {
public:
    void Awake() override;
    void ScrollCellIndex(int idx) override;
    void UpdateData(const MailData& mail);
    void OnClickClaimWeekReward();
    void OnClickHasRead();
    // The row's entry: it rests on its first look (faded out, a little smaller) and comes in
    // after its position among the rows times `itemAnimDelayTime`, so the shown rows come in
    // one after another from the top. A row without the tweens just shows.
    void DelayShowAnim();
    static constexpr float itemAnimDelayTime = 0.1f;
    int itemIdx = -1;
    std::string mailId;  // the mail shown

private:
    MailData* Shown();
    void FlyGoods(const std::vector<GoodsData>& goods);
    void SetText(std::string_view path, const std::string& value);
    void SetActive(std::string_view path, bool active);
};
