// Loads every definition table read from text assets, in the start-up order: upgrades,
// characters, outfits, box bags, then the board and mystery-box tables (which the game also
// needs before their first use).
#pragma once

namespace definitions {

// True when every table loaded; each failure is logged with its path, and the lookups of a
// table that failed give their defaults (no entry).
bool LoadDefinitionTables();

}  // namespace definitions
