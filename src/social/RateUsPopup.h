// The rating popups.
// - RateUsPopup ("UIPrefab/Popups/LikeUsPopup"): the rating page asks for one to five stars.
//   Four or five stars open the store's rating page (OnRate) and close the popup; one to three
//   stars open the suggestion page (OnClickShowMail), whose text goes to the feedback endpoint.
//   Choosing either counts as rated, so the prompt is not offered again; closing from the rating
//   page does not.
// - RatingPopup ("UIPrefab/Popups/RatingPopup"): one button that opens the store's rating page.
// The settings popup's "RateBtn" opens them for a player the age gate found adult: the rate-us
// popup while not yet rated, else the one-button popup. Feedback carries the device id, so a
// player below the age gate's limit sends none, wherever the popup was opened from.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/framework/UIBaseScreen.h"

class RateUsPopup : public UIBaseScreen {
public:
    void Awake() override;
    void Show() override;
    void OnBack() override { OnClose(); }

    void OnRate();
    void OnClickShowMail();
    void SubmitSuggestion();
    void OnClose();
    // A star of the rating page (1 to 5).
    void OnStar(int stars);

    // The name the feedback is sent under: the social name when logged in, else the online
    // record's name, else the name the player chose.
    static std::string SenderName();

    static void Reflect(engine::FieldList<RateUsPopup>& f);

    // (sent): feedback handed to the endpoint (true) or held back (false) (tests, report).
    static engine::Event<bool> OnSuggestion;

    engine::Ref<engine::GameObject> panelRate;
    engine::Ref<engine::GameObject> panelMail;
    engine::Ref<engine::InputField> Email_Field;
    engine::Ref<engine::InputField> Suggestion_Field;

private:
    static void TutorialStepRule();
    static void Close();
    bool bound_ = false;
};

class RatingPopup : public UIBaseScreen {
public:
    void Awake() override;
    void OkClicked();
    static void Reflect(engine::FieldList<RatingPopup>& f) { ReflectBaseScreen(f); }

private:
    bool bound_ = false;
};
