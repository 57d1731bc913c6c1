// The track's parts draw in colour: every material of the track's templates and pooled pickups
// either carries its own colour or is one each city's look colours; none is left white. And the
// coin bag, built from the content, draws as a brown sack with a gold band.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "run/RunFixture.h"

namespace {

namespace fs = std::filesystem;

// Reads the content's JSON files directly to find materials that would draw white, then
// instantiates the coin bags to check the colours they really carry. The first test intersects the
// material names in the looks of the cities, and walks each template folder with WhiteMaterials,
// which excuses the names in that intersection. The second goes through the engine instead, and
// collects colours by material name from the renderers.
class TrackColoursTest : public runtest::RunTest {};

// Alpha is ignored, so [1,1,1,0.5] counts as white, while an array of three numbers does not.
bool White(const engine::Json& c) {
    return c.is_array() && c.size() == 4 && c[0] == 1 && c[1] == 1 && c[2] == 1;
}

// Walks the whole tree depth first, so a material is found at any nesting depth. Findings are
// appended to out, which the caller shares across the files of one folder.
void WhiteMaterials(const engine::Json& j, const std::set<std::string>& coloured,
                    const std::string& file, std::vector<std::string>& out) {
    if (j.is_object()) {
        if (auto it = j.find("material"); it != j.end() && it->is_object()) {
            const std::string name = it->value("name", "");
            // A material without a colour gives null here and is reported just like a white one.
            const engine::Json color = it->value("color", engine::Json());
            if (!coloured.contains(name) && (color.is_null() || White(color)))
                out.push_back(file + ": " + name);
        }
        for (const auto& [k, v] : j.items()) WhiteMaterials(v, coloured, file, out);
    } else if (j.is_array()) {
        for (const auto& v : j) WhiteMaterials(v, coloured, file, out);
    }
}

// Parsing runs with exceptions off: malformed text gives a discarded value instead of throwing.
engine::Json Read(const fs::path& p) {
    std::ifstream in(p);
    return engine::Json::parse(in, nullptr, false);
}

TEST_F(TrackColoursTest, NoMaterialOfTheTracksPartsIsLeftWhite) {
    const fs::path root = engine::Resources::Root();
    // The names every city's look colours.
    std::set<std::string> coloured;
    bool first = true;
    for (const auto& e : fs::directory_iterator(root / "City")) {
        const engine::Json city = Read(e.path());
        std::set<std::string> names;
        for (const auto& [name, c] : city["look"]["materials"].items()) names.insert(name);
        // The first city seeds the set and each later one removes the names it lacks: {A,B,C}
        // followed by {B,C,D} leaves {B,C}. Without the flag the set would start empty and stay
        // so.
        if (first) coloured = names;
        std::erase_if(coloured, [&](const std::string& n) { return !names.contains(n); });
        first = false;
    }
    ASSERT_FALSE(coloured.empty());
    struct Folder {
        const char* path;
        int atLeast;  // templates expected there
    } folders[] = {{"Track/Coins", 4}, {"Track/Obstacles", 5}, {"Track/Scenery", 5},
                   {"Track/Pickups", 3}, {"Track/Variants", 10}, {"Prefabs/RandomPickup", 8}};
    for (const Folder& f : folders) {
        std::vector<std::string> white;
        int files = 0;
        for (const auto& e : fs::recursive_directory_iterator(root / f.path)) {
            if (e.path().extension() != ".json") continue;
            ++files;
            WhiteMaterials(Read(e.path()), coloured, fs::relative(e.path(), root).string(), white);
        }
        // The minimum keeps an emptied folder from passing with nothing checked.
        EXPECT_GE(files, f.atLeast) << f.path;
        EXPECT_TRUE(white.empty()) << f.path << ": " << ::testing::PrintToString(white);
    }
}

TEST_F(TrackColoursTest, TheCoinBagDrawsAsABrownSackWithAGoldBand) {
    struct Case {
        const char* path;
    } cases[] = {{"Track/Coins/CoinBag"}, {"Prefabs/RandomPickup/CoinBag"}};
    for (const Case& c : cases) {
        engine::GameObject* bag = engine::Instantiate(c.path);
        ASSERT_NE(bag, nullptr) << c.path;
        std::vector<engine::MeshRenderer*> renderers;
        bag->GetComponentsInChildren<engine::MeshRenderer>(renderers, true);
        std::map<std::string, engine::Color> colours;
        // Renderers whose materials share a name fall into one entry, and the last one visited
        // wins.
        for (engine::MeshRenderer* r : renderers) colours[r->material().name] = r->material().color;
        // Both names are asserted before the lookups below, because operator[] would insert a
        // default colour for a missing one.
        ASSERT_TRUE(colours.contains("CoinBag")) << c.path;
        ASSERT_TRUE(colours.contains("Coin")) << c.path;
        const engine::Color sack = colours["CoinBag"], band = colours["Coin"];
        // Brown: red over green over blue, darker than white by far.
        EXPECT_GT(sack.r, sack.g) << c.path;
        EXPECT_GT(sack.g, sack.b) << c.path;
        // White sums to 3, so the limit of 1.5 keeps the average channel below one half.
        EXPECT_LT(sack.r + sack.g + sack.b, 1.5f) << c.path;
        // Gold: the pooled coin's colour.
        EXPECT_EQ(band, (engine::Color{1, 0.8f, 0.15f, 1})) << c.path;
    }
}

}  // namespace
