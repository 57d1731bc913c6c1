// The small template helpers: the regional pictures, the records' defaults, and the developer
// component that feeds wheel steps to a recycling list.
#include <gtest/gtest.h>

#include <string>

#include "core/SpirraScrollRect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiFixture.h"
#include "ui/framework/UIHelpers.h"
#include "ui/widgets/UIEffectsManage.h"

namespace {

// Covers small components whose work is done on being enabled, plus records that only hold
// defaults. The regional pictures and the scroll feeder are therefore set up on an inactive
// object, then activated, and then switched off and on again to show that the action repeats.
class SmallUiHelpersTest : public uitest::UiTest {};

// Each regional picture kind shows its Chinese picture whenever it is enabled.
template <class T>
void ShowsTheChinesePicture() {
    engine::GameObject* go = engine::GameObject::Create("Picture");
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = "Template";
    // Inactive before the component is added, so that both picture names are set by the time it is
    // first enabled.
    go->SetActive(false);
    auto* regional = go->AddComponent<T>();
    regional->CN_img = "SignCN";
    regional->Other_img = "SignOther";
    go->SetActive(true);
    EXPECT_EQ(image->sprite, "SignCN");
    // Overwriting the sprite shows that the next enabling writes it again rather than just once.
    image->sprite = "Changed";
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(image->sprite, "SignCN");
}

TEST_F(SmallUiHelpersTest, RegionalPicturesShowTheChineseOneWheneverEnabled) {
    ShowsTheChinesePicture<I2_img>();
    ShowsTheChinesePicture<I2_rawImage>();
    ShowsTheChinesePicture<I2_Rawimg>();
}

TEST_F(SmallUiHelpersTest, TheRecordsStartWithTheirDefaults) {
    engine::GameObject* go = engine::GameObject::Create("Records");
    const engine::Color white{1, 1, 1, 1}, magenta{1, 0, 1, 1};
    auto* sprite = go->AddComponent<UISpriteShadowHelper>();
    auto* text = go->AddComponent<UITextShadowHelper>();
    struct ColourCase {
        const char* name;
        engine::Color front, shadow;
    };
    // The colours are copied into the table, so both component types can go through one loop.
    const ColourCase cases[] = {{"sprite", sprite->frontColor, sprite->shadowColor},
                                {"text", text->frontColor, text->shadowColor}};
    for (const ColourCase& c : cases) {
        EXPECT_EQ(c.front, white) << c.name;
        EXPECT_EQ(c.shadow, magenta) << c.name;
    }
    EXPECT_EQ(UIWidgetResizer::_pixelsOutsideTheBackground, 84);
    EXPECT_EQ(go->AddComponent<UITierHelper>()->_type, PropType::none);
    UIShadowHelper<engine::Text> shadow;
    EXPECT_FALSE(shadow.updateDynamically);
    CharEffect effect;
    EXPECT_EQ(effect.offsetFromChar, (engine::Vector3{0, 0, 0}));
}

TEST_F(SmallUiHelpersTest, TheScrollFeederGivesTheListTenWheelStepsEachTimeItIsEnabled) {
    engine::GameObject* listObject = world.CreateObject("List", nullptr, false, true);
    engine::GameObject* content =
        world.CreateObject("Content", &listObject->transform(), false, true);
    auto* list = listObject->AddComponent<SpirraVerticalScrollRect>();
    list->SetContent(dynamic_cast<engine::RectTransform*>(&content->transform()));
    // The cast gives null if the content has no RectTransform; stopping here avoids using that
    // null below.
    ASSERT_NE(list->content(), nullptr);
    list->m_Horizontal = false;
    // Without limits on the movement the small, empty content can travel the full distance, so the
    // numbers below are exact.
    list->m_MovementType = engine::MovementType::Unrestricted;

    engine::GameObject* feeder = engine::GameObject::Create("Feeder");
    // Enabling is what sends the wheel steps, so the list and the delta must be set while the
    // feeder is off.
    feeder->SetActive(false);
    auto* move = feeder->AddComponent<testScrollmove>();
    move->loop = list;
    move->delta = {3, -5};  // a wheel step down: the content moves up; x is dropped
    feeder->SetActive(true);
    // Ten steps of 5 move the content up by 50, and the x of 3 has no effect.
    EXPECT_EQ(list->content()->anchoredPosition, (engine::Vector2{0, 50}));
    feeder->SetActive(false);
    feeder->SetActive(true);
    // The second enabling adds another 50 to where the content already stands.
    EXPECT_EQ(list->content()->anchoredPosition, (engine::Vector2{0, 100}));
}

}  // namespace
