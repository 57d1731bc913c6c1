/*
 * Runs the weekly ranking screen from request to cells. Show either reuses the stored list or
 * starts a pull; the reply comes back through PullListListener, is sorted into an outcome by
 * ReadPullReply, and any rows replace the profile's stored list. FillTable then rebuilds the items
 * from that stored list, and the scroll cells look up their content through those items by
 * position. The closeLoadingCor handle doubles as the sign that a pull's loading wait is still
 * running.
 */
#include "online/toprun/RankScreen.h"

#include <cstdint>

#include "core/DelayInvoke.h"
#include "core/GlobalInit.h"
#include "core/RealTimeTracker.h"
#include "core/SpirraScrollRect.h"
#include "definitions/EconomyServices.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "online/DateManager.h"
#include "online/TopRunManager.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "ui/framework/UIScreenController.h"
#include "ui/run/UISliderInController.h"

namespace toprun {

namespace {

// Parses without exceptions: broken JSON becomes nullopt. A valid text of another kind, such as a
// number, still comes back as a value, so callers check the type themselves.
std::optional<engine::Json> Parsed(std::string_view text) {
    engine::Json j = engine::Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// A JSON integer's low 32 bits (the ranking's numbers are 64-bit); 0 for anything else.
int Low32(const engine::Json& v) {
    // Unsigned values are tested first because is_number_integer is true for them as well. Keeping
    // the low 32 bits turns 4294967295 into -1, the rank that OwnRankText shows as "100+".
    if (v.is_number_unsigned()) return static_cast<int>(static_cast<uint32_t>(v.get<uint64_t>()));
    if (v.is_number_integer())
        return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v.get<int64_t>())));
    return 0;
}

}  // namespace

// Sorts a reply by its form: nothing at all is a network error, a text holding "status" is a
// message from the server, and the rest must be a non-empty array of rows. Fields left unset in
// the outcome tell PullListListener to leave the matching state alone.
PullOutcome ReadPullReply(const std::optional<std::string>& data) {
    PullOutcome out;
    if (!data || data->empty()) {
        out.result = PullListResult::NetError;
        out.banner = "Net Error";
        return out;
    }
    if (data->find("\"status\"") != std::string::npos) {
        std::optional<engine::Json> j = Parsed(*data);
        if (!j || !j->is_object() || j->empty()) {
            // No result is set here, so the screen's result stays as it was while the banner still
            // shows.
            out.banner = "Data Error.";
            return out;
        }
        auto status = j->find("status");
        if (status == j->end()) return out;  // a reply only naming "status": no banner
        // Only the JSON number 1 counts as NoData; any other value, the text "1" included, is a
        // ServerError.
        const bool one = status->is_number_integer() && status->get<int64_t>() == 1;
        out.result = one ? PullListResult::NoData : PullListResult::ServerError;
        // A status reply is expected to carry "msg"; without a text one the banner says so.
        auto msg = j->find("msg");
        out.banner = msg != j->end() && msg->is_string() ? msg->get<std::string>()
                                                         : std::string("Data Error.");
        return out;
    }
    std::optional<engine::Json> list = Parsed(*data);
    if (!list || !list->is_array() || list->empty()) {
        out.result = PullListResult::DataError;
        out.banner = "Data Error.";
        return out;
    }
    std::vector<TopRun> rows;
    for (const engine::Json& e : *list) {
        if (!e.is_object() || e.empty()) continue;
        TopRun run;
        if (auto r = e.find("r"); r != e.end()) run.rank = Low32(*r);
        if (auto s = e.find("s"); s != e.end()) run.highestScore = Low32(*s);
        if (auto i = e.find("i"); i != e.end()) {
            // The "i" member is a JSON text inside a string, so it needs a second parse. A row
            // whose "i" cannot be read is dropped, while a row without "i" stays with its default
            // name and country.
            std::optional<engine::Json> info =
                i->is_string() ? Parsed(i->get<std::string>()) : std::nullopt;
            if (!info || !info->is_object() || info->empty()) continue;
            if (auto n = info->find("nick"); n != info->end() && n->is_string())
                run.playerName = n->get<std::string>();
            if (auto c = info->find("c"); c != info->end() && c->is_string())
                run.coutryCode = c->get<std::string>();
        }
        rows.push_back(std::move(run));
    }
    out.result = PullListResult::Success;
    out.banner = "Get Successed.";
    out.rows = std::move(rows);
    return out;
}

// Row 0 is the player's own and is not listed, so 0 or 1 stored rows give an empty list. Five rows
// give six items: gold header, rows 1, 2 and 3, silver header, row 4. From 21 rows on the result
// is 20 rows and 3 headers.
std::vector<ListItem> ListItems(int rows) {
    std::vector<ListItem> items;
    const int last = std::min(rows - 1, kMostRankedRows);
    for (int i = 1; i <= last; ++i) {
        if (i == 1) items.push_back({true, 0});
        if (i == 4) items.push_back({true, 1});
        if (i == 11) items.push_back({true, 2});
        items.push_back({false, i});
    }
    return items;
}

std::string OwnRankText(const TopRun* run) {
    if (run == nullptr) return "--";
    return run->rank == -1 ? "100+" : std::to_string(run->rank);
}

std::string OwnScoreText(const TopRun* run) {
    return run == nullptr ? "-----" : std::to_string(run->highestScore);
}

std::string MedalText(int count) {
    return count == -1 ? "--" : std::to_string(count);
}

}  // namespace toprun

namespace {

using toprun::PullListResult;

// The own row, the cells and the countdown all read this one list, so replacing it in the profile
// is enough to change what the next fill shows.
const TopRunListAdapter& Stored() {
    return PlayerInfo::Instance().pendingTopRun();
}

// A missing child or a child without a Text component is skipped silently.
void SetLabel(engine::Transform& root, std::string_view path, const std::string& value) {
    if (auto* t = root.Find(path))
        if (auto* text = t->gameObject().GetComponent<engine::Text>()) text->text = value;
}

void SetShown(engine::Transform& root, std::string_view path, bool active) {
    if (auto* t = root.Find(path)) t->gameObject().SetActive(active);
}

// The ranking client, set up on first use and registered once per start: no request of the
// ranking leaves before its registration.
void EnsureRegistered() {
    TopRunManager* m = TopRunManager::Instance();
    if (m == nullptr) return;
    if (!m->initialised) m->Init();
    // A Register request that is still held also counts, so showing the screen again before the
    // answer does not send a second one.
    if (m->hasRegister || m->FindRequesetData(TopRunManager::Command::Register) != nullptr) return;
    // The name falls back from the ranking data to the locally changed name and then to "Runner",
    // so registration does not go out with an empty name.
    std::string name = TopRunInfo::PlayerName(PlayerInfo::Instance().TopRunData());
    if (name.empty()) name = LocalDB::playerChangedName;
    if (name.empty()) name = "Runner";
    m->Register(name, nullptr);
}

}  // namespace

// ---------------------------------------------------------------- the screen

double RankScreen::Now() {
    return clock ? clock() : static_cast<double>(RealTimeTracker::time());
}

void RankScreen::Awake() {
    // The first living screen keeps the slot that the cells and the loading popup use to find it.
    // OnDestroy empties it only for the screen that holds it.
    if (!instance_.Get()) instance_ = this;
    BindButton("Window/CloseBtn", "OnClose", [] {
        if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->BackToPrevScreen();
    });
    BindButton("Window/Tabs/ScoreTab", "OnScoreTab", [this] { ToggleGroupChange(); });
    BindButton("Window/Tabs/MedalTab", "OnMedalTab", [this] { ChangeState(RankPopupType::Medal); });
}

void RankScreen::OnDestroy() {
    // The delayed call captures a plain this, so it must be stopped before the screen goes away.
    StopLoadingCor();
    if (instance_.Get() == this) instance_ = nullptr;
}

void RankScreen::Show() {
    UIBaseScreen::Show();
    ChangeState(RankPopupType::HighScore);
    UIScreenController* c = UIScreenController::InstanceOrNull();
    // An unset reachability callback counts as online. When offline, the NetError result also
    // rules out reuse at the next showing, which then tries a pull.
    if (EconomyServices::internetReachable && !EconomyServices::internetReachable()) {
        if (c) c->PushPopup("NoNetworkPopup");
        result = PullListResult::NetError;
        SliderIn("Net Error");
        return;
    }
    // The 120 seconds run from the start of the pull, not from its reply: a pull started at 1000
    // is reused up to and including 1120.
    if (result == PullListResult::Success && pullListTime + kReuseSeconds >= Now()) {
        FillTable();
        UpdateMedals();
        return;
    }
    StartPull();
}

void RankScreen::StartPull() {
    result = PullListResult::None;
    pullListTime = Now();
    ++pulls;
    // A timer left from an earlier pull would otherwise close the popup of this one too early.
    StopLoadingCor();
    closeLoadingCor = DelayInvoke::delayDo([this] { CloseLoadingPopup(); }, kLoadingSeconds, false);
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushPopup("RankLoadingPopup");
    EnsureRegistered();
    // The reply may arrive after the screen is destroyed, so the callback holds a Ref and checks
    // it. The popup, its timer, the registration and the callback all come before
    // SetRankWeekString, so even a reply delivered inside that call finds them in place.
    engine::Ref<RankScreen> self(this);
    DateManager::AddServerTimeCallBack("PullList", [self](const std::optional<std::string>& s) {
        if (RankScreen* screen = self.Get()) screen->PullListListener(s);
    });
    DateManager::SetRankWeekString(0, true);
}

void RankScreen::Hide() {
    StopLoadingCor();
    ChangeState(RankPopupType::None);
    UIBaseScreen::Hide();
}

// State None hides both pages. Entering the list page restarts the one-second count for the
// countdown, and the time left is shown only when there is a stored list.
void RankScreen::ChangeState(RankPopupType state) {
    type = state;
    const bool list = state == RankPopupType::HighScore;
    SetActive("HighScore", list);
    SetActive("Medal", state == RankPopupType::Medal);
    // The toggle: the score tab lit while the list shows.
    if (auto* t = transform().Find("Window/Tabs/ScoreTab"))
        if (auto* img = t->gameObject().GetComponent<engine::Image>())
            img->color = list ? engine::Color{0.98f, 0.78f, 0.2f, 1} : engine::Color{0.8f, 0.8f, 0.8f, 1};
    if (auto* t = transform().Find("Window/Tabs/MedalTab"))
        if (auto* img = t->gameObject().GetComponent<engine::Image>())
            img->color = !list ? engine::Color{0.98f, 0.78f, 0.2f, 1} : engine::Color{0.8f, 0.8f, 0.8f, 1};
    if (list) {
        time_ = 0;
        SetActive("HighScore/TimeLeft", Stored().Count() > 0);
    }
}

void RankScreen::SliderIn(const std::string& message) {
    // A silenced message is neither queued nor recorded in banners; an unsilenced one is recorded
    // even when no slide-in controller exists.
    if (cancleShow) return;
    banners.push_back(message);
    if (UISliderInController* s = UISliderInController::Instance())
        s->QueueSlideIn({SlideInType::TopRunTip, message, 0});
}

void RankScreen::StopLoadingCor() {
    if (closeLoadingCor) DelayInvoke::stopCoroutine(closeLoadingCor);
    closeLoadingCor = {};
}

// Runs when the loading time is up. The handle is cleared first, so a reply that comes later sees
// no running wait and leaves the popups alone.
void RankScreen::CloseLoadingPopup() {
    closeLoadingCor = {};
    if (result == PullListResult::Success) return;
    // The wait notice goes, unless the player dismissed it already (another popup may be up).
    UIScreenController* c = UIScreenController::InstanceOrNull();
    if (c != nullptr && c->GetCurrentPopupName() == "RankLoadingPopup") c->ClosePopup();
}

void RankScreen::PullListListener(const std::optional<std::string>& data) {
    // The name check keeps this from closing some other popup that has come up in place of the
    // loading notice.
    if (closeLoadingCor) {
        StopLoadingCor();
        UIScreenController* c = UIScreenController::InstanceOrNull();
        if (!cancleShow && c != nullptr && c->GetCurrentPopupName() == "RankLoadingPopup")
            c->ClosePopup();
    }
    toprun::PullOutcome out = toprun::ReadPullReply(data);
    if (out.result) result = *out.result;
    if (out.rows) {
        // The rows must be stored before FillTable, which reads them back from the profile. On a
        // failed pull nothing is replaced, so FillTable shows the older list.
        PlayerInfo::Instance().pendingTopRun(TopRunListAdapter(std::move(*out.rows)));
        PlayerInfo::Instance().SaveIfDirty();
    }
    if (out.banner) SliderIn(*out.banner);
    FillTable();
    UpdateMedals();
}

void RankScreen::UpdateMedals() {
    const TopRunData& d = PlayerInfo::Instance().TopRunData();
    SetText("Medal/Gold/Amount", toprun::MedalText(TopRunInfo::Medals(d, "hasGoldMedal")));
    SetText("Medal/Silver/Amount", toprun::MedalText(TopRunInfo::Medals(d, "hasSliverMedal")));
    SetText("Medal/Bronze/Amount", toprun::MedalText(TopRunInfo::Medals(d, "hasBronzeMedal")));
}

void RankScreen::FillTable() {
    const TopRunListAdapter& list = Stored();
    const int n = list.Count();
    const TopRun* own = n > 0 ? &list[0] : nullptr;
    SetText("HighScore/MyRank/Rank", toprun::OwnRankText(own));
    SetText("HighScore/MyRank/Score", toprun::OwnScoreText(own));
    SetText("HighScore/MyRank/Name", own != nullptr ? own->playerName : std::string());
    // The items must be rebuilt before RefillCells, because both the prefab choice and the cells
    // index into them. With five stored rows, position 4 is the silver header and gets the tip
    // prefab, while position 5 is row 4.
    items = toprun::ListItems(n);
    SetActive("HighScore/TimeLeft", n > 0);
    RefreshCountdown();
    if (auto* t = transform().Find("Window/HighScore/List"))
        if (auto* scroll = t->gameObject().GetComponent<SpirraScrollRect>()) {
            scroll->prefabNameFunc = [this](int idx) -> std::string {
                const bool header = idx >= 0 && idx < static_cast<int>(items.size()) &&
                                    items[static_cast<size_t>(idx)].header;
                return header ? "UIPrefab/Widgets/TopRunTip" : "UIPrefab/Widgets/TopRunRow";
            };
            ClearTableList();
            scroll->totalCount = static_cast<int>(items.size());
            scroll->RefillCells(0);
        }
    // Listeners are told after every fill, failed pulls included, so the rows may be an older list
    // beside an error result.
    Filled filled;
    filled.result = result;
    filled.rows = list.runs;
    OnFilled.Invoke(filled);
}

void RankScreen::ClearTableList() {
    if (auto* t = transform().Find("Window/HighScore/List"))
        if (auto* scroll = t->gameObject().GetComponent<SpirraScrollRect>()) scroll->ClearCells();
}

void RankScreen::RefreshCountdown() {
    // Before the ranking's server time has come, the time left is not known.
    const bool known = Stored().Count() > 0 && DateManager::serverTime > 0;
    SetText("HighScore/TimeLeft/Time",
            known ? DateManager::TopRunRemainTimeToString() : std::string("--:--:-- LEFT"));
}

// Refreshes the countdown about once a second, and only while the list page is open. The count
// restarts at 0 without carrying over the remainder.
void RankScreen::Update() {
    if (type != RankPopupType::HighScore) return;
    time_ += RealTimeTracker::deltaTime();
    if (time_ < 1.0f) return;
    time_ = 0;
    RefreshCountdown();
}

// The screen's parts are below its window.
void RankScreen::SetText(std::string_view path, const std::string& value) {
    if (auto* w = transform().Find("Window")) SetLabel(*w, path, value);
}

void RankScreen::SetActive(std::string_view path, bool active) {
    if (auto* w = transform().Find("Window")) SetShown(*w, path, active);
}

// ---------------------------------------------------------------- the loading popup

void RankLoadingPopup::Awake() {
    BindButton("Window/BgBtn", "OnPress", [this] { OnPress(true); });
}

void RankLoadingPopup::OnPress(bool isPressed) {
    if (!isPressed) return;
    UIScreenController* c = UIScreenController::InstanceOrNull();
    if (c == nullptr) return;
    // Closing the popup does not stop the pull: its rows are still stored and shown, only the
    // banners stay silent.
    c->ClosePopup();
    if (c->GetTopScreenName() == "RankScreen")
        if (RankScreen* screen = RankScreen::instance()) screen->SetCancelShow();
}

// ---------------------------------------------------------------- the rows

void TopRunCell::ScrollCellIndex(int idx) {
    gameObject().SetName("TopRunRow");
    RankScreen* screen = RankScreen::instance();
    // The idx is a position among the items, headers included, and item.index leads on to the
    // stored row. The later check against Count covers a stored list that has become shorter than
    // the items built from it.
    if (screen == nullptr || idx < 0 || idx >= static_cast<int>(screen->items.size())) return;
    const toprun::ListItem& item = screen->items[static_cast<size_t>(idx)];
    const TopRunListAdapter& list = Stored();
    if (item.header || item.index >= list.Count()) return;
    SetData(list[item.index]);
}

void TopRunCell::SetData(const TopRun& run) {
    _data = run;
    UpdateUI();
}

void TopRunCell::UpdateUI() {
    engine::Transform& t = transform();
    const int r = _data.rank;
    // All three icons are set each time because a pooled cell may still show the medal of its
    // previous row. The place comes from the row's own rank, not its position: 3 is gold, 4
    // silver, 11 bronze, and 21 has no medal.
    SetShown(t, kGold, r >= 1 && r <= 3);
    SetShown(t, kSilver, r >= 4 && r <= 10);
    SetShown(t, kBronze, r >= 11 && r <= 20);
    SetLabel(t, "Rank", r > 0 ? std::to_string(r) : std::string("--"));
    SetLabel(t, "Name", _data.playerName);
    SetLabel(t, "Country", _data.coutryCode == "NOTSET" ? std::string() : _data.coutryCode);
    SetLabel(t, "Score", std::to_string(_data.highestScore));
}

void TopRunTipCell::ScrollCellIndex(int idx) {
    gameObject().SetName("TopRunTip");
    RankScreen* screen = RankScreen::instance();
    if (screen == nullptr || idx < 0 || idx >= static_cast<int>(screen->items.size())) return;
    const toprun::ListItem& item = screen->items[static_cast<size_t>(idx)];
    if (!item.header) return;
    TopRun header;
    // Header 0, 1 or 2 becomes rank -1, -2 or -3, which UpdateUI maps to the gold, silver or
    // bronze caption.
    header.rank = -(item.index + 1);
    SetData(header);
}

void TopRunTipCell::SetData(const TopRun& r) {
    run = r;
    UpdateUI();
}

void TopRunTipCell::UpdateUI() {
    engine::Transform& t = transform();
    SetShown(t, "Gold", run.rank == -1);
    SetShown(t, "Silver", run.rank == -2);
    SetShown(t, "Bronze", run.rank == -3);
}
