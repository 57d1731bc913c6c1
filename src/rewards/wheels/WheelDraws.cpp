/*
 * Picks prizes by weight, turns a picked card into goods and works out a wheel's rotation frame by
 * frame. AliasMethod builds its table once and then draws in constant time, while DrawWheelEntry
 * sums the weights afresh on each call. A turn starts with WheelTurn::Begin and takes one Step per
 * frame until Step returns true; the angle to show is in rotation.
 */
#include "rewards/wheels/WheelDraws.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/GlobalInit.h"
#include "definitions/XGlobal.h"
#include "engine/Enum.h"
#include "engine/Time.h"

AliasMethod::AliasMethod(const std::vector<double>& shares, std::mt19937& rand) : rand_(&rand) {
    double sum = 0;
    bool finite = true;
    for (double p : shares) {
        // std::max(0.0, NaN) yields 0.0, so the sum alone would hide such a share.
        if (!std::isfinite(p)) finite = false;
        sum += std::max(0.0, p);
    }
    if (shares.empty() || !finite || !(sum > 0)) {
        GlobalInit::Log("AliasMethod: nothing to draw (" + std::to_string(shares.size()) +
                        " shares, sum " + std::to_string(sum) + ")");
        return;
    }
    const int n = static_cast<int>(shares.size());
    probability.assign(n, 0);
    alias.assign(n, 0);
    std::vector<double> scaled(n);
    std::vector<int> small, large;
    for (int i = 0; i < n; ++i) {
        scaled[i] = std::max(0.0, shares[i]) * n;
        (scaled[i] < 1 ? small : large).push_back(i);
    }
    // Each round tops up a column below 1 from one at 1 or more. Shares 0.5, 0.25, 0.25 scale to
    // 1.5, 0.75, 0.75: columns 2 and 1 keep 0.75 and take 0.25 each from column 0, which ends at
    // 1.
    while (!small.empty() && !large.empty()) {
        const int l = small.back();
        small.pop_back();
        const int g = large.back();
        large.pop_back();
        probability[l] = scaled[l];
        alias[l] = g;
        scaled[g] = scaled[g] - (1 - probability[l]);
        (scaled[g] < 1 ? small : large).push_back(g);
    }
    for (int i : small) probability[i] = 1;
    for (int i : large) probability[i] = 1;
    length = n;
}

double AliasMethod::NextDouble() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(*rand_);
}

int AliasMethod::next() {
    if (length <= 0) return -1;
    const int column = std::uniform_int_distribution<int>(0, length - 1)(*rand_);
    const double coin = NextDouble();
    return coin < probability[column] ? column : alias[column];
}

// The gem shortcut ignores the entry's weight. Without such an entry the weighted draw runs and
// firstSpinTaken keeps its old value, so the caller must clear it beforehand.
std::optional<int> DrawWheelEntry(const std::vector<Card>& entries, bool firstSpinPending,
                                  bool* firstSpinTaken, std::string_view what) {
    int64_t total = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Card& c = entries[i];
        if (firstSpinPending && c.type == CardType::Gem && c.rewardNum == 10) {
            if (firstSpinTaken != nullptr) *firstSpinTaken = true;
            return static_cast<int>(i);
        }
        total += std::max(0, c.percentNum);
    }
    // Range is given int bounds, so a larger total is refused rather than narrowed.
    if (total <= 0 || total > std::numeric_limits<int>::max()) {
        GlobalInit::Log(std::string(what) + ": nothing to draw (" +
                        std::to_string(entries.size()) + " entries, total weight " +
                        std::to_string(total) + ")");
        return std::nullopt;
    }
    const int r = engine::Random::Range(0, static_cast<int>(total));
    int64_t running = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Weights 10, 0, 30 give r in 0..39: 9 picks entry 0, 10 picks entry 2, and entry 1 is
        // never picked.
        running += std::max(0, entries[i].percentNum);
        if (r < running) return static_cast<int>(i);
    }
    return std::nullopt;
}

GoodsData WheelPrizeGoods(const Card& card) {
    GoodsData g;
    g.goodsNum = card.rewardNum;
    switch (card.type) {
        case CardType::Gem:
            g.goodsType = GoodsType::Money;
            g.goodsId = GoodsId::Gem;
            break;
        case CardType::Coin:
            g.goodsType = GoodsType::Money;
            g.goodsId = GoodsId::Coin;
            break;
        case CardType::Ingredient:
            g.goodsType = GoodsType::Ingredient;
            // The id is looked up by enumerator name, so both enums must spell it alike; with no
            // match the id is FirstNone but the type stays Ingredient.
            g.goodsId = XGlobal::ConvertEnumType<GoodsId>(engine::EnumName(card.ingredientType))
                            .value_or(GoodsId::FirstNone);
            break;
        case CardType::CharSymbol:
            g.goodsType = GoodsType::Symbol;
            g.goodsId =
                XGlobal::ConvertEnumType<GoodsId>(engine::EnumName(card.characterSymbolType))
                    .value_or(GoodsId::FirstNone);
            break;
        default:
            g.goodsType = GoodsType::None;
            g.goodsId = GoodsId::FirstNone;
            break;
    }
    return g;
}

void WheelTurn::SetEndAngle(float v) {
    // The sign is dropped: 450 and -90 both give -810.
    endAngle = -720.0f - std::fmod(std::fabs(v), 360.0f);
}

void WheelTurn::Begin(float target) {
    SetEndAngle(target);
    state = State::Prepared;
    clock = 0;
}

float WheelTurn::GetCurClockwiseAngle() const {
    float z = std::fmod(rotation, 360.0f);
    if (z < 0) z += 360.0f;
    // A rotation of -810 gives z = 270 and returns -90. The outer fmod folds -360 to 0.
    return std::fmod(-(360.0f - z), 360.0f);
}

bool WheelTurn::Step(float dt) {
    if (state == State::None) return false;
    clock += dt;
    if (state == State::Prepared || state == State::Start) {
        const float factor = std::min(clock / accelerateTime, 1.0f);
        rotation -= dt * factor * static_cast<float>(velocity);
        // The clock runs from Begin, so the ramp counts towards minSpinTime. State Start has no
        // such exit and keeps turning.
        if (state == State::Prepared && clock > minSpinTime) {
            state = State::End;
            // Rotation is normally thousands of degrees negative by now. Folding it into one turn
            // looks the same but puts it above endAngle, so the easing continues clockwise instead
            // of turning back.
            currentAngle = GetCurClockwiseAngle();
            rotation = currentAngle;
        }
        return false;
    }
    // A frame of 0.02 s covers 4% of the remaining angle. The clamp makes a frame of 0.5 s or more
    // land on endAngle instead of passing it.
    const float t = std::clamp(2.0f * dt, 0.0f, 1.0f);
    currentAngle = currentAngle + (endAngle - currentAngle) * t;
    rotation = currentAngle;
    if (std::fabs(currentAngle - endAngle) <= 0.5f) {
        state = State::None;
        return true;
    }
    return false;
}
