// The weekly top-run ranking screen ("RankScreen", opened by the leaderboard's "TopRunBtn"): the
// week's top list with the player's own row above it, section headers before the gold (places
// 1-3), silver (4-10) and bronze (11-20) rows, a countdown to the end of the week, and a page
// with the player's medal counts.
//
// Showing the screen pulls the list through the ranking's week service (DateManager) and client
// (TopRunManager) behind "RankLoadingPopup", unless a pull succeeded within the last 120 s of
// real time: then the stored list shows again. The reply's rows become the profile's stored list
// (PlayerInfo::pendingTopRun), so they show again after a restart; each outcome is told by a
// top-run banner ("Net Error", "Data Error.", the server's "msg", "Get Successed."). Dismissing
// the loading popup silences the screen's banners from then on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ScrollCellCallBack.h"
#include "engine/Enum.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "profile/TopRunData.h"
#include "ui/framework/UIBaseScreen.h"

namespace toprun {

#define TOP_RUN_PULL_RESULT(X) \
    X(NetError, 0) X(NoData, 1) X(DataError, 2) X(ServerError, 3) X(Success, 4) X(None, 5)
ENGINE_ENUM(PullListResult, TOP_RUN_PULL_RESULT)

// What one pull reply means: its outcome, the banner it shows (none: no banner) and, for a
// list, its rows in the reply's order (row 0 is the player's own).
struct PullOutcome {
    std::optional<PullListResult> result;  // none: the previous outcome stays
    std::optional<std::string> banner;
    std::optional<std::vector<TopRun>> rows;
};
PullOutcome ReadPullReply(const std::optional<std::string>& data);

// One item of the ranked list under the own row: a section header (0 gold, 1 silver, 2 bronze)
// or a ranked row (its index in the stored list, 1 or more).
struct ListItem {
    bool header = false;
    int index = 0;
    bool operator==(const ListItem&) const = default;
};
// The list for `rows` stored rows: rows 1 to 20 with the gold header before row 1, the silver
// before row 4 and the bronze before row 11.
std::vector<ListItem> ListItems(int rows);
constexpr int kMostRankedRows = 20;

// The own row's texts and the medal counts' texts.
std::string OwnRankText(const TopRun* run);   // "--", "100+" for rank -1, else the rank
std::string OwnScoreText(const TopRun* run);  // "-----" without a row
std::string MedalText(int count);             // "--" for -1

}  // namespace toprun

class RankScreen : public UIBaseScreen {
public:
#define RANK_POPUP_TYPE(X) X(HighScore, 0) X(Medal, 1) X(None, 2)
    ENGINE_NESTED_ENUM(RankPopupType, RANK_POPUP_TYPE)
    using PullListResult = toprun::PullListResult;

    // Every filled table: the pull's outcome and the rows shown (the own row first).
    struct Filled {
        PullListResult result = PullListResult::None;
        std::vector<TopRun> rows;
    };
    static inline engine::Event<const Filled&> OnFilled;
    // The real-time clock of the 120 s reuse and the pull's start (tests set their own).
    static inline std::function<double()> clock;
    static constexpr double kReuseSeconds = 120;
    static constexpr float kLoadingSeconds = 30;

    static RankScreen* instance() { return instance_.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void Show() override;
    void Hide() override;
    void Update() override;

    void ChangeState(RankPopupType state);
    void ToggleGroupChange() { ChangeState(RankPopupType::HighScore); }
    void SliderIn(const std::string& message);
    void StopLoadingCor();
    void CloseLoadingPopup();
    void SetCancelShow() { cancleShow = true; }
    void PullListListener(const std::optional<std::string>& data);
    // Fills the own row, the ranked list and the countdown from the profile's stored list.
    void FillTable();
    void ClearTableList();  // the list's cells go back to their pool
    void UpdateMedals();

    RankPopupType type = RankPopupType::None;
    PullListResult result = PullListResult::None;
    double pullListTime = 0;
    bool cancleShow = false;
    engine::RoutineHandle closeLoadingCor{};
    int pulls = 0;                     // pulls started (tests)
    std::vector<std::string> banners;  // banners queued, in order (tests)
    std::vector<toprun::ListItem> items;  // what the ranked list shows

private:
    static double Now();
    void StartPull();
    void SetText(std::string_view path, const std::string& value);
    void SetActive(std::string_view path, bool active);
    void RefreshCountdown();

    float time_ = 0;  // seconds since the countdown text was refreshed
    static inline engine::Ref<RankScreen> instance_;
};

// The wait notice of a pull: a tap on it closes it and silences the ranking screen's banners.
class RankLoadingPopup : public UIBaseScreen {
public:
    void Awake() override;
    void OnPress(bool isPressed);
};

// A ranked row of the list: place (a medal for the first twenty), name, country and score.
class TopRunCell : public ScrollCellCallBack {
public:
    static constexpr const char* kGold = "icon_gold";
    static constexpr const char* kSilver = "icon_silver";
    static constexpr const char* kBronze = "icon_bronze";
    void ScrollCellIndex(int idx) override;
    void SetData(const TopRun& run);
    void UpdateUI();
    TopRun _data;
};

// A section header of the list: its row carries rank -1, -2 or -3 for gold, silver and bronze.
class TopRunTipCell : public ScrollCellCallBack {
public:
    void ScrollCellIndex(int idx) override;
    void SetData(const TopRun& run);
    void UpdateUI();
    TopRun run;
};
