/*
 * Stores the counters in arrays indexed by enum value and reports changes to the listeners of the
 * counter concerned. Clear, Copy and the by-name setter go through Set, so they share its rule
 * that an unchanged value neither marks dirty nor notifies. Parse is the exception: it fills a new
 * object directly, because loading is not a change. AppendTo and Parse are the two halves of the
 * text form and must stay in step; the TempStat values take no part in it.
 */
#include "profile/Statistics.h"

#include "core/GlobalInit.h"
#include "profile/GlobalsCodecs.h"

// Index turns the enum value straight into an array position. That works because Stat runs from 0
// to 31 without gaps and the array has 32 entries; a new member must take the next number, or the
// index would run past the end.
void Statistics::Set(Stat stat, int value) {
    int& slot = _values[Index(stat)];
    if (slot == value) return;
    // The value and the dirty mark are set before the listeners run, so a listener that reads the
    // counter sees the new value, and one that sets the same value again returns at the check
    // above instead of recursing.
    slot = value;
    dirty = true;
    if (_statChangedHandlers) (*_statChangedHandlers)[Index(stat)].Invoke(stat, value);
}

int Statistics::Get(std::string_view stat) const {
    auto s = engine::EnumParse<Stat>(stat, true);
    // An unknown name and a counter that is really 0 both give 0, so a caller cannot tell them
    // apart from the result.
    return s ? (*this)[*s] : 0;
}

void Statistics::Set(std::string_view stat, int value) {
    if (auto s = engine::EnumParse<Stat>(stat, true)) Set(*s, value);
}

// Works like the Stat version and raises the same dirty flag, even though ToString does not write
// these values. Clear and Copy leave them alone, so resetting one takes its own Set call.
void Statistics::Set(TempStat stat, int value) {
    int& slot = _tempStatValues[Index(stat)];
    if (slot == value) return;
    slot = value;
    dirty = true;
    // Needs no null check: this handler array is a plain member and exists from construction,
    // unlike the one for Stat.
    _tempStatChangedHandlers[Index(stat)].Invoke(stat, value);
}

// The returned token belongs to this stat's own event, so it must be kept together with the stat
// and given back to RemoveStatChangedHandler with the same one.
Statistics::StatChangedDelegate::Token Statistics::AddStatChangedHandler(
    Stat stat, StatChangedDelegate::Handler handler) {
    if (!_statChangedHandlers)
        _statChangedHandlers = std::make_shared<std::array<StatChangedDelegate, kStatCount>>();
    return (*_statChangedHandlers)[Index(stat)].Add(std::move(handler));
}

void Statistics::RemoveStatChangedHandler(Stat stat, StatChangedDelegate::Token token) {
    // No table means no handler was ever registered, so there is nothing to remove.
    if (_statChangedHandlers) (*_statChangedHandlers)[Index(stat)].Remove(token);
}

// The table's existence is not enough: registering for one stat creates empty events for the
// others too, so the stat's own event is checked as well.
bool Statistics::AnyListenerForStat(Stat stat) const {
    return _statChangedHandlers && !(*_statChangedHandlers)[Index(stat)].Empty();
}

Statistics::TempStatChangedDelegate::Token Statistics::AddTempStatChangedHandler(
    TempStat stat, TempStatChangedDelegate::Handler handler) {
    return _tempStatChangedHandlers[Index(stat)].Add(std::move(handler));
}

void Statistics::RemoveTempStatChangedHandler(TempStat stat, TempStatChangedDelegate::Token token) {
    _tempStatChangedHandlers[Index(stat)].Remove(token);
}

// Goes through Set rather than filling the array, so listeners hear of each drop to 0 and an
// object that is already all zero does not become dirty.
void Statistics::Clear() {
    for (const auto& e : engine::EnumValues<Stat>())
        Set(e.value, 0);
}

// Values arrive one at a time, so a listener fired midway sees a mixture: when Diamond (1) reports
// its change, Goldbar (2) still has its old value. Code that needs a consistent set should read
// after Copy returns. Copying an object onto itself changes nothing.
void Statistics::Copy(const Statistics& src) {
    for (const auto& e : engine::EnumValues<Stat>())
        Set(e.value, src[e.value]);
}

std::string Statistics::ToString() const {
    std::string s;
    AppendTo(s);
    return s;
}

void Statistics::AppendTo(std::string& out) const {
    // Tracks the separator by a flag and not by testing whether out is empty, since out may
    // already hold the caller's text. With Diamond 3 and LpBlack 12 the appended text is
    // "Diamond=3;LpBlack=12".
    bool first = true;
    for (const auto& e : engine::EnumValues<Stat>()) {
        const int v = (*this)[e.value];
        // Dropping zeros loses nothing, because Parse starts with every counter at 0. Negative
        // values are not zero and are written.
        if (v == 0) continue;
        if (!first) out += ';';
        first = false;
        out += e.name;
        out += '=';
        GlobalsCodecs::AppendInt(out, v);
    }
}

// When a name occurs twice the later part wins: "Diamond=1;Diamond=2" gives 2.
std::optional<Statistics> Statistics::Parse(std::string_view s) {
    Statistics stats;
    if (s.empty()) return stats;
    for (std::string_view part : GlobalsCodecs::Split(s, ';')) {
        // For "Diamond=3" eq is 7, the name is the first 7 characters and the value starts at 8.
        // Without "=" eq is npos and substr takes the whole part as the name, which then appears
        // in the warning.
        const size_t eq = part.find('=');
        const std::string_view name = part.substr(0, eq);
        auto stat = engine::EnumParse<Stat>(name, true);
        // Must come before the value is read: with eq at npos, eq + 1 would wrap to 0 and the name
        // itself would be parsed as a number. A part with an unknown name is skipped here whatever
        // its value looks like, so a bad number there does not fail the parse.
        if (eq == std::string_view::npos || !stat) {
            GlobalInit::LogWarning("Unknown int stat \"" + std::string(name) +
                                   "\"encountered while reading statistics: ");
            continue;
        }
        auto value = GlobalsCodecs::ParseInt(part.substr(eq + 1));
        // Counters read so far are thrown away with the local object, so the caller receives
        // either a complete result or nothing. "Diamond=3;Goldbar=x" therefore does not yield the
        // 3.
        if (!value) return std::nullopt;
        // Written directly and not through Set, which would mark the freshly loaded object dirty.
        stats._values[Index(*stat)] = *value;
    }
    return stats;
}
