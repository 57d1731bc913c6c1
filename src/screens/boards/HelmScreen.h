// The board-kind screen ("HelmScreen", opened from the board popup's "Kinds" button): one kind at
// a time, in the table's order, with its name and description, arrows to the previous and next
// kind (wrapping around), the kind's select-or-buy button (HelmetSelectButton: select for an
// owned kind, the price in coins or gems for a locked one, the video for a locked snow board)
// the quick coin box, and a row of one button per kind (HelmetThemeButton: framed for the shown
// kind, marked when owned) that jumps to that kind. A purchase unlocks the kind and queues its
// unlock celebration; the button then shows select.
//
// Above the name plate the shown kind's 3-D board model turns on the preview stage: the model
// controller's preview camera draws the 3-D GUI layer into its band of the screen, where the
// screen leaves a window free; what lies below is put away while it shows (the screen scaled to
// zero, the popups switched off), so nothing of them draws over the model. A locked kind's board
// is drawn in the locked grey; the kinds after the first are painted in their kind button's
// colour. A popup over the screen hides the model until the screen has the focus again.
#pragma once

#include <utility>
#include <vector>

#include "engine/NamedMessage.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "profile/Helmets.h"
#include "screens/boards/HelmetSelectButton.h"
#include "ui/character/ModelPreview.h"
#include "ui/framework/UIBaseScreen.h"

#include "ui/widgets/EnhancelScrollView.h"

class HelmScreen : public UIBaseScreen, public engine::INamedMessageReceiver {
public:
    void Awake() override;
    void Init() override;
    void Show() override;
    void Hide() override;
    // A choice made while the carousel was still gliding is caught up once it stands.
    void Update() override;
    static void Reflect(engine::FieldList<HelmScreen>& f);

    // The kinds shown, in the table's order (the board order, or every row when it has none).
    void FillHelmList();
    // Steps the shown kind by `step` places through helmList, wrapping around.
    void Step(int step);
    void ShowHelmetInMenu();
    void UpdateNamesAndButtons() {
        UpdateNames();
        UpdateButtons();
    }
    void UpdateNames();
    void UpdateButtons();
    void OnSelectClick();
    // Shows the kind at `index` of helmList (a kind button's press); out of range does nothing.
    void JumpTo(int index);
    // Frames the shown kind's button, marks the owned kinds' buttons.
    void UpdateKindMarks();
    HelmetThemeButton* KindButton(int index) const;
    // Shows the kind that is current (`_currentHelmShown`) as ShowHelmetInMenu does; the kind
    // passed in is not read.
    void UpdateDisplayedModelWithTheme(Helmets::HelmType /*helmType*/) { ShowHelmetInMenu(); }
    // The element of `elements` at the place `helm` has in helmList; null when the kind is not
    // listed or the list is shorter.
    template <class T>
    const T* ElementToCenterOn(const std::vector<T>& elements, Helmets::HelmType helm) const {
        for (size_t i = 0; i < helmList.size(); ++i)
            if (helmList[i].first == helm) return i < elements.size() ? &elements[i] : nullptr;
        return nullptr;
    }
    // The index in helmList of the kind shown; -1 when it is not listed.
    int ShownIndex() const;
    // Brings the shown kind's button to the middle of the kinds carousel (when the template has
    // one): at once on the first opening, gliding afterwards.
    void CentreShownKind();
    // ---- the 3-D board ----
    static constexpr float kTurnDegreesPerSecond = 30;
    static constexpr float kCameraPitch = 25;  // degrees the preview camera looks down
    // Places (or re-places) the shown kind's board model on the stage and frames the camera.
    void ShowBoardModel();
    // Removes the board model and turns the stage off.
    void ClearBoardModel();
    engine::GameObject* BoardModel() const { return boardModel_.Get(); }
    Helmets::HelmType boardModelKind() const { return boardKind_; }
    float boardTurn() const { return turn_; }
    void GainFocus() override;
    void LooseFocus() override;

    // The kinds row's click relay (UIScrollClick) sends "ScrollClicked": the kind whose button
    // stands closest to the click (screen position) comes to the middle and is shown; an owned
    // kind answers with `selectSound`.
    bool ReceiveMessage(std::string_view name, engine::GameObject* argument) override;
    void ScrollClicked(engine::Vector2 pos);
    // The kind buttons' places in the list (each button's OverlayIndex), in button order.
    std::vector<engine::Ref<OverlayIndex>> helmIndices;
    std::string selectSound = "sfx_ui_ding";

    void InitHelms() {}
    void SelectCurrentHelmShown() {}

    engine::Ref<engine::Text> nameLabel, descriptionLabel;
    engine::Ref<HelmetSelectButton> selectBtn;
    Helmets::HelmType _currentHelmShown = Helmets::HelmType::normal;
    std::vector<std::pair<Helmets::HelmType, Helmets::Helm>> helmList;
    bool _hasInited = false;
    engine::Ref<EnhancelScrollView> kindCarousel;  // on the kinds row

private:
    void ShowStage(bool show);
    void FoldBelow(bool fold);

    bool bound_ = false;
    engine::Ref<engine::GameObject> helmRoot_, boardModel_;
    Helmets::HelmType boardKind_ = Helmets::HelmType::notset;
    float turn_ = 0;
    engine::Vector3 boardRotation_;
    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Vector3>> folded_;
    std::vector<engine::Ref<engine::GameObject>> switchedOff_;
};
