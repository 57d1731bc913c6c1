// Whether a resource is there: the resource path with ".json", ".txt" or ".bytes" added, or as
// given, names a file under the resource folder; folders, missing files and paths that leave the
// folder find nothing, and the answer is the one the full look-up (Locate) gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "engine/Resources.h"
#include "engine/TempFolder.h"

namespace engine {
namespace {

class ResourcesExistsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Resources::Root();
        root_ = folder / "res";
        std::filesystem::create_directories(root_ / "Sprites" / "Folder.png");
        for (const char* file : {"Sprites/Head.png", "Text/language.txt", "Data/table.json",
                                 "Data/blob.bytes", "Data/plain", "Data/Mid.json.txt"}) {
            std::filesystem::create_directories((root_ / file).parent_path());
            ASSERT_TRUE(Files::WriteText(root_ / file, "x"));
        }
        // Beside the resource folder, not in it.
        ASSERT_TRUE(Files::WriteText(folder / "outside.json", "x"));
    }
    void TearDown() override { Resources::SetRoot(saved_); }

    testing::TempFolder folder;
    std::filesystem::path saved_, root_;
};

TEST_F(ResourcesExistsTest, AFileUnderTheFolderWithOrWithoutItsAddedEndingIsThere) {
    const struct {
        const char* path;
        bool there;
    } cases[] = {
        {"Sprites/Head.png", true},
        {"Text/language", true},       // ".txt" added
        {"Data/table", true},          // ".json" added
        {"Data/blob", true},           // ".bytes" added
        {"Data/plain", true},          // as given
        {"Data/table.json", true},     // as given, ending and all
        {"Data/Mid.json", true},       // ".txt" added to a name with a dot
        {"Sprites/Missing.png", false},
        {"Sprites/Folder.png", false},  // a folder is no resource
        {"Sprites", false},
        {"", false},
        {"../outside", false},          // leaves the folder
        {"Data/../Data/table", false},  // climbs, even back in
        {"Data/..", false},
        {"/etc/hostname", false},       // absolute
        {"Sprites//Head.png", true},    // an empty part stays in the folder
        {"..x/table", false},           // no such folder, but allowed to look
    };
    for (const char* root : {"", "/"}) {
        // The folder given with and without a closing separator.
        Resources::SetRoot(root_.string() + root);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.path) + " under " + Resources::Root().string());
            EXPECT_EQ(Resources::Exists(c.path), c.there);
            EXPECT_EQ(Resources::Exists(c.path), Resources::Locate(c.path).has_value());
        }
    }
}

TEST_F(ResourcesExistsTest, APathLongerThanTheSystemsLimitIsAnsweredByTheFullLookUp) {
    Resources::SetRoot(root_);
    const std::string longPath = "Data/" + std::string(5000, 'a');
    EXPECT_FALSE(Resources::Exists(longPath));
    EXPECT_EQ(Resources::Exists(longPath), Resources::Locate(longPath).has_value());
}

TEST_F(ResourcesExistsTest, AnEmptyRootLooksFromTheWorkingFolder) {
    const std::filesystem::path cwd = std::filesystem::current_path();
    std::filesystem::current_path(root_);
    Resources::SetRoot("");
    EXPECT_TRUE(Resources::Exists("Data/table"));
    EXPECT_FALSE(Resources::Exists("Data/none"));
    std::filesystem::current_path(cwd);
}

}  // namespace
}  // namespace engine
