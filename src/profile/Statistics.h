// The profile's lifetime counters, one integer per Stat, with change listeners, and the text
// form the save file stores them in: the non-zero counters in Stat order as "Name=value",
// joined by ";" (all zero gives the empty text).
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Enum.h"
#include "engine/Event.h"

#define STAT_MEMBERS(X)        \
    X(NotSet, 0)               \
    X(Diamond, 1)              \
    X(Goldbar, 2)              \
    X(GoldChainClock, 3)       \
    X(GoldChainDollar, 4)      \
    X(GoldSkull, 5)            \
    X(Headphones, 6)           \
    X(LpBlack, 7)              \
    X(TapeBlack, 8)            \
    X(CoinsFriends, 9)         \
    X(AllCoinsJetpack, 10)     \
    X(OwnCharacters, 11)       \
    X(TaskSetCompleted, 12)    \
    X(TaskCompleted, 13)       \
    X(TopRunRank1, 14)         \
    X(TopRunRank2, 15)         \
    X(TopRunRank3, 16)         \
    X(TopRunRank4, 17)         \
    X(TopRunRank5, 18)         \
    X(TopRunRank6, 19)         \
    X(TopRunRank7, 20)         \
    X(TopRunRank8, 21)         \
    X(TopRunRank9, 22)         \
    X(TopRunRank10, 23)        \
    X(TopRunRank5orBetter, 24) \
    X(PickupPowerup, 25)       \
    X(PokeFriend, 26)          \
    X(KeysCollected, 27)       \
    X(TopRunRank0, 28)         \
    X(ChestesOpened, 29)       \
    X(TopRunFriendsBeaten, 30) \
    X(WordyWeekendChallengesCompleted, 31)
ENGINE_ENUM(Stat, STAT_MEMBERS)

#define TEMP_STAT_MEMBERS(X)  \
    X(CurrentCoinsJetpack, 0) \
    X(CurrentTaskSetOneRun, 1) X(CurrentTimeActiveSnickers, 2) X(CurrentScoreNoCoins, 3)
ENGINE_ENUM(TempStat, TEMP_STAT_MEMBERS)

class Statistics {
public:
    using StatChangedDelegate = engine::Event<Stat, int>;
    using TempStatChangedDelegate = engine::Event<TempStat, int>;

    static constexpr size_t kStatCount = engine::EnumValues<Stat>().size();
    static constexpr size_t kTempStatCount = engine::EnumValues<TempStat>().size();

    Statistics() = default;

    int operator[](Stat stat) const { return _values[Index(stat)]; }
    // Stores a changed value, marks dirty and tells the stat's listeners; the same value does
    // nothing.
    void Set(Stat stat, int value);
    // By member name, case ignored; an unknown name reads 0 and writes nothing.
    int Get(std::string_view stat) const;
    void Set(std::string_view stat, int value);
    int operator[](TempStat stat) const { return _tempStatValues[Index(stat)]; }
    void Set(TempStat stat, int value);

    StatChangedDelegate::Token AddStatChangedHandler(Stat stat,
                                                     StatChangedDelegate::Handler handler);
    void RemoveStatChangedHandler(Stat stat, StatChangedDelegate::Token token);
    bool AnyListenerForStat(Stat stat) const;
    TempStatChangedDelegate::Token AddTempStatChangedHandler(
        TempStat stat, TempStatChangedDelegate::Handler handler);
    void RemoveTempStatChangedHandler(TempStat stat, TempStatChangedDelegate::Token token);

    // Sets every counter to 0 in Stat order (listeners fire for those that change).
    void Clear();
    // Sets every counter to src's in Stat order.
    void Copy(const Statistics& src);

    std::string ToString() const;
    // The same text appended to `out`.
    void AppendTo(std::string& out) const;
    // Counters from the text form without firing listeners or marking dirty. A name that is no
    // Stat is skipped with a warning, and so is a part without "="; a value that is not a
    // decimal integer fails the whole parse (nullopt).
    static std::optional<Statistics> Parse(std::string_view s);

    bool dirty = false;

private:
    template <class E>
    static size_t Index(E e) {
        return static_cast<size_t>(engine::EnumInt(e));
    }

    std::array<int, kStatCount> _values{};
    std::array<int, kTempStatCount> _tempStatValues{};
    // Created on the first registration.
    std::shared_ptr<std::array<StatChangedDelegate, kStatCount>> _statChangedHandlers;
    std::array<TempStatChangedDelegate, kTempStatCount> _tempStatChangedHandlers;
};
