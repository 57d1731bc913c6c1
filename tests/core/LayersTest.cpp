/*
 * Checks how Layers turns layer names into numbers using the "layers" setting, and what a missing
 * name gives. Tests that read Layers change the setting first and then call Layers::Init, because
 * the numbers are looked up there and kept in the shared instance. Since both outlive a test,
 * TearDown sets the table back and runs Init again.
 */
#include "core/Layers.h"

#include <gtest/gtest.h>

#include <set>

#include "core/GlobalInit.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace {

class LayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = GlobalInit::showDebugUnEditor;
        GlobalInit::showDebugUnEditor = true;
    }
    void TearDown() override {
        engine::Settings::Set("layers", "");
        Layers::Init();
        GlobalInit::showDebugUnEditor = saved_;
    }
    engine::LogCapture log;
    bool saved_ = false;
};

TEST_F(LayersTest, TheProjectTableHasEveryNamedLayer) {
    engine::Settings::Set("layers", "");
    Layers::Init();
    const Layers& l = Layers::Instance();
    std::set<int> numbers = {l.Default, l.HitBounceOnly, l.KeepOnHelmet,    l._3DGUI, l.CELEBRATION,
                             l._2DGUI,  l.Character,     l.LoadScreenLayer, l.UI,     l.PopupUI};
    // Ten fields give ten distinct numbers only if no two share one. A single missing layer would
    // still pass this check as -1, so that value is ruled out separately.
    EXPECT_EQ(numbers.size(), 10u);
    EXPECT_EQ(numbers.count(-1), 0u);
    EXPECT_EQ(l.Default, 0);
    EXPECT_EQ(l._3DGUI, engine::LayerMask::NameToLayer("3DGUI"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(LayersTest, AMissingLayerIsLoggedAndReadsMinusOne) {
    // A layer's number is its position in the list: Default is 0, the unnamed slot takes 1 and UI
    // is 2.
    engine::Settings::Set("layers", "Default,,UI");
    Layers::Init();
    const Layers& l = Layers::Instance();
    EXPECT_EQ(l.Default, 0);
    EXPECT_EQ(l.UI, 2);
    EXPECT_EQ(l.HitBounceOnly, -1);
    EXPECT_EQ(l.PopupUI, -1);
    EXPECT_TRUE(log.Contains("Could not find layer 'HitBounceOnly'."));
    EXPECT_EQ(Layers::FindLayer("Nowhere"), -1);
    EXPECT_TRUE(log.Contains("Could not find layer 'Nowhere'."));
}

TEST_F(LayersTest, LayerNamesAndNumbersConvertBothWays) {
    engine::Settings::Set("layers", "");
    EXPECT_EQ(engine::LayerMask::LayerToName(engine::LayerMask::NameToLayer("PopupUI")), "PopupUI");
    EXPECT_EQ(engine::LayerMask::LayerToName(-1), "");
    // Numbers on either side of the range 0 to 31 give an empty name.
    EXPECT_EQ(engine::LayerMask::LayerToName(32), "");
    EXPECT_EQ(engine::LayerMask::NameToLayer(""), -1);
}

}  // namespace
