/*
 * Fills the inbox popup from the live mail list of XGlobal and handles taps on its rows. Show
 * resets the row count and starts a time-out beside the loading note; whichever comes first, mail
 * seen by Update or the time-out, decides what replaces that note. The scroll list then hands each
 * cell an index, and the cell looks its mail up through the popup instance. Rows keep an index and
 * a mail id rather than a pointer, so a tap looks the mail up again before it changes anything.
 */
#include "online/mail/MailPopup.h"

#include "core/DelayInvoke.h"
#include "core/MsgFacade.h"
#include "core/GlobalInit.h"
#include "core/SpirraScrollRect.h"
#include "definitions/XGlobal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Tween.h"
#include "native/OzmiCloud.h"
#include "online/BackendReply.h"
#include "online/QuelmCloudRequests.h"
#include "rewards/RewardServices.h"
#include "ui/widgets/CoinsAnimation.h"
#include "profile/LocalDB.h"
#include "ui/framework/UIScreenController.h"

namespace {

// Points at the list itself, not a copy, so changes made through it reach XGlobal. Null while
// there is no XGlobal; callers treat that like an empty inbox.
std::vector<MailData>* Inbox() {
    XGlobal* x = XGlobal::instance();
    return x != nullptr ? &x->mailDataList : nullptr;
}

// The search resumes behind the inserted text, so a value that happens to contain the placeholder
// is not replaced again. `what` must not be empty, since an empty pattern matches everywhere and
// the loop would not end.
void Replace(std::string& text, std::string_view what, std::string_view with) {
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// The text with its placeholders: {year} and {week} from the type's "<tag>:<yyyyww>", {rank}
// and {score}.
std::string MailText(const MailData& mail) {
    std::string text = mail.mailContent;
    // A type of "week:202407" gives year "2024" and week "07". Without a colon, or with too few
    // characters behind it, the placeholder becomes empty text instead of staying visible to the
    // player.
    const size_t colon = mail.type.find(':');
    const std::string date = colon == std::string::npos ? "" : mail.type.substr(colon + 1);
    Replace(text, "{year}", date.size() >= 4 ? date.substr(0, 4) : "");
    Replace(text, "{week}", date.size() >= 6 ? date.substr(4, 2) : "");
    Replace(text, "{rank}", mail.rank);
    Replace(text, "{score}", mail.score);
    return text;
}

}  // namespace

// ---------------------------------------------------------------- the popup

void MailPopup::Awake() {
    // The first popup alive keeps the instance; a second one does not take it over.
    if (!instance_.Get()) instance_ = this;
    BindButton("Window/CloseBtn", "OnClose", [this] { DelayClose(nullptr); });
}

void MailPopup::DelayClose(std::function<void()> finishAction) {
    // One close however often the button is tapped before it happens.
    if (closing || !gameObject().activeInHierarchy()) return;
    // Stays set until Hide clears it, which is what blocks further taps during the delay.
    closing = true;
    engine::Ref<MailPopup> self(this);
    DelayInvoke::delayDo(
        [self, finishAction = std::move(finishAction)] {
            // The popup may be destroyed or hidden during the delay. The Ref covers the first case
            // and the cleared `closing` the second; in both, finishAction is dropped as well.
            MailPopup* popup = self.Get();
            if (popup == nullptr || !popup->closing) return;  // hidden meanwhile
            OzmiCloud::Instance().Statistics("", "", "Inter_UIswitch_Show", 0, 0);
            // Only the inbox itself is closed: another popup that came over it stays.
            UIScreenController* c = UIScreenController::InstanceOrNull();
            if (c != nullptr && c->GetCurrentPopupName() == "MailPopup") c->ClosePopup();
            // Runs even when another popup was on top and ClosePopup was skipped.
            if (finishAction) finishAction();
        },
        kCloseDelaySeconds, false);
}

void MailPopup::OnDestroy() {
    StopMailTimeOut();
    // Cleared only by its owner, so destroying a second popup leaves the registered one reachable.
    if (instance_.Get() == this) instance_ = nullptr;
}

void MailPopup::Show() {
    UIBaseScreen::Show();
    // Zero rows marks the list as not yet filled. Without this reset a reopened popup would skip
    // its loading note, and Update would not pick up mail that arrives late.
    shownRows = 0;
    InitShow();
}

void MailPopup::Hide() {
    StopMailTimeOut();
    closing = false;
    UIBaseScreen::Hide();
}

void MailPopup::SetOverlay(std::string_view path, bool active) {
    if (auto* t = transform().Find(path)) t->gameObject().SetActive(active);
}

// Puts up the loading state first and lets UpdateMailList take it down in the same call when mail
// is already there. The time-out is started either way; with rows shown it later finds nothing to
// do.
void MailPopup::InitShow() {
    SetOverlay("Window/NoNet", false);
    RequestMailTimeOut(kMailTimeOutSeconds);
    SetOverlay("Window/Loading", shownRows == 0);
    SetOverlay("Window/Empty", false);
    UpdateMailList();
}

void MailPopup::RequestMailTimeOut(float delayTime) {
    // Drops a running timer first, so at most one time-out is pending per popup.
    StopMailTimeOut();
    engine::Ref<MailPopup> self(this);
    mailTimeOut_ = DelayInvoke::delayDo(
        [self] {
            if (MailPopup* popup = self.Get()) {
                // The routine is running at this point, so its handle is emptied before
                // QueryMailDataCallBack calls StopMailTimeOut; otherwise it would be asked to stop
                // itself.
                popup->mailTimeOut_ = {};
                popup->QueryMailDataCallBack();
            }
        },
        delayTime, false);
}

void MailPopup::StopMailTimeOut() {
    if (mailTimeOut_) DelayInvoke::stopCoroutine(mailTimeOut_);
    mailTimeOut_ = {};
}

void MailPopup::QueryMailDataCallBack() {
    StopMailTimeOut();
    std::vector<MailData>* inbox = Inbox();
    if (inbox == nullptr || inbox->empty()) {
        // Nothing came in time: the load-failed note replaces the loading one.
        SetOverlay("Window/Loading", false);
        SetOverlay("Window/Empty", true);
        GlobalInit::Log("mail: none within the time-out");
        return;
    }
    // Rows already on screen are left alone, so the time-out does not scroll the player back to
    // the top.
    if (shownRows == 0) InitShow();
}

void MailPopup::Update() {
    // The mail fetched while the popup is up shows as it comes (also after the time-out's note).
    std::vector<MailData>* inbox = Inbox();
    // The row count turns non-zero with the first fill, so this polls each frame only until mail
    // appears and does not refill afterwards.
    if (shownRows == 0 && inbox != nullptr && !inbox->empty()) {
        StopMailTimeOut();
        UpdateMailList();
    }
}

void MailPopup::UpdateMailList() {
    std::vector<MailData>* inbox = Inbox();
    const int n = inbox ? static_cast<int>(inbox->size()) : 0;
    // An empty inbox changes no overlay: the loading or empty note stays as the caller set it.
    if (n < 1) return;
    SetOverlay("Window/Loading", false);
    SetOverlay("Window/Empty", false);
    // Set even if the list control is not found, which keeps Update from retrying the fill every
    // frame.
    shownRows = n;
    if (auto* t = transform().Find("Window/List"))
        if (auto* list = t->gameObject().GetComponent<SpirraScrollRect>()) {
            list->totalCount = n;
            list->RefillCells(0);
        }
}

// The pointer leads into the live vector and holds only until that list changes, so use it at once
// and do not store it. An index outside the list, such as the -1 of a row not yet filled, gives
// null.
MailData* MailPopup::GetMailbyIdx(int idx) {
    std::vector<MailData>* inbox = Inbox();
    if (inbox == nullptr || idx < 0 || idx >= static_cast<int>(inbox->size())) return nullptr;
    return &(*inbox)[static_cast<size_t>(idx)];
}

// ---------------------------------------------------------------- the rows

void MailItem::Awake() {
    // The pool names a cell after its template's resource path; its controls are found by the
    // row's own name.
    gameObject().SetName("MailRow");
    // A control missing from the row's layout is skipped, so a template without one of the buttons
    // still works.
    auto bind = [this](std::string_view path, auto operation) {
        if (auto* t = transform().Find(path))
            if (auto* b = t->gameObject().GetComponent<engine::Button>())
                b->onClick.AddListener(operation);
    };
    bind("ClaimBtn", [this] { OnClickClaimWeekReward(); });
    bind("ReadBtn", [this] { OnClickHasRead(); });
}

void MailItem::SetText(std::string_view path, const std::string& value) {
    if (auto* t = transform().Find(path))
        if (auto* text = t->gameObject().GetComponent<engine::Text>()) text->text = value;
}

void MailItem::SetActive(std::string_view path, bool active) {
    if (auto* t = transform().Find(path)) t->gameObject().SetActive(active);
}

// Cells are reused, so the index is replaced on each call. With no mail at that index the old
// texts and mailId stay, and Shown then compares that old id before a tap can act.
void MailItem::ScrollCellIndex(int idx) {
    itemIdx = idx;
    if (MailPopup* popup = MailPopup::instance())
        if (MailData* mail = popup->GetMailbyIdx(idx)) UpdateData(*mail);
    DelayShowAnim();
}

void MailItem::DelayShowAnim() {
    // Counts the cell's place among its siblings, not the mail's index: mail 20 in the cell with
    // sibling index 1 waits 0.1 s, not 2 s.
    const float delay =
        static_cast<float>(transform().GetSiblingIndex()) * itemAnimDelayTime;
    std::vector<engine::UITweener*> tweens;
    gameObject().GetComponents(tweens);
    for (engine::UITweener* tween : tweens) {
        tween->delay = delay;
        tween->ResetToBeginning();
    }
}

// The inbox can be replaced while the row is on screen. If the row shows mail "a" at index 0 and a
// new fetch puts "b" there, the ids differ and the tap does nothing, rather than claiming a mail
// the player did not see.
MailData* MailItem::Shown() {
    MailPopup* popup = MailPopup::instance();
    MailData* mail = popup ? popup->GetMailbyIdx(itemIdx) : nullptr;
    return mail != nullptr && mail->mailId == mailId ? mail : nullptr;
}

void MailItem::UpdateData(const MailData& mail) {
    mailId = mail.mailId;
    SetText("Title", mail.mailTitle);
    SetText("Text", MailText(mail));
    const bool read = mail.IsHasRead();
    const bool goods = mail.goodsList && !mail.goodsList->empty();
    // A weekly rank mail counts as a reward even without goods, so it gets the claim button rather
    // than the read button.
    const bool reward = goods || mail.mailtype == MailType::WeekRankReward;
    int gems = 0, coins = 0;
    if (goods)
        for (const GoodsData& g : *mail.goodsList) {
            // Entries of one kind are added up: coins of 100 and 50 show as 150. Other kinds have
            // no counter here, though they still turn the goods area on.
            if (g.goodsId == GoodsId::Gem) gems += g.goodsNum;
            if (g.goodsId == GoodsId::Coin) coins += g.goodsNum;
        }
    SetActive("Goods", goods);
    SetActive("Goods/Gem", gems > 0);
    SetActive("Goods/Gems", gems > 0);
    SetText("Goods/Gems", std::to_string(gems));
    SetActive("Goods/Coin", coins > 0);
    SetActive("Goods/Coins", coins > 0);
    SetText("Goods/Coins", std::to_string(coins));
    // The three conditions exclude each other and cover all cases, so exactly one of the buttons
    // is active.
    SetActive("ClaimBtn", reward && !read);
    SetActive("ReadBtn", !reward && !read);
    SetActive("ClaimedBtn", read);
}

void MailItem::OnClickClaimWeekReward() {
    if (!GlobalInit::ShowNoNetWorkGetPopup()) return;
    MailData* mail = Shown();
    if (mail == nullptr || mail->IsHasRead()) return;  // claimed once
    // The goods are the player's (credited and saved) before the mail is marked and deleted.
    if (mail->goodsList && !mail->goodsList->empty()) {
        XGlobal::ClaimGoodsReward(*mail->goodsList,
                                  mail->mailtype == MailType::WeekRankReward
                                      ? GoodsRewardPos::WeekRankRewardMail
                                      : GoodsRewardPos::RewardMail,
                                  false);
        FlyGoods(*mail->goodsList);
    }
    // Marked before the request goes out, so a second tap while the reply is pending stops at the
    // read check above. A reward mail without goods comes straight here.
    mail->updateReadState(true);
    UpdateData(*mail);
    // The reply handler captures neither row nor mail, so it may arrive after the popup is gone or
    // the list was replaced.
    QuelmCloudRequests::DeleteMultiLangMail(
        LocalDB::uniqueCloudUid, mail->mailId, [](const std::optional<std::string>& reply) {
            // A refused deletion leaves the mail at the back end; it stays claimed here.
            if (!online::ReadSuccess(reply, "mail deletion"))
                GlobalInit::Log("mail deletion: the back end kept a claimed mail");
        });
}

void MailItem::FlyGoods(const std::vector<GoodsData>& goods) {
    // The goods are credited already: the icons fly from the row to their counters, and the
    // counters show the new amounts when the last flight lands.
    auto refresh = [] {
        if (RewardServices::refreshTopBar) RewardServices::refreshTopBar();
        MsgFacade::sendMsg(MsgType::UpdateNums);
    };
    bool flying = false;
    if (RewardServices::flyGoods) {
        const engine::Vector3 source = transform().position();
        for (size_t i = 0; i < goods.size(); ++i) {
            const GoodsData& g = goods[i];
            // A kind without icons of its own (card bags) flies as coins.
            std::string_view flyType = engine::EnumName(g.goodsId);
            if (!engine::EnumParse<fly_type>(flyType, true)) flyType = "Coin";
            const engine::Vector3 target = RewardServices::goodsTarget
                                               ? RewardServices::goodsTarget(g.goodsType, g.goodsId)
                                               : engine::Vector3();
            const bool last = i + 1 == goods.size();
            // Only the last good carries the refresh, so the counters change once. The |= still
            // evaluates its right side when `flying` is already true, so every good gets its
            // flight.
            flying |= RewardServices::flyGoods(flyType, source, target,
                                               last ? std::function<void()>(refresh) : nullptr);
        }
    }
    // With no flight started there is no landing to wait for, so the counters are refreshed at
    // once.
    if (!flying) refresh();
}

// For notices: the mail is marked and the row redrawn, with no network check and no deletion
// request.
void MailItem::OnClickHasRead() {
    MailData* mail = Shown();
    if (mail == nullptr) return;
    mail->updateReadState(true);
    UpdateData(*mail);
}
