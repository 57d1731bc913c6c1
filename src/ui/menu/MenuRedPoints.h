// The main menu's red points: the sign-in, task, shop and mail buttons, the start-city arrow,
// the level badge's head point and the character tab of the bottom bar. Each refresh (every show
// and focus of the menu) recomputes them from the profile, the preference store and the mail
// list; they keep no state of their own. A red point whose object the template lacks is skipped.
//
// The component also keeps the menu's reward anchor, `CharacterRedPoint`: a hidden object moved
// every frame over the menu character's head, where the reward displays fly character symbols.
#pragma once

#include <string>
#include <vector>

#include "definitions/MailData.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Reflect.h"

namespace menu {

// What the mail button's red point shows for a mail list: hidden for an empty list; else the
// mails are visited in list order, a read one hides it and the first unread one shows it with
// the number of mails in the list, ending the visit.
struct MailPoint {
    bool shown = false;
    int count = 0;
};
MailPoint MailRedPointFor(const std::vector<MailData>& mails);

}  // namespace menu

class MenuRedPoints : public engine::Component {
public:
    void LateUpdate() override;

    // Every red point, in order: arrow, sign-in, tasks, shop, character, head, mail.
    void ShowAllRedPoint();
    // The character tab's point: a character or outfit to unlock or a skill to upgrade.
    void InitCharModelRepPointData();

    // A red point came into view (true) or was cleared (false), by name ("Daily", "Task",
    // "Shop", "Mail", "ScreenArrow", "Head", "Character"); raised on changes only.
    static engine::Event<const std::string&, bool> OnRedPoint;

    static void Reflect(engine::FieldList<MenuRedPoints>& f);

    // ---- template-set ----
    engine::Ref<engine::GameObject> DaliyRedPoint, TaskRedPoint, ShopRedPoint, MailRedPoint;
    engine::Ref<engine::GameObject> ScreenArrowRedPoint, CharacterRedPoint;

    // ---- state ----
    engine::Ref<engine::GameObject> HeadRedPoint;  // the level badge's, taken at each refresh
    bool IsHaveRedPointInCharModel = false;

private:
    void Set(const char* name, engine::GameObject* point, bool shown);
    std::vector<std::pair<std::string, bool>> last_;  // the state last reported, by name
};
