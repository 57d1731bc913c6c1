// The quick coin box: its labels follow the profile while enabled and their group is shown, a
// hidden group's label waits, and switching automatic updates back on refreshes at once.
#include <gtest/gtest.h>

#include "definitions/DefinitionsFixture.h"
#include "profile/PlayerInfo.h"
#include "ui/widgets/CoinBoxSizer.h"

namespace {

// Drives a coin box through the shared PlayerInfo and reads back its two label texts. Setting an
// amount notifies the box, which writes a label only if the box is enabled and that label's group
// is shown. Enabling the box, or turning automatic updates back on, writes from the current
// profile without a new change.
class CoinBoxSizerTest : public deftest::DefinitionsTest {
protected:
    void SetUp() override {
        DefinitionsTest::SetUp();
        root = world.CreateObject("CoinboxQuick", nullptr, false, false);
        coins = world.CreateObject("Coins", &root->transform());
        gems = world.CreateObject("Gems", &root->transform());
        box = root->AddComponent<CoinBoxSizer>();
        box->_coinsParent = coins;
        box->_keysParent = gems;
        box->coinAmountLabel = coins->AddComponent<engine::Text>();
        box->keyAmountLabel = gems->AddComponent<engine::Text>();
        PlayerInfo::Instance().amountOfCoins(100);
        PlayerInfo::Instance().amountOfKeys(7);
        // Activation comes last because enabling writes the labels, which needs both the label
        // references and the amounts in place.
        root->SetActive(true);
    }
    std::string CoinText() const { return box->coinAmountLabel.Get()->text; }
    std::string GemText() const { return box->keyAmountLabel.Get()->text; }
    engine::GameObject *root = nullptr, *coins = nullptr, *gems = nullptr;
    CoinBoxSizer* box = nullptr;
};

TEST_F(CoinBoxSizerTest, LabelsFollowTheProfileOnlyWhereTheirGroupIsShown) {
    EXPECT_EQ(CoinText(), "100");  // enabling writes both once
    EXPECT_EQ(GemText(), "7");
    const struct {
        const char* name;
        bool showCoins, showGems;
        const char* coinText;
        const char* gemText;
    } cases[] = {
        {"both shown", true, true, "150", "9"},
        {"coins hidden: the coin label waits", false, true, "150", "11"},
        {"gems hidden: the gem label waits", true, false, "250", "11"},
    };
    // The amounts rise in every case, shown or not: coins go 150, 200, 250 and gems 9, 11, 13. The
    // coin label therefore skips 200, and the gem label stays at 11 in the last case. The cases
    // depend on their order.
    int coinsNow = 100, gemsNow = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box->EnableElements(false, c.showCoins, c.showGems);
        EXPECT_EQ(coins->activeSelf(), c.showCoins);
        EXPECT_EQ(gems->activeSelf(), c.showGems);
        coinsNow += 50;
        gemsNow += 2;
        PlayerInfo::Instance().amountOfCoins(coinsNow);
        PlayerInfo::Instance().amountOfKeys(gemsNow);
        EXPECT_EQ(CoinText(), c.coinText);
        EXPECT_EQ(GemText(), c.gemText);
    }
}

TEST_F(CoinBoxSizerTest, WithoutAutomaticUpdatesTheCoinLabelWaitsUntilSwitchedBackOn) {
    box->updateAutomatically(false);
    PlayerInfo::Instance().amountOfCoins(300);
    EXPECT_EQ(CoinText(), "100");
    box->updateAutomatically(true);
    // No amount changes here; the switch itself fetches the 300 that was missed.
    EXPECT_EQ(CoinText(), "300");
    // A disabled box hears nothing.
    root->SetActive(false);
    PlayerInfo::Instance().amountOfCoins(400);
    EXPECT_EQ(CoinText(), "300");
    root->SetActive(true);
    // The 400 set while disabled is picked up by enabling, not by a late notification.
    EXPECT_EQ(CoinText(), "400");
}

}  // namespace
