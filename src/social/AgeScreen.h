// The first-start age gate: the player enters an age (up to two digits) on a ten-key pad; the
// confirm button stores the birth year it gives ("BornUser") and goes on to the main menu.
// Neither the age nor the year is logged: both are personal data.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/framework/UIBaseScreen.h"

class AgeScreen : public UIBaseScreen {
public:
    void Awake() override;
    void Show() override;

    void OnClickInputAgeBtn(int index);
    void OnClickClearAgeBtn();
    void UpdateInputAgeButtonEnable();
    void OnClose();    // the confirm button
    void OnPrivacy();  // shows the privacy panel
    void UpdateSelectedItem(const std::string& /*yearData*/) {}

    int selectedYear = 0;  // the number entered so far, 0 to 99
    int ageNum = 0;        // how many digits count, 0 to 2

    static void Reflect(engine::FieldList<AgeScreen>& f);

    engine::Ref<engine::GameObject> privacyobj;
    engine::Ref<engine::GameObject> OkBtn;
    engine::Ref<engine::GameObject> NotOkBtn;
    engine::Ref<engine::Text> ageText;
    std::vector<engine::Ref<engine::Button>> InputAgeBtn;
    std::vector<engine::Ref<engine::GameObject>> InputAgeBtnNotImage;
    engine::Ref<engine::Button> clearAgeNumBtn;

private:
    bool bound_ = false;
};

// One year of the wheel.
struct AgeData {
    std::string yearData;
};

// The year wheel beside the key pad: the years from maxAge years ago to last year, "--", then
// this year, shown one at a time between its two step buttons; it opens on "--". What it shows
// is handed to the screen, which keeps only what the key pad entered.
class AgeScrollView : public engine::Component {
public:
    void Start() override;

    // The wheel settles on `itemIdx`, wrapped into the list (a negative index counts from the
    // end), and hands that year to the screen.
    void OnItemSelected(int itemIdx);
    void OnUpAgeBtn();    // one year back
    void OnDownAgeBtn();  // one year on
    const std::vector<AgeData>& Items() const { return items_; }

    static void Reflect(engine::FieldList<AgeScrollView>& f);

    int maxAge = 100;
    int curItemIdx = -1;
    engine::Ref<AgeScreen> ageScreen;
    engine::Ref<engine::Text> yearTxt;  // the year shown

private:
    void LayOut();
    std::vector<AgeData> items_;
    bool bound_ = false;
};
