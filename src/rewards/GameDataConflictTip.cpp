/*
 * Shows two saved-progress snapshots side by side and hands the player's pick to the callbacks
 * that carry it out. Awake wires the buttons; each Show then resets the panels and lets Fill turn
 * the snapshots into label text, closing the window when a number cannot be read. A pick passes
 * through its confirmation panel to OnSelectLocalData or OnSelectServerData and ends in
 * ShowWarning, whose OK buttons lead to SucessorFailureConfirm. That last step compares the levels
 * stored by Fill with the pick held in isuse_online.
 */
#include "rewards/GameDataConflictTip.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <exception>

#include "core/GlobalInit.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/ui/Selectable.h"
#include "rewards/TipManager.h"
#include "run/Game.h"

namespace {

// A missing key and a value that is not a JSON string both give an empty string, so a bare JSON
// number reads as empty here and makes Int throw.
std::string Text(const GameDataConflictTip::Snapshot& d, const std::string& key) {
    auto it = d.find(key);
    return it != d.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A decimal integer value; throws on anything else (the window then closes).
int Int(const GameDataConflictTip::Snapshot& d, const std::string& key) {
    const std::string t = Text(d, key);
    int v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars stops without an error at the first character it cannot use, so the end test is
    // what rejects "12a", which reads as 12. A value too large for int is caught through ec. A
    // leading minus is accepted; a plus sign or a space is not.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
        throw std::runtime_error("\"" + key + "\" is no number");
    return v;
}

void Set(engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text = text;
}

// Member functions must call this as ::Show, because inside the class the plain name finds the
// member Show.
void Show(engine::Ref<engine::GameObject>& panel, bool show) {
    if (engine::GameObject* g = panel.Get()) g->SetActive(show);
}

}  // namespace

void GameDataConflictTip::Reflect(engine::FieldList<GameDataConflictTip>& f) {
    f("device_level", &GameDataConflictTip::device_level)(
        "cloud_level", &GameDataConflictTip::cloud_level)(
        "device_score", &GameDataConflictTip::device_score)(
        "cloud_score", &GameDataConflictTip::cloud_score)(
        "device_coin", &GameDataConflictTip::device_coin)(
        "cloud_coin", &GameDataConflictTip::cloud_coin)(
        "device_gem", &GameDataConflictTip::device_gem)("cloud_gem", &GameDataConflictTip::cloud_gem)(
        "device_charnum", &GameDataConflictTip::device_charnum)(
        "cloud_charnum", &GameDataConflictTip::cloud_charnum)(
        "device_lastplaytime", &GameDataConflictTip::device_lastplaytime)(
        "cloud_lastplaytime", &GameDataConflictTip::cloud_lastplaytime)(
        "Save_Files", &GameDataConflictTip::Save_Files)(
        "Device_save", &GameDataConflictTip::Device_save)(
        "Cloud_save", &GameDataConflictTip::Cloud_save)(
        "save_success", &GameDataConflictTip::save_success)(
        "save_failed", &GameDataConflictTip::save_failed)("Loading", &GameDataConflictTip::Loading);
}

void GameDataConflictTip::Awake() {
    auto bind = [this](std::string_view path, void (GameDataConflictTip::*op)()) {
        if (engine::Transform* t = transform().Find(path))
            if (auto* b = t->gameObject().GetComponent<engine::Button>())
                b->onClick.AddListener([this, op] { (this->*op)(); });
    };
    bind("Save_Files/Window/DeviceBtn", &GameDataConflictTip::Select_Device);
    bind("Save_Files/Window/CloudBtn", &GameDataConflictTip::Select_Cloud);
    bind("Device_save/Window/ConfirmBtn", &GameDataConflictTip::OnSelectLocalData);
    bind("Device_save/Window/CancelBtn", &GameDataConflictTip::Cancel_Device);
    bind("Cloud_save/Window/ConfirmBtn", &GameDataConflictTip::OnSelectServerData);
    bind("Cloud_save/Window/CancelBtn", &GameDataConflictTip::Cancel_Cloud);
    bind("save_success/Window/OkBtn", &GameDataConflictTip::SucessorFailureConfirm);
    bind("save_failed/Window/OkBtn", &GameDataConflictTip::SucessorFailureConfirm);
}

void GameDataConflictTip::Start() {
    SetEnabled(false);  // nothing to do per frame
}

void GameDataConflictTip::Show(const Snapshot& serverData, const Snapshot& localData) {
    gameObject().SetActive(true);
    // Runs before the data is read, so a confirmation or result panel left from an earlier visit
    // does not stay up.
    InitUI();
    try {
        Fill(serverData, localData);
    } catch (const std::exception& e) {
        GlobalInit::LogError(std::string(":::Get Game Data  ERROR:::\n:::msg:::") + e.what() +
                             "\n:::StackTrace:::");
        SucessorFailureConfirm();
    }
}

void GameDataConflictTip::InitUI() {
    if (Game* g = Game::Instance(); g != nullptr && g->IsInGame.Value()) g->ExceptionGoGameOver();
    ::Show(Save_Files, true);
    ::Show(Device_save, false);
    ::Show(Cloud_save, false);
    ::Show(save_success, false);
    ::Show(save_failed, false);
    ::Show(Loading, false);
}

void GameDataConflictTip::Fill(const Snapshot& serverData, const Snapshot& localData) {
    // The level kept is one below what CalcLevelByExp returns: a result of 8 is stored as 7 and
    // shown as "Lv7".
    online_level = XGlobal::CalcLevelByExp(Int(serverData, "Exp")) - 1;
    local_level = XGlobal::CalcLevelByExp(Int(localData, "Exp")) - 1;
    // The six entries stand in the parameter order of ShowDeviceData and ShowCloudData, which
    // receive them by index. The four numeric values must parse or Int throws; a missing
    // LastPlaytime only leaves its label blank.
    auto side = [](const Snapshot& d, int level) {
        return std::array<std::string, 6>{"Lv" + std::to_string(level),
                                          std::to_string(Int(d, "HighestScore")),
                                          std::to_string(Int(d, "Coin")),
                                          std::to_string(Int(d, "Gem")), GetCharNum(d),
                                          Text(d, "LastPlaytime")};
    };
    // Both sides are read completely before a label is written, so a bad number on either side
    // leaves the labels unchanged.
    const auto dev = side(localData, local_level);
    const auto cloud = side(serverData, online_level);
    ShowDeviceData(dev[0], dev[1], dev[2], dev[3], dev[4], dev[5]);
    ShowCloudData(cloud[0], cloud[1], cloud[2], cloud[3], cloud[4], cloud[5]);
}

void GameDataConflictTip::ShowDeviceData(const std::string& level, const std::string& score,
                                         const std::string& coin, const std::string& gem,
                                         const std::string& charnum,
                                         const std::string& lastplaytime) {
    Set(device_level, level);
    Set(device_score, score);
    Set(device_coin, coin);
    Set(device_gem, gem);
    Set(device_charnum, charnum);
    Set(device_lastplaytime, lastplaytime);
}

void GameDataConflictTip::ShowCloudData(const std::string& level, const std::string& score,
                                        const std::string& coin, const std::string& gem,
                                        const std::string& charnum,
                                        const std::string& lastplaytime) {
    Set(cloud_level, level);
    Set(cloud_score, score);
    Set(cloud_coin, coin);
    Set(cloud_gem, gem);
    Set(cloud_charnum, charnum);
    Set(cloud_lastplaytime, lastplaytime);
}

// Counts list entries as commas plus one. With 4 outfits for each of the three characters, "0,2"
// for the first, "0" for the second and the third locked, the result is 2 + 1 = 3 owned of 12,
// "3/12". Locked characters still add to the total, which is why that sum comes before the unlock
// test.
std::string GameDataConflictTip::GetCharNum(const Snapshot& data) {
    int owned = 0, all = 0;
    for (int c = 0; c < 3; ++c) {
        const auto ch = static_cast<CharacterType>(c);
        if (GlobalData* g = GlobalData::Instance()) all += g->GetCharacterThemeDataCount(ch);
        if (Text(data, "CharacterUnlock_" + std::to_string(c)) != "1") continue;
        // An unlocked character counts its outfits in the list (its own look, 0, among them).
        const std::string list = Text(data, "CharacterThemeUnlock_" + std::to_string(c));
        // An empty list has no commas and would otherwise count as one outfit.
        if (list.empty()) continue;
        owned += 1 + static_cast<int>(std::count(list.begin(), list.end(), ','));
    }
    return std::to_string(owned) + "/" + std::to_string(all);
}

// Only swaps panels. Nothing is decided until the confirmation button, so Cancel_Device has
// nothing to undo.
void GameDataConflictTip::Select_Device() {
    ::Show(Save_Files, false);
    ::Show(Device_save, true);
}

void GameDataConflictTip::Cancel_Device() {
    ::Show(Device_save, false);
    ::Show(Save_Files, true);
}

void GameDataConflictTip::Select_Cloud() {
    ::Show(Save_Files, false);
    ::Show(Cloud_save, true);
}

void GameDataConflictTip::Cancel_Cloud() {
    ::Show(Cloud_save, false);
    ::Show(Save_Files, true);
}

void GameDataConflictTip::OnSelectLocalData() {
    isuse_online = false;
    // Raised before the callback runs and lowered in SucessorFailureConfirm, so it stays true
    // while the result panel is open.
    TipManager::isUpdatagamedata = true;
    if (selectLocal) selectLocal();
    ShowWarning(true);
}

void GameDataConflictTip::OnSelectServerData() {
    isuse_online = true;
    TipManager::isUpdatagamedata = true;
    if (!selectServer) {
        ShowWarning(true);
        return;
    }
    // The cloud copy is checked at the back end before it is applied: "Loading" shows until
    // the answer, then the result panel.
    ::Show(Cloud_save, false);
    ::Show(Loading, true);
    // "Loading" is already up, so an answer given inside this very call still hides it. The lambda
    // holds a Ref because the answer may come after the window is gone, and is then dropped.
    selectServer([self = engine::Ref<GameDataConflictTip>(this)](bool applied) {
        GameDataConflictTip* tip = self.Get();
        if (tip == nullptr) return;
        ::Show(tip->Loading, false);
        tip->ShowWarning(applied);
    });
}

// Both choices end here, so both confirmation panels are hidden whichever was open; the first
// panel was hidden when the choice was opened.
void GameDataConflictTip::ShowWarning(bool isSuccess) {
    ::Show(save_success, isSuccess);
    ::Show(save_failed, !isSuccess);
    ::Show(Device_save, false);
    ::Show(Cloud_save, false);
}

void GameDataConflictTip::SucessorFailureConfirm() {
    TipManager::CloseTip(TipManager::TipMode::GameDataConflictTip);
    TipManager::isUpdatagamedata = false;
    // An unlock tip follows only when the copy picked has the higher level. With local 5 and
    // online 8, picking the cloud announces 8 and picking the device announces nothing; equal
    // levels announce nothing either way.
    if (isuse_online && local_level < online_level)
        TipManager::ShowTip(TipManager::TipMode::UnlockTip, online_level, -1, false);
    else if (!isuse_online && online_level < local_level)
        TipManager::ShowTip(TipManager::TipMode::UnlockTip, local_level, -1, false);
}
