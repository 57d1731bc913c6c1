/*
 * Decides what an opened box gives: fixed gifts for early openings, otherwise a weighted draw from
 * the prize table of its kind. Roll is the entry point: it loads the tables on first use, lets
 * RewardOfFirstOpen count the opening and offer a gift, and only then calls Draw and turns the
 * chosen entry into a reward. The tables and the loaded flag are static and shared, while opening
 * counts and gift flags live in PlayerInfo.
 */
#include "definitions/Chest.h"

#include <algorithm>
#include <cstdlib>

#include "core/GlobalInit.h"
#include "definitions/DefinitionText.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "profile/CharacterStateServices.h"
#include "profile/PlayerInfo.h"

// Indexed by the integer value of Type, so the order of the lists in the asset decides which box
// each one belongs to.
std::vector<std::vector<Chest::PrizeEntry>> Chest::_prizeTables;
std::map<CharacterType, int> Chest::characterSymbolWeight;
bool Chest::loaded = false;

namespace {

// Each kind has its own counter in PlayerInfo. SetOpened must keep the same pairing, or opening
// one kind of box would advance the gifts of another.
int Opened(Chest::Type kind) {
    PlayerInfo& p = PlayerInfo::Instance();
    switch (kind) {
        case Chest::Type::Normal:
            return p.amountOfChestesOpened();
        case Chest::Type::Super:
            return p.amountOfSuperChestesOpened();
        case Chest::Type::Mini:
            return p.amountOfMiniChestesOpened();
    }
    return 0;
}

void SetOpened(Chest::Type kind, int count) {
    PlayerInfo& p = PlayerInfo::Instance();
    switch (kind) {
        case Chest::Type::Normal:
            p.amountOfChestesOpened(count);
            break;
        case Chest::Type::Super:
            p.amountOfSuperChestesOpened(count);
            break;
        case Chest::Type::Mini:
            p.amountOfMiniChestesOpened(count);
            break;
    }
}

CelebrationReward Reward(CelebrationRewardType type, int amount,
                         PropType powerup = PropType::none) {
    CelebrationReward r;
    r.rewardType = type;
    r.amount = amount;
    r.powerupType = powerup;
    return r;
}

// From min (included) to max (excluded); an empty or inverted range gives min.
int DrawAmount(const Chest::PrizeEntry& e) {
    // Equal bounds mean a fixed amount and are not logged: 3-3 gives 3, while 2-5 goes on to the
    // draw below and gives 2, 3 or 4.
    if (e.max <= e.min) {
        if (e.max < e.min)
            GlobalInit::Log("chest prize with an inverted amount range " + std::to_string(e.min) +
                            "-" + std::to_string(e.max) + ": gives " + std::to_string(e.min));
        return e.min;
    }
    return engine::Random::Range(e.min, e.max);
}

}  // namespace

// Reads field by field. A missing or unusable field keeps its default, so one bad field does not
// drop the entry from its table.
Chest::PrizeEntry Chest::PrizeEntry::Parse(std::string_view text) {
    PrizeEntry e;
    auto j = engine::ParseJson(text, "chest prize");
    if (!j || !j->is_object()) {
        GlobalInit::LogError("chest prize: the text is not a JSON object");
        return e;
    }
    if (auto it = j->find("itemType"); it != j->end() && it->is_string()) {
        if (auto t = engine::EnumParse<CelebrationRewardType>(it->get<std::string>()))
            e.itemType = *t;
        else
            GlobalInit::LogError("chest prize: unknown itemType " + it->get<std::string>());
    }
    if (auto it = j->find("weight"); it != j->end()) {
        // A weight may be text, as ToJson writes it, or a plain number. When strtof finds no
        // number, end stays at the start of the text, so "abc" keeps the default weight instead of
        // becoming 0.
        if (it->is_string()) {
            std::string s = *it;
            char* end = nullptr;
            float w = std::strtof(s.c_str(), &end);
            if (end != s.c_str()) e.weight = w;
        } else if (it->is_number()) {
            e.weight = it->get<float>();
        }
    }
    if (auto it = j->find("min"); it != j->end() && it->is_number_integer()) e.min = *it;
    if (auto it = j->find("max"); it != j->end() && it->is_number_integer()) e.max = *it;
    if (auto it = j->find("powerupType"); it != j->end() && it->is_string()) {
        if (auto p = engine::EnumParse<PropType>(it->get<std::string>()))
            e.propType = *p;
        else
            GlobalInit::LogError("chest prize: unknown powerupType " + it->get<std::string>());
    }
    return e;
}

// std::to_string writes six decimals: a weight of 0.25 is stored as "0.250000", and finer digits
// are lost.
std::string Chest::PrizeEntry::ToJson() const {
    engine::Json j = {{"itemType", std::string(engine::EnumName(itemType))},
                      {"weight", std::to_string(weight)},
                      {"min", min},
                      {"max", max},
                      {"powerupType", std::string(engine::EnumName(propType))}};
    return j.dump();
}

bool Chest::LoadFile() {
    // Both loads run before their results are combined, so a failed prize table does not keep the
    // weights from being read.
    bool prizes = LoadPrizeTables();
    bool weights = LoadCharacterSymbolWeight();
    loaded = true;  // tried: a failed load is logged and rolls give nothing, not a reload loop
    return prizes && weights;
}

bool Chest::LoadPrizeTables() {
    auto j = definitions::LoadTableJson(prizePath);
    if (!j) return false;
    if (!j->is_array() || j->empty()) {
        definitions::LogTableError(prizePath, "the top level is not a non-empty array");
        return false;
    }
    // Filled apart from _prizeTables and moved in at the end, so a rejected file leaves the
    // earlier tables whole.
    std::vector<std::vector<PrizeEntry>> tables;
    for (const auto& element : *j) {
        std::vector<PrizeEntry> entries;
        // A kind's list may be JSON text inside a string, as SavePrizeTables writes it, or a plain
        // array. Its entries have the same choice, and objects are dumped back to text because
        // Parse takes text.
        auto list = element.is_string() ? engine::ParseJson(element.get<std::string>(), prizePath)
                                        : std::optional<engine::Json>(element);
        if (!list || !list->is_array()) {
            definitions::LogTableError(prizePath, "a box kind's prizes are not a list");
            return false;
        }
        for (const auto& e : *list)
            entries.push_back(PrizeEntry::Parse(e.is_string() ? e.get<std::string>() : e.dump()));
        tables.push_back(std::move(entries));
    }
    _prizeTables = std::move(tables);
    return true;
}

bool Chest::LoadCharacterSymbolWeight() {
    auto text = engine::Resources::LoadText(std::string(weightPath));
    if (!text || text->empty()) {
        // No weights at all is a valid table: symbol prizes then favour no character.
        definitions::LogTableError(weightPath, "missing or empty: no character weights (an "
                                               "empty table is written for the author)");
        // Has to come before the save, which writes whatever the map holds at that moment.
        characterSymbolWeight.clear();
        SaveCharacterSymbolWeight();
        return true;
    }
    auto j = engine::ParseJson(*text, weightPath);
    if (!j) {
        definitions::LogTableError(weightPath, "the text is not JSON");
        return false;
    }
    if (!j->is_object() || j->empty()) {
        definitions::LogTableError(weightPath, "the top level is not a non-empty object");
        return false;
    }
    // Collected apart, so one bad entry rejects the whole file and the earlier weights stay in
    // place.
    std::map<CharacterType, int> weights;
    for (auto it = j->begin(); it != j->end(); ++it) {
        auto character = engine::EnumParse<CharacterType>(it.key());
        if (!character || !it->is_number_integer()) {
            definitions::LogTableError(weightPath, "bad entry " + it.key());
            return false;
        }
        weights[*character] = it->get<int>();
    }
    characterSymbolWeight = std::move(weights);
    return true;
}

// The text is nested twice: each entry becomes a JSON string, and each list of those becomes one
// string in the outer array.
bool Chest::SavePrizeTables() {
    engine::Json outer = engine::Json::array();
    for (const std::vector<PrizeEntry>& table : _prizeTables) {
        engine::Json entries = engine::Json::array();
        for (const PrizeEntry& e : table)
            entries.push_back(e.ToJson());
        outer.push_back(entries.dump());
    }
    return definitions::WriteAuthoringTable("Chest", "Chest.txt", outer.dump());
}

bool Chest::SaveCharacterSymbolWeight() {
    engine::Json j = engine::Json::object();
    for (const auto& [character, weight] : characterSymbolWeight)
        j[std::string(engine::EnumName(character))] = weight;
    return definitions::WriteAuthoringTable("Chest", "CharacterSymbolWeight.txt", j.dump());
}

const std::vector<Chest::PrizeEntry>& Chest::PrizeTable(Type kind) {
    // The method returns a reference, so a kind without a list needs an empty vector that outlives
    // the call.
    static const std::vector<PrizeEntry> none;
    size_t i = static_cast<size_t>(kind);
    return i < _prizeTables.size() ? _prizeTables[i] : none;
}

// Counts the opening besides choosing the gift, so it must run once per opened box. An empty
// result means that no gift is due and Roll goes on to the draw.
std::optional<CelebrationReward> Chest::RewardOfFirstOpen(Type kind) {
    switch (kind) {
        case Type::Mini: {
            // The number of this opening, counted from 1: a stored count of 0 makes n = 1 and
            // gives the score booster.
            int n = Opened(kind) + 1;
            SetOpened(kind, n);
            if (n == 1) return Reward(CelebrationRewardType::powerup, 1, PropType::scorebooster);
            if (n == 2) return Reward(CelebrationRewardType::keys, 1);
            return std::nullopt;
        }
        case Type::Super:
            if (!PlayerInfo::Instance().hasFirstSMBKey()) {
                // Deliberately not counted as opened: the first super box is a gift.
                PlayerInfo::Instance().hasFirstSMBKey(true);
                return Reward(CelebrationRewardType::keys, 2);
            }
            // Reached once the gift flag is set, so with a counter at 0 the second super box is
            // stored as opening 1.
            SetOpened(kind, Opened(kind) + 1);
            return std::nullopt;
        case Type::Normal: {
            int n = Opened(kind) + 1;
            SetOpened(kind, n);
            if (n == 1) return Reward(CelebrationRewardType::coins, 1000);
            if (n == 2) return Reward(CelebrationRewardType::symbol, 1);
            if (n == 3) return Reward(CelebrationRewardType::powerup, 2, PropType::scorebooster);
            // Tested from the fourth opening on. The flag is set before the key is returned, so
            // the key comes once: if the flag is still clear, the fourth opening gives it and the
            // fifth goes to the draw.
            if (!PlayerInfo::Instance().hasFirstMBKey()) {
                PlayerInfo::Instance().hasFirstMBKey(true);
                return Reward(CelebrationRewardType::keys, 1);
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

const Chest::PrizeEntry* Chest::Draw(Type kind) {
    const auto& entries = PrizeTable(kind);
    float sum = 0;
    // Negative weights count as 0 here and are skipped below, so the sum and the walk agree on
    // which entries take part.
    for (const auto& e : entries)
        sum += std::max(0.0f, e.weight);
    if (entries.empty() || sum <= 0) {
        GlobalInit::Log("chest roll: the " + std::string(engine::EnumName(kind)) +
                        " box has nothing to draw");
        return nullptr;
    }
    // Weights 1, 0 and 3 give a sum of 4, and a random value of 0.5 gives target 2. The running
    // sum is 1 after the first entry, the second is skipped, and the third brings it to 4 and is
    // returned.
    float target = sum * engine::Random::Value();
    float running = 0;
    for (const auto& e : entries) {
        // With a target of 0, a leading weight-0 entry would pass the test 0 >= 0 if it were not
        // skipped.
        if (e.weight <= 0) continue;  // a weight-0 entry is never drawn
        running += e.weight;
        if (running >= target) return &e;
    }
    // Rounding can leave the running sum a hair below the target: take the last drawable one.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->weight > 0) return &*it;
    return nullptr;
}

std::optional<CelebrationReward> Chest::Roll(Type kind) {
    if (!loaded) LoadFile();
    // Gifts are settled before the tables are consulted, so they are given even when loading
    // failed. An opening counted here stays counted when no prize follows.
    if (auto first = RewardOfFirstOpen(kind)) return first;
    const PrizeEntry* e = Draw(kind);
    if (e == nullptr) return std::nullopt;
    switch (e->itemType) {
        case CelebrationRewardType::coins: {
            // Kept in a local so that the mission test and the reward see the same draw. As max is
            // excluded, a range of 1000-5000 ends at 4999 and does not report the mission.
            int amount = DrawAmount(*e);
            if (amount >= 5000 && CharacterStateServices::playerDidThis)
                CharacterStateServices::playerDidThis(MissionType::ChestGrandPrize, 1, -1);
            return Reward(CelebrationRewardType::coins, amount);
        }
        case CelebrationRewardType::powerup:
            return Reward(CelebrationRewardType::powerup, DrawAmount(*e), e->propType);
        case CelebrationRewardType::keys:
            return Reward(CelebrationRewardType::keys, DrawAmount(*e));
        case CelebrationRewardType::symbol:
            // No character list exists to pick the symbol from: such entries give nothing.
            GlobalInit::Log("chest roll: a symbol prize has no defined reward");
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// Clears the loaded flag too, so the next Roll reads the assets again. Counters and gift flags in
// PlayerInfo are left alone, so gifts already given do not come back. Entries obtained from Draw
// or PrizeTable point into the cleared lists and must not be kept across this call.
void Chest::Reset() {
    _prizeTables.clear();
    characterSymbolWeight.clear();
    loaded = false;
}
