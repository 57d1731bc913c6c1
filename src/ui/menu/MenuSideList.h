// The main menu's side list: the buttons of the left column slide into the list's toggle and
// shrink away when the list closes, and slide back out to their places when it opens. A closed
// list's buttons are drawn at no size, so
// they take no taps. The toggle's arrow shows which way the next tap moves the list.
// `MainScreen::OnMainBtn_show` decides when the list moves; this only moves
// it.
#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"

class MenuSideList : public engine::Component {
public:
    void Start() override;

    // Moves the list open or closed over `duration` seconds of game time; a move under way is
    // taken over from where it stands.
    void Slide(bool open);
    // Puts the list at once where a move towards `open` is at `t` (0..1, clamped).
    void Place(float t, bool open);

    bool open() const { return open_; }         // where the list is, or is heading
    bool Moving() const { return moving_; }
    float progress() const { return progress_; }  // 1 once fully open, 0 once fully closed

    // The list started to open (true) or close (false).
    static engine::Event<bool> OnSlide;

    static void Reflect(engine::FieldList<MenuSideList>& f);

    // ---- template-set ----
    std::vector<engine::Ref<engine::Transform>> items;  // the buttons that fold away
    engine::Ref<engine::Transform> toggle;              // where they fold to
    engine::Ref<engine::Transform> arrow;  // a text showing the glyph below, may be absent
    float duration = 0.3f;                 // seconds of game time
    std::string openGlyph = "▲";           // the list is open: a tap folds it up
    std::string closedGlyph = "▼";         // the list is closed: a tap unfolds it

private:
    struct Item {
        engine::Ref<engine::Transform> item;
        engine::Vector3 openLocalPos{0, 0, 0};  // its anchored or local position when open
        bool anchored = false;                   // placed by the toggle's anchors
    };
    void TakeItems();
    void Apply(float progress);

    std::vector<Item> items_;
    engine::Vector3 foldLocalPos_{0, 0, 0};  // the toggle's place
    bool taken_ = false;
    bool open_ = true;
    bool moving_ = false;
    float progress_ = 1;
    engine::RoutineHandle move_;
};
