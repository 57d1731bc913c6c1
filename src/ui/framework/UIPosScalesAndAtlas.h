// The screen framework's presentation settings on the UI root. Of them the game reads the coin and
// gem amounts of a free video reward (the free-reward popup's "{0} Coins Reward" and "{0} Gems
// Reward"); the template's values take the place of the defaults.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"

class UIPosScalesAndAtlas : public engine::Component {
public:
    static void Reflect(engine::FieldList<UIPosScalesAndAtlas>& f);
    // The stored instance, else the scene's component (stored then); none without one.
    static UIPosScalesAndAtlas* Instance();
    void OnDestroy() override;

    // The amounts of a free video reward, and the built-in ones used while no scene holds the
    // settings.
    static constexpr int kFreeViewCoinReward = 400;
    static constexpr int kFreeViewGemReward = 4;
    static int FreeViewCoinReward();
    static int FreeViewGemReward();

    int freeViewCoinReward = kFreeViewCoinReward;
    int freeViewGemReward = kFreeViewGemReward;

    // The in-run best-score strip's colours: its figure and its caption (the template's values
    // take the place of these defaults).
    static constexpr engine::Color kIngameHighScorePointsColor{1, 0.86f, 0.2f, 1};
    static constexpr engine::Color kIngameHighScoreScoreTxtColor{1, 1, 1, 1};
    static engine::Color IngameHighScorePointsColor();
    static engine::Color IngameHighScoreScoreTxtColor();
    engine::Color ingameHighScorePointsColor = kIngameHighScorePointsColor;
    engine::Color ingameHighScoreScoreTxtColor = kIngameHighScoreScoreTxtColor;

private:
    static inline engine::Ref<UIPosScalesAndAtlas> instance_;
};
