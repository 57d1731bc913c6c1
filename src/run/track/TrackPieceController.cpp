/*
 * Chooses the next track piece by a weighted random draw. Initialize and MoveForward maintain
 * activeTrackPieces, the candidates for the current distance; Recalculate turns them into
 * randomSpace, which pairs indices into that list with weights; GetRandomActive draws from it. A
 * change to the candidate list must be followed by Recalculate before the next draw, because the
 * stored indices go stale. The indexed getters, GetBonusPiece and DefaultPiece skip the draw and
 * read the piece lists directly.
 */
#include "run/track/TrackPieceController.h"

#include <algorithm>
#include <charconv>
#include <random>

#include "core/GlobalInit.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerLevelCurve.h"
#include "run/track/City.h"
#include "run/track/TrackController.h"
#include "run/track/TrackObject.h"
#include "run/track/TrackPiece.h"
#include "run/track/TrackRandom.h"

int CityGate::UnlockLevel(int order) const {
    switch (static_cast<CityTransitionType>(order)) {
        case CityTransitionType::WestCity_Enter:
            return westLevel;
        case CityTransitionType::WaterCity_Enter:
            return veniceLevel;
        case CityTransitionType::FallingCity_Enter:
            return relicLevel;
        default:
            return 0;
    }
}

// The level comes from the service hook when one is set, otherwise from the player's level curve.
// Without GlobalData the three city levels keep the defaults of CityGate.
CityGate CityGate::Current() {
    CityGate gate;
    gate.level = TrackServices::playerLevel ? TrackServices::playerLevel()
                                            : PlayerLevelCurve::GetPlayerCurLevel();
    if (const GlobalData* g = GlobalData::Instance()) {
        gate.westLevel = g->UnlockWestInfo.unlockcharlevel;
        gate.veniceLevel = g->UnlockVeniceInfo.unlockcharlevel;
        gate.relicLevel = g->UnlockRelicInfo.unlockcharlevel;
    }
    return gate;
}

// An empty config admits every letter; otherwise the letter's name must occur somewhere in the
// text, so "AE" admits A and E but not Z.
bool TrackPieceController::LetterAdmits(std::string_view config, TrackRemoteConfigType letter) {
    if (config.empty()) return true;
    return config.find(engine::EnumName(letter)) != std::string_view::npos;
}

// Null stands both for no sub_ and for an empty list, so callers may take front() of a non-null
// result unchecked.
const std::vector<TrackPiece*>* TrackPieceController::List(TrackPieceType type) const {
    if (sub_ == nullptr) return nullptr;
    const auto& list = sub_->Pieces(type);
    return list.empty() ? nullptr : &list;
}

void TrackPieceController::Initialize(float z) {
    activeTrackPieces.clear();
    lastAddedIndex = -1;
    if (const auto* normals = List(TrackPieceType::Normal)) {
        for (size_t i = 0; i < normals->size(); ++i) {
            TrackPiece* p = (*normals)[i];
            // The distance window is half open: zMinimum 0 and zMaximum 500 admit z 0 but not z
            // 500. lastAddedIndex ends at the last piece taken, where MoveForward goes on.
            if (LetterAdmits(XGlobal::Track_config, p->curRemoteConfigType) && p->zMinimum <= z &&
                z < p->zMaximum) {
                activeTrackPieces.push_back(p);
                lastAddedIndex = static_cast<int>(i);
            }
        }
    }
    Recalculate(false);
}

void TrackPieceController::RemoveSpecial() {
    std::erase_if(activeTrackPieces,
                  [](const TrackPiece* p) { return p->trackPieceType != TrackPieceType::Normal; });
}

void TrackPieceController::MoveForward(float z, bool changeEnvEnable, bool forceChangeEnv,
                                       bool changeCityEnable, bool forceChangeCity,
                                       bool forceBonus) {
    // Special pieces are gathered afresh on each call, so the old ones must go first or they would
    // pile up as duplicates; normal pieces stay from call to call.
    RemoveSpecial();
    if (sub_ != nullptr) {
        for (int t = 0; t < kTrackPieceTypeCount; ++t) {
            const auto type = static_cast<TrackPieceType>(t);
            const auto& list = sub_->Pieces(type);
            if (list.empty()) continue;
            if (type == TrackPieceType::Tutorial || type == TrackPieceType::Jetpack ||
                type == TrackPieceType::Jetpacklanding)
                continue;
            // Normal pieces passed over during a forced change are not lost: lastAddedIndex does
            // not move, so a later call still finds them.
            if (forceChangeEnv && type != TrackPieceType::SubsceneTransition) continue;
            if (type == TrackPieceType::SubsceneTransition && !changeEnvEnable) continue;
            if (forceChangeCity && type != TrackPieceType::CityTransition) continue;
            if (type == TrackPieceType::CityTransition && !changeCityEnable) continue;
            if (type == TrackPieceType::Bonus && !forceBonus) continue;
            switch (type) {
                case TrackPieceType::Normal:
                    // Starts after the last piece taken, so none is added twice. The break relies
                    // on ascending zMinimum: with minima 0, 100 and 300 and z 150 it stops at the
                    // third, which a later call picks up.
                    for (size_t i = static_cast<size_t>(lastAddedIndex + 1); i < list.size(); ++i) {
                        TrackPiece* p = list[i];
                        if (p->zMinimum > z) break;
                        if (!LetterAdmits(XGlobal::Track_config, p->curRemoteConfigType)) continue;
                        activeTrackPieces.push_back(p);
                        lastAddedIndex = static_cast<int>(i);
                    }
                    break;
                case TrackPieceType::SubsceneTransition: {
                    // Only one subscene transition becomes a candidate: the first whose letter
                    // equals the configured one, or the front of the list when none matches.
                    TrackPiece* chosen = list.front();
                    for (TrackPiece* p : list)
                        if (engine::EnumName(p->curRemote_Subscene_ConfigType) ==
                            XGlobal::Track_subscene_config) {
                            chosen = p;
                            break;
                        }
                    activeTrackPieces.push_back(chosen);
                    break;
                }
                default:
                    activeTrackPieces.insert(activeTrackPieces.end(), list.begin(), list.end());
                    break;
            }
        }
    }
    std::erase_if(activeTrackPieces, [z](const TrackPiece* p) {
        return p->trackPieceType == TrackPieceType::Normal && p->zMaximum < z;
    });
    // After a forced change normal pieces stay in the list but get no entry in randomSpace, so
    // only special ones can be drawn.
    Recalculate(forceChangeEnv || forceChangeCity);
}

bool TrackPieceController::Excluded(const TrackPiece& p) const {
    // The order of the cases matters: a space entrance and a cityOnce piece are settled by their
    // own rules and never reach the boss check, while an open city transition goes on to the later
    // ones.
    if (p.enterSpace) {
        if (TrackServices::spaceEntryAllowed) return !TrackServices::spaceEntryAllowed();
        const bool byRuns = LocalDB::IsCaninBossbyRunTimes();
        if (!byRuns) return true;
        return LocalDB::IsFirstInBoss() && PlayerInfo::Instance().IsinCDSpace();
    }
    if (p.trackPieceType == TrackPieceType::CityTransition) {
        const TransCityType* portal = p.GetComponent<TransCityType>();
        if (portal != nullptr && !gate_.Open(engine::EnumInt(portal->curType))) return true;
    }
    if (p.cityOnce)
        return cityOnce_ != nullptr &&
               std::find(cityOnce_->begin(), cityOnce_->end(), &p) != cityOnce_->end();
    if (TrackServices::bossInHitUfo) {
        if (const auto boss = TrackServices::bossInHitUfo()) {
            // With maxLife 100, life 50 already counts as low and admits only bossLowLife pieces;
            // life 51 admits only bossHighLife ones.
            if (boss->life <= boss->maxLife / 2) return !p.bossLowLife;
            return !p.bossHighLife;
        }
    }
    return false;
}

void TrackPieceController::Recalculate(bool onlySpecial) {
    randomSpace.clear();
    totalWeight_ = 0;
    for (size_t i = 0; i < activeTrackPieces.size(); ++i) {
        TrackPiece* p = activeTrackPieces[i];
        if (onlySpecial && p->trackPieceType == TrackPieceType::Normal) continue;
        // The weight is written into the piece itself, replacing its earlier value, and is worked
        // out again at each rebuild.
        if (p->curRemoteConfigType == TrackRemoteConfigType::E) p->probability = setEprobability();
        if (Excluded(*p)) continue;
        // A negative weight would make the total meaningless: it counts as 0, never drawn.
        if (p->probability <= 0) continue;
        // The index is the place in activeTrackPieces; it can differ from the place in randomSpace
        // because skipped pieces get no entry.
        randomSpace.push_back({static_cast<int>(i), p->probability});
        totalWeight_ += p->probability;
    }
}

// The weight is 1 until the runner is more than 10000 past layZpre. Beyond that it is 100, or a
// random value while IslayEtoday() holds. Without a runner hook z counts as 0.
int TrackPieceController::setEprobability() const {
    const float z = TrackServices::runnerZ ? TrackServices::runnerZ() : 0.0f;
    if (z - XGlobal::layZpre > 10000)
        return LocalDB::IslayEtoday() ? TrackRandom::Range(1, 45) : 100;
    return 1;
}

TrackPiece* TrackPieceController::GetRandomActive() {
    // Only the candidates that are not laid take part: a laid piece drawn again would be pulled
    // from under the runner.
    long long total = 0;
    // Pieces can be laid or recycled between rebuilds, so the total of the free ones is summed at
    // each draw instead of using totalWeight_.
    for (const Entry& e : randomSpace)
        if (!activeTrackPieces[static_cast<size_t>(e.index)]->IsLaid()) total += e.weight;
    if (total <= 0) return nullptr;
    std::uniform_int_distribution<long long> dist(0, total - 1);
    long long r = dist(TrackRandom::Generator());
    // Each free candidate owns a stretch of the range as long as its weight: with weights 5, 3 and
    // 2, r lies in 0 to 9, and r 6 fails against 5, becomes 1 and picks the second.
    for (const Entry& e : randomSpace) {
        TrackPiece* p = activeTrackPieces[static_cast<size_t>(e.index)];
        if (p->IsLaid()) continue;
        if (r < e.weight) return p;
        r -= e.weight;
    }
    return nullptr;  // not reached: r < total
}

// Puts all pieces of the type in place of the earlier special candidates and draws among them
// alone; null when each is excluded, weightless or laid.
TrackPiece* TrackPieceController::GetPieceBySpecialTrackPieceType(TrackPieceType type) {
    RemoveSpecial();
    if (const auto* list = List(type))
        activeTrackPieces.insert(activeTrackPieces.end(), list->begin(), list->end());
    Recalculate(true);
    return GetRandomActive();
}

namespace {

// Logs `what` followed by the index, put together on the stack: a jet pack's stretch asks past
// its last piece on every flight, in a run's frame.
void LogPastTheEnd(std::string_view what, int index) {
    char line[128];
    // Sixteen characters stay free for the number. A 32-bit int needs at most 11, so to_chars
    // always has room; a text longer than 112 characters is cut.
    const size_t head = std::min(what.size(), sizeof line - 16);
    std::copy_n(what.data(), head, line);
    const auto written = std::to_chars(line + head, line + sizeof line, index);
    GlobalInit::Log(std::string_view(line, static_cast<size_t>(written.ptr - line)));
}

}  // namespace

TrackPiece* TrackPieceController::GetJetPakPiece(int index) const {
    const auto* list = List(TrackPieceType::Jetpack);
    if (list == nullptr || index < 0 || static_cast<size_t>(index) >= list->size()) {
        LogPastTheEnd("Illegal TrackChunk used in jetpack mode. Index=", index);
        return nullptr;
    }
    return (*list)[static_cast<size_t>(index)];
}

TrackPiece* TrackPieceController::GetTransitionPiece(int index) const {
    const auto* list = List(TrackPieceType::Transition);
    if (list == nullptr || index < 0 || static_cast<size_t>(index) >= list->size()) {
        LogPastTheEnd("Illegal TrackChunk used in Transition mode. Index=", index);
        return nullptr;
    }
    return (*list)[static_cast<size_t>(index)];
}

TrackPiece* TrackPieceController::GetBonusPiece() const {
    const auto* list = List(TrackPieceType::Bonus);
    return list ? list->front() : nullptr;
}

// Reads the full list instead of the candidates, so the answer does not depend on the last
// MoveForward. A laid piece counts too.
bool TrackPieceController::HasOpenCityTransition() const {
    const auto* list = List(TrackPieceType::CityTransition);
    if (list == nullptr) return false;
    return std::any_of(list->begin(), list->end(),
                       [this](const TrackPiece* p) { return p->probability > 0 && !Excluded(*p); });
}

// Switches the components of the current candidates, laid or not, without raising OnActivate or
// OnDeactivate.
void TrackPieceController::SetActivePieceObjectEnable(bool active) {
    for (TrackPiece* p : activeTrackPieces)
        for (auto& ref : p->objects)
            if (TrackObject* o = ref.Get()) o->SetEnabled(active);
}

bool TrackPieceController::IsHaveBonusPiece() const {
    return List(TrackPieceType::Bonus) != nullptr;
}

// The fallback ignores distance, letter and weight: the named default piece if it is free, else
// the first normal piece not laid, else null. A non-null List result also proves that sub_ is set.
TrackPiece* TrackPieceController::DefaultPiece() const {
    const auto* normals = List(TrackPieceType::Normal);
    if (normals == nullptr) return nullptr;
    if (!sub_->defaultPiece.empty())
        for (TrackPiece* p : *normals)
            if (p->templatePath() == sub_->defaultPiece && !p->IsLaid()) return p;
    for (TrackPiece* p : *normals)
        if (!p->IsLaid()) return p;
    return nullptr;
}
