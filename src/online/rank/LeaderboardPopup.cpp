/*
 * Runs the leaderboard screen: opening it or picking a tab raises request_, OpenBoard picks a
 * source (back end, kept reply or a board made here), and the result ends in Fill, which sets the
 * own row, the list and the overlay. A reply or time-out carries the request_ value it was started
 * with and is dropped when that no longer matches; loaded_ records that an opening has its board,
 * so the first of the two wins. List cells ask the popup, through its static instance, which band
 * header or entry their position holds.
 */
#include "online/rank/LeaderboardPopup.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "character/model/CharacterModel.h"
#include "core/CoreServices.h"
#include "core/DelayInvoke.h"
#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "core/SpirraScrollRect.h"
#include "definitions/GlobalData.h"
#include "definitions/Goods.h"
#include "definitions/XGlobal.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "native/FormRequest.h"
#include "native/OzmiCloud.h"
#include "native/QuelmCloud.h"
#include "native/SorvoSdk.h"
#include "online/QuelmCloudRequests.h"
#include "online/SignedStamp.h"
#include "online/WeekDate.h"
#include "online/rank/LeaderboardAnimation.h"
#include "online/rank/RankCache.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "social/SentiWords.h"
#include "social/SocialServices.h"
#include "ui/framework/UIAnalytics.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainButtomButtonCtrl.h"

namespace {

constexpr std::string_view kList = "Window/List";
constexpr std::string_view kMyRow = "Window/MyRow";
constexpr std::string_view kRankAnim = "Window/RankAnim";
constexpr std::string_view kNameInput = "Window/MyRow/NameInput";
constexpr std::string_view kMyName = "Window/MyRow/Entry/Name";
constexpr std::string_view kRenameBtn = "Window/MyRow/RenameBtn";
constexpr std::string_view kLoading = "Window/Loading";
constexpr std::string_view kEmpty = "Window/Empty";
constexpr std::string_view kWeekOfYear = "Window/WeekOfYear";
constexpr std::string_view kWeekLeftTime = "Window/WeekRewardLeftTime";
constexpr std::string_view kGlobalTab = "Window/Tabs/GlobalTab";
constexpr std::string_view kVipTab = "Window/Tabs/VipTab";
constexpr std::string_view kFriendTab = "Window/Tabs/FriendTab";
constexpr std::string_view kSendGiftBtn = "Entry/SendGiftBtn";
constexpr std::string_view kLoginFbBtn = "Window/LoginFbBtn";
constexpr std::string_view kLoginFbBtnReward = "Window/LoginFbBtn_reward";
// The rank text of the player's own entry off a non-empty board before its place is known.
constexpr std::string_view kBeyondBoard = "5000+";

// Matches a lower-case scheme at the very start only; the position 0 given to rfind keeps it from
// finding the text further in.
bool IsWebAddress(std::string_view url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// Rivals are drawn from the game's random source.
const rank::Draw kDraw = [](int min, int maxExclusive) {
    return engine::Random::Range(min, maxExclusive);
};

std::string HeadOf(int character) {
    return CharacterModel::PortraitOf(character, 0);
}

}  // namespace

// ---------------------------------------------------------------- the popup

void LeaderboardPopup::Awake() {
    // The first popup alive holds the static instance and a second does not take it over;
    // OnDestroy clears it only for its holder. List rows reach the popup through this pointer.
    if (!instance_.Get()) instance_ = this;
    BindButton("Window/CloseBtn", "OnClose", [this] { OnClose(); });
    // The week's top-run ranking opens over the board.
    BindButton("Window/TopRunBtn", "OnTopRun", [] {
        if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushScreen("RankScreen");
    });
    BindButton(kRenameBtn, "ReName", [this] { ReName(); });
    BindButton("Window/SubscribeBtn", "OnSubscribe", [this] { OnSubscribe(); });
    BindButton(kGlobalTab, "OnGlobalToggleValueChange", [this] { ShowBoard(Board::Normal); });
    BindButton(kVipTab, "OnVipToggleValueChange", [this] { ShowBoard(Board::Vip); });
    BindButton(kFriendTab, "OnFriendToggleValueChange", [this] { OnFriendToggleValueChange(); });
    BindButton(kLoginFbBtn, "OnFBBtn", [this] { OnFBBtn(); });
    BindButton(kLoginFbBtnReward, "OnFBBtn", [this] { OnFBBtn(); });
    if (engine::InputField* field = NameField()) {
        // Registered under this popup as the key, because the handlers capture a bare this and
        // OnDestroy has to take them off again. The press handler acts on the press and ignores
        // the release.
        field->onEndEdit.AddKeyed(this, [this](const std::string& t) { OnNameEndEdit(t); });
        field->onPressChanged.AddKeyed(this, [this](bool pressed) {
            if (pressed) OnNameInputClick();
        });
    }
}

engine::InputField* LeaderboardPopup::NameField() {
    engine::Transform* t = transform().Find(kNameInput);
    return t ? t->gameObject().GetComponent<engine::InputField>() : nullptr;
}

// The rename button follows the field: it shows only while the field can be edited and the player
// counts as adult. For anyone else the field itself is locked too, so pressing the name directly
// does not get round the hidden button.
void LeaderboardPopup::FollowRenameButton() {
    engine::InputField* field = NameField();
    const bool open = field != nullptr && field->interactable && LocalDB::IsAdult();
    if (field != nullptr && !LocalDB::IsAdult()) field->interactable = false;
    if (auto* t = transform().Find(kRenameBtn)) t->gameObject().SetActive(open);
}

// Gives the button the same effect as pressing the field: the field is activated, then
// OnNameInputClick swaps the shown name for the typed text.
void LeaderboardPopup::ReName() {
    engine::InputField* field = NameField();
    if (field == nullptr || !field->interactable) return;
    field->ActivateInputField();
    OnNameInputClick();
}

// Hides the name label and shows the field's own text in its place, so the two do not overlap;
// OnNameEndEdit swaps them back. Both return paths come before the swap, so a locked field leaves
// the label standing.
void LeaderboardPopup::OnNameInputClick() {
    engine::InputField* field = NameField();
    if (field == nullptr || !field->interactable) return;
    engine::Transform* shown = transform().Find(kMyName);
    engine::Text* name = shown ? shown->gameObject().GetComponent<engine::Text>() : nullptr;
    if (shown) shown->gameObject().SetActive(false);
    // Editing starts from the text on the row, which can differ from the stored name, e.g. when it
    // is a social name. It is set without notifying, so this is not taken for typing.
    field->SetTextWithoutNotify(name ? name->text : LocalDB::playerChangedName);
    if (engine::Text* typed = field->textComponent.Get()) typed->gameObject().SetActive(true);
}

// Ends an edit in three stages: the label comes back whatever was typed, the text is trimmed and
// masked, then it is either turned down (not allowed, empty or unchanged) or stored, uploaded and
// shown.
void LeaderboardPopup::OnNameEndEdit(const std::string& data) {
    const std::string trimmed(social::TrimBlanks(data));
    // The name itself is the player's own and stays out of the log.
    GlobalInit::Log("leaderboard change name");
    engine::InputField* field = NameField();
    engine::Transform* shown = transform().Find(kMyName);
    engine::Text* nameText = shown ? shown->gameObject().GetComponent<engine::Text>() : nullptr;
    if (shown) shown->gameObject().SetActive(true);
    if (field != nullptr)
        if (engine::Text* typed = field->textComponent.Get()) typed->gameObject().SetActive(false);
    const bool allowed = LocalDB::IsAdult() && (field == nullptr || field->interactable);
    // Masked as the settings' field masks it, so no listed word is stored.
    std::string name = trimmed;
    if (const std::vector<std::string>* words = SentiWords::Words(); allowed && words != nullptr)
        name = social::MaskSensitiveWords(trimmed, *words).text;
    // The comparison uses the masked name, so a text that masks to the stored name counts as
    // unchanged and does not use up the one rename.
    if (!allowed || name.empty() || name == LocalDB::playerChangedName) {
        const std::optional<std::string> online =
            SocialServices::onlineName ? SocialServices::onlineName() : std::nullopt;
        // The own online record's name, unless it has none yet.
        if (nameText)
            nameText->text =
                online && !online->empty() ? *online : LocalDB::playerChangedName;
        // Only a rename that is not allowed is announced as refused; an empty or unchanged name
        // ends quietly and the player can try again.
        if (!allowed) OnRenamed.Invoke(trimmed, false);
        FollowRenameButton();
        return;
    }
    if (field != nullptr) field->interactable = false;  // one rename while the popup lives
    LocalDB::UpdatePlayerChangedName(name);
    Self::PlayerPrefsSelfSelf::Save();
    // The upload needs onlineName to return a value, even an empty one; without one the new name
    // stays on the device.
    if (SocialServices::onlineName && SocialServices::onlineName() && SocialServices::uploadName)
        SocialServices::uploadName(name);
    // On a board that lists the player, ownEntry is the same object as the list's entry, so the
    // list row takes the new name when it is next filled.
    if (ownEntry) ownEntry->userTable->name = name;
    if (nameText) nameText->text = name;
    // Runs after the field was locked above, so the button disappears with the rename just used.
    FollowRenameButton();
    OnRenamed.Invoke(name, true);
}

// Undoes what could still call into this popup: the field's handlers, the list time-out and the
// login button lock. The static instance goes last, and only when it is this popup.
void LeaderboardPopup::OnDestroy() {
    if (engine::InputField* field = NameField()) {
        field->onEndEdit.RemoveKey(this);
        field->onPressChanged.RemoveKey(this);
    }
    StopRankTimeOut();
    if (loginLock_) DelayInvoke::stopCoroutine(loginLock_);
    loginLock_ = {};
    if (instance_.Get() == this) instance_ = nullptr;
}

// Takes a new snapshot on each call. The reply handlers call it when the answer arrives, so a
// weekly best or name changed while waiting still counts. The picture address stays empty without
// a global controller or an own online player.
rank::OwnFigures LeaderboardPopup::Own() const {
    PlayerInfo& p = PlayerInfo::Instance();
    rank::OwnFigures me;
    me.weekBest = p.WeekhighestScore();
    me.character = p.currentCharacter();
    me.level = XGlobal::GetPlayerCurLevel();
    me.name = LocalDB::playerChangedName;
    me.uid = LocalDB::uniqueCloudUid;
    if (XGlobal* x = XGlobal::instance(); x != nullptr && x->myselfPlayer)
        me.avatarUrl = x->myselfPlayer->avatarUrl();
    return me;
}

void LeaderboardPopup::Show() {
    GlobalInit::ShowNoNetWorkGetPopup();
    UIBaseScreen::Show();
    bands_.NewRequestRankRewardInfo();
    ++request_;  // a list still on its way for an earlier opening is dropped
    ShowWeekData();
    FollowRenameButton();
    // The subscribe button is for a player who is not subscribed yet.
    if (auto* t = transform().Find("Window/SubscribeBtn"))
        t->gameObject().SetActive(!LocalDB::subscribed);
    // Each opening starts on the normal board, whichever tab was left. Set before OpenBoard, which
    // reads it, and before FreshLoginButtons, which would otherwise open a board a second time
    // when the friends' tab was left and the login is gone.
    board_ = Board::Normal;
    OpenBoard();
    FreshLoginButtons();
    DelayInvoke::delayDo(
        [] {
            // The bar is looked up when the delay ends, not when it starts, so a bar gone by then
            // is just skipped.
            if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance()) bar->ClearMove();
        },
        0.4f, true);
}

// board_ and request_ change together before anything is loaded. Reply handlers read board_ only
// after request_ has matched, so they can rely on it being the board they were asked for.
void LeaderboardPopup::ShowBoard(Board board) {
    board_ = board;
    ++request_;  // the other tab's list still on its way is dropped
    StopRankTimeOut();
    OpenBoard();
}

void LeaderboardPopup::OnFriendToggleValueChange() {
    if (!XGlobal::fbLoginState) return;  // the tab shows only while logged in socially
    ShowBoard(Board::Friends);
}

void LeaderboardPopup::MarkTabs() {
    if (auto* t = transform().Find(kFriendTab)) t->gameObject().SetActive(XGlobal::fbLoginState);
    if (auto* t = transform().Find(std::string(kFriendTab) + "/On"))
        t->gameObject().SetActive(board_ == Board::Friends);
    if (auto* t = transform().Find(std::string(kGlobalTab) + "/On"))
        t->gameObject().SetActive(board_ == Board::Normal);
    if (auto* t = transform().Find(std::string(kVipTab) + "/On"))
        t->gameObject().SetActive(board_ == Board::Vip);
}

// Runs the kept reply text through the same reading as a new one, so today's weekly best, name and
// subscription apply to an older list. Returns nullopt when the text holds no entries. Callers use
// it for the normal and VIP boards only; the friends' board keeps no copy.
std::optional<rank::Board> LeaderboardPopup::KeptBoard(const rank::OwnFigures& me) const {
    std::optional<rank::Board> kept = rank::BoardFromReply(
        Network::Cache::Read(board_ == Board::Vip ? Network::Cache::aurun
                                                  : Network::Cache::allrank),
        me);
    if (kept) LeaveOffUnsubscribed(*kept);
    return kept;
}

void LeaderboardPopup::UpdateMyselfRankInfo() {
    if (auto* t = transform().Find(kMyRow))
        if (auto* row = t->gameObject().GetComponent<LeaderboardItem>()) row->UpdateData(ownEntry);
}

// Only the normal board gets made-up rivals. The VIP board holds the player alone at rank 1, or
// nobody when the player is not subscribed, and then the empty note shows.
rank::Board LeaderboardPopup::MadeHere(const rank::OwnFigures& me) const {
    if (board_ == Board::Normal) return rank::BuildLocalBoard(me, kDraw);
    rank::Board alone{rank::OwnEntry(me)};
    rank::Rank(alone);
    LeaveOffUnsubscribed(alone);
    return alone;
}

// Takes the player off the VIP board while not subscribed and closes the gap: with the player at
// 4, the entry at 5 moves up to 4. Other boards and subscribers pass through unchanged.
void LeaderboardPopup::LeaveOffUnsubscribed(rank::Board& board) const {
    if (board_ != Board::Vip || LocalDB::subscribed) return;
    std::erase_if(board, [](const std::shared_ptr<QuelmPlayer>& p) { return p && p->isMe; });
    rank::Rank(board);
}

// Picks the source for board_. The tabs are marked first, so they are right even while a list is
// still loading. Without a cloud id, or with the back end marked as down, the board is made here
// and no kept reply is read.
void LeaderboardPopup::OpenBoard() {
    MarkTabs();
    if (board_ == Board::Friends) {
        RequestFBRankData();
        return;
    }
    const bool vip = board_ == Board::Vip;
    // Logged in with a back end: the week's list (today's kept copy once fetched).
    if (!LocalDB::uniqueCloudUid.empty() && !XGlobal::serverCrashed) {
        if (vip ? Network::Cache::IsCacheVipRank() : Network::Cache::IsCacheAllRank()) {
            const rank::OwnFigures me = Own();
            // The cache flag says the list was fetched, not that its text can still be read into a
            // board, hence the second way out.
            std::optional<rank::Board> kept = KeptBoard(me);
            if (kept) {
                Fill(std::move(*kept), "cache");
            } else {
                Fill(MadeHere(me), "local");
            }
        } else {
            RequestServerBoard();
        }
    } else {
        Fill(MadeHere(Own()), "local");
    }
}

// Empties the list and starts a race between the back end's reply and a timer. Whichever comes
// first while request_ still equals `opening` sets loaded_ and fills the board; the other then
// finds loaded_ equal to `opening` and returns.
void LeaderboardPopup::RequestServerBoard() {
    globalRankDataList.clear();
    if (auto* list = transform().Find(kList))
        if (auto* rect = list->gameObject().GetComponent<SpirraScrollRect>()) rect->ClearCells();
    ShowLoading(true);
    // Copied into both callbacks; another tab, a new opening or Hide raises request_ and so makes
    // both of them outdated.
    const int opening = request_;
    engine::Ref<LeaderboardPopup> self(this);
    // A list that has not come within the time-out (game time) gives way to the kept one, or
    // the board made here; a reply after that is not shown.
    StopRankTimeOut();
    rankTimeOut_ = DelayInvoke::delayDo(
        [self, opening] {
            LeaderboardPopup* popup = self.Get();
            if (popup == nullptr || popup->request_ != opening || popup->loaded_ == opening) return;
            popup->rankTimeOut_ = {};
            GlobalInit::Log("leaderboard: no list within the time-out; the kept one shows");
            popup->FillFromCache(opening);
        },
        kRankTimeOutSeconds, false);
    // Chosen before the wait for the stamp, so the request asks for the board that was open when
    // it was started.
    const std::string_view tag = board_ == Board::Vip ? XGlobal::XReadOnly::VIP_GLOBAL_RANK_TAG
                                                      : XGlobal::XReadOnly::NORMAL_GLOBAL_RANK_TAG;
    online::SignedStamp::When([self, opening, tag](int64_t stamp) {
        QuelmCloudRequests::RequestRankListAES(
            [self, opening](const std::optional<std::string>& reply) {
                LeaderboardPopup* popup = self.Get();
                if (popup == nullptr || popup->request_ != opening) return;
                if (popup->loaded_ == opening) return;  // the time-out showed a board already
                popup->StopRankTimeOut();
                const rank::OwnFigures me = popup->Own();
                std::optional<rank::Board> board;
                std::string source = "server";
                const bool vip = popup->board_ == Board::Vip;
                // The reply is kept only after it has been read into a board, so an empty or
                // unreadable answer does not overwrite the last good copy. The raw text is stored,
                // before the player is taken off, since KeptBoard does that step itself on
                // reading.
                if (reply && !reply->empty()) {
                    board = rank::BoardFromReply(reply, me);
                    if (board) {
                        if (vip) {
                            Network::Cache::WriteVIPRun(*reply);
                        } else {
                            Network::Cache::WriteAllRank(*reply);
                        }
                        popup->LeaveOffUnsubscribed(*board);
                    }
                }
                if (!board) {
                    // No list from the back end: the kept one, else the board made here.
                    board = popup->KeptBoard(me);
                    source = "cache";
                }
                if (!board) {
                    board = popup->MadeHere(me);
                    source = "local";
                }
                // Set before Fill: from here on the time-out of this opening has nothing left to
                // do.
                popup->loaded_ = opening;
                popup->Fill(std::move(*board), source);
            },
            stamp, LocalDB::uniqueCloudUid, QuelmCloud::Instance().GetDeviceUid(),
            tag, RankType::week, online::WeekDate::Text(),
            RankOrder::Desc, rank::kBoardSize, 1);
    });
}

// Collects the social ids to rank, joins them with commas and asks for their week scores. The
// early exit, the time-out and the reply all end in HandleFriends, which lets only the first of
// them fill the board.
void LeaderboardPopup::RequestFBRankData() {
    globalRankDataList.clear();
    if (auto* list = transform().Find(kList))
        if (auto* rect = list->gameObject().GetComponent<SpirraScrollRect>()) rect->ClearCells();
    myFBRankIdx = -1;
    StopRankTimeOut();
    ShowLoading(true);
    const int opening = request_;
    XGlobal* x = XGlobal::instance();
    if (x == nullptr || !x->myselfPlayer || !x->myselfPlayer->userTable ||
        LocalDB::uniqueCloudUid.empty() || XGlobal::serverCrashed) {
        // Fills an empty board at once, which also takes the loading sign away again.
        HandleFriends(opening, std::nullopt);  // no online record: nothing to ask for
        return;
    }
    x->myselfPlayer->userTable->rankIdx = -1;
    std::vector<std::string> ids = x->myselfPlayer->userTable->friendList.value_or(
        std::vector<std::string>{});
    // A list of one id or none is taken as not yet gathered: CheckFriends runs and whatever
    // friendList holds right after it is used. Only a list with ids is put on the own record and
    // saved, so an empty result does not replace the stored one.
    if (ids.size() <= 1) {
        x->CheckFriends(true);
        ids = x->friendList;
        if (!ids.empty()) {
            x->myselfPlayer->userTable->friendList = ids;
            x->myselfPlayer->SaveUserFriendList(nullptr);
        }
    }
    // The player's own id has to be in the query for the table to return the player's score. It is
    // added after the save above, so this step does not change the stored friend list.
    if (!x->myRealFbUid.empty() &&
        std::find(ids.begin(), ids.end(), x->myRealFbUid) == ids.end())
        ids.push_back(x->myRealFbUid);
    std::string joined;
    for (const std::string& id : ids) {
        // Empty ids are left out together with their comma: "a", "", "b" become "a,b".
        if (id.empty()) continue;
        if (!joined.empty()) joined += ",";
        joined += id;
    }
    engine::Ref<LeaderboardPopup> self(this);
    // Shared by both waits below. It forgets its own handle first, so StopRankTimeOut in
    // HandleFriends does not stop the call that is running.
    auto timeOut = [self, opening] {
        LeaderboardPopup* popup = self.Get();
        if (popup == nullptr || popup->request_ != opening) return;
        popup->rankTimeOut_ = {};
        popup->HandleFriends(opening, std::nullopt);
    };
    // With no ids nothing is asked; the same timer callback shows the empty board after its own
    // delay, and the loading sign stays up until then.
    if (joined.empty()) {
        rankTimeOut_ = DelayInvoke::delayDo(timeOut, kFriendsEmptySeconds, false);
        return;
    }
    rankTimeOut_ = DelayInvoke::delayDo(timeOut, kRankTimeOutSeconds, false);
    online::SignedStamp::When([self, opening, joined](int64_t stamp) {
        QuelmCloudRequests::RequestFriendRankListAES(
            [self, opening](const std::optional<std::string>& reply) {
                GlobalInit::Log("request FB RANK back json data:::: " +
                                native::ReplySummary(reply));
                if (LeaderboardPopup* popup = self.Get()) popup->HandleFriends(opening, reply);
            },
            stamp, LocalDB::uniqueCloudUid, QuelmCloud::Instance().GetDeviceUid(),
            QuelmCloudRequests::RankTable::ByTag(XGlobal::XReadOnly::NORMAL_GLOBAL_RANK_TAG,
                                                 RankType::week, online::WeekDate::Text()),
            RankOrder::Desc, joined, PlatFormType::facebook, 1);
    });
}

// The single end of a friends' request. loaded_ is set before Fill, so a reply that comes after
// the time-out returns at the first check.
void LeaderboardPopup::HandleFriends(int opening, const std::optional<std::string>& reply) {
    if (request_ != opening || loaded_ == opening) return;  // another opening, or shown already
    StopRankTimeOut();
    loaded_ = opening;
    // The player is placed among the friends by the weekly best when the table lists a lower
    // score (or none) for the player.
    std::optional<rank::Board> board = rank::BoardFromReply(reply, Own());
    // Without entries an empty board is shown, not a made-up one. The source tells the cases
    // apart: "server" when any reply came, even one without entries, "none" when there was no
    // reply.
    Fill(board ? std::move(*board) : rank::Board{}, reply ? "server" : "none");
}

void LeaderboardPopup::StopRankTimeOut() {
    if (rankTimeOut_) DelayInvoke::stopCoroutine(rankTimeOut_);
    rankTimeOut_ = {};
}

// Ends an opening whose list did not come in time. Setting loaded_ here is what makes the late
// reply return without replacing the board the player is already looking at.
void LeaderboardPopup::FillFromCache(int opening) {
    const rank::OwnFigures me = Own();
    std::optional<rank::Board> board = KeptBoard(me);
    loaded_ = opening;
    if (board) {
        Fill(std::move(*board), "cache");
    } else {
        Fill(MadeHere(me), "local");
    }
}

// The empty note depends on globalRankDataList, so the list must be up to date before this is
// called with false; Fill stores the new board first for that reason.
void LeaderboardPopup::ShowLoading(bool loading) {
    if (auto* t = transform().Find(kLoading)) t->gameObject().SetActive(loading);
    if (auto* t = transform().Find(kEmpty))
        t->gameObject().SetActive(!loading && globalRankDataList.empty());
}

// Every board ends up here. The list is stored first because OwnRank, ShowLoading and the cells
// read it, the own entry comes next for the row below, then the list is refilled. Events and the
// request for the own place come after that, when listeners can read a complete state.
void LeaderboardPopup::Fill(rank::Board board, std::string source) {
    globalRankDataList = std::move(board);
    source_ = std::move(source);
    myGlobalRankIdx = rank::OwnRank(globalRankDataList);
    ShowLoading(false);
    ownEntry.reset();
    for (const auto& p : globalRankDataList)
        if (p->isMe) ownEntry = p;
    // A full week's list the player is not on: the own row shows the player beside it, and the
    // back end is asked for the player's place.
    const bool normal = board_ == Board::Normal;
    const bool friends = board_ == Board::Friends;
    // Friends are matched by cloud id. The board is already sorted, so position + 1 equals the
    // rank; myGlobalRankIdx takes the same value, so the event below reports the place among
    // friends.
    if (friends) {
        myFBRankIdx = -1;
        for (size_t i = 0; i < globalRankDataList.size(); ++i)
            if (globalRankDataList[i]->uid() == LocalDB::uniqueCloudUid) {
                myFBRankIdx = static_cast<int>(i) + 1;
                break;
            }
        myGlobalRankIdx = myFBRankIdx;
    }
    // Only a full list can lack the player here: on one of, say, 60 entries, BoardFromReply has
    // already placed the player. A board made here is left out, as its places mean nothing to the
    // back end.
    const bool offBoard = normal && !ownEntry && source_ != "local" &&
                          GetRankDataCount() >= rank::kBoardSize &&
                          !LocalDB::uniqueCloudUid.empty();
    if (!ownEntry) {
        ownEntry = rank::OwnEntry(Own());
        // A rank of -1 makes UpdateData show "5000+" beside a filled board and "-" beside an empty
        // one, until RequestOwnRank brings the real place.
        ownEntry->userTable->rankIdx = -1;
    }
    UpdateMyselfRankInfo();
    IsShowDifBgInrewardCell = false;
    if (friends) {
        // The friends' board has no reward bands: one row per entry.
        if (auto* t = transform().Find(kList))
            if (auto* list = t->gameObject().GetComponent<SpirraScrollRect>()) {
                // The count must be set before the refill, which lays out cells by it; without
                // headers one position is one entry.
                list->totalCount = GetRankDataCount();
                list->RefillCells(0);
            }
    } else {
        UpdateGlobalRankList();
    }
    // The mark is cleared once a board with entries has been shown; an empty board leaves it
    // standing for the next one.
    if (!globalRankDataList.empty()) XGlobal::newHighScore = false;
    // The week's real list is what the in-run banner races (not the rivals made up here).
    if (XGlobal* x = XGlobal::instance(); x != nullptr && normal && source_ != "local") {
        // Set before CopyPlayerList is called. VIP and friends' boards leave the banner's list as
        // it was.
        x->highScoreRankDataList = globalRankDataList;
        x->CopyPlayerList();
    }
    OnShown.Invoke(LeaderboardShown{source_, normal ? "normal" : friends ? "friends" : "vip",
                                    GetRankDataCount(), myGlobalRankIdx});
    // Asked after OnShown, so listeners first get the board with rank -1 and then the place
    // through OnOwnRank.
    if (offBoard) RequestOwnRank(request_);
    // The first filled board of the popup's life opens with the rank-change overlay.
    if (normal && !globalRankDataList.empty())
        if (auto* t = transform().Find(kRankAnim))
            if (auto* overlay = t->gameObject().GetComponent<LeaderboardAniamtionItemctl>())
                overlay->Begin();
}

// The bands are read first because RowCount adds their headers to the number of entries; a count
// from older bands would not fit the positions SlotAt works out.
void LeaderboardPopup::UpdateGlobalRankList() {
    bands_.NewRequestRankRewardInfo();
    IsShowDifBgInrewardCell = false;
    if (auto* t = transform().Find(kList))
        if (auto* list = t->gameObject().GetComponent<SpirraScrollRect>()) {
            list->totalCount = RowCount(bands_, GetRankDataCount());
            list->RefillCells(0);
        }
}

void LeaderboardPopup::SetWeekRewardData() {
    bands_.NewRequestRankRewardInfo();
}

SpirraScrollRect* LeaderboardPopup::NormalList() {
    engine::Transform* t = transform().Find(kList);
    return t != nullptr ? t->gameObject().GetComponent<SpirraScrollRect>() : nullptr;
}

// `position` counts headers and entries together, as in SlotAt. It is held inside the list: with
// 104 rows, 200 becomes 103, and an empty list gives 0. The stripe flag is reset because the
// refill draws its cells anew from that position.
void LeaderboardPopup::ScrollListTo(int position) {
    if (auto* t = transform().Find(kList))
        if (auto* list = t->gameObject().GetComponent<SpirraScrollRect>()) {
            IsShowDifBgInrewardCell = false;
            list->RefillCells(std::clamp(position, 0, std::max(list->totalCount - 1, 0)));
        }
}

// Asks for the place of a player who is off the full board. An answer for an earlier opening is
// dropped without an event; otherwise OnOwnRank is sent in either case, with its default value
// when no place could be read.
void LeaderboardPopup::RequestOwnRank(int opening) {
    const int weekBest = PlayerInfo::Instance().WeekhighestScore();
    GlobalInit::Log("leaderboard: own place below the board, weekly best " +
                    std::to_string(weekBest));
    engine::Ref<LeaderboardPopup> self(this);
    auto answered = [self, opening](const std::optional<std::string>& reply) {
        LeaderboardPopup* popup = self.Get();
        if (popup == nullptr || popup->request_ != opening || !popup->ownEntry) return;
        const std::optional<int> rank = rank::OwnRankFromWindowReply(reply);
        if (!rank) {
            OnOwnRank.Invoke(LeaderboardOwnRank{});
            return;
        }
        // This entry was made in Fill and is not in the list, so changing its rank touches the own
        // row only.
        popup->ownEntry->userTable->rankIdx = *rank;
        popup->myGlobalRankIdx = *rank;
        popup->UpdateMyselfRankInfo();
        OnOwnRank.Invoke(LeaderboardOwnRank{*rank});
    };
    if (weekBest < 1) {
        // Without a score this week the player is on no table: no place to ask for.
        answered(std::nullopt);
        return;
    }
    online::SignedStamp::When([answered, weekBest](int64_t stamp) {
        // The table's players from 1 to the weekly best, the best of them first: the first row
        // is the player's own (its score is the weekly best) and its "level" is its place.
        QuelmCloudRequests::RequestRankListWithScoreAES(
            answered, stamp, LocalDB::uniqueCloudUid, QuelmCloud::Instance().GetDeviceUid(),
            QuelmCloudRequests::RankTable::ByTag(XGlobal::XReadOnly::NORMAL_GLOBAL_RANK_TAG,
                                                 RankType::week, online::WeekDate::Text()),
            RankOrder::Desc, 1, weekBest, 1, 1);
    });
}

// Shows the labels only when the server time, a cloud id and a working back end are all there, and
// hides them otherwise. The numbers are worked out once per call and do not count down by
// themselves.
void LeaderboardPopup::ShowWeekData() {
    engine::Transform* week = transform().Find(kWeekOfYear);
    engine::Transform* left = transform().Find(kWeekLeftTime);
    // The week is the back end's: shown on the week's list, while a server time is known.
    const bool shown = LocalDB::ServerTimeKnown() && !LocalDB::uniqueCloudUid.empty() &&
                       !XGlobal::serverCrashed;
    if (week) week->gameObject().SetActive(shown);
    if (left) left->gameObject().SetActive(shown);
    if (!shown) return;
    const rank::WeekLabels labels = rank::WeekLabelsAt(LocalDB::ServerNow());
    // A localised label gets its key and numbers; the ready-made English text is used only where
    // there is no LanguageLocal. With 4 days and 1 hour left that reads "TIME LEFT 4D1H".
    auto put = [](engine::Transform* at, std::string_view key, const std::string& first,
                  const std::string& second, const std::string& fallback) {
        if (at == nullptr) return;
        if (auto* local = at->gameObject().GetComponent<LanguageLocal>()) {
            local->languageKey = std::string(key);
            local->ReplaceTextLanguage("", key, first, second);
        } else if (auto* text = at->gameObject().GetComponent<engine::Text>()) {
            text->text = fallback;
        }
    };
    const std::string number = std::to_string(labels.week);
    const std::string days = std::to_string(labels.daysLeft);
    const std::string hours = std::to_string(labels.hoursLeft);
    put(week, "Leaderboard_Week", number, "", "WEEK  " + number);
    put(left, "Leaderboard_LeftTime", days, hours, "TIME LEFT " + days + "D" + hours + "H");
}

void LeaderboardPopup::Hide() {
    ++request_;  // a list still on its way is no longer shown
    StopRankTimeOut();
    UIBaseScreen::Hide();
}

void LeaderboardPopup::OnClose() {
    // Pushed as a screen, the board is left for the main menu (closing a popup would leave it
    // standing): through the tab bar when it was opened from the bar's tab, else directly (the
    // menu's own rank button leaves the bar on its home tab, where a click on home does nothing).
    if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance())
        bar->OnClickButtonByIndex(MainButtomButtonCtrl::kHome);
    // Checked after the tab bar had its turn: if its click already changed the top screen, the
    // menu is not pushed a second time.
    UIScreenController* c = UIScreenController::InstanceOrNull();
    if (c != nullptr && c->GetTopScreenName() == "LeaderboardPopup") c->PushScreen("FrontUI");
}

namespace {

// Either sign is enough, as the flag and the SDK are asked separately. OnFBBtn also wants a known
// name before it treats a press as a logout.
bool SociallyLoggedIn() {
    return XGlobal::fbLoginState || SorvoSdk::Instance().IsLogin();
}

void SetButtonInteractable(engine::Transform* t, bool on) {
    if (t == nullptr) return;
    if (auto* b = t->gameObject().GetComponent<engine::Button>()) b->interactable = on;
}

}  // namespace

// One button for both directions: a press logs out when a login with a name is there, else it logs
// in. The buttons are locked first against double presses. The login callback unlocks them through
// FreshLoginButtons; on the other ways out the lock's own timer does it.
void LeaderboardPopup::OnFBBtn() {
    LockLoginButtons(true);
    XGlobal* x = XGlobal::instance();
    if (SociallyLoggedIn() && x != nullptr && !x->myFbName.empty()) {
        x->LogoutFB(nullptr);
        MarkTabs();  // the friends' board leaves with the login
        if (board_ == Board::Friends) ShowBoard(Board::Normal);
        return;
    }
    SorvoSdk::Instance().TrackEvent("Facebook_Login_Leaderboard_Click", "");
    OzmiCloud::Instance().Statistics("", "", "Facebook_Login_Leaderboard_Click", 0, 0);
    if (x == nullptr) {
        GlobalInit::LogError("LeaderboardPopup: no global controller to log in with");
        return;
    }
    engine::Ref<LeaderboardPopup> self(this);
    x->LoginFB([self] {
        // The reward flag is set before the 10 gems are handed on, so a second login callback
        // finds it set and gives nothing. This part does not need the popup and runs even if it
        // was closed meanwhile; only the button refresh does.
        if (SorvoSdk::Instance().IsLogin() && !LocalDB::IsGetFirstFBloginReward()) {
            LocalDB::SetGetFirstFBloginReward();
            std::vector<GoodsData> goods{{GoodsType::Money, GoodsId::Gem, 10}};
            OzmiCloud::Instance().Statistics("", "", "GemGet_fb_login", 0, 10);
            if (SocialServices::showFirstLoginReward) SocialServices::showFirstLoginReward(goods);
        }
        if (LeaderboardPopup* p = self.Get()) p->FreshLoginButtons();
    });
}

// Stops a running timer before starting another, so a repeated press starts the lock anew and an
// older timer cannot end it early.
void LeaderboardPopup::LockLoginButtons(bool locked) {
    if (loginLock_) DelayInvoke::stopCoroutine(loginLock_);
    loginLock_ = {};
    SetButtonInteractable(transform().Find(kLoginFbBtn), !locked);
    SetButtonInteractable(transform().Find(kLoginFbBtnReward), !locked);
    if (!locked) return;
    engine::Ref<LeaderboardPopup> self(this);
    loginLock_ = DelayInvoke::delayDo(
        [self] {
            if (LeaderboardPopup* p = self.Get()) {
                // Cleared first, because FreshLoginButtons calls LockLoginButtons(false), which
                // would otherwise stop the very call that is running.
                p->loginLock_ = {};
                p->FreshLoginButtons();
            }
        },
        kLoginButtonsLockSeconds, true);
}

// Brings both buttons in line with the login. Logged out with the reward still open, the reward
// button shows alone; in every other case the plain one shows, with "Label" when logged out and
// "OutLabel" when logged in.
void LeaderboardPopup::FreshLoginButtons() {
    LockLoginButtons(false);
    const bool in = SociallyLoggedIn();
    // The gem badge invites the first login; afterwards (and while logged in) the plain button.
    const bool reward = !in && !LocalDB::IsGetFirstFBloginReward();
    if (auto* t = transform().Find(kLoginFbBtnReward)) t->gameObject().SetActive(reward);
    if (auto* t = transform().Find(kLoginFbBtn)) {
        t->gameObject().SetActive(!reward);
        if (auto* l = t->Find("Label")) l->gameObject().SetActive(!in);
        if (auto* l = t->Find("OutLabel")) l->gameObject().SetActive(in);
    }
    MarkTabs();
    // A login that ended while the friends' board was open would leave it without a tab, so the
    // normal board takes its place.
    if (!XGlobal::fbLoginState && board_ == Board::Friends) ShowBoard(Board::Normal);
}

void LeaderboardPopup::OnSubscribe() {
    // The subscription offer opens over the board.
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushPopup("SubscribePopup");
}

void LeaderboardPopup::OnBack() {
    // Up to and including step 17 the call does nothing; the close button has no such limit.
    if (LocalDB::GetTutorialStep() > 17) OnClose();
}

// `idx` counts entries from 0 without headers, so index 0 is rank 1. Out of range gives null,
// which UpdateData shows as a row of dashes.
std::shared_ptr<QuelmPlayer> LeaderboardPopup::GetRankedPlayer(int idx) const {
    if (idx < 0 || idx >= GetRankDataCount()) return nullptr;
    return globalRankDataList[static_cast<size_t>(idx)];
}

// Turns a list position into a band header or an entry. Band k starting at rank s has s - 1
// entries and k headers above it, so its header sits at s + k - 1. With starts 1, 4 and 11 the
// headers are at 0, 4 and 12. This needs the starts in ascending order.
LeaderboardPopup::BoardSlot LeaderboardPopup::SlotAt(const RankRewardBands& bands, int position) {
    BoardSlot slot;
    int before = 0;
    for (size_t k = 0; k < bands.showRankRewardIdx.size(); ++k) {
        const int start = bands.showRankRewardIdx[k];
        const int header = start + static_cast<int>(k) - 1;
        if (header == position) {
            slot.header = true;
            slot.bandStart = start;
            return slot;
        }
        if (header < position) ++before;
    }
    // The index counts from 0: with starts 1, 4 and 11, position 5 has two headers above it and
    // gives entry 3, the player of rank 4.
    slot.entry = position - before;
    return slot;
}

// Must agree with SlotAt, or the last rows would be cut off or stay blank. A band starting right
// after the last entry still shows its header: 3 entries with starts 1, 4 and 11 make 5 rows, the
// header of 4 being the last.
int LeaderboardPopup::RowCount(const RankRewardBands& bands, int entries) {
    if (entries <= 0) return 0;
    int headers = 0;
    for (int start : bands.showRankRewardIdx)
        headers += start <= entries + 1;
    return entries + headers;
}

// ---------------------------------------------------------------- the rows

void LeaderboardItem::SetText(std::string_view path, const std::string& value) {
    if (auto* t = transform().Find(path))
        if (auto* text = t->gameObject().GetComponent<engine::Text>()) text->text = value;
}

void LeaderboardItem::SetLevel(int level) {
    // "等级" and the level, in the player's language where the row's template localises it.
    engine::Transform* t = transform().Find("Entry/Level");
    LanguageLocal* local = t ? t->gameObject().GetComponent<LanguageLocal>() : nullptr;
    if (local == nullptr) {
        SetText("Entry/Level", "等级" + std::to_string(level));
        return;
    }
    local->languageKey = "Leaderboard_Level";
    local->ReplaceText(local->languageKey, std::to_string(level));
}

void LeaderboardItem::SetActive(std::string_view path, bool active) {
    if (auto* t = transform().Find(path)) t->gameObject().SetActive(active);
}

// Called for a list position: a header goes to UpdateRewardShowData, an entry to UpdateData. On
// the friends' board the position is the entry index itself.
void LeaderboardItem::ScrollCellIndex(int idx) {
    itemIdx = idx;
    LeaderboardPopup* popup = LeaderboardPopup::instance();
    if (popup == nullptr) return;
    // The friends' board has no reward bands: one row per entry.
    const LeaderboardPopup::BoardSlot slot =
        popup->board() == LeaderboardPopup::Board::Friends
            ? LeaderboardPopup::BoardSlot{false, 0, idx}
            : LeaderboardPopup::SlotAt(popup->bands(), idx);
    if (slot.header) {
        UpdateRewardShowData(slot.bandStart);
        return;
    }
    // Set before UpdateData, which ends by deciding on the gift button and reads this flag there.
    friendsRow_ = popup->board() == LeaderboardPopup::Board::Friends;
    UpdateData(popup->GetRankedPlayer(slot.entry));
    SetActive("Entry/MyselfBg", popup->IsShowDifBgInrewardCell);
    // The stripe flips per entry in the order cells are filled; headers return earlier and do not
    // flip it, so the pattern carries on across bands.
    popup->IsShowDifBgInrewardCell = !popup->IsShowDifBgInrewardCell;
}

void LeaderboardItem::Awake() {
    if (auto* t = transform().Find(kSendGiftBtn))
        if (auto* button = t->gameObject().GetComponent<engine::Button>())
            giftClick_ = button->onClick.AddListener([this] { SendRewardToFriend(); });
}

void LeaderboardItem::OnDestroy() {
    if (auto* t = transform().Find(kSendGiftBtn))
        if (auto* button = t->gameObject().GetComponent<engine::Button>(); button && giftClick_)
            button->onClick.RemoveListener(giftClick_);
    giftClick_ = 0;
}

// Decides whether the gift button shows: only on a friends' row with an entry that is not the
// player's own, has a social id and for which IsHaveSendToFriendreward returns true.
void LeaderboardItem::fresh_Sendrewartofriend() {
    bool shown = friendsRow_ && shown_ != nullptr;
    const std::string& config = XGlobal::FriendRewardsCoins_Config;
    // Only a text with exactly one comma counts: "-1,100" switches gifts off, while "-1,100,5" is
    // not read as a setting at all.
    if (const size_t comma = config.find(','); comma != std::string::npos &&
                                                config.find(',', comma + 1) == std::string::npos &&
                                                config.substr(0, comma) == "-1")
        shown = false;  // gifts switched off
    if (shown) {
        XGlobal* x = XGlobal::instance();
        // The own entry is recognised in three ways, since it may lack the isMe mark and still
        // carry the player's cloud id or the online player's id.
        const bool own = shown_->isMe || shown_->uid() == LocalDB::uniqueCloudUid ||
                         (x != nullptr && x->myselfPlayer && x->myselfPlayer->uid() == shown_->uid());
        shown = !own && !shown_->fbUid().empty() &&
                LocalDB::IsHaveSendToFriendreward(shown_->fbUid());
    }
    SetActive(kSendGiftBtn, shown);
}

// Builds the text sent along with the push. Numbers are written as strings, the goods form an
// array with one object, and ordered_json keeps the keys in the order given here.
std::string LeaderboardItem::GiftPayload(const QuelmPlayer& friendEntry,
                                         const std::string& ownAvatar, const std::string& coins) {
    nlohmann::ordered_json goods = nlohmann::ordered_json::array();
    goods.push_back({{"goods_type", "1"}, {"goods_id", "1"}, {"goods_num", coins}});
    nlohmann::ordered_json payload = {{"mType", "0"},
                                      {"mID", "0"},
                                      {"fbuid", friendEntry.fbUid()},
                                      {"uuid", friendEntry.uid()},
                                      {"name", friendEntry.name()},
                                      {"avatarUrl", ownAvatar},
                                      {"countryCode", friendEntry.countryCode()},
                                      {"goods", goods}};
    // By default dump throws on text that is not valid UTF-8; with `replace` a broken friend name
    // gets replacement characters and the gift still goes out.
    return payload.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Builds the payload, records the gift, sends the push and hides the button, in that order.
// Without an own online player, an entry or a social id on it nothing happens.
void LeaderboardItem::SendRewardToFriend() {
    XGlobal* x = XGlobal::instance();
    if (x == nullptr || !x->myselfPlayer || !shown_ || shown_->fbUid().empty()) return;
    const std::string& config = XGlobal::FriendRewardsCoins_Config;
    std::string coins = "100";
    // The amount is the part after a single comma: "1,250" gives "250". With no comma or more than
    // one the default "100" stays.
    if (const size_t comma = config.find(','); comma != std::string::npos &&
                                                config.find(',', comma + 1) == std::string::npos)
        coins = config.substr(comma + 1);
    const std::string ownAvatar =
        !x->myFbImgUrl.empty() ? x->myFbImgUrl : x->myselfPlayer->avatarUrl();
    const std::string payload = GiftPayload(*shown_, ownAvatar, coins);
    // The payload names the friend: only its size goes to the log.
    GlobalInit::Log("send reward to friend, payload of " + std::to_string(payload.size()) +
                    " bytes");
    // Recorded and saved before the push, so the record does not depend on how the push turns out.
    LocalDB::UpdateHaveSendToFriendreward(shown_->fbUid());
    Self::PlayerPrefsSelfSelf::Save();
    std::string title;
    std::string content;
    const GlobalData* data = GlobalData::Instance();
    if (const SendtoFriendLanguage* msg = data ? data->GetSendtofriendmsg("English") : nullptr) {
        title = msg->title;
        content = msg->content;
    } else {
        static bool warned = false;
        // The flag is static and shared by all rows, so the missing message is logged once per run
        // and not on each gift.
        if (!std::exchange(warned, true))
            GlobalInit::LogError("send reward to friend: no \"English\" friend message; the push "
                                 "goes without title and text");
    }
    GlobalInit::Log("send reward to friend, message for language " + shown_->languageCode());
    SorvoSdk::Instance().PushNotification("FBFriendCoin", title, content, 0, true,
                                          shown_->fbUid(), shown_->uid(), "", 1, true, "",
                                          payload);
    SetActive(kSendGiftBtn, false);
    LeaderboardPopup::OnGiftSent.Invoke(LeaderboardGiftSent{shown_->fbUid(), payload});
}

// Readies the row for reuse. Clearing lastAvatarUrl makes a picture still loading fail its
// comparison, so it does not land on a row given back to the list.
void LeaderboardItem::ScrollCellReturn() {
    itemIdx = -1;
    shown_.reset();
    lastAvatarUrl.clear();
}

void LeaderboardItem::UpdateRewardShowData(int start) {
    // Stored before the call at the end, which reads the band from here and not from a parameter.
    GlobalShowRewardKey = start;
    LeaderboardPopup* popup = LeaderboardPopup::instance();
    SetActive("Band", true);
    SetActive("Entry", false);
    if (popup == nullptr) return;
    const auto [word, number] = popup->bands().Caption(start);
    if (auto* t = transform().Find("Band/Caption"))
        if (auto* local = t->gameObject().GetComponent<LanguageLocal>()) {
            // The comparison includes both blanks after "After"; a caption word changed elsewhere
            // would silently pick the Top3 key.
            local->languageKey = word == "After  " ? "Leaderboard_After" : "Leaderboard_Top3Reward";
            local->ReplaceText(local->languageKey, std::to_string(number));
        }
    UpdateGlobalRankRewardList();
}

void LeaderboardItem::UpdateGlobalRankRewardList() {
    LeaderboardPopup* popup = LeaderboardPopup::instance();
    if (popup == nullptr) return;
    int gems = 0;
    int coins = 0;
    const RankRewardBands& bands = popup->bands();
    // Walks the band's goods until null marks the end. Goods of one kind add up, e.g. 10 and 5
    // gems with 200 coins show 15 and 200; other kinds are not shown. A sum of 0 hides both its
    // icon and its number.
    for (int i = 0; const GoodsData* g = bands.GetGoodsData(GlobalShowRewardKey, i); ++i) {
        if (g->goodsId == GoodsId::Gem) gems += g->goodsNum;
        if (g->goodsId == GoodsId::Coin) coins += g->goodsNum;
    }
    SetActive("Band/Gem", gems > 0);
    SetActive("Band/Gems", gems > 0);
    SetText("Band/Gems", std::to_string(gems));
    SetActive("Band/Coin", coins > 0);
    SetActive("Band/Coins", coins > 0);
    SetText("Band/Coins", std::to_string(coins));
}

// Fills an entry row, in the list as well as the player's own row under it. The band part is
// switched off first, since a reused cell may have shown a header before.
void LeaderboardItem::UpdateData(const std::shared_ptr<QuelmPlayer>& player) {
    SetActive("Band", false);
    SetActive("Entry", true);
    int shown = -1;
    if (!player) {
        SetText("Entry/Rank", "-");
        SetText("Entry/Name", "-");
        SetText("Entry/Score", "-");
        SetLevel(0);
    } else {
        shown = player->rankIdx();
        LoadAvatarSprite(*player);
        std::string rankText = shown > 0 ? std::to_string(shown) : "-";
        // Only the player's entry can get the "5000+" text, and only beside a board with entries;
        // other unranked entries show "-".
        if (shown <= 0 && player->isMe)
            if (LeaderboardPopup* popup = LeaderboardPopup::instance();
                popup != nullptr && popup->GetRankDataCount() > 0)
                rankText = kBeyondBoard;
        SetText("Entry/Rank", rankText);
        SetText("Entry/Score", player->score() >= 0 ? std::to_string(player->score()) : "-");
        std::string name = player->name();
        // The social name goes before the entry's own name, on the player's row only.
        if (player->isMe && XGlobal::instance() && !XGlobal::instance()->myFbName.empty())
            name = XGlobal::instance()->myFbName;
        SetText("Entry/Name", name.empty() ? "-" : name);
        SetLevel(player->playerLevel());
    }
    // Ranks 1 to 3 show a badge in place of the number: rank 2 shows Badge2 and hides the text,
    // while 4 or -1 shows the text and no badge.
    SetActive("Entry/Rank", shown > 3 || shown <= 0);
    SetActive("Entry/Badge1", shown == 1);
    SetActive("Entry/Badge2", shown == 2);
    SetActive("Entry/Badge3", shown == 3);
    SetActive("Entry/Me", player && player->isMe);
    // Set before the call below, which reads the entry from shown_.
    shown_ = player;
    fresh_Sendrewartofriend();
}

void LeaderboardItem::LoadAvatarSprite(const QuelmPlayer& player) {
    const std::string url = player.avatarUrl();
    // Noted before any return, so a download still running for the row's former entry no longer
    // matches, even when the new entry has no picture.
    lastAvatarUrl = url;
    engine::Transform* t = transform().Find("Entry/Avatar");
    engine::Image* image = t ? t->gameObject().GetComponent<engine::Image>() : nullptr;
    if (image == nullptr) return;
    const int head =
        player.isMe ? PlayerInfo::Instance().currentCharacter() : player.characterindex();
    // The character's head shows at once, so a reused row does not keep the former player's
    // picture while the new one loads.
    image->sprite = HeadOf(head);
    image->spriteData.reset();
    // Only web addresses are fetched: a text of any other kind from a rank list is no picture
    // of ours to open on the device.
    if (url.empty() || !IsWebAddress(url) || !CoreServices::downloadAvatar) return;
    engine::Ref<LeaderboardItem> self(this);
    CoreServices::downloadAvatar(url, 128, 128, [self, url, head](const std::string& sprite) {
        LeaderboardItem* row = self.Get();
        if (row == nullptr || row->lastAvatarUrl != url) return;  // the row shows another entry
        engine::Transform* at = row->transform().Find("Entry/Avatar");
        engine::Image* img = at ? at->gameObject().GetComponent<engine::Image>() : nullptr;
        // An empty result means no picture came, and the head stays.
        if (img) img->sprite = sprite.empty() ? HeadOf(head) : sprite;
    });
}
