#include "screens/ScreensComponents.h"

#include "engine/ComponentRegistry.h"
#include "rewards/GoodsRewardTip.h"
#include "rewards/RewardAdState.h"
#include "rewards/TipManager.h"

namespace screens {

void RegisterScreensComponents() {
    engine::ComponentRegistry::Register<TipManager>("TipManager");
    engine::ComponentRegistry::Register<GoodsRewardTip>("GoodsRewardTip");
    engine::ComponentRegistry::Register<RewardAdBtn>("RewardAdBtn");
    engine::ComponentRegistry::Register<RewardAdBtnMask>("RewardAdBtnMask");
    engine::ComponentRegistry::Register<RewardAdStateManager>("RewardAdStateManager");
}

}  // namespace screens
