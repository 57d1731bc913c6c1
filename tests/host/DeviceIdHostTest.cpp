// The device id in the booted game: the first start finds an id, stores it under "UidDvC" and
// uses it; an id saved there is the one the back-end requests carry, and it is still the id
// after the game starts again on the same data folder.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "engine/PrefStore.h"
#include "native/QuelmCloud.h"

namespace {

class DeviceIdHostTest : public hosttest::BootedGameTest {
protected:
    DeviceIdHostTest() : BootedGameTest("device-id-") { overrides = {"clearTrack=true"}; }
};

TEST_F(DeviceIdHostTest, TheSavedIdIsStoredUsedAndKeptAcrossStarts) {
    BootToMenu();
    const std::string first = QuelmCloud::Instance().GetDeviceUid();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(engine::PlayerPrefs::GetString(QuelmCloud::DEVICE_CLOUD_UID_KEY), first);

    QuelmCloud::Instance().SaveDeviceCloudUid("device-7f3a");
    EXPECT_EQ(engine::PlayerPrefs::GetString("UidDvC"), "device-7f3a");
    EXPECT_EQ(QuelmCloud::Instance().GetDeviceUid(), "device-7f3a");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    game->Quit();
    game.reset();

    // A new start reads the stored id as it is.
    BootToMenu();
    EXPECT_EQ(QuelmCloud::Instance().GetDeviceUid(), "device-7f3a");
    EXPECT_EQ(engine::PlayerPrefs::GetString("UidDvC"), "device-7f3a");
}

}  // namespace
