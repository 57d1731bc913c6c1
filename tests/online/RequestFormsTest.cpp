// Every request form of the back-end client as the back end receives it: path, base, method,
// the posted fields in order, the envelope's inner fields in order, the token and the values
// that vary; then the choice of base and the short-cuts that send nothing.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "OnlineFixture.h"
#include "definitions/XGlobal.h"
#include "engine/PrefStore.h"
#include "online/QuelmCloudRequests.h"

namespace {

using onlinetest::OnlineTest;
using Q = QuelmCloudRequests;
using Names = std::vector<std::string>;

// A fixed time argument for the signed calls. Reading the clock instead would make the posted
// stamp unpredictable, and UploadJsonWithExpiry compares it as text with std::to_string(kStamp).
constexpr int64_t kStamp = 1'767'225'600;

// One row of the table: send makes the call and the other members say what must arrive. Rows are
// filled by position, so adding or moving a member here means editing the rows in Cases() to
// match.
struct FormCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold just
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // Held as a function because the table is built while tests are being registered, before a
    // fixture or its back end exists. The test body runs it once both are ready.
    std::function<void()> send;
    // Checked by waiting for it: the test fails if no request with this path arrives, and there is
    // no separate comparison.
    std::string path;
    // 'a' and 'b' are the two bases that the stored tag switches between; 'c' is the service host.
    char base;
    // Names in posted order. An empty list also means that the request must be a GET, since the
    // expected method is derived from it.
    Names fields;
    Names inner;  // empty: a plain form
    // Compared with the back end's verdict on the token in both directions, so an unsigned form
    // fails if it arrives with a valid token.
    bool signedForm;
    // Spot checks rather than a full list: a field left out here is still checked for presence and
    // order, but its value is not. If a name occurs both outside and inside the envelope, such as
    // version, the inner value is the one compared.
    std::map<std::string, std::string> values;  // field (or inner field) to its value
};

// Outer fields of a signed, encrypted form. The encrypted logins spell out their own list because
// they have no user_id to send.
const Names kEnvelope = {"app_id", "version", "user_id", "ciphertext", "debug"};
const Names kSignedHead = {"user_id", "uuid", "stamp", "token"};

// Builds the expected inner order: the common head, the call's own fields, then version.
// Signed({"rk"}) gives user_id, uuid, stamp, token, rk, version. The result is compared as a
// sequence, so the order of the own fields matters.
Names Signed(Names own, bool withVApi = false) {
    Names n = kSignedHead;
    n.insert(n.end(), own.begin(), own.end());
    n.push_back("version");
    // Expected last, and just for calls whose final argument is 2; the rows that pass 1 have no
    // v_api field.
    if (withVApi) n.push_back("v_api");
    return n;
}

// The unencrypted counterpart, with everything in one flat list: app_id comes first and debug
// last. PlainSigned({"rk"}) gives app_id, user_id, uuid, stamp, token, rk, version, debug.
Names PlainSigned(Names own) {
    Names n = {"app_id", "user_id", "uuid", "stamp", "token"};
    n.insert(n.end(), own.begin(), own.end());
    n.push_back("version");
    n.push_back("debug");
    return n;
}

std::vector<FormCase> Cases() {
    // The lambdas outlive this function, so they capture with [=]. That copies the pointer, and
    // the literal it points to lives for the whole program; capturing by reference would leave
    // them reading dead locals.
    const char* u = "u77";
    const char* d = onlinetest::kDevice;
    // The arguments decide which optional fields a row expects. An expiry of 0 or -1 leaves expire
    // out, while 60 sends it. Descending order is posted as "1" and ascending as "2". A new row
    // should state the consequence of its own arguments in the same way.
    return {
        {"LoginAnonymous",
         [] { Q::UserLoginAES(nullptr, PlatFormType::none, "", 1); },
         "/Gameuser/myid",
         'a',
         {"app_id", "version", "ciphertext", "debug"},
         {"uuid", "version"},
         false,
         {{"uuid", d}, {"debug", "1"}, {"app_id", "2663"}, {"version", "107"}}},
        {"LoginFacebook",
         [] { Q::UserLoginAES(nullptr, PlatFormType::facebook, "fb123456", 1); },
         "/Gameuser/myid",
         'a',
         {"app_id", "version", "ciphertext", "debug"},
         {"uuid", "plat", "plat_id", "version"},
         false,
         {{"plat", "facebook"}, {"plat_id", "fb123456"}}},
        {"LoginFacebookWithoutId",
         [] { Q::UserLoginAES(nullptr, PlatFormType::facebook, "", 1); },
         "/Gameuser/myid",
         'a',
         {"app_id", "version", "ciphertext", "debug"},
         {"uuid", "version"},
         false,
         {}},
        {"LoginApiTwo",
         [] { Q::UserLoginAES(nullptr, PlatFormType::none, "", 2); },
         "/Gameuser/myid",
         'a',
         {"app_id", "version", "ciphertext", "debug"},
         {"uuid", "version", "v_api"},
         false,
         {{"v_api", "2"}}},
        {"LoginPlain",
         [] { Q::UserLogin(nullptr, PlatFormType::none, ""); },
         "/User/myid",
         'a',
         {"app_id", "uuid", "version", "debug"},
         {},
         false,
         {{"debug", "test"}}},
        {"UploadJsonWithExpiry",
         [=] { Q::UploadJsonDataAES(nullptr, kStamp, u, d, "AECatch", "{}", 15552000, 1); },
         "/Gameappdata/hcommit",
         'a',
         kEnvelope,
         Signed({"rk", "json", "expire"}),
         true,
         {{"rk", "AECatch"},
          {"json", "{}"},
          {"expire", "15552000"},
          {"user_id", u},
          {"stamp", std::to_string(kStamp)}}},
        {"UploadJsonNoExpiry",
         [=] { Q::UploadJsonDataAES(nullptr, kStamp, u, d, "AURun", "{}", -1, 1); },
         "/Gameappdata/hcommit",
         'a',
         kEnvelope,
         Signed({"rk", "json"}),
         true,
         {}},
        {"UploadJsonPlain",
         [=] { Q::UploadJsonData(nullptr, kStamp, u, d, "AURun", "{}", 0); },
         "/Appdata/hcommit",
         'a',
         PlainSigned({"rk", "json"}),
         {},
         true,
         {{"debug", "test"}}},
        {"ReadOneJson",
         [=] { Q::RequestJsonDataAES(nullptr, kStamp, u, d, "AUGameData", "k", 1); },
         "/Gameappdata/hget",
         'a',
         kEnvelope,
         Signed({"rk", "sk"}),
         true,
         {{"sk", "k"}}},
        {"ReadAllJson",
         [=] { Q::RequestAllJsonDataAES(nullptr, kStamp, u, d, "AURun", 1); },
         "/Gameappdata/hgetall",
         'a',
         kEnvelope,
         Signed({"rk"}),
         true,
         {{"rk", "AURun"}}},
        {"ReadAllJsonPlain",
         [=] { Q::RequestAllJsonData(nullptr, kStamp, u, d, "AURun"); },
         "/Appdata/hgetall",
         'a',
         PlainSigned({"rk"}),
         {},
         true,
         {}},
        {"SubmitScore",
         [=] {
             // The score is 4321, the following -1 means no expiry and the final 1 is the API
             // version, so neither expire nor v_api is in the expected list.
             Q::SubmitScoreAES(nullptr, kStamp, u, d, "1", RankType::week, "202601", 4321, -1, 1);
         },
         "/Gameappdata/setRankList",
         'a',
         kEnvelope,
         Signed({"rank_tag", "rank_type", "date", "score"}),
         true,
         {{"rank_tag", "1"}, {"rank_type", "week"}, {"date", "202601"}, {"score", "4321"}}},
        {"SubmitScoreExpiryApiTwo",
         [=] { Q::SubmitScoreAES(nullptr, kStamp, u, d, "2", RankType::week, "202601", 1, 60, 2); },
         "/Gameappdata/setRankList",
         'a',
         kEnvelope,
         Signed({"rank_tag", "rank_type", "date", "score", "expire"}, true),
         true,
         {{"expire", "60"}, {"v_api", "2"}}},
        {"SubmitScorePlain",
         [=] { Q::SubmitScore(nullptr, kStamp, u, d, "1", RankType::day, "x", 9, 0); },
         "/Appdata/setRankList",
         'a',
         PlainSigned({"rank_tag", "rank_type", "date", "score"}),
         {},
         true,
         {{"rank_type", "day"}}},
        {"RankListOfHundred",
         [=] {
             // A count of exactly 100 is not posted at all, so num is missing from the expected
             // fields. The next three rows use other counts, and there num is sent.
             Q::RequestRankListAES(nullptr, kStamp, u, d, "1", RankType::week, "202601",
                                   RankOrder::Desc, 100, 1);
         },
         "/Gameappdata/getRankList",
         'a',
         kEnvelope,
         Signed({"rank_tag", "rank_type", "date", "order"}),
         true,
         {{"order", "1"}}},
        {"RankListCountBelowOne",
         [=] {
             // A count of 0 is raised to the lower limit and still posted, as num "1".
             Q::RequestRankListAES(nullptr, kStamp, u, d, "1", RankType::week, "w", RankOrder::Asc,
                                   0, 1);
         },
         "/Gameappdata/getRankList",
         'a',
         kEnvelope,
         Signed({"rank_tag", "rank_type", "date", "order", "num"}),
         true,
         {{"order", "2"}, {"num", "1"}}},
        {"RankListCountAboveLimit",
         [=] {
             // The upper limit: 5000 is cut to 1000 before posting.
             Q::RequestRankListAES(nullptr, kStamp, u, d, "1", RankType::week, "w", RankOrder::Desc,
                                   5000, 1);
         },
         "/Gameappdata/getRankList",
         'a',
         kEnvelope,
         Signed({"rank_tag", "rank_type", "date", "order", "num"}),
         true,
         {{"num", "1000"}}},
        {"RankListCount99",
         [=] {
             // One below the omitted value. 99 travels unchanged, which shows that 100 alone is
             // special and not the whole range up to it.
             Q::RequestRankListAES(nullptr, kStamp, u, d, "1", RankType::week, "w", RankOrder::Desc,
                                   99, 1);
         },
         "/Gameappdata/getRankList",
         'a',
         kEnvelope,
         Signed({"rank_tag", "rank_type", "date", "order", "num"}),
         true,
         {{"num", "99"}}},
        {"OwnScore",
         [=] { Q::RequestUserScoreAES(nullptr, kStamp, u, d, "1", RankType::week, "w", 1); },
         "/Gameappdata/getScore",
         'a',
         kEnvelope,
         Signed({"rank_tag", "rank_type", "date"}),
         true,
         {}},
        {"OwnRank",
         [=] { Q::RequestUserRankIdxAES(nullptr, kStamp, u, d, "2", RankType::week, "w", 1); },
         "/Gameappdata/getLevel",
         'a',
         kEnvelope,
         Signed({"rank_tag", "rank_type", "date"}),
         true,
         {{"rank_tag", "2"}}},
        {"ServerTime",
         [] { Q::RequestServerSecTime(nullptr); },
         "/api/index/gettime",
         'c',
         {},
         {},
         false,
         {}},
        {"RankRewardInfo",
         [] { Q::RequestRankRewardInfo(nullptr, 3, RankType::week); },
         "/api/section/getAwardInfo",
         'c',
         {"appid", "tag", "lid", "type"},
         {},
         false,
         {{"tag", "allrank"}, {"lid", "3"}, {"type", "week"}}},
        {"Mail",
         [=] { Q::RequestMultiLangMail(u, 4, nullptr); },
         "/api/Email/getMultiEmailInfo",
         'a',
         {"appid", "uid", "lid"},
         {},
         false,
         {{"uid", u}, {"lid", "4"}}},
        {"MailSingleLanguage",
         [=] { Q::RequestMail(u, 4, nullptr); },
         "/api/Email/getEmailInfo",
         'a',
         {"appid", "uid", "lid"},
         {},
         false,
         {}},
        {"DeleteMail",
         [=] { Q::DeleteMultiLangMail(u, "m9", nullptr); },
         "/api/Email/delMultiEmailInfo",
         'a',
         {"appid", "uid", "id"},
         {},
         false,
         {{"id", "m9"}}},
        {"DeleteMailSingleLanguage",
         [=] { Q::DeleteMail(u, "m9", nullptr); },
         "/api/Email/delEmailInfo",
         'a',
         {"appid", "uid", "id"},
         {},
         false,
         {}},
        {"Notice",
         [=] { Q::RequestNotice(u, 1, nullptr); },
         "/api/Notice/getNotInfo",
         'a',
         {"appid", "uid", "lid"},
         {},
         false,
         {}},
        // The rest of the signed family: each plain twin against its encrypted twin, by key
        // and by tag.
        {"UploadStringAES",
         [=] { Q::UploadStringDataAES(nullptr, kStamp, u, d, "note", "hello", -1, 1); },
         "/Gameappdata/commit",
         'a',
         kEnvelope,
         Signed({"rk", "rv"}),
         true,
         {{"rk", "note"}, {"rv", "hello"}}},
        {"UploadStringPlain",
         [=] { Q::UploadStringData(nullptr, kStamp, u, d, "note", "hello", 60); },
         "/Appdata/commit",
         'a',
         PlainSigned({"rk", "rv", "expire"}),
         {},
         true,
         {{"expire", "60"}}},
        {"ReadStringAES",
         [=] { Q::RequestStringDataAES(nullptr, kStamp, u, d, "note", 1); },
         "/Gameappdata/get",
         'a',
         kEnvelope,
         Signed({"rk"}),
         true,
         {{"rk", "note"}}},
        {"ReadStringPlain",
         [=] { Q::RequestStringData(nullptr, kStamp, u, d, "note"); },
         "/Appdata/get",
         'a',
         PlainSigned({"rk"}),
         {},
         true,
         {}},
        {"ReadOneJsonPlain",
         [=] { Q::RequestJsonData(nullptr, kStamp, u, d, "AUGameData", "k"); },
         "/Appdata/hget",
         'a',
         PlainSigned({"rk", "sk"}),
         {},
         true,
         {{"sk", "k"}}},
        {"SubmitScoreByKeyPlain",
         [=] { Q::SubmitScore(nullptr, kStamp, u, d, Q::RankTable::ByKey("board"), 77, -1); },
         "/Appdata/setRankList",
         'a',
         PlainSigned({"rank_key", "score"}),
         {},
         true,
         {{"rank_key", "board"}, {"score", "77"}}},
        {"AroundUserByTagAES",
         [=] {
             // A table chosen by tag contributes three fields, rank_tag, rank_type and date, ahead
             // of the call's own. The range bounds 3 and 4 are posted as given.
             Q::RequestRankListAroundUserAES(nullptr, kStamp, u, d,
                                             Q::RankTable::ByTag("1", RankType::week, "202602"), 3,
                                             4, RankOrder::Asc, 1);
         },
         "/Gameappdata/getRankRange",
         'a',
         kEnvelope,
         Signed({"rank_tag", "rank_type", "date", "start", "end", "order"}),
         true,
         {{"rank_type", "week"}, {"start", "3"}, {"end", "4"}, {"order", "2"}}},
        {"AroundUserByKeyPlain",
         [=] {
             // A table chosen by key contributes the single field rank_key where a tag table would
             // put three; the fields after it keep their order.
             Q::RequestRankListAroundUser(nullptr, kStamp, u, d, Q::RankTable::ByKey("board"), 1, 2,
                                          RankOrder::Desc);
         },
         "/Appdata/getRankRange",
         'a',
         PlainSigned({"rank_key", "start", "end", "order"}),
         {},
         true,
         {{"order", "1"}}},
        {"RankListByKeyAES",
         [=] {
             // The overload taking a RankTable must apply the same lower limit as the one with
             // separate arguments: 0 becomes "1" here too.
             Q::RequestRankListAES(nullptr, kStamp, u, d, Q::RankTable::ByKey("board"),
                                   RankOrder::Desc, 0, 1);
         },
         "/Gameappdata/getRankList",
         'a',
         kEnvelope,
         Signed({"rank_key", "order", "num"}),
         true,
         {{"num", "1"}}},
        {"RankListByTagPlain",
         [=] {
             // The plain form drops num at a count of 100 just as the encrypted form does.
             Q::RequestRankList(nullptr, kStamp, u, d,
                                Q::RankTable::ByTag("2", RankType::month, "202601"),
                                RankOrder::Desc, 100);
         },
         "/Appdata/getRankList",
         'a',
         PlainSigned({"rank_tag", "rank_type", "date", "order"}),
         {},
         true,
         {{"rank_type", "month"}}},
        {"UserScoreByKeyAES",
         [=] { Q::RequestUserScoreAES(nullptr, kStamp, u, d, Q::RankTable::ByKey("board"), 1); },
         "/Gameappdata/getScore",
         'a',
         kEnvelope,
         Signed({"rank_key"}),
         true,
         {}},
        {"UserScoreByTagPlain",
         [=] {
             // Reading the own score needs nothing beyond the table, so the three table fields are
             // followed directly by version and debug.
             Q::RequestUserScore(nullptr, kStamp, u, d,
                                 Q::RankTable::ByTag("1", RankType::week, "202602"));
         },
         "/Appdata/getScore",
         'a',
         PlainSigned({"rank_tag", "rank_type", "date"}),
         {},
         true,
         {{"date", "202602"}}},
        {"UserRankByKeyAES",
         [=] { Q::RequestUserRankIdxAES(nullptr, kStamp, u, d, Q::RankTable::ByKey("board"), 1); },
         "/Gameappdata/getLevel",
         'a',
         kEnvelope,
         Signed({"rank_key"}),
         true,
         {}},
        {"UserRankByTagPlain",
         [=] {
             // Differs from the score request above in its path alone; the posted field names are
             // the same.
             Q::RequestUserRankIdx(nullptr, kStamp, u, d,
                                   Q::RankTable::ByTag("1", RankType::day, "20260105"));
         },
         "/Appdata/getLevel",
         'a',
         PlainSigned({"rank_tag", "rank_type", "date"}),
         {},
         true,
         {{"rank_type", "day"}}},
        {"FileUrlAES",
         [=] { Q::RequestUserFileUrlAES(nullptr, kStamp, u, d, "avatar", 1); },
         "/Upload/getGameFile",
         'a',
         kEnvelope,
         Signed({"file_name"}),
         true,
         {{"file_name", "avatar"}}},
        {"FileUrlPlain",
         [=] { Q::RequestUserFileUrl(nullptr, kStamp, u, d, "avatar"); },
         "/Upload/getFile",
         'a',
         PlainSigned({"file_name"}),
         {},
         true,
         {}},
        {"FriendsByTagAES",
         [=] {
             // The friend ids go out as one comma-joined string in a single field; the client does
             // not split them.
             Q::RequestFriendRankListAES(nullptr, kStamp, u, d,
                                         Q::RankTable::ByTag("1", RankType::week, "202602"),
                                         RankOrder::Desc, "f1,f2", PlatFormType::facebook, 1);
         },
         "/Gameappdata/getFriendsRank",
         'a',
         kEnvelope,
         Signed({"rank_tag", "rank_type", "date", "order", "fb_id", "plat"}),
         true,
         {{"fb_id", "f1,f2"}, {"plat", "facebook"}, {"order", "1"}}},
        {"FriendsByKeyPlain",
         [=] {
             // The ids are posted as fb_id whatever the platform. Here they belong to google, and
             // plat is what tells the back end so.
             Q::RequestFriendRankList(nullptr, kStamp, u, d, Q::RankTable::ByKey("board"),
                                      RankOrder::Asc, "g1", PlatFormType::google);
         },
         "/Appdata/getFriendsRank",
         'a',
         PlainSigned({"rank_key", "order", "fb_id", "plat"}),
         {},
         true,
         {{"plat", "google"}}},
        {"LimitCountByTagAES",
         [=] {
             // A negative length limit becomes 1000. This differs from list counts, where a value
             // below one becomes 1, so the two limits cannot share one clamping rule.
             Q::SubmitScoreLimitCountAES(nullptr, kStamp, u, d,
                                         Q::RankTable::ByTag("1", RankType::week, "202602"), 321,
                                         -5, 1);
         },
         "/Gameappdata/setFixedLenRank",
         'a',
         kEnvelope,
         Signed({"rank_tag", "rank_type", "date", "score", "max_len"}),
         true,
         {{"score", "321"}, {"max_len", "1000"}}},
        {"LimitCountZeroPlain",
         [=] {
             // Zero takes the same fallback as a negative limit and is posted as "1000".
             Q::SubmitScoreLimitCount(nullptr, kStamp, u, d, Q::RankTable::ByKey("board"), 5, 0);
         },
         "/Appdata/setFixedLenRank",
         'a',
         PlainSigned({"rank_key", "score", "max_len"}),
         {},
         true,
         {{"max_len", "1000"}}},
        {"LimitCountTwentyPlain",
         [=] {
             // A positive limit within range is posted unchanged, so the fallback to 1000 does not
             // swallow ordinary values.
             Q::SubmitScoreLimitCount(nullptr, kStamp, u, d, Q::RankTable::ByKey("board"), 5, 20);
         },
         "/Appdata/setFixedLenRank",
         'a',
         PlainSigned({"rank_key", "score", "max_len"}),
         {},
         true,
         {{"max_len", "20"}}},
        {"DeleteByKeyAES",
         [=] { Q::DeleteRankUserAES(nullptr, kStamp, u, d, Q::RankTable::ByKey("board"), 1); },
         "/Gameappdata/deleteRankUser",
         'a',
         kEnvelope,
         Signed({"rank_key"}),
         true,
         {}},
        {"DeleteByTagPlain",
         [=] {
             // The posted type is spelled allrak, while the tag in RankRewardInfo is allrank. They
             // are separate values on the wire, so changing one to match the other would break
             // this expectation.
             Q::DeleteRankUser(nullptr, kStamp, u, d,
                               Q::RankTable::ByTag("2", RankType::allrak, "0"));
         },
         "/Appdata/deleteRankUser",
         'a',
         PlainSigned({"rank_tag", "rank_type", "date"}),
         {},
         true,
         {{"rank_type", "allrak"}}},
        {"WithScoreByKeyAES",
         [=] {
             // The call takes the two score bounds first and the count after them, but the form
             // posts num ahead of start_score and end_score. Here 1 and 640 are the bounds,
             // followed by a count of 1 and API version 1.
             Q::RequestRankListWithScoreAES(nullptr, kStamp, u, d, Q::RankTable::ByKey("1"),
                                            RankOrder::Asc, 1, 640, 1, 1);
         },
         "/Gameappdata/getRankList_withScore",
         'a',
         kEnvelope,
         Signed({"rank_key", "order", "num", "start_score", "end_score"}),
         true,
         {{"num", "1"}, {"start_score", "1"}, {"end_score", "640"}, {"order", "2"}}},
        {"WithScoreByTagPlain",
         [=] {
             // The bounds are 10 and 20, and the trailing 5000 is the count, cut to 1000 as in the
             // other list requests.
             Q::RequestRankListWithScore(nullptr, kStamp, u, d,
                                         Q::RankTable::ByTag("1", RankType::week, "202602"),
                                         RankOrder::Desc, 10, 20, 5000);
         },
         "/Appdata/getRankList_withScore",
         'a',
         PlainSigned({"rank_tag", "rank_type", "date", "order", "num", "start_score", "end_score"}),
         {},
         true,
         {{"num", "1000"}}},
        {"PlainActivity",
         [=] { Q::RequestActivity(u, 4, nullptr); },
         "/api/Active/getActiveInfo",
         'a',
         {"appid", "uid", "lid"},
         {},
         false,
         {{"uid", "u77"}, {"lid", "4"}}},
        {"Activity",
         [=] { Q::RequestMultiLangActivity(u, 1, nullptr); },
         "/api/Active/getMultiActiveInfo",
         'a',
         {"appid", "uid", "lid"},
         {},
         false,
         {}},
        {"RedeemCode",
         [=] { Q::VerifyCDKey(u, "ABC-123", nullptr); },
         "/api/Redcode/authRedCode",
         'a',
         {"appid", "uid", "redcode"},
         {},
         false,
         {{"redcode", "ABC-123"}}},
        {"BattlePass",
         [] { Q::RequestBattlePassDataAES(nullptr); },
         "/api/battlepass/getinfo",
         'a',
         {"appid"},
         {},
         false,
         {{"appid", "2663"}}},
    };
}

// Each row runs as a test of its own with a fresh fixture, which is why the body can insist on
// exactly one received request.
class RequestFormTest : public OnlineTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(RequestFormTest, ReachesTheBackEndInItsForm) {
    const FormCase& c = GetParam();
    c.send();
    // Sending is asynchronous, so the request list is read after this wait. It must be a fatal
    // assertion because the code below indexes the first entry.
    ASSERT_TRUE(AwaitRequests(c.path));
    const auto requests = backend->Requests();
    // Catches a duplicate or an additional request as well as a missing one.
    ASSERT_EQ(requests.size(), 1u);
    const onlinetest::TestBackend::Received& r = requests[0];
    EXPECT_EQ(r.base, c.base);
    EXPECT_EQ(r.method, c.fields.empty() ? "GET" : "POST");
    // Compares whole sequences, so a missing, extra or swapped field fails even if the values are
    // right.
    EXPECT_EQ(r.FieldNames(), c.fields);
    // Runs for plain forms too: with an empty expectation, any inner field that turns up is an
    // error.
    EXPECT_EQ(r.InnerNames(), c.inner);
    if (!c.inner.empty()) {
        // Encrypted forms post debug as "1", whereas the plain rows that check it expect "test".
        EXPECT_EQ(r.Field("debug"), "1");
        // The user id travels in the clear beside the envelope of a signed request.
        if (c.signedForm) {
            // The "?" fallback turns a missing inner id into a readable mismatch.
            EXPECT_EQ(r.Field("user_id"), r.inner->value("user_id", "?"));
        }
    }
    EXPECT_EQ(r.tokenOk, c.signedForm) << "the token is the signing word's digest";
    for (const auto& [key, value] : c.values) {
        std::string got = r.Field(key);
        // The inner value replaces the outer one when both exist. get<std::string>() throws on a
        // JSON number, so this also pins that numbers are posted as text, for example a score of
        // "4321".
        if (r.inner && r.inner->contains(key)) got = (*r.inner)[key].get<std::string>();
        EXPECT_EQ(got, value) << key;
    }
}

// Names the tests after their rows, such as
// Forms/RequestFormTest.ReachesTheBackEndInItsForm/OwnRank. The default would be the row's index,
// which shifts whenever a row is inserted.
INSTANTIATE_TEST_SUITE_P(Forms, RequestFormTest, ::testing::ValuesIn(Cases()),
                         [](const auto& p) { return std::string(p.param.name); });

// The file upload posts its fields and the bytes as the file part "file" of one request; its
// life time travels whatever its value.
TEST_F(OnlineTest, AFileUploadCarriesItsBytesAsTheFilePart) {
    // Includes a byte above the ASCII range and a zero before the end, so handling the content as
    // C text would cut it short and show up below.
    const std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', 0, 7};
    Q::UploadUserFile(nullptr, kStamp, "u77", onlinetest::kDevice, "avatar", bytes, 0);
    // Waiting here before the second upload fixes the arrival order: entry 0 is the plain form and
    // entry 1 the encrypted one.
    ASSERT_TRUE(AwaitRequests("/Upload"));
    Q::UploadUserFileAES(nullptr, kStamp, "u77", onlinetest::kDevice, "avatar", bytes, -1, 1);
    ASSERT_TRUE(AwaitRequests("/Upload/file"));
    const auto requests = backend->Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const onlinetest::TestBackend::Received& r : requests) {
        EXPECT_EQ(r.filePart, "file") << r.path;
        // Built from the iterator range so that the zero byte and the 7 after it are part of the
        // comparison.
        EXPECT_EQ(r.fileContent, std::string(bytes.begin(), bytes.end())) << r.path;
        EXPECT_TRUE(r.tokenOk) << r.path;
    }
    EXPECT_EQ(requests[0].Field("file_name"), "avatar");
    EXPECT_EQ(requests[0].Field("expire"), "0");
    // Fatal, because the following checks look inside the envelope.
    ASSERT_TRUE(requests[1].inner);
    EXPECT_EQ(requests[1].InnerNames(), Signed({"file_name", "expire"}));
    EXPECT_EQ(requests[1].inner->value("expire", ""), "-1");
}

TEST_F(OnlineTest, AWrongSigningWordIsRefusedByTheBackEnd) {
    // Must be set before the call, since the client signs with the stored word while the back end
    // checks against its own.
    engine::Settings::Set("backendSigningWord", "wrongo");
    onlinetest::Replies replies;
    Q::UploadJsonDataAES(replies.Listener(), kStamp, "u1", onlinetest::kDevice, "AURun", "{}", -1,
                         1);
    // Waits for the answer, not just for the request to arrive, so the back end has finished with
    // the upload before its data is examined.
    ASSERT_TRUE(Pump([&] { return !replies.got.empty(); }));
    EXPECT_FALSE(backend->Requests().at(0).tokenOk);
    // A refused upload must leave nothing stored, even though the request itself was received.
    EXPECT_TRUE(backend->Data("AURun").empty());
}

TEST_F(OnlineTest, TheBaseFollowsTheStoredTagButTheServiceHostNeverChanges) {
    Q::SetUrlTag(1);
    Q::RequestMultiLangMail("u1", 4, nullptr);
    Q::RequestServerSecTime(nullptr);
    // Both paths are awaited because the two requests may arrive in either order; the loop below
    // therefore judges each by its path.
    ASSERT_TRUE(AwaitRequests("/api/index/gettime"));
    ASSERT_TRUE(AwaitRequests("/api/Email/getMultiEmailInfo"));
    for (const auto& r : backend->Requests())
        EXPECT_EQ(r.base, r.path == "/api/index/gettime" ? 'c' : 'b') << r.path;
    EXPECT_EQ(Q::GetUrlAES(RequestCommand::VerifyCDKey), backend->BaseB());
    // A command number given by cast instead of by name still yields the base selected by the tag.
    EXPECT_EQ(Q::GetUrlNormal(static_cast<RequestCommand>(99)), backend->BaseB());
}

TEST_F(OnlineTest, WithoutAnAddressOrWhileTheServerIsDownNothingLeaves) {
    // The pass with missing addresses runs first and the flag is raised in the second, so each
    // cause is shown to be enough by itself.
    for (bool down : {false, true}) {
        SCOPED_TRACE(down ? "server down" : "no address");
        if (down) {
            XGlobal::serverCrashed = true;
        } else {
            // Both settings have to be emptied: the time request uses the service host, while the
            // other three use the first base.
            engine::Settings::Set("backendUrlA", "");
            engine::Settings::Set("backendServiceUrl", "");
        }
        onlinetest::Replies replies;
        Q::RequestServerSecTime(replies.Listener());
        Q::RequestBattlePassDataAES(replies.Listener());
        Q::RequestMultiLangMail("u1", 4, replies.Listener());
        Q::SubmitScoreAES(replies.Listener(), kStamp, "u1", "d", "1", RankType::week, "w", 1, -1,
                          1);
        // Answered inside the calls, with nothing.
        ASSERT_EQ(replies.got.size(), 4u);
        for (const auto& r : replies.got)
            EXPECT_EQ(r, std::nullopt);
        // Lets a few frames pass so that a request queued for later would also be noticed.
        Frames(3);
        EXPECT_TRUE(backend->Requests().empty());
        // Puts the addresses back for the second pass. Otherwise that pass would be stopped by the
        // missing addresses and prove nothing about the flag.
        engine::Settings::Set("backendUrlA", backend->BaseA());
        engine::Settings::Set("backendServiceUrl", backend->BaseC());
    }
}

TEST_F(OnlineTest, ANullLoginReplyFlipsTheBaseBackAndForth) {
    // Stays in force for both logins, so each of them ends without a reply.
    backend->FailWith(onlinetest::TestBackend::Fault::NoAnswer);
    // Starting from tag 0, the first failure moves it to 1 and the second moves it back to 0.
    for (int expected : {1, 0}) {
        onlinetest::Replies replies;
        Q::UserLoginAES(replies.Listener(), PlatFormType::none, "", 1);
        ASSERT_TRUE(Pump([&] { return !replies.got.empty(); }));
        EXPECT_EQ(replies.got[0], std::nullopt);
        EXPECT_EQ(Q::UrlTag(), expected);
        // The new tag is stored as well as held in memory, so the preference must agree after each
        // flip.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("ServerUrlTag"), expected);
    }
    // The flip comes after the failure, so the first login still went to 'a', and it is the second
    // that uses 'b'.
    EXPECT_EQ(backend->Requests().at(0).base, 'a');
    EXPECT_EQ(backend->Requests().at(1).base, 'b');
}

}  // namespace
