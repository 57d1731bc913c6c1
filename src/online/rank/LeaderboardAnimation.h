// The board's rank-change overlay: on the first showing of a filled board in the popup's life a
// fixed set of rows over the list shows the combined list (band headers and entries) around one
// rank; the last row, the moving one, slides into that rank's place while the rows from its
// slot on move down to make room. Then the overlay hides and the list below shows that rank.
//
// Rows are laid out from the top (y 0, downwards negative): a header row takes 50, an entry row
// 100. The rank presented is `getRackidx` (set in the template; 3 by default).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/ui/Selectable.h"
#include "online/rank/RankRewardBands.h"

namespace rank {

// One overlay row's place in the combined list and its slide from startY to endY.
struct OverlayRow {
    int idx = 0;
    float startY = 0;
    float endY = 0;
    bool operator==(const OverlayRow&) const = default;
};

constexpr float kHeaderRowStep = 50;
constexpr float kEntryRowStep = 100;

// The combined list position of `rank`: the rank plus the headers of the bands starting at or
// before it, less one.
int CombinedPosition(const RankRewardBands& bands, int rank);

// The layout of `rowCount` overlay rows (the last one the moving row) presenting `rank`: rank 1
// puts the first header at the top and brings the moving row from y -750 to -50 under it; any
// other rank inserts the moving row at slot `offsetNum` (3), coming from y 100 (from -750 when
// `isUp`), the rows from that slot on moving down by one entry row.
std::vector<OverlayRow> OverlayLayout(const RankRewardBands& bands, int rank, int rowCount,
                                      bool isUp, int offsetNum = 3);

}  // namespace rank

// The overlay row: a header ("Band") or an entry ("Entry") like the list's rows.
class LeaderboardItem_Animation : public engine::Component {
public:
    // Fills the row from its `idx` on the popup's board.
    void FreshItem();
    int idx = 0;
    bool hasKey = false;
    float startposy = 0;
    float endposy = 0;
};

class LeaderboardAniamtionItemctl : public engine::Component {
public:
    static void Reflect(engine::FieldList<LeaderboardAniamtionItemctl>& f);
    // Announced when the slide has ended and the overlay hides (the rank presented).
    static inline engine::Event<int> OnSlideDone;

    void Awake() override;
    void Update() override;
    // Starts the overlay once (later calls do nothing): lays out the rows around `rank` and
    // starts the slide.
    void Begin();
    void ShowPopup(bool isUP, int rank);
    // Lays the rows out around `objRank` (objIdx 1: the first-place layout; else the moving
    // row at slot objIdx, coming from above when `isUp`), fills them and starts the slide.
    void FreshItemlist(int objIdx, bool isUp);
    // After the slide: the popup's normal list shows the presented rank's place, a row above it
    // in sight.
    void setNormalPos();
    // Scrolls the popup's normal list up by a header and an entry row (150) when `val` is a
    // band start, else by an entry row (100); returns whether it was a start. No caller.
    bool MoveNormal(int val);
    // Leaves only the first of `interactbtn` taking presses. No caller.
    void SetAllButton();
    std::vector<engine::Ref<engine::Button>> interactbtn;
    bool running() const { return phase_ == Phase::Sliding || phase_ == Phase::Settled; }
    const std::vector<rank::OverlayRow>& layout() const { return layout_; }

    int getRackidx = 3;  // the rank to present (template)
    int objRank = 3;     // its combined list position
    int offsetNum = 3;   // the moving row's slot
    bool iscontinue = true;  // the overlay has not run yet

private:
    enum class Phase { Idle, Sliding, Settled, Done };
    void CollectRows();
    void Place(LeaderboardItem_Animation& row, float y);
    void Finish();
    std::vector<LeaderboardItem_Animation*> animationlist;
    std::vector<rank::OverlayRow> layout_;
    Phase phase_ = Phase::Idle;
};
