#include "host/RunReport.h"

#include <cctype>

#include "powerups/boss/BossCtl.h"
#include "powerups/boss/UFORun.h"
#include "powerups/pickups/TrackPickup.h"
#include "powerups/rides/PufferFishHit.h"
#include "powerups/rides/Raft.h"
#include "powerups/rides/SharkController.h"
#include "powerups/rides/WaterBoard.h"

#include <cmath>

#include "character/Runner.h"
#include "core/LanguageManager.h"
#include "social/SettingsPopup.h"
#include "screens/battlepass/BattlePassPopUp.h"
#include "character/menu/IdleLoop.h"
#include "character/menu/TopMenuAnimations.h"
#include "character/view/CharacterRendering.h"
#include "character/guard/Boss.h"
#include "character/rival/RacePlayer.h"
#include "core/AudioPlayer.h"
#include "core/GameLogic.h"
#include "core/ReleaseManager.h"
#include "engine/Enum.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "online/BackendEvents.h"
#include "online/cloudsave/GameCloudDataManager.h"
#include "online/rank/LeaderboardPopup.h"
#include "online/toprun/RankScreen.h"
#include "powerups/attachments/Board.h"
#include "powerups/pickups/RunStartHeadstart.h"
#include "powerups/sections/FallingRun.h"
#include "powerups/sections/MineCar.h"
#include "powerups/sections/SlingRun.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "rewards/CardBagOpening.h"
#include "rewards/GameDataConflictTip.h"
#include "rewards/TipManager.h"
#include "rewards/UnlockTips.h"
#include "rewards/boxes/SymbolBoxOpening.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/objects/Coin.h"
#include "run/objects/CoinPatterns.h"
#include "run/objects/TriggeredObjects.h"
#include "run/stage/StartScenesCtl.h"
#include "ui/menu/MedalStrip.h"
#include "ui/menu/StartCitySelector.h"
#include "run/track/Randomizer.h"
#include "run/track/Track.h"
#include "run/track/TrackController.h"
#include "run/tutorial/Tutorial.h"
#include "run/track/TrackPiece.h"
#include "screens/results/GameOverResults.h"
#include "screens/results/ResultsServices.h"
#include "ui/menu/MenuAutoPopups.h"
#include "ui/menu/MenuBubbles.h"
#include "ui/menu/MenuRedPoints.h"
#include "ui/menu/MenuSideList.h"

namespace {
// The city the run starts in (the track's current city when the run begins).
std::string RunStartCity() {
    TrackController* t = TrackController::AwakeInstance();
    Track* track = t != nullptr ? t->currentTrack() : nullptr;
    return track != nullptr ? track->cityName : std::string();
}
// The coins the jet pack's trails laid in the air so far.
int AirCoinsLaid() {
    InAirCoinsManager* m = InAirCoinsManager::AwakeInstance();
    return m != nullptr ? m->Placed() : 0;
}
// The coin bags they laid instead of a coin between two lanes.
int AirBagsLaid() {
    InAirCoinsManager* m = InAirCoinsManager::AwakeInstance();
    return m != nullptr ? m->PlacedBags() : 0;
}
}  // namespace

namespace host {

bool RunReport::Open(const std::filesystem::path& file) {
    file_ = std::fopen(file.string().c_str(), "w");
    if (file_ == nullptr) {
        std::fprintf(stderr, "runner: the report %s cannot be written\n", file.string().c_str());
        return false;
    }
    previousSink_ = engine::CurrentLogSink();
    engine::SetLogSink([this](engine::LogLevel level, std::string_view text) {
        if (previousSink_) previousSink_(level, text);
        if (level == engine::LogLevel::Error && !writing_)
            Write("error", {{"text", std::string(text)}});
    });
    sinkInstalled_ = true;
    // Every back-end request once its answer (or the lack of one) is known.
    online::BackendEvents::OnRequestDone.AddKeyed(this, [this](const online::RequestDone& done) {
        // One that never went out (no address set) is no request to a back end.
        if (done.offline) {
            Write("offline-request", {{"path", done.path}});
            return;
        }
        nlohmann::ordered_json fields = {{"path", done.path}};
        fields["status"] = done.status ? nlohmann::ordered_json(*done.status) : nullptr;
        fields["answered"] = done.answered;
        Write("request", std::move(fields));
    });
    // Every card-bag opening with what its cards credited.
    CardBagOpening::OnOpened.AddKeyed(this, [this](const CardBagDraw& d) {
        Write("card-bag", {{"kind", std::string(engine::EnumName(d.type))},
                           {"times", d.times},
                           {"bags", d.bagsOpened},
                           {"cards", static_cast<int>(d.cards.size())},
                           {"coins", d.coins},
                           {"gems", d.gems}});
    });
    // Every tip of the tip layer that comes into view or is closed, by its mode's name.
    TipManager::OnTip.AddKeyed(this, [this](TipManager::TipMode mode, bool shown) {
        nlohmann::ordered_json fields = {{"mode", std::string(engine::EnumName(mode))},
                                         {"shown", shown}};
        // The level-up tip: its level and whether it names what the level opens.
        TipManager* tips = TipManager::instance();
        if (mode == TipManager::TipMode::UnlockTip && shown && tips != nullptr)
            if (engine::GameObject* g = tips->unlockTip.Get())
                if (const auto* u = g->GetComponent<UnlockTip>()) {
                    fields["level"] = u->shownLevel;
                    fields["opens"] = u->_isfoodunlock || u->_istrackunlock;
                }
        // The cloud-save conflict: what each column shows (level, best score, coins, gems,
        // outfits, saved at).
        if (mode == TipManager::TipMode::GameDataConflictTip && shown && tips != nullptr)
            if (engine::GameObject* g = tips->dataConflictTip.Get())
                if (auto* c = g->GetComponent<GameDataConflictTip>()) {
                    auto texts = [](std::initializer_list<engine::Ref<engine::Text>*> labels) {
                        nlohmann::ordered_json out = nlohmann::ordered_json::array();
                        for (auto* l : labels)
                            out.push_back(l->Get() != nullptr ? l->Get()->text : std::string());
                        return out;
                    };
                    fields["device"] = texts({&c->device_level, &c->device_score, &c->device_coin,
                                              &c->device_gem, &c->device_charnum,
                                              &c->device_lastplaytime});
                    fields["cloud"] = texts({&c->cloud_level, &c->cloud_score, &c->cloud_coin,
                                             &c->cloud_gem, &c->cloud_charnum,
                                             &c->cloud_lastplaytime});
                }
        Write("tip", std::move(fields));
    });
    // Every symbol-box opening: its kind, the slot it came from and what it credited.
    SymbolBoxOpening::OnOpened.AddKeyed(this, [this](const SymbolBoxDraw& d) {
        Write("symbol-box", {{"kind", std::string(engine::EnumName(d.type))},
                             {"slot", d.slot},
                             {"items", static_cast<int>(d.items.size())},
                             {"coins", d.coins},
                             {"gems", d.gems},
                             {"symbols", d.symbols}});
    });
    // Every filled weekly board: where its list came from, its entries and the player's rank.
    LeaderboardPopup::OnShown.AddKeyed(this, [this](const LeaderboardShown& b) {
        Write("leaderboard", {{"source", b.source}, {"rows", b.rows}, {"rank", b.ownRank}});
    });
    // Every filled top-run table: the pull's outcome and its rows (name, place, score).
    RankScreen::OnFilled.AddKeyed(this, [this](const RankScreen::Filled& f) {
        std::string rows;
        for (const TopRun& r : f.rows)
            rows += (rows.empty() ? "" : "|") + r.playerName + ":" + std::to_string(r.rank) + ":" +
                    std::to_string(r.highestScore);
        Write("toprun", {{"result", std::string(engine::EnumName(f.result))},
                         {"rows", static_cast<int>(f.rows.size())},
                         {"list", rows}});
    });
    // Every clip the shark of a shark ride starts (its leaps and its swims).
    SharkController::OnClip.AddKeyed(this, [this](std::string_view name) {
        Write("shark", {{"clip", std::string(name)}});
    });
    // Every clip the runner's driver starts, with the role it plays.
    CharacterRendering::OnClipPlayed.AddKeyed(
        this, [this](std::string_view role, std::string_view name) {
            Write("clip", {{"role", std::string(role)}, {"name", std::string(name)}});
        });
    // The settings popup: an ended rename, stored or refused (the name itself is not written),
    // and a chosen language.
    SettingsPopup::OnRenamed.AddKeyed(this, [this](const std::string&, bool stored) {
        Write("rename", {{"stored", stored}});
    });
    SettingsPopup::OnLanguageChosen.AddKeyed(this, [this](const std::string& language) {
        Write("language", {{"language", language}});
    });
    // The battle-pass popup: what its header shows after each parse, each claim pressed and
    // each medal pass purchase.
    // The cloud save: each upload answered, restore, conflict and refused cloud copy.
    online::cloudsave::GameCloudDataManager::OnSync.AddKeyed(
        this, [this](const std::string& what) { Write("cloudsave", {{"what", what}}); });
    BattlePassPopUp::OnShown.AddKeyed(this, [this](const BattlePassPopUp::Shown& s) {
        Write("battlepass", {{"level", s.level}, {"toNext", s.toNext}, {"atMax", s.atMax},
                             {"meters", s.meters}, {"season", s.season}});
    });
    BattlePassPopUp::OnClaim.AddKeyed(
        this, [this](const std::string& side, int level, const std::string& result) {
            Write("battlepassClaim", {{"side", side}, {"level", level}, {"result", result}});
        });
    BuyMedalPopUp::OnBuy.AddKeyed(this, [this](const std::string& result) {
        Write("medalPass", {{"result", result},
                            {"gems", PlayerInfo::Instance().amountOfKeys()}});
    });
    // The first run's guidance: each zone the runner leaves, the swipe a zone's hold waits for,
    // the swipe that ended it, and the tutorial's completion.
    Tutorial::OnNotice.AddKeyed(this, [this](const TutorialNotice& n) {
        auto dir = [](SwipeDir d) {
            std::string name(engine::EnumName(d));
            for (char& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return name;
        };
        nlohmann::ordered_json fields = {{"zone", n.zone}};
        if (n.kind == TutorialNotice::Kind::Wait) fields["waits"] = dir(n.swipe);
        if (n.kind == TutorialNotice::Kind::Resumed) fields["swipe"] = dir(n.swipe);
        if (n.kind == TutorialNotice::Kind::Completed) fields["completed"] = true;
        Write("tutorial", std::move(fields));
    });
    // The chasing guard: its appearances, each move it copies, its catch, its leaving.
    Boss::OnNotice.AddKeyed(this, [this](const GuardNotice& n) {
        const char* what = n.kind == GuardNotice::Kind::Appear ? "appear"
                           : n.kind == GuardNotice::Kind::Copy   ? "copy"
                           : n.kind == GuardNotice::Kind::Catch  ? "catch"
                                                                 : "leave";
        nlohmann::ordered_json fields = {{"what", what}};
        if (n.kind == GuardNotice::Kind::Copy) fields["move"] = n.move;
        Write("guard", std::move(fields));
    });
    // The rival race: its start, each command it runs, each change of who leads, its end with
    // the leader and why.
    RacePlayer::OnNotice.AddKeyed(this, [this](const RaceNotice& n) {
        const char* what = n.kind == RaceNotice::Kind::Start     ? "start"
                           : n.kind == RaceNotice::Kind::Lead    ? "lead"
                           : n.kind == RaceNotice::Kind::Command ? "command"
                                                                 : "end";
        nlohmann::ordered_json fields = {{"what", what}};
        if (n.kind == RaceNotice::Kind::Command) fields["command"] = n.command;
        if (n.kind != RaceNotice::Kind::Start) fields["leader"] = n.leader;
        if (n.kind == RaceNotice::Kind::End) fields["reason"] = n.reason;
        fields["rivalX"] = std::round(n.rivalX);
        fields["rivalY"] = std::round(n.rivalY);
        fields["rivalZ"] = std::round(n.rivalZ);
        fields["runnerZ"] = std::round(n.runnerZ);
        Write("race", std::move(fields));
    });
    // The UFO fight: its start, the opening of its throwing, each throw (kind and lane), each
    // kicked bomb, each hit with the life left, its defeat and its end, and a revive's hiding of its items.
    BossCtl::OnNotice.AddKeyed(this, [this](const BossNotice& n) {
        static constexpr const char* kWhat[] = {"start", "open",   "throw", "kick",
                                                "hit",   "defeat", "end",   "hide"};
        nlohmann::ordered_json fields = {{"what", kWhat[static_cast<int>(n.kind)]},
                                         {"life", n.life}};
        if (n.kind == BossNotice::Kind::Throw) {
            fields["item"] = n.item == BossTriggerTYPE::Trigger_boom       ? "bomb"
                             : n.item == BossTriggerTYPE::Trigger_BigObs ? "bigRobot"
                                                                         : "smallRobot";
            fields["lane"] = n.lane;
        }
        Write("boss", std::move(fields));
    });
    // The space ride after the fight: the climb, the entry into space, the first-ride tip, the
    // pull to the end gate (where the steering left the runner), the exit through the end gate
    // and the hand-back to running, with the runner's place.
    UFORun::OnNotice.AddKeyed(this, [this](const UFORun::Notice& n) {
        static constexpr const char* kWhat[] = {"climb", "space", "tip", "pull", "exit", "stop"};
        Write("space", {{"what", kWhat[static_cast<int>(n.kind)]},
                        {"x", std::round(n.at.x)},
                        {"y", std::round(n.at.y)},
                        {"z", std::round(n.at.z)},
                        {"coins", n.coins},
                        {"bendY", n.bendY}});
    });
    // The menu stage's figure: each waypoint it starts and the end of its walk into the run.
    TopMenuAnimations::OnStage.AddKeyed(
        this, [this](std::string_view what, std::string_view kind, int index) {
            nlohmann::ordered_json fields = {{"what", std::string(what)}};
            if (!kind.empty()) fields["point"] = std::string(kind);
            if (index >= 0) fields["index"] = index;
            Write("stage", std::move(fields));
        });
    // The clips the figure idles with on its stage point (its outfit's props show in some).
    IdelLoopRandomAnimation::OnClipStarted.AddKeyed(this, [this](std::string_view clip) {
        Write("stage-clip", {{"clip", std::string(clip)}});
    });
    // The stage's extra figures: each waypoint they start, by figure.
    TopMenuAnimations::OnExtraStage.AddKeyed(
        this, [this](std::string_view figure, std::string_view kind, int index) {
            Write("stage", {{"what", "point"}, {"figure", std::string(figure)},
                            {"point", std::string(kind)}, {"index", index}});
        });
    // The menu stage's slides between cities and the figure's walks back onto its place.
    StartScenesCtl::OnStage.AddKeyed(this, [this](std::string_view what, int city) {
        Write("stage", {{"what", std::string(what)}, {"city", city}});
    });
    // The menu's start-city selector at each refresh: the city and its lock.
    StartCitySelector::OnRefreshed.AddKeyed(
        this, [this](int city, bool open, const std::string& caption) {
            nlohmann::ordered_json f = {{"city", city}, {"open", open}};
            if (!open) f["caption"] = caption;
            Write("cityLock", std::move(f));
        });
    // The menu's battle-pass strip, at each build.
    MedalStrip::OnBuilt.AddKeyed(this, [this](const MedalStrip::Shown& m) {
        Write("medal", {{"season", m.season}, {"tier", m.tier}, {"claimable", m.claimable},
                        {"fill", std::round(static_cast<double>(m.fill) * 100) / 100},
                        {"animated", m.animated}, {"runTip", m.runTip},
                        {"runMeters", m.runMeters}});
    });
    AudioPlayer::OnSoundPlayed.AddKeyed(this, [this](std::string_view name) {
        Write("sound", {{"name", std::string(name)}});
    });
    // The staged track objects as the runner meets them: kicks, lunges, swims, clip sequences.
    TrackProps::OnNotice.AddKeyed(this, [this](const TrackPropNotice& n) {
        nlohmann::ordered_json fields = {{"what", std::string(n.what)}};
        if (n.object != nullptr) fields["object"] = n.object->name();
        if (!n.clip.empty()) fields["clip"] = std::string(n.clip);
        fields["runnerZ"] = std::round(static_cast<double>(n.runnerZ) * 10) / 10;
        Write("prop", std::move(fields));
    });
    // The main menu's red points as they show and clear, its automatic popups (whether the
    // framework showed them) and its speech and gift bubbles.
    MenuRedPoints::OnRedPoint.AddKeyed(this, [this](const std::string& name, bool shown) {
        Write("redpoint", {{"name", name}, {"shown", shown}});
    });
    MenuAutoPopups::OnAutoPopup.AddKeyed(this, [this](const std::string& name, bool shown) {
        Write("autopopup", {{"name", name}, {"shown", shown}});
    });
    MenuSideList::OnSlide.AddKeyed(this, [this](bool open) {
        Write("sidelist", {{"open", open}});
    });
    // A page outside the game the player asked for (the social page, the privacy texts).
    SettingsPopup::OnPageOpened.AddKeyed(this, [this](const std::string& url) {
        Write("page", {{"url", url}});
    });
    MenuBubbles::OnBubble.AddKeyed(
        this, [this](const std::string& bubble, bool shown, const std::string& kind) {
            nlohmann::ordered_json fields = {{"bubble", bubble}, {"shown", shown}};
            if (!kind.empty()) fields["kind"] = kind;
            Write("bubble", std::move(fields));
        });
    ResultsServices::onCoinsPaid = [this](int coins, bool doubled) {
        Write("payout", {{"coins", coins}, {"doubled", doubled}});
    };
    return true;
}

RunReport::~RunReport() {
    online::BackendEvents::OnRequestDone.RemoveKey(this);
    CardBagOpening::OnOpened.RemoveKey(this);
    TipManager::OnTip.RemoveKey(this);
    MenuRedPoints::OnRedPoint.RemoveKey(this);
    MenuSideList::OnSlide.RemoveKey(this);
    SettingsPopup::OnPageOpened.RemoveKey(this);
    MenuAutoPopups::OnAutoPopup.RemoveKey(this);
    MenuBubbles::OnBubble.RemoveKey(this);
    SymbolBoxOpening::OnOpened.RemoveKey(this);
    LeaderboardPopup::OnShown.RemoveKey(this);
    RankScreen::OnFilled.RemoveKey(this);
    AudioPlayer::OnSoundPlayed.RemoveKey(this);
    TrackProps::OnNotice.RemoveKey(this);
    CharacterRendering::OnClipPlayed.RemoveKey(this);
    SharkController::OnClip.RemoveKey(this);
    TopMenuAnimations::OnStage.RemoveKey(this);
    TopMenuAnimations::OnExtraStage.RemoveKey(this);
    IdelLoopRandomAnimation::OnClipStarted.RemoveKey(this);
    StartScenesCtl::OnStage.RemoveKey(this);
    MedalStrip::OnBuilt.RemoveKey(this);
    StartCitySelector::OnRefreshed.RemoveKey(this);
    Tutorial::OnNotice.RemoveKey(this);
    LocalDB::OnTutorialStepChanged.RemoveKey(this);
    SettingsPopup::OnRenamed.RemoveKey(this);
    BattlePassPopUp::OnShown.RemoveKey(this);
    online::cloudsave::GameCloudDataManager::OnSync.RemoveKey(this);
    BattlePassPopUp::OnClaim.RemoveKey(this);
    BuyMedalPopUp::OnBuy.RemoveKey(this);
    SettingsPopup::OnLanguageChosen.RemoveKey(this);
    Boss::OnNotice.RemoveKey(this);
    RacePlayer::OnNotice.RemoveKey(this);
    BossCtl::OnNotice.RemoveKey(this);
    UFORun::OnNotice.RemoveKey(this);
    if (sinkInstalled_) engine::SetLogSink(previousSink_);
    if (pickupsSubscribed_) {
        // Process-wide events outlive this report: a later game must not call into it.
        RunStartHeadstart::onGranted.RemoveKey(this);
        Helmet::Instance().OnHitAbsorbed.RemoveKey(this);
        TrackPickup::OnCollected.RemoveKey(this);
        PufferFishHit::OnKnock.RemoveKey(this);
        Raft::Instance().OnSwitchToRoft.RemoveKey(this);
        Raft::Instance().OnEndRaft.RemoveKey(this);
        WaterBoard::GetOnWaterBoard.RemoveKey(this);
        WaterBoard::GetOffWaterBoard.RemoveKey(this);
    }
    if (file_ != nullptr) ResultsServices::onCoinsPaid = {};
    if (cityHooked_) TrackController::onCityChanged = {};
    if (piecesHooked_) RandomizerReport::onPieceLaid = {};
    if (Game* game = game_.Get()) {
        game->OnStateChanged.RemoveKey(this);
        game->OnGameOver.RemoveKey(this);
        game->OnRunCompleted.RemoveKey(this);
        game->IsInGame.OnChange.RemoveKey(this);
    }
    // Process-wide events: left subscribed, they would write to this report after it is gone,
    // whether or not the game outlived it.
    MineCar::Instance().OnMineCarStart.RemoveKey(this);
    MineCar::Instance().OnMineCarStop.RemoveKey(this);
    FallingRun::OnFallStarted.RemoveKey(this);
    FallingRun::OnFallEnded.RemoveKey(this);
    FallingRun::OnFallingRunLeft.RemoveKey(this);
    SlingRun::OnPhase.RemoveKey(this);
    if (IRunner* runner = runner_.Get()) {
        runner->events.OnJump.RemoveKey(this);
        runner->events.OnRoll.RemoveKey(this);
        runner->events.OnChangeTrack.RemoveKey(this);
        runner->events.OnCriticalHit.RemoveKey(this);
        runner->events.OnStumble.RemoveKey(this);
    }
    if (file_ != nullptr) std::fclose(file_);
}

void RunReport::Write(std::string_view event, nlohmann::ordered_json fields) {
    if (file_ == nullptr) return;
    writing_ = true;
    nlohmann::ordered_json line;
    const bool world = engine::World::CurrentOrNull() != nullptr;
    line["frame"] = world ? engine::Time::frameCount() : 0;
    // Game seconds to the millisecond: the fixed step makes them the same on every run.
    line["t"] = world ? std::round(engine::Time::time() * 1000.0) / 1000.0 : 0.0;
    line["event"] = std::string(event);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        line[it.key()] = it.value();
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
    writing_ = false;
}

void RunReport::AfterFrame() {
    if (file_ == nullptr) return;
    // A scene is reported once it has a live root. Every root was made (or unparented) in some
    // frame, and the walk after that frame finds it, so only those frames need the walk.
    engine::World* w = engine::World::CurrentOrNull();
    if (w != nullptr && (w != rootsOf_ || w->RootsMade() != rootsSeen_)) {
        rootsOf_ = w;
        rootsSeen_ = w->RootsMade();
        ++rootWalks_;
        for (engine::GameObject* root : w->RootObjects()) {
            engine::Scene* scene = root->scene();
            if (scene == nullptr || scene->persistent) continue;
            if (scenes_.insert(scene->name).second) Write("scene", {{"name", scene->name}});
        }
    }
    Subscribe();
    // The first session's progress: the step the game starts at, then each change as it is
    // made (several may fall in one frame).
    if (tutorialStep_ < 0) {
        tutorialStep_ = LocalDB::GetTutorialStep();
        Write("tutorial-step", {{"step", tutorialStep_}, {"from", -1}});
        LocalDB::OnTutorialStepChanged.AddKeyed(this, [this](int from, int to) {
            tutorialStep_ = to;
            Write("tutorial-step", {{"step", to}, {"from", from}});
        });
    }
    // Once a game minute during a run: the track's pools and the run's coins, so a long run
    // shows whether they stop growing.
    if (Game* game = game_.Get(); game != nullptr && game->IsInGame.Value() &&
                                  engine::Time::frameCount() % kTrackReportFrames == 0)
        WriteTrack();
}

void RunReport::WriteTrack() {
    TrackController* track = TrackController::Instance();
    if (track == nullptr) return;
    nlohmann::ordered_json f;
    f["city"] = track->RunnerCityName();
    f["z"] = static_cast<int>(track->trackPieceZ);
    f["laid"] = track->activePieces().size();
    f["fallbacks"] = track->fallbackCount();
    // Where the runner is: on a laid piece's floor it stays at ground height.
    if (IRunner* runner = IRunner::Current()) {
        f["runnerZ"] = static_cast<int>(runner->RunnerTransform().position().z);
        f["runnerY"] = std::round(runner->RunnerTransform().position().y * 10) / 10;
    }
    if (CoinPool* pool = CoinPool::Instance()) {
        f["coinsWaiting"] = pool->WaitingCount();
        f["coinsSwept"] = pool->sweptCount();
    }
    if (ReleaseManager* release = GameLogic::Release()) {
        f["cacheHandedOut"] = release->Effect().HandedOutCount();
        f["cacheIdleCoins"] = release->Effect().IdleCount(GameNode::Pickup_Coin());
    }
    f["runCoins"] = GameStats::Instance().coins();
    // The door the main city's last warp gate showed.
    if (const char* gate = RandomizerOneWarpGate::ShownName(); *gate != '\0')
        f["warpGate"] = gate;
    Write("track", std::move(f));
}

void RunReport::Subscribe() {
    // The woken controller only: a search for one that is not there would walk every object.
    Game* game = Game::AwakeInstance();
    if (game != nullptr && game != game_.Get()) {
        game_ = engine::Ref<Game>(game);
        game->OnStateChanged.AddKeyed(this, [this](CharacterState* s) {
            if (s != nullptr) Write("state", {{"name", std::string(s->StateName())}});
        });
        // The mine cart runs beside the state: its boarding and leaving are state lines too,
        // the leaving one naming the state the runner is left in.
        MineCar& car = MineCar::Instance();
        car.OnMineCarStart.AddKeyed(this, [this] { Write("state", {{"name", "MineCar"}}); });
        car.OnMineCarStop.AddKeyed(this, [this] {
            Game* g = Game::Instance();
            const CharacterState* s = g != nullptr ? g->CurrentState() : nullptr;
            Write("state", {{"name", s != nullptr ? std::string(s->StateName()) : std::string()},
                            {"left", "MineCar"}});
        });
        // The falling run: its drop, how deep it went, and the state it hands the run to.
        FallingRun::OnFallStarted.AddKeyed(this, [this] { Write("falling", {{"phase", "drop"}}); });
        FallingRun::OnFallEnded.AddKeyed(this, [this](float depth) {
            Write("falling", {{"phase", "landed"}, {"depth", depth}});
        });
        FallingRun::OnFallingRunLeft.AddKeyed(this, [this] {
            Game* g = Game::Instance();
            const CharacterState* s = g != nullptr ? g->CurrentState() : nullptr;
            Write("state", {{"name", s != nullptr ? std::string(s->StateName()) : std::string()},
                            {"left", "FallingRun"}});
        });
        // The sling run: each phase with where the runner is, the game's time scale (the
        // first run's guide freezes it) and the run's coins so far.
        SlingRun::OnPhase.AddKeyed(this, [this](SlingPhase phase, engine::Vector3 at) {
            auto r = [](float v) { return std::round(static_cast<double>(v) * 10) / 10; };
            Write("sling", {{"phase", std::string(engine::EnumName(phase))},
                            {"x", r(at.x)}, {"y", r(at.y)}, {"z", r(at.z)},
                            {"timeScale", engine::Time::timeScale()},
                            {"coins", GameStats::Instance().coins()}});
        });
        game->IsInGame.OnChange.AddKeyed(this, [this](bool inGame) {
            if (!inGame) return;
            PlayerInfo& p = PlayerInfo::Instance();
            Write(
                "run-start",
                {{"character",
                  std::string(engine::EnumName(static_cast<CharacterType>(p.currentCharacter())))},
                 {"outfit", p.currentThemeIndex()},
                 {"city", RunStartCity()}});
        });
        // A fatal hit: the dying state follows, and a revive may carry the run on.
        game->OnGameOver.AddKeyed(this, [this](GameStats& s) {
            Game* g = Game::Instance();
            Write("fatal-hit",
                  {{"meters", static_cast<int>(s.meters)},
                   {"reason",
                    std::string(engine::EnumName(g ? g->HitType() : CriticalHitType::None))}});
        });
        // The run's real end, after a declined or timed-out revive.
        game->OnRunCompleted.AddKeyed(this, [this](GameStats& s) {
            Game* g = Game::Instance();
            // What the results screen pays for this run on a plain claim (the run's coins with
            // the outfit's trait bonus).
            ResultsPayout payout;
            payout.Setup(GameOverResults::CurrentRun());
            Write("run-end",
                  {{"meters", static_cast<int>(s.meters)},
                   {"coins", s.coins()},
                   {"payout", payout.addtionCoinsTo},
                   {"score", s.score()},
                   {"revives", Game::gamereviveTimes},
                 {"airCoinsLaid", AirCoinsLaid()},
                   {"airBagsLaid", AirBagsLaid()},
                   {"reason",
                    std::string(engine::EnumName(g ? g->HitType() : CriticalHitType::None))}});
        });
    }
    if (!pickupsSubscribed_) {
        pickupsSubscribed_ = true;
        // A run-start headstart bought or given.
        RunStartHeadstart::onGranted.AddKeyed(this, [this](bool fastGo) {
            Write("pickup", {{"kind", fastGo ? "fastGo" : "headstart"}});
        });
        // A fatal hit the protective board took: the run goes on.
        Helmet::Instance().OnHitAbsorbed.AddKeyed(this, [this](CriticalHitType kind) {
            Write("hit", {{"kind", std::string(engine::EnumName(kind))}, {"absorbed", true}});
        });
        TrackPickup::OnCollected.AddKeyed(this, [this](TrackPickup& p) {
            Write("pickup", {{"kind", std::string(p.PickupName())}});
        });
        // The water rides: a puffer fish's knock, the raft taken and left.
        PufferFishHit::OnKnock.AddKeyed(this, [this](OnChangeTrackDirection side) {
            Write("hit", {{"kind", "pufferFish"}, {"side", std::string(engine::EnumName(side))}});
        });
        Raft::Instance().OnSwitchToRoft.AddKeyed(this, [this](engine::GameObject*) {
            Write("ride", {{"name", "Raft"}, {"on", true}});
        });
        Raft::Instance().OnEndRaft.AddKeyed(this, [this] {
            Write("ride", {{"name", "Raft"}, {"on", false}});
        });
        WaterBoard::GetOnWaterBoard.AddKeyed(this, [this](int lane) {
            Write("ride", {{"name", "WaterBoard"}, {"on", true}, {"lane", lane}});
        });
        WaterBoard::GetOffWaterBoard.AddKeyed(this, [this](int lane) {
            Write("ride", {{"name", "WaterBoard"}, {"on", false}, {"lane", lane}});
        });
    }
    if (!piecesHooked_) {
        // Each laid piece with the layout its randomizer nodes chose ("node=child index").
        piecesHooked_ = true;
        RandomizerReport::onPieceLaid = [this](const TrackPiece& p, const std::string& branches) {
            Write("piece", {{"name", p.templatePath()},
                            {"z", static_cast<int>(p.Z())},
                            {"branches", branches}});
        };
    }
    if (!cityHooked_ && TrackController::AwakeInstance() != nullptr) {
        cityHooked_ = true;
        TrackController::onCityChanged = [this](const std::string& name) {
            TrackController* t = TrackController::Instance();
            Write("city", {{"name", name}, {"z", t ? static_cast<int>(t->trackPieceZ) : 0}});
        };
    }
    engine::Ref<IRunner> handle = IRunner::CurrentHandle();
    IRunner* runner = handle.Get();
    if (runner != nullptr && !(handle == runner_)) {
        runner_ = handle;
        runner->events.OnJump.AddKeyed(this, [this] { Write("move", {{"action", "jump"}}); });
        runner->events.OnRoll.AddKeyed(this, [this] { Write("move", {{"action", "roll"}}); });
        runner->events.OnChangeTrack.AddKeyed(this, [this](OnChangeTrackDirection d) {
            Write("move", {{"action", d == OnChangeTrackDirection::Left ? "left" : "right"}});
        });
        runner->events.OnCriticalHit.AddKeyed(this, [this](CriticalHitType kind) {
            Write("hit", {{"kind", std::string(engine::EnumName(kind))},
                          {"moving", kind == CriticalHitType::MovingTrain}});
        });
        runner->events.OnStumble.AddKeyed(
            this, [this](StumbleType type, StumbleHorizontalHit h, StumbleVerticalHit v,
                         const std::string& collider) {
                Write("hit", {{"kind", "stumble"},
                              {"stumble", std::string(engine::EnumName(type))},
                              {"horizontal", std::string(engine::EnumName(h))},
                              {"vertical", std::string(engine::EnumName(v))},
                              {"collider", collider}});
            });
    }
}

void RunReport::WriteExit() {
    if (!PlayerInfo::HasInstance()) {
        Write("exit", {{"coins", 0}, {"gems", 0}, {"bestScore", 0}, {"weekBest", 0}, {"runs", 0}});
        return;
    }
    PlayerInfo& p = PlayerInfo::Instance();
    Write("exit", {{"coins", p.amountOfCoins()},
                   {"gems", p.amountOfKeys()},
                   {"bestScore", p.highestScore()},
                   {"weekBest", p.WeekhighestScore()},
                   {"runs", p.numberOfRuns()},
                   {"battlePassMeter", p.BattlePassMeter()},
                   {"language", LanguageManager::StoredLanguage()},
                   {"exp", LocalDB::GetCharacterExp()}});
}

}  // namespace host
