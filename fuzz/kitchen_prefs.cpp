// The kitchen's stored keys read back: the dishes on the two plates, their start times and open
// flags, the two orders' dish names and times, the tutorial step and the first-orders flag. The
// input is a run of records, each a byte picking the key, then either (high bit of the next byte
// set) a four-byte integer or (that byte a length) a text; then the plates, the orders' cards and the missing-ingredient slots are read
// from what was stored.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "core/CoreComponents.h"
#include "definitions/GlobalData.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/PrefStore.h"
#include "engine/World.h"
#include "kitchen/KitchenLackTip.h"
#include "kitchen/KitchenOrders.h"
#include "kitchen/KitchenPlates.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace {

using kitchen::DinnerOrders;
using kitchen::Kitchen;
using kitchen::Plate;

constexpr std::array<const char*, 13> kKeys = {
    "CCFoodId",           "CCFoodId_Glod",          "FoodCTime",
    "FoodCTime_Glod",     "PlateOp",                "PlateOp_Glod",
    "DinnerMissionItem1", "DinnerMissionItem2",     "DinnerMissionItem1Time",
    "DinnerMissionItem2Time", "InitDinnerMission",  "TutorialStep",
    "LevelShowLikeUs"};

Food Dish(FoodType type, int exp, int seconds) {
    Food f;
    f.type = type;
    f.addExp = exp;
    f.finishSecoinds = seconds;
    f.foodIngredientList = {{IngredientType::Cereal, 2}, {IngredientType::Meat, 3}};
    return f;
}

struct Process {
    Process() {
        fuzz::QuietProcess();
        engine::RegisterEngineComponents();
        core::RegisterCoreComponents();
        store = std::make_unique<engine::PrefStore>(fuzz::TempFolder() / "prefs.sqlite");
        engine::PlayerPrefs::SetStore(store.get());
        GlobalData* data = world.CreateObject("GlobalData")->AddComponent<GlobalData>();
        data->foodList = {Dish(FoodType::MSpaghetti, 10, 600), Dish(FoodType::SheepPie, 25, 0),
                          Dish(FoodType::Sushi, 25, 2000000000)};
    }
    engine::World world;
    std::unique_ptr<engine::PrefStore> store;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Never destroyed: the world's objects unsubscribe from process-wide events on destruction,
    // and those may already be gone at exit.
    static Process& process = *new Process;
    (void)process;
    fuzz::Input in(data, size);
    for (const char* key : kKeys)
        Self::PlayerPrefsSelfSelf::DeleteKey(key);
    while (in.Left() > 0) {
        const char* key = kKeys[in.Pick(kKeys.size())];
        const uint8_t kind = in.Byte();
        if ((kind & 0x80) != 0) {
            // An integer (the plates' dishes and flags, the step), four bytes little-endian.
            uint32_t bits = 0;
            for (int i = 0; i < 4; ++i)
                bits |= static_cast<uint32_t>(in.Byte()) << (8 * i);
            Self::PlayerPrefsSelfSelf::SetInt(key, static_cast<int>(bits));
            continue;
        }
        // A text (the orders' dish names, the decimal times) of `kind` bytes.
        std::string value;
        for (size_t i = 0; i < kind && in.Left() > 0; ++i)
            value += static_cast<char>(in.Byte());
        Self::PlayerPrefsSelfSelf::SetString(key, value);
    }
    for (Plate plate : {Plate::Normal, Plate::Gold}) {
        Kitchen::Status(plate);
        Kitchen::IsBusy(plate);
    }
    for (int slot = 0; slot < 2; ++slot) {
        DinnerOrders::GetCurItemFood(slot);
        DinnerOrders::Card(slot);
    }
    if (auto slots = kitchen::LackTipRule::StoredSlots()) kitchen::LackTipRule::For(*slots, true);
    return 0;
}
