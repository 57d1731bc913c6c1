// Until the main menu and the results screen exist, the host does their back-end steps: each
// showing of the menu logs in (XGlobal.LoginQuelmCloud), and a run that ends above the weekly
// best submits its score to the weekly tables (the profile takes the new best on a status-1
// reply), uploads the last-run record and asks for the mail, as the results screen will.
#pragma once

class Game;

namespace host {

class BackendLink {
public:
    ~BackendLink();
    // Called after every frame: subscribes to a run controller that appeared.
    void AfterFrame();

private:
    Game* game_ = nullptr;
};

}  // namespace host
