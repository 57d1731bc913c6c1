// Symbol-box openings over the seeded random source: one prize per item of the box, credited
// and saved; a slot's box is credited before its slot empties, and a box with nothing to draw
// stays where it is and credits nothing, with a log line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definitions/BoxBags.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "profile/LocalDB.h"
#include "rewards/boxes/SymbolBoxOpening.h"
#include "screens/ResultsFixture.h"

namespace {

// With min and max equal, the amount is the same whatever the random source gives. The weight only
// decides between rows of one item, so an item holding a single row with a weight above 0 gives
// that row.
BoxBag Prize(CardType type, int weight, int min, int max, SymbolType symbol = SymbolType::None) {
    BoxBag b;
    b.cardType = type;
    b.percentNum = weight;
    b.getLevel = 0;
    b.getMin = min;
    b.getMax = max;
    b.characterSymbolType = symbol;
    return b;
}

// Each inner list becomes one item of the box, and its rows are the alternatives of that item's
// draw: three lists of one row each give three prizes. The lists are taken by value so that their
// rows can be moved out.
BagCountData Box(std::vector<std::vector<BoxBag>> items) {
    BagCountData d;
    for (auto& prizes : items) {
        BagData item;
        item.bags = std::move(prizes);
        d.bagDatas.push_back(std::move(item));
    }
    return d;
}

class SymbolBoxOpeningTest : public resultstest::ResultsTest {
public:
    void SetUp() override {
        resultstest::ResultsTest::SetUp();
        // The prize table is static and shared by all tests, so the copy taken here is what
        // TearDown puts back after a test has erased or replaced kinds.
        saved = BoxBags::boxBagDict;
        // A normal box: coins, gems, then a symbol; its amounts fixed so totals are known.
        BoxBags::boxBagDict[CardBagType::BoxBagNormal] =
            Box({{Prize(CardType::Coin, 5, 300, 300)},
                 {Prize(CardType::Gem, 1, 4, 4)},
                 {Prize(CardType::CharSymbol, 1, 2, 2, SymbolType::T_tabbu)}});
        engine::Random::SetSeed(11);
        previous = engine::CurrentLogSink();
        // The sink holds a pointer to this fixture. TearDown has to put the previous sink back
        // before the object goes, or a later log line would write into a dead vector.
        engine::SetLogSink([this](engine::LogLevel, std::string_view text) {
            logs.emplace_back(text);
        });
    }
    void TearDown() override {
        engine::SetLogSink(previous);
        BoxBags::boxBagDict = saved;
        resultstest::ResultsTest::TearDown();
    }
    // The profile keeps the gem count under the name keys: a Gem prize of 4 raises this number by
    // 4.
    static int Gems() { return PlayerInfo::Instance().amountOfKeys(); }
    bool Logged(const std::string& part) const {
        for (const std::string& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::map<CardBagType, BagCountData> saved;
    engine::LogSink previous;
    std::vector<std::string> logs;
};

TEST_F(SymbolBoxOpeningTest, AReadySlotBoxIsCreditedAndSavedBeforeItsSlotEmpties) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.AddBox(0);
    // AddBox only places the box. The state is set by hand so that the slot counts as ready
    // without any waiting time.
    p.SetBoxState(0, BoxOpenState::Has_Card_Open);
    const int coins = Coins(), gems = Gems();
    const int symbols = LocalDB::GetSymbolCount(SymbolType::T_tabbu);

    const SymbolBoxDraw d = SymbolBoxOpening::OpenSlot(0);

    // An assertion that ends the test, since items[2] is read below and must exist.
    ASSERT_EQ(d.items.size(), 3u);
    EXPECT_EQ(d.slot, 0);
    EXPECT_EQ(d.coins, 300);
    EXPECT_EQ(d.gems, 4);
    EXPECT_EQ(d.symbols, 2);
    EXPECT_EQ(d.items[2].symbolBefore, symbols);
    EXPECT_EQ(LocalDB::GetSymbolCount(SymbolType::T_tabbu), symbols + 2);
    EXPECT_EQ(PlayerInfo::Instance().GetBoxState(0), BoxOpenState::NO_Card);
    // Read back as a new process would, without another save: both the goods and the empty
    // slot were written by the opening.
    PlayerInfo::ReleaseInstanceForTests();
    // The reference p was taken before the release, so from here on the profile is fetched again
    // through Instance().
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 300);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), gems + 4);
    EXPECT_EQ(PlayerInfo::Instance().GetBoxState(0), BoxOpenState::NO_Card);
}

TEST_F(SymbolBoxOpeningTest, ABoxWithNothingToDrawStaysInItsSlotAndCreditsNothing) {
    struct Case {
        const char* what;
        bool removeKind;
        BagCountData table;
        const char* logged;
    };
    const Case cases[] = {
        {"the table lacks the kind", true, {}, "no items for BoxBagNormal"},
        {"items without rows", false, Box({{}, {}}), "nothing to draw"},
        {"all weights 0", false,
         Box({{Prize(CardType::Coin, 0, 10, 10)}, {Prize(CardType::Gem, 0, 1, 1)}}),
         "nothing to draw"},
    };
    // Each pass sets up the table, the slot and the counts itself: the first erases the kind and
    // the next ones put it back through operator[], so no case leans on what the one before left
    // behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two cases expect the same text, so without this the last one could pass on the line
        // logged by the one before it.
        logs.clear();
        if (c.removeKind)
            BoxBags::boxBagDict.erase(CardBagType::BoxBagNormal);
        else
            BoxBags::boxBagDict[CardBagType::BoxBagNormal] = c.table;
        PlayerInfo& p = PlayerInfo::Instance();
        p.SetBoxState(1, BoxOpenState::Has_Card_Open);
        p.SetBoxType(1, 0);
        const int coins = Coins(), gems = Gems();
        int raised = 0;
        // The handler refers to the local counter of this pass and must be removed before the pass
        // ends. The fixture's address serves as the key for that.
        SymbolBoxOpening::OnOpened.AddKeyed(this, [&raised](const SymbolBoxDraw&) { ++raised; });

        const SymbolBoxDraw d = SymbolBoxOpening::OpenSlot(1);

        SymbolBoxOpening::OnOpened.RemoveKey(this);
        EXPECT_FALSE(d.Opened());
        EXPECT_EQ(raised, 0);
        EXPECT_EQ(Coins(), coins);
        EXPECT_EQ(Gems(), gems);
        EXPECT_EQ(PlayerInfo::Instance().GetBoxState(1), BoxOpenState::Has_Card_Open);
        EXPECT_TRUE(Logged(c.logged));
    }
}

TEST_F(SymbolBoxOpeningTest, AnEmptySlotOpensNothing) {
    PlayerInfo::Instance().SetBoxState(2, BoxOpenState::NO_Card);
    const int coins = Coins();
    EXPECT_FALSE(SymbolBoxOpening::OpenSlot(2).Opened());
    // Slot 7 is never given a box here, and must come back unopened just like the slot emptied
    // above.
    EXPECT_FALSE(SymbolBoxOpening::OpenSlot(7).Opened());
    EXPECT_EQ(Coins(), coins);
}

TEST_F(SymbolBoxOpeningTest, AStockedBoxBagLeavesTheStockOnceAndDoublingCreditsEachItemAgain) {
    LocalDB::UpdateCardBagCount(CardBagType::BoxBagNormal, 2, true);
    const int coins = Coins(), gems = Gems();

    // Opened by kind and not from a slot, hence the slot number -1 in the result.
    const SymbolBoxDraw d = SymbolBoxOpening::Open(CardBagType::BoxBagNormal);

    ASSERT_TRUE(d.Opened());
    EXPECT_EQ(d.slot, -1);
    // One box opened: one bag out of stock, not one per item.
    EXPECT_EQ(LocalDB::GetCardBagCount(CardBagType::BoxBagNormal, true), 1);
    EXPECT_EQ(Coins(), coins + 300);
    // Doubling works from the finished draw and draws nothing new: coins go from 300 to 600 and
    // gems from 4 to 8, while the stock stays at 1.
    SymbolBoxOpening::GrantAgain(d);
    EXPECT_EQ(Coins(), coins + 600);
    EXPECT_EQ(Gems(), gems + 8);
    EXPECT_EQ(LocalDB::GetCardBagCount(CardBagType::BoxBagNormal, true), 1);
}

// The symbol row is drawn first but names no symbol, so it is left out of the items altogether.
// The coin prize, second in the box, is therefore found at index 0.
TEST_F(SymbolBoxOpeningTest, APrizeOfASymbolWithoutASymbolGivesNothing) {
    BoxBags::boxBagDict[CardBagType::BoxBagRare] =
        Box({{Prize(CardType::CharSymbol, 1, 3, 3)}, {Prize(CardType::Coin, 1, 7, 7)}});
    const int coins = Coins();
    const SymbolBoxDraw d = SymbolBoxOpening::Open(CardBagType::BoxBagRare);
    ASSERT_EQ(d.items.size(), 1u);
    EXPECT_EQ(d.items[0].type, CardType::Coin);
    EXPECT_EQ(Coins(), coins + 7);
    EXPECT_TRUE(Logged("SymbolType is Null"));
}

TEST_F(SymbolBoxOpeningTest, TheFirstFourBoxesEverPlacedAreFirstBoxesAndLaterOnesAreNot) {
    PlayerInfo& p = PlayerInfo::Instance();
    // Placed, opened (the slot empties), placed again: six boxes through slots 0 and 1.
    std::vector<int> flags;
    for (int n = 0; n < 6; ++n) {
        const int slot = n % 2;
        // Emptying the slot first makes AddBox land in it: at n = 1 slot 0 is still occupied and
        // slot 1 is free, at n = 2 it is the other way round. That is why the flag can be read
        // from the same slot.
        p.SetBoxState(slot, BoxOpenState::NO_Card);
        p.AddBox(0);
        flags.push_back(p.GetFirstBoxState(slot));
    }
    EXPECT_EQ(flags, (std::vector<int>{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(p.GetFirstBoxTimes(), 4);
    // A fifth box while every slot is occupied is not placed and changes nothing.
    for (int i = 0; i < PlayerInfo::kBoxSlots; ++i)
        if (p.GetBoxState(i) == BoxOpenState::NO_Card) p.AddBox(1);
    const int kindOfSlot3 = p.GetBoxType(3);
    // The kind passed is the opposite of the one in slot 3 (0 gives 1, 1 gives 0), so an overwrite
    // would show as a changed type.
    p.AddBox(1 - kindOfSlot3);
    EXPECT_EQ(p.GetBoxType(3), kindOfSlot3);
}

}  // namespace
