/*
 * Slides the player's row into place on an overlay above the leaderboard. The rank is turned into
 * a position in the list of headers and entries, OverlayLayout computes a start and end height for
 * each overlay row, and FreshItemlist fills and places the rows. Update then eases them to their
 * ends, lets them rest for a frame and finishes by hiding the overlay, scrolling the normal list
 * to the same place and raising OnSlideDone. The last overlay row is the moving one throughout.
 */
#include "online/rank/LeaderboardAnimation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/SpirraScrollRect.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "online/rank/LeaderboardPopup.h"

namespace rank {

// Zero-based position in the list where each band has a header row above its first entry. With
// bands starting at 1, 2 and 4, rank 4 has three headers at or above it: 4 + 3 - 1 = 6.
int CombinedPosition(const RankRewardBands& bands, int rank) {
    int headers = 0;
    for (int start : bands.showRankRewardIdx)
        headers += start <= rank;
    return rank + headers - 1;
}

namespace {

// The step depends on the row being left, since header and entry rows differ in height.
float StepAfter(const RankRewardBands& bands, int idx) {
    return LeaderboardPopup::SlotAt(bands, idx).header ? kHeaderRowStep : kEntryRowStep;
}

}  // namespace

std::vector<OverlayRow> OverlayLayout(const RankRewardBands& bands, int rank, int rowCount,
                                      bool isUp, int offsetNum) {
    std::vector<OverlayRow> rows(static_cast<size_t>(std::max(rowCount, 0)));
    // Needs one fixed row and the moving one; with fewer, the rows come back with their default
    // values.
    if (rowCount < 2) return rows;
    OverlayRow& moving = rows.back();
    const int fixed = rowCount - 1;
    // First place: the row at position 0 stays put, the moving row rises from -750 to -50, and the
    // others sink by 150 to make room. With five rows, the fixed ones hold positions 0, 2, 3 and 4
    // and the moving one holds 1.
    if (rank <= 1) {
        rows[0] = {0, 0, 0};
        moving = {1, -750, -50};
        float y = 0;
        for (int i = 1; i < fixed; ++i) {
            rows[static_cast<size_t>(i)] = {i + 1, y, y - 150};
            y -= StepAfter(bands, i + 1);
        }
        return rows;
    }
    const int objRank = CombinedPosition(bands, rank);
    float y = 0;
    int inserted = 0;
    for (int i = 0; i < fixed; ++i) {
        // The moving row ends at the height reached here, and from this row on the fixed rows sink
        // by one entry step to open the gap. Needs an offsetNum from 0 to rowCount - 2.
        if (i == offsetNum) {
            moving = {objRank, isUp ? -750.0f : 100.0f, y};
            inserted = 1;
        }
        // With objRank 6 and offsetNum 3, the fixed rows take 3, 4, 5 and then 7, while the moving
        // row takes 6.
        const int idx = i + inserted + objRank - 3;
        rows[static_cast<size_t>(i)] = {idx, y, y - kEntryRowStep * static_cast<float>(inserted)};
        y -= StepAfter(bands, idx);
    }
    return rows;
}

}  // namespace rank

// ---------------------------------------------------------------- the rows

void LeaderboardItem_Animation::FreshItem() {
    LeaderboardPopup* popup = LeaderboardPopup::instance();
    LeaderboardItem* row = gameObject().GetComponent<LeaderboardItem>();
    if (popup == nullptr || row == nullptr) return;
    const LeaderboardPopup::BoardSlot slot = LeaderboardPopup::SlotAt(popup->bands(), idx);
    hasKey = slot.header;
    if (slot.header) {
        row->UpdateRewardShowData(slot.bandStart);
        // The flag carries the stripe from row to row: the first entry under a header shows the
        // background, the next hides it, and so on. The result therefore depends on the order in
        // which rows are refreshed.
        popup->IsShowDifBgInrewardCell = true;
        return;
    }
    row->UpdateData(popup->GetRankedPlayer(slot.entry));
    if (auto* bg = transform().Find("Entry/MyselfBg"))
        bg->gameObject().SetActive(popup->IsShowDifBgInrewardCell);
    popup->IsShowDifBgInrewardCell = !popup->IsShowDifBgInrewardCell;
}

// ---------------------------------------------------------------- the overlay

void LeaderboardAniamtionItemctl::Reflect(engine::FieldList<LeaderboardAniamtionItemctl>& f) {
    f("getRackidx", &LeaderboardAniamtionItemctl::getRackidx)(
        "offsetNum", &LeaderboardAniamtionItemctl::offsetNum);
}

void LeaderboardAniamtionItemctl::Awake() {
    CollectRows();
}

void LeaderboardAniamtionItemctl::CollectRows() {
    animationlist.clear();
    for (int i = 0;; ++i) {
        engine::Transform* t = transform().Find("Row" + std::to_string(i));
        auto* row = t ? t->gameObject().GetComponent<LeaderboardItem_Animation>() : nullptr;
        // Stops at the first missing number: Row0, Row1 and Row3 give two rows. The order matters,
        // because the index picks the layout entry and the last row is the moving one.
        if (row == nullptr) break;
        animationlist.push_back(row);
    }
}

void LeaderboardAniamtionItemctl::Place(LeaderboardItem_Animation& row, float y) {
    if (auto* rt = dynamic_cast<engine::RectTransform*>(&row.transform()))
        rt->anchoredPosition.y = y;
}

void LeaderboardAniamtionItemctl::Begin() {
    // Spends the flag, so a repeated call does not start the slide again.
    if (!iscontinue) return;
    iscontinue = false;
    gameObject().SetActive(true);
    ShowPopup(false, getRackidx);
}

void LeaderboardAniamtionItemctl::ShowPopup(bool isUP, int rank) {
    LeaderboardPopup* popup = LeaderboardPopup::instance();
    if (animationlist.empty()) CollectRows();
    if (popup == nullptr || animationlist.size() < 2) {
        // Without a popup or enough rows there is nothing to slide, so the overlay closes at once
        // instead of staying open.
        Finish();
        return;
    }
    getRackidx = rank;
    // The parameter does not hide the namespace here: a name before :: is looked up only among
    // namespaces and types.
    objRank = rank::CombinedPosition(popup->bands(), rank);
    FreshItemlist(rank == 1 ? 1 : offsetNum, isUP);
}

void LeaderboardAniamtionItemctl::FreshItemlist(int objIdx, bool isUp) {
    LeaderboardPopup* popup = LeaderboardPopup::instance();
    if (popup == nullptr || animationlist.size() < 2) return;
    // An objIdx of 1 selects the first-place layout; any other value is where the gap opens for
    // getRackidx.
    layout_ = rank::OverlayLayout(popup->bands(), objIdx == 1 ? 1 : getRackidx,
                                  static_cast<int>(animationlist.size()), isUp, objIdx);
    // Reset before the loop so that the stripes do not depend on what was drawn earlier.
    popup->IsShowDifBgInrewardCell = false;
    for (size_t i = 0; i < animationlist.size(); ++i) {
        LeaderboardItem_Animation& row = *animationlist[i];
        row.idx = layout_[i].idx;
        row.startposy = layout_[i].startY;
        row.endposy = layout_[i].endY;
        row.FreshItem();
        Place(row, row.startposy);
    }
    phase_ = Phase::Sliding;
}

void LeaderboardAniamtionItemctl::Update() {
    // Checked before the sliding phase, so the final places set in one Update stay visible until
    // the next one.
    if (phase_ == Phase::Settled) {
        Finish();
        return;
    }
    if (phase_ != Phase::Sliding) return;
    LeaderboardItem_Animation& moving = *animationlist.back();
    auto* movingRect = dynamic_cast<engine::RectTransform*>(&moving.transform());
    // A moving row without a RectTransform counts as arrived, so the overlay still ends.
    const float y = movingRect ? movingRect->anchoredPosition.y : moving.endposy;
    if (std::abs(y - moving.endposy) > 5) {
        // Each step covers a share of the remaining distance, so the slide slows towards its end.
        // At a fixed step of 0.02 s the share is 0.2: from -750 towards -50 the first step reaches
        // -610. The clamp prevents overshooting on long steps.
        const float t = std::clamp(engine::Time::fixedDeltaTime() * 10, 0.0f, 1.0f);
        for (LeaderboardItem_Animation* row : animationlist)
            if (auto* rt = dynamic_cast<engine::RectTransform*>(&row->transform()))
                rt->anchoredPosition.y += (row->endposy - rt->anchoredPosition.y) * t;
        return;
    }
    // Easing never quite arrives, so within 5 units of the moving row's end all rows are set
    // exactly.
    for (LeaderboardItem_Animation* row : animationlist)
        Place(*row, row->endposy);
    phase_ = Phase::Settled;  // the rows rest at their places for a frame
}

void LeaderboardAniamtionItemctl::Finish() {
    phase_ = Phase::Done;
    gameObject().SetActive(false);
    if (LeaderboardPopup::instance() != nullptr) {
        // The list is scrolled before the event, so listeners find it at the player's place.
        // Without a popup neither happens.
        setNormalPos();
        OnSlideDone.Invoke(getRackidx);
    }
}

void LeaderboardAniamtionItemctl::setNormalPos() {
    // Aims two rows above the player, so position 6 scrolls to 4; near the top it is held at 0.
    if (LeaderboardPopup* popup = LeaderboardPopup::instance())
        popup->ScrollListTo(std::max(objRank - 2, 0));
}

// Scrolls the normal list past one rank. If `val` opens a reward band, its header is passed as
// well, so the step is longer and the result is true.
bool LeaderboardAniamtionItemctl::MoveNormal(int val) {
    LeaderboardPopup* popup = LeaderboardPopup::instance();
    if (popup == nullptr) return false;
    const std::vector<int>& starts = popup->bands().showRankRewardIdx;
    const bool start = std::find(starts.begin(), starts.end(), val) != starts.end();
    const float step = start ? rank::kHeaderRowStep + rank::kEntryRowStep : rank::kEntryRowStep;
    if (SpirraScrollRect* list = popup->NormalList()) list->OnScroll({0, step});
    return start;
}

void LeaderboardAniamtionItemctl::SetAllButton() {
    // Starts at 1, so the first button keeps its state.
    for (size_t i = 1; i < interactbtn.size(); ++i)
        if (engine::Button* b = interactbtn[i].Get()) b->interactable = false;
}
