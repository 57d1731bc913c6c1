// The tip layer's device-versus-cloud window: the device's and the cloud's saved progress side
// by side (level, best score, coins, gems, outfits owned, when it was saved), a button to keep
// each, a confirmation panel for each choice and a result panel. The choice itself is the cloud
// save's (selectLocal / selectServer, installed by the online layer); the window shows and
// closes through TipManager mode GameDataConflictTip.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"

class GameDataConflictTip : public engine::Component {
public:
    using Snapshot = nlohmann::ordered_json;

    // Keep the device copy (a forced upload) / write the cloud copy over the profile. The cloud
    // choice answers later (`done(true)`: applied; false: nothing applied); meanwhile the
    // window shows its "Loading" panel.
    static inline std::function<void()> selectLocal;
    static inline std::function<void(std::function<void(bool applied)> done)> selectServer;

    void Awake() override;
    void Start() override;

    void Show(const Snapshot& serverData, const Snapshot& localData);
    void InitUI();
    void ShowDeviceData(const std::string& level, const std::string& score,
                        const std::string& coin, const std::string& gem,
                        const std::string& charnum, const std::string& lastplaytime);
    void ShowCloudData(const std::string& level, const std::string& score,
                       const std::string& coin, const std::string& gem,
                       const std::string& charnum, const std::string& lastplaytime);
    // "A/B": the outfits the snapshot owns of its unlocked characters, of all outfits.
    static std::string GetCharNum(const Snapshot& data);

    void Select_Device();
    void Cancel_Device();
    void Select_Cloud();
    void Cancel_Cloud();
    void OnSelectLocalData();
    void OnSelectServerData();
    void SucessorFailureConfirm();
    void ShowWarning(bool isSuccess);

    bool isuse_online = false;
    int online_level = 0;
    int local_level = 0;

    engine::Ref<engine::Text> device_level, cloud_level, device_score, cloud_score, device_coin,
        cloud_coin, device_gem, cloud_gem, device_charnum, cloud_charnum, device_lastplaytime,
        cloud_lastplaytime;
    engine::Ref<engine::GameObject> Save_Files, Device_save, Cloud_save, save_success,
        save_failed, Loading;

    static void Reflect(engine::FieldList<GameDataConflictTip>& f);

private:
    void Fill(const Snapshot& serverData, const Snapshot& localData);
};
