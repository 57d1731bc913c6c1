// The weekly leaderboard of the main menu ("LeaderboardPopup", pushed as a screen): the player's
// own row above a recycling list of the board, with a header row before each reward band.
//
// Each opening builds the board: logged in (a cloud user id) with a back end, the week's normal
// rank list, fetched at most once a day (Network::Cache keeps the day's first reply; later
// openings that day read the file) and falling back to the kept file, then to the board made on
// the device; offline, the board made on the device (the player and 99 rivals). While a list is
// on its way the loading indicator shows. Every filled board is announced (OnShown).
//
// List positions: band k (0-based, ascending starts s_k) has its header at s_k + k - 1; entries
// fill the other positions in rank order. The list has one row per entry plus the headers of
// the bands that begin at or before the rank after the last entry.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/ScrollCellCallBack.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Selectable.h"
#include "online/rank/LeaderboardBoard.h"
#include "online/rank/RankRewardBands.h"
#include "ui/framework/UIBaseScreen.h"

class SpirraScrollRect;

struct LeaderboardShown {
    std::string source;  // "local", "server" or "cache"
    std::string board = "normal";  // "normal", "vip" (the subscribers' week table) or "friends"
    int rows = 0;        // entries on the board
    int ownRank = -1;    // the player's rank, -1 when not on it
};

// A gift of coins sent to a friend from the friends' board: the push message's user info.
struct LeaderboardGiftSent {
    std::string friendSocialId;
    std::string payload;
};

// The player's own place below a full board, as the back end answered it (-1: no answer).
struct LeaderboardOwnRank {
    int rank = -1;
};

class LeaderboardPopup : public UIBaseScreen {
public:
    static inline engine::Event<const LeaderboardShown&> OnShown;
    static inline engine::Event<const LeaderboardOwnRank&> OnOwnRank;
    static LeaderboardPopup* instance() { return instance_.Get(); }
    // How long the week's list may take before the kept one shows (game time).
    static constexpr float kRankTimeOutSeconds = 10;

    void Awake() override;
    void OnDestroy() override;
    void Show() override;
    void Hide() override;
    void OnBack() override;

    // Renaming on the own row ("MyRow/NameInput" over the shown name): the rename button or a
    // press on the field starts an edit showing the name; the end of the edit stores a new name
    // (trimmed, listed words masked) and uploads it to the own online record. A blank name or
    // the current one changes nothing. One rename while the popup lives: the field locks after
    // it. A player the age gate found too young cannot rename here, as in the settings.
    void ReName();
    void OnNameInputClick();
    void OnNameEndEdit(const std::string& data);
    // The subscribe button (shown while the player is not subscribed): the subscription offer.
    void OnSubscribe();
    // The social-login button ("LoginFbBtn", or "LoginFbBtn_reward" with the first login's gem
    // badge while that reward is still to come): logged in with a name, it logs out; otherwise
    // it logs in with the device's social login, and the first login of the installation pays
    // 10 gems through the first-login tip. Both buttons lock while a login or logout is under
    // way and open again when it has ended (the buttons refreshed at its completion) or, at the
    // latest, kLoginButtonsLockSeconds (unscaled) after the press: a failed or cancelled login
    // never completes, and the player must be able to press again.
    void OnFBBtn();
    static constexpr float kLoginButtonsLockSeconds = 3;
    // Which login button shows, its label, whether both take presses, and the friends tab.
    void FreshLoginButtons();
    // A name stored by the board's field (true), or an edit refused (false).
    static inline engine::Event<const std::string&, bool> OnRenamed;

    // The tabs over the list: the week's normal board, and the subscribers' board (the back
    // end's week table of subscribers; a player who is not subscribed is left off it, and off
    // line it holds the player alone). Each opening starts on the normal board.
    // The third tab, shown while the player is logged in socially, is the friends' board: the
    // week's normal table for the friends' social ids and the player's own (RequestFBRankData).
    enum class Board { Normal, Vip, Friends };
    void ShowBoard(Board board);
    void OnFriendToggleValueChange();
    void RequestFBRankData();
    // How long an empty friend list waits before its (empty) board shows (game time).
    static constexpr float kFriendsEmptySeconds = 0.5f;
    int myFBRankIdx = -1;
    static inline engine::Event<const LeaderboardGiftSent&> OnGiftSent;
    Board board() const { return board_; }

    // The entry at board index `idx` (0 = rank 1), or none.
    std::shared_ptr<QuelmPlayer> GetRankedPlayer(int idx) const;
    int GetRankDataCount() const { return static_cast<int>(globalRankDataList.size()); }

    // What list position `position` shows: a band header (its start) or an entry (board index).
    struct BoardSlot {
        bool header = false;
        int bandStart = 0;
        int entry = -1;
    };
    static BoardSlot SlotAt(const RankRewardBands& bands, int position);
    // The list's row count for `entries` entries: the entries and the headers before them and
    // the header of the band after the last one.
    static int RowCount(const RankRewardBands& bands, int entries);

    const RankRewardBands& bands() const { return bands_; }
    // Reads the reward bands again and sizes the normal or subscribers' list for the board's
    // entries and the bands' headers, refilled from the top (an empty board: no rows).
    void UpdateGlobalRankList();
    // Reads the reward bands again (nothing in the game calls it: each opening reads them).
    void SetWeekRewardData();
    // The board list ("Window/List"), or null.
    SpirraScrollRect* NormalList();
    // Refills the board list from list position `position` (at the top).
    void ScrollListTo(int position);
    const std::string& source() const { return source_; }
    int myGlobalRankIdx = -1;
    // The player's own entry: on the board, or kept beside a full board it is not on.
    std::shared_ptr<QuelmPlayer> ownEntry;
    bool IsShowDifBgInrewardCell = false;
    rank::Board globalRankDataList;

private:
    void OnClose();
    void FollowRenameButton();
    engine::InputField* NameField();
    rank::OwnFigures Own() const;
    void Fill(rank::Board board, std::string source);
    // The own row ("MyRow") shows the player's entry.
    void UpdateMyselfRankInfo();
    void RequestServerBoard();
    void OpenBoard();
    void MarkTabs();
    // The kept list of the shown board's table, with the player placed (or left off).
    std::optional<rank::Board> KeptBoard(const rank::OwnFigures& me) const;
    // The board made here for the shown tab: the rivals around the player, or the player alone.
    rank::Board MadeHere(const rank::OwnFigures& me) const;
    // A subscribers' board leaves out a player who is not subscribed.
    void LeaveOffUnsubscribed(rank::Board& board) const;
    void ShowLoading(bool loading);
    // The friends' reply of opening `opening` (none: an empty board).
    void HandleFriends(int opening, const std::optional<std::string>& reply);
    // The week's number and the days and hours left of it, while a server time is known.
    void ShowWeekData();
    // The player's own rank below the full board of opening `opening` (a score-window query).
    void RequestOwnRank(int opening);
    void StopRankTimeOut();
    // The kept list of the day, else the board made here, as the board of opening `opening`.
    void FillFromCache(int opening);

    RankRewardBands bands_;
    Board board_ = Board::Normal;
    std::string source_;
    int request_ = 0;  // the latest opening's number: older replies are dropped
    int loaded_ = 0;   // the opening whose board has been shown
    engine::RoutineHandle rankTimeOut_{};
    engine::RoutineHandle loginLock_{};
    void LockLoginButtons(bool locked);
    static inline engine::Ref<LeaderboardPopup> instance_;
};

// A row of the board list and the player's own row: a band header ("Band": caption and goods)
// or an entry ("Entry": badge or rank, avatar, name, level, score).
class LeaderboardItem : public ScrollCellCallBack {
public:
    void ScrollCellIndex(int idx) override;
    void ScrollCellReturn() override;
    // Fills the entry part (no entry: "-" figures).
    void UpdateData(const std::shared_ptr<QuelmPlayer>& player);
    // Shows the band starting at `start`.
    void UpdateRewardShowData(int start);
    // The goods of the row's band (GlobalShowRewardKey): its gems and coins.
    void UpdateGlobalRankRewardList();
    int GlobalShowRewardKey = 1;  // the start of the band the row shows
    int itemIdx = -1;
    std::string lastAvatarUrl;
    // The send-gift button of a friends' board row: shown for a friend (not the player) who got
    // no gift today, unless the gift's configuration ("-1,N") switches gifts off.
    void fresh_Sendrewartofriend();
    // Sends the friend the day's gift of coins as a push message, and hides the button.
    void SendRewardToFriend();
    // The gift's user info for `friendEntry` from a player whose picture is `ownAvatar`.
    static std::string GiftPayload(const QuelmPlayer& friendEntry, const std::string& ownAvatar,
                                   const std::string& coins);

private:
    void Awake() override;
    void OnDestroy() override;
    std::shared_ptr<QuelmPlayer> shown_;
    bool friendsRow_ = false;
    uint64_t giftClick_ = 0;
    void LoadAvatarSprite(const QuelmPlayer& player);
    void SetText(std::string_view path, const std::string& value);
    void SetActive(std::string_view path, bool active);
    void SetLevel(int level);
};
