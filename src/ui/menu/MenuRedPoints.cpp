/*
 * Recomputes the menu's red points from the profile, the stored preferences and the mail list, and
 * moves a hidden anchor over the menu character's head. A refresh runs through ShowAllRedPoint,
 * which passes each result to Set; Set switches the object and raises OnRedPoint when the recorded
 * state changes. That record, last_, serves only the event and never decides what shows.
 * LateUpdate works apart from the refresh and touches only the anchor's position.
 */
#include "ui/menu/MenuRedPoints.h"

#include "character/Runner.h"
#include "definitions/XGlobal.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/ui/Graphic.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/CharacterCamera.h"
#include "ui/menu/MainButtomButtonCtrl.h"
#include "ui/menu/MainScreen.h"
#include "ui/widgets/CharacterLevelHelper.h"

engine::Event<const std::string&, bool> MenuRedPoints::OnRedPoint;

namespace menu {

MailPoint MailRedPointFor(const std::vector<MailData>& mails) {
    MailPoint p;
    for (const MailData& m : mails) {
        // A read mail doesn't end the search, so a list of read, unread, unread gives shown with
        // count 3, not 2.
        if (m.IsHasRead()) {
            p.shown = false;
            continue;
        }
        p.shown = true;
        p.count = static_cast<int>(mails.size());
        break;
    }
    return p;
}

}  // namespace menu

void MenuRedPoints::Reflect(engine::FieldList<MenuRedPoints>& f) {
    f("DaliyRedPoint", &MenuRedPoints::DaliyRedPoint)("TaskRedPoint", &MenuRedPoints::TaskRedPoint)(
        "ShopRedPoint", &MenuRedPoints::ShopRedPoint)("MailRedPoint", &MenuRedPoints::MailRedPoint)(
        "ScreenArrowRedPoint", &MenuRedPoints::ScreenArrowRedPoint)(
        "CharacterRedPoint", &MenuRedPoints::CharacterRedPoint);
}

void MenuRedPoints::Set(const char* name, engine::GameObject* point, bool shown) {
    // Returns before last_ is touched, so a point without an object neither raises an event nor
    // leaves a record.
    if (point == nullptr) return;
    // Applied on every call, even when the state is unchanged; only the event below is limited to
    // changes.
    point->SetActive(shown);
    for (auto& [n, s] : last_)
        if (n == name) {
            if (s != shown) {
                s = shown;
                OnRedPoint(n, shown);
            }
            return;
        }
    last_.emplace_back(name, shown);
    // The first refresh reports only the points that show.
    if (shown) OnRedPoint(last_.back().first, true);
}

void MenuRedPoints::ShowAllRedPoint() {
    // The key's presence counts, not its value: StartCitySelector::ChangeSceneRight writes it, and
    // from then on the arrow's point stays hidden while the key exists.
    Set("ScreenArrow", ScreenArrowRedPoint.Get(),
        !Self::PlayerPrefsSelfSelf::HasKey("ScreenArrowRedPoint"));
    Set("Daily", DaliyRedPoint.Get(), !LocalDB::TodayIsRewarded());
    Set("Task", TaskRedPoint.Get(), XGlobal::missionRewardNoGettedCount > 0);
    Set("Shop", ShopRedPoint.Get(),
        LocalDB::IsHasAnyCardToOpen() || LocalDB::IsHasVedioToFreeGetCard());
    InitCharModelRepPointData();
    // The level badge of the top bar owns the head point.
    if (auto* badge = gameObject().GetComponentInChildren<CharacterLevelHelper>(true))
        HeadRedPoint = badge->HeadRedPoint;
    Set("Head", HeadRedPoint.Get(), XGlobal::newPlayerLevel);
    if (engine::GameObject* mail = MailRedPoint.Get()) {
        const XGlobal* x = XGlobal::instance();
        // Without an XGlobal instance the default MailPoint hides the point.
        const menu::MailPoint p =
            x != nullptr ? menu::MailRedPointFor(x->mailDataList) : menu::MailPoint{};
        // The label is written only when the point shows, so a hidden point keeps its old number.
        if (p.shown)
            if (engine::Transform* t = mail->transform().Find("Text"))
                if (auto* text = t->gameObject().GetComponent<engine::Text>())
                    text->text = std::to_string(p.count);
        Set("Mail", mail, p.shown);
    }
    // The side list opens while mission rewards wait and closes otherwise.
    if (MainScreen* menu = MainScreen::instance()) {
        menu->IsShow_MainBtns = false;
        menu->OnMainBtn_show(false);
    }
}

void MenuRedPoints::InitCharModelRepPointData() {
    IsHaveRedPointInCharModel =
        LocalDB::IsHasAnyCharacterToUnlock() || LocalDB::IsHasAnySkillToUpgrade();
    // This object is only the position anchor; the point the player sees is the bottom bar's own
    // CharacterRedPoint, set below.
    if (engine::GameObject* anchor = CharacterRedPoint.Get()) anchor->SetActive(false);
    if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance())
        Set("Character", bar->CharacterRedPoint.Get(), IsHaveRedPointInCharModel);
}

void MenuRedPoints::LateUpdate() {
    // The reward anchor over the menu character's head (the anchor stays hidden).
    engine::GameObject* anchor = CharacterRedPoint.Get();
    IRunner* runner = IRunner::Current();
    CharacterCamera* follow = CharacterCamera::Current();
    if (anchor == nullptr || runner == nullptr || follow == nullptr) return;
    engine::Transform* figure = runner->RunnerTransform().Find("CharacterModel");
    const engine::Camera* camera = follow->Camera();
    if (figure == nullptr || camera == nullptr) return;
    engine::Transform* head = figure->Find("xuanyun_Pos");
    // Without the head node, a spot 1.8 units above the figure's origin stands in for it.
    engine::Vector3 at = head != nullptr ? head->position()
                                         : figure->position() + engine::Vector3{0, 1.8f, 0};
    at = at + engine::Vector3{0, 0, 2};
    const engine::Vector3 s = camera->WorldToScreenPoint(at);
    // Shifts the origin to the screen's centre and drops the depth: on a 1080 by 1920 screen, the
    // point (540, 1200) becomes (0, 240).
    anchor->transform().SetLocalPosition(
        {s.x - static_cast<float>(engine::Screen::width()) / 2,
         s.y - static_cast<float>(engine::Screen::height()) / 2, 0});
}
