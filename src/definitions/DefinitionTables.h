// Loads every definition table read from text assets, in the start-up order: upgrades,
// characters, outfits, (the daily sign-in awards, not built yet), box bags, then the board and
// mystery-box tables, so that no screen or box roll meets them unloaded. Start-up runs this.
#pragma once

namespace definitions {

// True when every table loaded; each failure is logged with its path, and the lookups of a
// table that failed give their defaults (no entry).
bool LoadDefinitionTables();

}  // namespace definitions
