// The weekly board in the booted game against the loopback back end, for a player whose weekly
// best is below the full list of the week: the own row shows the player beside the board
// ("5000+") until the back end names the player's place, then that place; the week's number and
// the days and hours left of it stand above the list. And the inbox: with no mail fetched the
// loading note stands until the time-out, then the load-failed note.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "OnlineBootedGameFixture.h"
#include "core/GlobalInit.h"
#include "definitions/XGlobal.h"
#include "engine/Http.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "native/Base64.h"
#include "online/TestBackend.h"
#include "online/mail/MailPopup.h"
#include "online/rank/LeaderboardPopup.h"
#include "profile/PlayerInfo.h"
#include "ui/menu/MainScreen.h"

namespace {

class LeaderboardOwnPlaceHostTest : public hosttest::OnlineBootedGameTest {
protected:
    LeaderboardOwnPlaceHostTest() : OnlineBootedGameTest("leaderboard-own-") {
        backend.SetServerTime(1'767'787'200);  // Wednesday 2026-01-07, 05:00 in the week's zone
        // A full list of 100 better players, then 10 players between the list and the player,
        // and 5 below the player.
        for (int i = 0; i < 100; ++i)
            backend.AddRankRow("1", "", "top-" + std::to_string(i), 1000 + i,
                               {{"playerName", "top " + std::to_string(i)}});
        for (int i = 0; i < 10; ++i)
            backend.AddRankRow("1", "", "mid-" + std::to_string(i), 50 + i, {});
        for (int i = 0; i < 5; ++i)
            backend.AddRankRow("1", "", "low-" + std::to_string(i), 10 + i, {});
    }
    // Logged in at this test's back end (the user id of an earlier game of the process stays
    // until the new login's answer): its row was read back.
    bool LoggedIn() {
        return Until([&] {
            for (const std::string& p : backend.Paths())
                if (p == "/Gameappdata/hgetall") return !LocalDB::uniqueCloudUid.empty();
            return false;
        });
    }
    std::string TextAt(std::string_view path) {
        auto* popup = LeaderboardPopup::instance();
        engine::Transform* t = popup ? popup->transform().Find(path) : nullptr;
        auto* text = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    bool ActiveAt(std::string_view path) {
        auto* popup = LeaderboardPopup::instance();
        engine::Transform* t = popup ? popup->transform().Find(path) : nullptr;
        return t != nullptr && t->gameObject().activeInHierarchy();
    }
};

TEST_F(LeaderboardOwnPlaceHostTest, APlayerBelowTheFullListSeesThePlaceTheBackEndNames) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    ASSERT_TRUE(LoggedIn());
    // The player's weekly best, on the week's table too (read first: the first reading in the
    // server's week starts that week's best from 0).
    ASSERT_TRUE(Until([] { return LocalDB::ServerTimeKnown(); }));
    PlayerInfo::Instance().WeekhighestScore();
    PlayerInfo::Instance().WeekhighestScore(40);
    ASSERT_EQ(PlayerInfo::Instance().WeekhighestScore(), 40);
    backend.AddRankRow("1", "", LocalDB::uniqueCloudUid, 40, {});
    LeaderboardShown shown;
    std::string rankWhenShown;
    int ownRank = 0;  // 0: no answer yet
    LeaderboardPopup::OnShown.AddKeyed(this, [&](const LeaderboardShown& b) {
        shown = b;
        rankWhenShown = TextAt("Window/MyRow/Entry/Rank");
    });
    LeaderboardPopup::OnOwnRank.AddKeyed(this,
                                         [&](const LeaderboardOwnRank& r) { ownRank = r.rank; });
    PlayLines("on screen FrontUI tap RankBtn\n");
    ASSERT_TRUE(Until([&] { return ownRank != 0; })) << "the own place was asked for";
    LeaderboardPopup::OnShown.RemoveKey(this);
    LeaderboardPopup::OnOwnRank.RemoveKey(this);
    EXPECT_EQ(shown.source, "server");
    EXPECT_EQ(shown.rows, 100);
    EXPECT_EQ(shown.ownRank, -1) << "not on the list";
    EXPECT_EQ(rankWhenShown, "5000+") << "beside the board until its place is known";
    // 100 on the list and 10 between: the 111th.
    EXPECT_EQ(ownRank, 111);
    EXPECT_EQ(LeaderboardPopup::instance()->myGlobalRankIdx, 111);
    EXPECT_EQ(TextAt("Window/MyRow/Entry/Rank"), "111");
    EXPECT_EQ(TextAt("Window/MyRow/Entry/Score"), "40");
    int asked = 0;
    for (const std::string& p : backend.Paths())
        asked += p == "/Gameappdata/getRankList_withScore";
    EXPECT_EQ(asked, 1);

    // The week of Monday 2026-01-05 is the year's second; 4 days and 18 hours are left of it.
    ASSERT_TRUE(ActiveAt("Window/WeekOfYear"));
    ASSERT_TRUE(ActiveAt("Window/WeekRewardLeftTime"));
    const std::string week = TextAt("Window/WeekOfYear");
    const std::string left = TextAt("Window/WeekRewardLeftTime");
    EXPECT_NE(week.find('2'), std::string::npos) << week;
    EXPECT_EQ(week.find('{'), std::string::npos) << week;
    EXPECT_NE(left.find('4'), std::string::npos) << left;
    EXPECT_NE(left.find("18"), std::string::npos) << left;
    EXPECT_EQ(left.find('{'), std::string::npos) << left;
}

TEST_F(LeaderboardOwnPlaceHostTest, AnInboxWithNoMailShowsLoadingThenTheLoadFailedNote) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    LocalDB::UpdateTutorialStep(19);  // the menu's side buttons show past the tutorial
    XGlobal::instance()->mailDataList.clear();
    auto* c = UIScreenController::InstanceOrNull();
    ASSERT_NE(c, nullptr);
    auto* menu = dynamic_cast<MainScreen*>(c->GetScreenFromCache("FrontUI"));
    ASSERT_NE(menu, nullptr);
    menu->GainFocus();
    PlayLines("tap MainBtn\nafter 1 tap MailBtn\n");  // the side list opens first
    ASSERT_EQ(c->GetCurrentPopupName(), "MailPopup");
    MailPopup* popup = MailPopup::instance();
    ASSERT_NE(popup, nullptr);
    auto active = [&](std::string_view path) {
        engine::Transform* t = popup->transform().Find(path);
        return t != nullptr && t->gameObject().activeSelf();
    };
    struct Step {
        double seconds;  // game time after the opening
        bool loading, failed;
    };
    int frames = 0;  // 60 frames a second of game time
    for (const Step& s : {Step{0, true, false}, Step{4.5, true, false}, Step{5.5, false, true}}) {
        SCOPED_TRACE(s.seconds);
        const int until = static_cast<int>(s.seconds * 60);
        Frames(until - frames);
        frames = until;
        EXPECT_EQ(active("Window/Loading"), s.loading);
        EXPECT_EQ(active("Window/Empty"), s.failed);
        EXPECT_FALSE(active("Window/NoNet"));
    }
    EXPECT_EQ(popup->shownRows, 0);
}

}  // namespace

namespace {

TEST_F(LeaderboardOwnPlaceHostTest, TheOwnRowRenamesOnceAndKeepsTheNameForBlanksOrTheSameName) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    ASSERT_TRUE(LoggedIn());
    bool shown = false;
    LeaderboardPopup::OnShown.AddKeyed(this, [&](const LeaderboardShown&) { shown = true; });
    PlayLines("on screen FrontUI tap RankBtn\n");
    ASSERT_TRUE(Until([&] { return shown; })) << "the week's list came";
    LeaderboardPopup::OnShown.RemoveKey(this);
    const std::string before = LocalDB::playerChangedName;
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(TextAt("Window/MyRow/Entry/Name"), before);
    auto* popup = LeaderboardPopup::instance();
    ASSERT_NE(popup, nullptr);
    auto* field =
        popup->transform().Find("Window/MyRow/NameInput")->gameObject().GetComponent<
            engine::InputField>();
    ASSERT_NE(field, nullptr);
    std::vector<std::pair<std::string, bool>> renamed;
    LeaderboardPopup::OnRenamed.AddKeyed(
        this, [&](const std::string& name, bool stored) { renamed.push_back({name, stored}); });
    struct Step {
        const char* what;
        bool tapped;  // typed after a tap on the field; else the rename button's edit ends so
        std::string typed;
        std::string stored;  // the name kept afterwards
        bool locked;         // the field takes no further rename
        size_t renames;      // names stored so far
    };
    const Step steps[] = {
        {"blanks change nothing", false, "   ", before, false, 0},
        {"the same name changes nothing", true, before, before, false, 0},
        {"a new name is stored, trimmed, and locks the field", false, "  Bolt ", "Bolt", true, 1},
        {"a locked field takes no second rename", true, "Other", "Bolt", true, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.tapped) {
            PlayLines("type NameInput " + s.typed + "\nafter 1 none\n");
        } else {
            popup->ReName();
            EXPECT_TRUE(field->isFocused());
            EXPECT_FALSE(ActiveAt("Window/MyRow/Entry/Name")) << "the field shows the name";
            field->SetText(s.typed);
            field->DeactivateInputField();
            Frames(2);
        }
        EXPECT_EQ(LocalDB::playerChangedName, s.stored);
        EXPECT_EQ(TextAt("Window/MyRow/Entry/Name"), s.stored);
        EXPECT_TRUE(ActiveAt("Window/MyRow/Entry/Name")) << "the shown name is back";
        EXPECT_EQ(field->interactable, !s.locked);
        EXPECT_EQ(ActiveAt("Window/MyRow/RenameBtn"), !s.locked);
        EXPECT_EQ(renamed.size(), s.renames);
    }
    LeaderboardPopup::OnRenamed.RemoveKey(this);
    // The new name went to the own online record.
    ASSERT_TRUE(Until([&] {
        const auto rows = backend.Data("AURun");
        const auto row = rows.find(LocalDB::uniqueCloudUid);
        return row != rows.end() && row->second.is_object() &&
               row->second.value("playerName", std::string()) == "Bolt";
    })) << "uploaded";
}

}  // namespace
