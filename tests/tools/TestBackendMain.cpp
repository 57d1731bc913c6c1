// The loopback test back end as a program, for playing the game against a back end of its own:
//   build/release/test-backend [--port N] [--signing-word W] [--app-id ID] [--server-time S]
//                              [--season-days D]
// prints the settings that point the game at it (one "--set key=value" per line) and serves
// until its standard input closes or it is stopped. Every new user finds one welcome mail, and
// the weekly board five players with pictures, and every week's top-run list twelve runners;
// the redeem code "GIFT500" gives its first user
// 500 coins; the battle-pass season "1" of five levels ends D days (default 30) after the server
// time S (default: now). A line "time S" on standard input sets the server time to S.
#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>

#include "online/TestBackend.h"

int main(int argc, char** argv) {
    std::string word = "plinth";
    std::string appId = "0";
    int64_t serverTime = static_cast<int64_t>(std::time(nullptr));
    int64_t seasonDays = 30;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--signing-word") word = argv[i + 1];
        if (flag == "--app-id") appId = argv[i + 1];
        if (flag == "--server-time") serverTime = std::stoll(argv[i + 1]);
        if (flag == "--season-days") seasonDays = std::stoll(argv[i + 1]);
    }
    onlinetest::TestBackend backend(word, appId);
    backend.SetServerTime(serverTime);
    // The season announces its picture, served here too.
    backend.AddPicture("season1.png", onlinetest::TestBackend::SolidPng(96, 96, 230, 120, 30));
    auto season = onlinetest::TestBackend::SampleSeason("1", serverTime + seasonDays * 86400);
    season["pic"] = backend.PictureUrl("season1.png");
    backend.SetBattlePassSeason(season);
    backend.SetWelcomeMail(nlohmann::ordered_json::parse(
        R"({"welcome":{"efrom":"admin","stime":"2026-01-01 00:00","etime":"2030-01-01 00:00",)"
        R"("emails":{"eTitle":"Welcome","eContent":"A gift for your first run."},)"
        R"("goods":[{"goods_type":"1","goods_id":"1","goods_num":"100"}]}})"));
    backend.AddRedeemCode("GIFT500", nlohmann::ordered_json::parse(
                                         R"([{"goods_type":"1","goods_id":"1","goods_num":"500"}])"));
    // Every week's board holds a few players with pictures, so the leaderboard has rows to show.
    const char* names[] = {"Mira", "Jonas", "Aiko", "Pavel", "Lena"};
    for (int i = 0; i < 5; ++i) {
        const std::string picture = "player" + std::to_string(i) + ".png";
        backend.AddPicture(picture, onlinetest::TestBackend::SolidPng(
                                        32, 32, static_cast<uint8_t>(60 + 40 * i), 120,
                                        static_cast<uint8_t>(220 - 40 * i)));
        backend.AddRankRow("1", "", "rival" + std::to_string(i), 5000 - 900 * i,
                           {{"playerName", names[i]},
                            {"picturlurl", backend.PictureUrl(picture)},
                            {"country", "DE"},
                            // A social id, so a desktop identity can name them as friends.
                            {"facebookID", "friend" + std::to_string(i)},
                            {"playerLvl", std::to_string(10 + i)},
                            {"characterindex", std::to_string(i % 3)}});
    }
    // Every week's top-run list holds a dozen runners, so all three medal sections show.
    const char* runners[] = {"Mira", "Jonas", "Aiko", "Pavel", "Lena", "Tomas",
                             "Yara", "Olek",  "Ines", "Kofi",  "Sven", "Noor"};
    const char* countries[] = {"DE", "NL", "JP", "PL", "AT", "CZ", "BR", "UA", "PT", "GH", "SE", "EG"};
    for (int i = 0; i < 12; ++i)
        backend.AddTopRun("", runners[i], 48000 - 3100 * i, countries[i]);
    std::printf(
        "--set backendUrlA=%s\n--set backendUrlB=%s\n--set backendServiceUrl=%s\n"
        "--set backendSigningWord=%s\n--set leaderBoardBaseUrl=%s\n",
        backend.BaseA().c_str(), backend.BaseB().c_str(), backend.BaseC().c_str(), word.c_str(),
        backend.RankingBase().c_str());
    std::fflush(stdout);
    // Serves until standard input ends (the caller closes it or the program is stopped).
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.rfind("time ", 0) == 0) backend.SetServerTime(std::stoll(line.substr(5)));
        if (line == "requests")
            for (const auto& r : backend.Requests())
                std::printf("%c %s%s\n", r.base, r.path.c_str(), r.tokenOk ? " signed" : "");
        std::fflush(stdout);
    }
    return 0;
}
