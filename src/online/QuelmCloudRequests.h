// The request builders of the back-end client (QuelmCloud; its identity half, the app id and
// the device id, is native's QuelmCloud). It picks the base address, maps each command to its
// path, signs and encodes the forms, and sends them through QuelmHttpHelper. Listeners get the
// raw reply text, or nothing; the features that asked read the replies (online/BackendReply.h).
//
// Settings: "backendUrlA" and "backendUrlB" (absolute, ending with "/"), "backendServiceUrl"
// (no trailing "/") and "backendSigningWord" (the word the back end also knows). With an empty
// address every request answers nothing at once: the game plays offline.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Http.h"
#include "engine/Routine.h"
#include "native/FormRequest.h"
#include "online/BackendTypes.h"

struct QuelmCloudRequests {
    QuelmCloudRequests() = delete;
    using Listener = native::ReplyCallback;

    // The preference key of the chosen base: 0 base A, anything else base B.
    static constexpr std::string_view SERVER_URL_TAG_KEY = "ServerUrlTag";

    // ---- addresses ----
    // Base A while the tag is 0, else base B; read anew for every request.
    static std::string ServerUrl();
    static int UrlTag();
    // Stores the tag; logs at error level "switch url==" and the base being left.
    static void SetUrlTag(int tag);
    // The command's base (C for the service host's commands) and its plain path; the main base
    // alone for a value outside the table.
    static std::string GetUrlNormal(RequestCommand cmd);
    // The main base and the encrypted path (commands 0 to 16 and 27); the main base alone for
    // every other command.
    static std::string GetUrlAES(RequestCommand cmd);
    static std::string GetDebugStr() { return "1"; }

    // ---- signing ----
    // Lower-case hexadecimal MD5 of uniqueUid, the signing word, the app id, deviceUid and the
    // stamp in decimal, joined without separators.
    static std::string Token(std::string_view uniqueUid, std::string_view deviceUid,
                             int64_t timestampSecond);
    struct Signer {
        int64_t timestampSecond = 0;
        std::string uniqueUid;
        std::string deviceUid;
    };
    // app_id, user_id, uuid, stamp, token, the own fields, version, debug = "test".
    static engine::HttpForm PlainSignedForm(const Signer& who, const engine::HttpForm& own);
    // The inner map: user_id, uuid, stamp, token, the own fields, version, v_api (apiVersion
    // not 1), as compact JSON.
    static std::string SignedInnerJson(const Signer& who, const engine::HttpForm& own,
                                       int apiVersion);
    // app_id, version, user_id, ciphertext (the inner JSON encoded by the native layer),
    // debug = "1".
    static engine::HttpForm EncryptedForm(const Signer& who, const engine::HttpForm& own,
                                          int apiVersion);

    // ---- login ----
    // The encrypted login: inner uuid, plat and plat_id (a platform other than none with an
    // id), version, v_api; form app_id, version, ciphertext, debug. A null or empty reply flips
    // the base tag. The reply goes to the listener unread.
    static void UserLoginAES(Listener listener, PlatFormType platForm, std::string_view platUid,
                             int apiVersion);
    // The plain twin (nothing in the game calls it); the tag does not flip.
    static void UserLogin(Listener listener, PlatFormType platForm, std::string_view platUid);

    // ---- per-user data and scores (signed) ----
    static void UploadJsonDataAES(Listener listener, int64_t timestampSecond,
                                  std::string_view uniqueUid, std::string_view deviceUid,
                                  std::string_view dataTag, std::string_view jsonDataValue,
                                  int64_t expireTimeSeconds, int apiVersion);
    static void UploadJsonData(Listener listener, int64_t timestampSecond,
                               std::string_view uniqueUid, std::string_view deviceUid,
                               std::string_view dataTag, std::string_view jsonDataValue,
                               int64_t expireTimeSeconds);
    static void RequestJsonDataAES(Listener listener, int64_t timestampSecond,
                                   std::string_view uniqueUid, std::string_view deviceUid,
                                   std::string_view dataTag, std::string_view jsonDataKey,
                                   int apiVersion);
    static void RequestAllJsonDataAES(Listener listener, int64_t timestampSecond,
                                      std::string_view uniqueUid, std::string_view deviceUid,
                                      std::string_view dataTag, int apiVersion);
    static void RequestAllJsonData(Listener listener, int64_t timestampSecond,
                                   std::string_view uniqueUid, std::string_view deviceUid,
                                   std::string_view dataTag);
    // Score submission to a table by tag: rank_tag, rank_type, date, score, expire (> 0).
    static void SubmitScoreAES(Listener listener, int64_t timestampSecond,
                               std::string_view uniqueUid, std::string_view deviceUid,
                               std::string_view rankTag, RankType rankType, std::string_view date,
                               int score, int64_t expireTimeSeconds, int apiVersion);
    static void SubmitScore(Listener listener, int64_t timestampSecond, std::string_view uniqueUid,
                            std::string_view deviceUid, std::string_view rankTag, RankType rankType,
                            std::string_view date, int score, int64_t expireTimeSeconds);
    // A rank list by tag: the tag fields, order, num (the count clamped to 1..1000, left out
    // when it is 100).
    static void RequestRankListAES(Listener listener, int64_t timestampSecond,
                                   std::string_view uniqueUid, std::string_view deviceUid,
                                   std::string_view rankTag, RankType rankType,
                                   std::string_view date, RankOrder order, int rankCount,
                                   int apiVersion);
    static void RequestUserScoreAES(Listener listener, int64_t timestampSecond,
                                    std::string_view uniqueUid, std::string_view deviceUid,
                                    std::string_view rankTag, RankType rankType,
                                    std::string_view date, int apiVersion);
    static void RequestUserRankIdxAES(Listener listener, int64_t timestampSecond,
                                      std::string_view uniqueUid, std::string_view deviceUid,
                                      std::string_view rankTag, RankType rankType,
                                      std::string_view date, int apiVersion);

    // ---- the rest of the signed family (nothing in the game calls these yet) ----
    // A rank table by key ("rank_key") or by tag ("rank_tag", "rank_type", "date").
    struct RankTable {
        static RankTable ByKey(std::string_view rankKey);
        static RankTable ByTag(std::string_view rankTag, RankType rankType, std::string_view date);
        bool byKey = false;
        std::string key;
        std::string tag;
        RankType type = RankType::week;
        std::string date;
    };
    // rk, rv, expire (> 0).
    static void UploadStringData(Listener listener, int64_t timestampSecond,
                                 std::string_view uniqueUid, std::string_view deviceUid,
                                 std::string_view dataTag, std::string_view stringData,
                                 int64_t expireTimeSeconds);
    static void UploadStringDataAES(Listener listener, int64_t timestampSecond,
                                    std::string_view uniqueUid, std::string_view deviceUid,
                                    std::string_view dataTag, std::string_view stringData,
                                    int64_t expireTimeSeconds, int apiVersion);
    // rk.
    static void RequestStringData(Listener listener, int64_t timestampSecond,
                                  std::string_view uniqueUid, std::string_view deviceUid,
                                  std::string_view dataTag);
    static void RequestStringDataAES(Listener listener, int64_t timestampSecond,
                                     std::string_view uniqueUid, std::string_view deviceUid,
                                     std::string_view dataTag, int apiVersion);
    // rk, sk.
    static void RequestJsonData(Listener listener, int64_t timestampSecond,
                                std::string_view uniqueUid, std::string_view deviceUid,
                                std::string_view dataTag, std::string_view jsonDataKey);
    // The table fields, score, expire (> 0); the plain form by key or by tag.
    static void SubmitScore(Listener listener, int64_t timestampSecond, std::string_view uniqueUid,
                            std::string_view deviceUid, const RankTable& table, int score,
                            int64_t expireTimeSeconds);
    // The table fields, start (ranks above), end (ranks below), order.
    static void RequestRankListAroundUser(Listener listener, int64_t timestampSecond,
                                          std::string_view uniqueUid, std::string_view deviceUid,
                                          const RankTable& table, int myRankIdxUpCount,
                                          int myRankIdxDownCount, RankOrder order);
    static void RequestRankListAroundUserAES(Listener listener, int64_t timestampSecond,
                                             std::string_view uniqueUid, std::string_view deviceUid,
                                             const RankTable& table, int myRankIdxUpCount,
                                             int myRankIdxDownCount, RankOrder order,
                                             int apiVersion);
    // The table fields, order, num (clamped; left out when 100).
    static void RequestRankList(Listener listener, int64_t timestampSecond,
                                std::string_view uniqueUid, std::string_view deviceUid,
                                const RankTable& table, RankOrder order, int rankCount);
    static void RequestRankListAES(Listener listener, int64_t timestampSecond,
                                   std::string_view uniqueUid, std::string_view deviceUid,
                                   const RankTable& table, RankOrder order, int rankCount,
                                   int apiVersion);
    // The table fields.
    static void RequestUserScore(Listener listener, int64_t timestampSecond,
                                 std::string_view uniqueUid, std::string_view deviceUid,
                                 const RankTable& table);
    static void RequestUserScoreAES(Listener listener, int64_t timestampSecond,
                                    std::string_view uniqueUid, std::string_view deviceUid,
                                    const RankTable& table, int apiVersion);
    static void RequestUserRankIdx(Listener listener, int64_t timestampSecond,
                                   std::string_view uniqueUid, std::string_view deviceUid,
                                   const RankTable& table);
    static void RequestUserRankIdxAES(Listener listener, int64_t timestampSecond,
                                      std::string_view uniqueUid, std::string_view deviceUid,
                                      const RankTable& table, int apiVersion);
    // file_name, expire (always); the bytes travel as the file part "file".
    static void UploadUserFile(Listener listener, int64_t timestampSecond,
                               std::string_view uniqueUid, std::string_view deviceUid,
                               std::string_view fileNameTag, std::vector<uint8_t> fileBytes,
                               int64_t expireSeconds);
    static void UploadUserFileAES(Listener listener, int64_t timestampSecond,
                                  std::string_view uniqueUid, std::string_view deviceUid,
                                  std::string_view fileNameTag, std::vector<uint8_t> fileBytes,
                                  int64_t expireSeconds, int apiVersion);
    // file_name.
    static void RequestUserFileUrl(Listener listener, int64_t timestampSecond,
                                   std::string_view uniqueUid, std::string_view deviceUid,
                                   std::string_view fileNameTag);
    static void RequestUserFileUrlAES(Listener listener, int64_t timestampSecond,
                                      std::string_view uniqueUid, std::string_view deviceUid,
                                      std::string_view fileNameTag, int apiVersion);
    // The table fields, order, fb_id (comma-separated platform ids), plat.
    static void RequestFriendRankList(Listener listener, int64_t timestampSecond,
                                      std::string_view uniqueUid, std::string_view deviceUid,
                                      const RankTable& table, RankOrder order,
                                      std::string_view platIds, PlatFormType platType);
    static void RequestFriendRankListAES(Listener listener, int64_t timestampSecond,
                                         std::string_view uniqueUid, std::string_view deviceUid,
                                         const RankTable& table, RankOrder order,
                                         std::string_view platIds, PlatFormType platType,
                                         int apiVersion);
    // The table fields, score, max_len (1000 for a count below 1).
    static void SubmitScoreLimitCount(Listener listener, int64_t timestampSecond,
                                      std::string_view uniqueUid, std::string_view deviceUid,
                                      const RankTable& table, int score, int maxCount);
    static void SubmitScoreLimitCountAES(Listener listener, int64_t timestampSecond,
                                         std::string_view uniqueUid, std::string_view deviceUid,
                                         const RankTable& table, int score, int maxCount,
                                         int apiVersion);
    // The table fields.
    static void DeleteRankUser(Listener listener, int64_t timestampSecond,
                               std::string_view uniqueUid, std::string_view deviceUid,
                               const RankTable& table);
    static void DeleteRankUserAES(Listener listener, int64_t timestampSecond,
                                  std::string_view uniqueUid, std::string_view deviceUid,
                                  const RankTable& table, int apiVersion);
    // The table fields, order, num (clamped; left out when 100), start_score, end_score.
    static void RequestRankListWithScore(Listener listener, int64_t timestampSecond,
                                         std::string_view uniqueUid, std::string_view deviceUid,
                                         const RankTable& table, RankOrder order, int startScore,
                                         int endScore, int rankCount);
    static void RequestRankListWithScoreAES(Listener listener, int64_t timestampSecond,
                                            std::string_view uniqueUid, std::string_view deviceUid,
                                            const RankTable& table, RankOrder order, int startScore,
                                            int endScore, int rankCount, int apiVersion);

    // ---- service requests (plain forms keyed by "appid") ----
    // A get of base C and "/api/index/gettime"; the reply is the server time in seconds.
    static void RequestServerSecTime(Listener listener);
    static void RequestRankRewardInfo(Listener listener, int langId, RankType rankType);
    static void RequestMail(std::string_view uniqueUid, int lanId, Listener listener);
    static void RequestMultiLangMail(std::string_view uniqueUid, int lanId, Listener listener);
    static void DeleteMail(std::string_view uniqueUid, std::string_view mailId, Listener listener);
    static void DeleteMultiLangMail(std::string_view uniqueUid, std::string_view mailId,
                                    Listener listener);
    static void RequestNotice(std::string_view uniqueUid, int lanId, Listener listener);
    static void RequestActivity(std::string_view uniqueUid, int lanId, Listener listener);
    static void RequestMultiLangActivity(std::string_view uniqueUid, int lanId, Listener listener);
    static void VerifyCDKey(std::string_view uniqueUid, std::string_view cdKey, Listener listener);
    // One field, "appid", as a plain form to the battle-pass path of the main base.
    static void RequestBattlePassDataAES(Listener listener);

    // ---- public look-ups ----
    // Step routines for the caller to start on one of its components. They do not go through
    // QuelmHttpHelper: neither the empty-address test nor the server-down state applies. On
    // success the listener gets the reply text; on a failure the error is logged and the
    // listener is not called. Replies are logged by size only (they name the player's address).
    // A get of the geo-IP service (setting "geoIpServiceUrl", no trailing "/") followed by
    // "/json/" and `ipStr`; with `ipStr` empty the service answers for the own address. The
    // reply is a JSON object with "countryCode".
    static engine::Routine RequestCountryCode(std::string ipStr, Listener listener);
    // A get of the IP-echo service (setting "ipAddressLookupUrl"); the reply is the own public
    // address as plain text.
    static engine::Routine RequestIpAddress(Listener listener);

    // The rank-count clamp of the rank lists: 1..1000.
    static int ClampRankCount(int rankCount);

    // Sends `form` to `url` through QuelmHttpHelper; `path` names the request in the report.
    static void Send(std::string_view path, std::string url, engine::HttpForm form,
                     Listener listener,
                     std::optional<std::vector<uint8_t>> binaryData = std::nullopt);
};
