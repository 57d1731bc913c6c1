/*
 * Drives the menu figure by one countdown: when `time` runs out, OnUpdate calls
 * CrossFadeRandomClip, which flips `IsIdle`, starts the idle clip or a random slot and sets `time`
 * to that clip's length. The presentations, forceIDLEAnimation and ResetAnimation steer the same
 * loop by writing `time`, `IsIdle` or the slots, so the change of clip follows on a later step.
 * OnStart sets `curmanager`; until then, code that reaches the figure through it does nothing.
 * Props follow the clip's name through the outfit's avatar, the figure's own parts and the
 * animation controller.
 */
#include "character/menu/IdleLoop.h"

#include <algorithm>
#include <cctype>

#include "character/menu/MenuPointKinds.h"
#include "core/AudioPlayer.h"
#include "core/XAudioPlayer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "profile/PlayerInfo.h"
#include "run/RunHooks.h"

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    // Without the cast, a byte above 127 could reach tolower as a negative value, which is
    // undefined.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

namespace character {
// For the clip "Show_NewYearidle1", the voice "sfx_CharT_NewYear_idle1" scores 2 (both words
// occur) and beats "sfx_CharT_idle1", which scores 1.
std::string VoiceForClip(const std::vector<std::string>& voices, std::string_view clip) {
    const std::string lowClip = Lower(clip);
    std::string best;
    size_t bestWords = 0;
    for (const std::string& voice : voices) {
        std::string_view rest = voice;
        // "sfx_CharT_NewYear_idle1" -> "NewYear", "idle1": the prefix names only the speaker.
        for (int skip = 0; skip < 2; ++skip) {
            size_t cut = rest.find('_');
            // A name with fewer than two underscores keeps its last part: "sfx_happy" is matched
            // by "happy".
            if (cut == std::string_view::npos) break;
            rest.remove_prefix(cut + 1);
        }
        size_t words = 0;
        // A voice that is nothing but its prefix has no words and can never match.
        bool all = !rest.empty();
        while (all && !rest.empty()) {
            size_t cut = rest.find('_');
            std::string_view word = rest.substr(0, cut);
            rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
            // Doubled underscores give empty words. An empty word occurs in every string, so
            // counting it would raise the score for nothing.
            if (word.empty()) continue;
            if (lowClip.find(Lower(word)) == std::string::npos) all = false;
            else ++words;
        }
        // The strict comparison keeps the earlier voice on a tie.
        if (all && words > bestWords) {
            best = voice;
            bestWords = words;
        }
    }
    return best;
}
}  // namespace character

// `key` decides what counts as the same warning: one per clip name for missing clips, one in all
// for missing slots.
void IdelLoopRandomAnimation::LogOnce(const std::string& key, const std::string& line) {
    if (logged_.insert(key).second) engine::Debug::LogWarning(line);
}

// Copies the scene's clips only while there are no slots, so repeated calls cannot overwrite the
// outfit clips that ResetAnimation put there.
void IdelLoopRandomAnimation::BuildSlots() {
    if (!randomClipName.empty() || randomClip.empty()) return;
    randomClipName = randomClip;
}

// The result is 0 also without a driver or controller, so callers can add lengths or test for 0
// without checks of their own.
float IdelLoopRandomAnimation::ClipLength(std::string_view name) const {
    PointsManager* m = curmanager.Get();
    PointAnimationCtrl* a = m != nullptr ? m->TargetAnim() : nullptr;
    engine::AnimationState* s = a != nullptr ? a->Item(name) : nullptr;
    return s != nullptr ? s->length() : 0;
}

void IdelLoopRandomAnimation::OnInit(PointsManager&) {
    BuildSlots();
}

void IdelLoopRandomAnimation::OnStart(PointsManager& m) {
    // Must come before the first clip starts: ClipLength and ShowTabboProps find the figure
    // through it.
    curmanager = &m;
    CrossFadeRandomClip(m);
}

bool IdelLoopRandomAnimation::OnUpdate(PointsManager& m) {
    // `time` stands still while held, so the running clip's remainder is waited out afterwards.
    if (held) return false;
    time -= character::PointStep();
    if (time <= 0) CrossFadeRandomClip(m);
    return false;
}

void IdelLoopRandomAnimation::OnEnd(PointsManager& m) {
    // Leaving the stage point, the figure puts every prop away.
    ShowTabboProps("");
    SwitchProps("");
    if (PointAnimationCtrl* a = m.TargetAnim()) a->PlayKittriMirror("");
}

// The kitten's mirror is not switched here; CrossFadeRandomClip and OnEnd do that through
// PlayKittriMirror.
void IdelLoopRandomAnimation::SwitchProps(std::string_view n) {
    AvatarAnimations* avatar = curAvatarani.Get();
    if (avatar == nullptr) return;
    avatar->CheckSpaceManAnimation(n);
    avatar->CheckNewYearAnimation(n, AvatarAnimations::kStageBursts);
    avatar->CheckIronManAnimation(n);
    avatar->CheckClownAnimation(n);
}

// Goes by the scene's `randomClip`, not by the slots, which may hold an outfit's clips by now.
void IdelLoopRandomAnimation::OnWholeEnd(PointsManager& m) {
    if (!removeClipAtLast) return;
    if (PointAnimationCtrl* a = m.TargetAnim())
        for (const std::string& name : randomClip)
            a->RemoveClip(name);
}

void IdelLoopRandomAnimation::ShowTabboProps(std::string_view name) {
    if (PlayerInfo::Instance().currentCharacter() != 0) return;
    PointsManager* m = curmanager.Get();
    engine::Transform* figure = m != nullptr ? m->Trans() : nullptr;
    if (figure == nullptr) return;
    // The lead cat's dish and food are parts of its figure, when it has them.
    for (auto [prop, shown] : {std::pair{"Tabbo_Dish", name == "intro_eat"},
                               std::pair{"Tabbo_Food", name == "Show_Idle4"}})
        character::ShowProp(figure, prop, shown);
}

// `IsIdle` tells which kind started last: true means the idle clip did, so a random one is due. It
// starts out false, so the idle clip comes first.
void IdelLoopRandomAnimation::CrossFadeRandomClip(PointsManager& m) {
    BuildSlots();
    PointAnimationCtrl* a = m.TargetAnim();
    std::string played;
    if (IsIdle && !randomClipName.empty()) {
        IsIdle = false;
        const int n = static_cast<int>(randomClipName.size());
        int i = character::StageRange(0, n);
        // Steps to the next slot when the draw repeats the last clip: with three slots, drawing 2
        // again gives (2 + 1) % 3 = 0. A single slot can only repeat itself.
        if (randomClipName[static_cast<size_t>(i)] == clip) i = (i + 1) % n;
        clip = randomClipName[static_cast<size_t>(i)];
        ShowTabboProps(clip);
        PlayaniSound(clip);
        if (a != nullptr && m.gameObject().name() == "player") a->PlayKittriMirror(clip);
        if (a != nullptr) a->Play(clip);
        played = clip;
    } else {
        // No slots (a thin outfit table): the figure keeps to its idle clip.
        if (IsIdle) LogOnce("slots", "IdelLoopRandomAnimation: no random idle clips; the figure "
                                     "keeps to its idle clip");
        IsIdle = true;
        // With no idle clip the turn passes at once: `time` is 0 and `IsIdle` is true, so the next
        // step takes a random clip if there are slots.
        if (IDLEClip.empty()) {
            time = 0;
            return;
        }
        PlayaniSound(IDLEClip);
        if (a != nullptr) a->Play(IDLEClip);
        if (a != nullptr && m.gameObject().name() == "player") a->PlayKittriMirror(IDLEClip);
        played = IDLEClip;
    }
    time = ClipLength(played);
    if (time <= 0) {
        // A clip the figure lacks (or of no length) would be asked for again every step.
        LogOnce("clip:" + played, "IdelLoopRandomAnimation: the figure has no clip '" + played +
                                      "'; it waits a second");
        time = 1;
    }
    OnClipStarted.Invoke(played);
}

void IdelLoopRandomAnimation::PlayaniSound(std::string_view animationName) {
    // The props switch on every screen; the voice plays only over the main menu.
    SwitchProps(animationName);
    // The hook may be unset; then no voice plays.
    if (!RunHooks::topScreenName || RunHooks::topScreenName() != "FrontUI") return;
    const std::string voice = character::VoiceForClip(voices_, animationName);
    if (voice.empty()) return;
    // Through the menu's own sound player, remembered as the main screen's animation sound: the
    // main screen cuts it when it comes back on top, and a new voice cuts the one before.
    XAudioPlayer* audio = XAudioPlayer::InstanceOrNull();
    if (audio == nullptr) return;
    audio->StopMainScreenAnimationSound();
    audio->playSound(voice, 1);
    audio->SetMainScreenAnimationSound(voice);
    // Listeners hear only of a voice that really started.
    if (audio->isSoundPlaying(voice)) AudioPlayer::OnSoundPlayed.Invoke(voice);
}

void IdelLoopRandomAnimation::PlaySwitchScene(const std::vector<std::string>& clips) {
    PointsManager* m = curmanager.Get();
    PointAnimationCtrl* a = m != nullptr ? m->TargetAnim() : nullptr;
    if (a == nullptr) return;
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound("qiehuan", false);
    if (clips.empty()) return;
    // The old clip is cut here, so the new one does not blend with it;
    // PlayUnLockNewScreenAnimation skips this and fades over the running clip.
    a->Stop();
    const std::string& pick =
        clips[static_cast<size_t>(character::StageRange(0, static_cast<int>(clips.size())))];
    a->CrossFade(pick, 0.1f);
    if (!IDLEClip.empty()) a->CrossFadeQueued(IDLEClip, 0.2f);
    // Covers the pick and the queued idle clip, so the alternation does not cut in: 1.5 s and 2 s
    // give 3.5 s.
    time = ClipLength(pick) + ClipLength(IDLEClip);
    SwitchProps(pick);
    OnClipStarted.Invoke(pick);
}

void IdelLoopRandomAnimation::PlayUnLockNewScreenAnimation() {
    PointsManager* m = curmanager.Get();
    PointAnimationCtrl* a = m != nullptr ? m->TargetAnim() : nullptr;
    if (a == nullptr) return;
    static constexpr const char* kHappy[] = {"sfx_CharT_Game_happy", "sfx_CharW_Game_happy",
                                             "sfx_CharK_Game_happy"};
    const int c = PlayerInfo::Instance().currentCharacter();
    // The character's number indexes `kHappy`, so one outside 0 to 2 stays silent.
    if (c >= 0 && c < 3)
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound(kHappy[c], false);
    if (SwitchUnLockNewScreen.empty()) return;
    const std::string& pick = SwitchUnLockNewScreen[static_cast<size_t>(
        character::StageRange(0, static_cast<int>(SwitchUnLockNewScreen.size())))];
    a->CrossFade(pick, 0.1f);
    if (!IDLEClip.empty()) a->CrossFadeQueued(IDLEClip, 0.2f);
    time = ClipLength(pick) + ClipLength(IDLEClip);
    OnClipStarted.Invoke(pick);
}

void IdelLoopRandomAnimation::forceIDLEAnimation() {
    FORCEreset();
    // An expired timer with `IsIdle` false sends the next unheld step into the idle branch.
    time = 0;
    IsIdle = false;
}

void IdelLoopRandomAnimation::FORCEreset() {
    AvatarAnimations* avatar = curAvatarani.Get();
    engine::Transform* model = avatar != nullptr ? avatar->curCharModelNow.Get() : nullptr;
    for (const char* prop : {"NewYearidle2", "NewYearidle1", "NewYearidle1_effect_main",
                             "NewYearidle2_effect_main"})
        character::ShowProp(model, prop, false);
}

// The slot count stays as it is: three slots and clips A, B give A, B, A, while two slots and
// three clips leave the third unused.
void IdelLoopRandomAnimation::ResetAnimation(const std::vector<std::string>& curClip,
                                             std::string_view breathClip) {
    BuildSlots();
    if (curClip.empty()) {
        // An outfit without idle clips would be indexed modulo zero: the slots keep theirs.
        LogOnce("outfit", "IdelLoopRandomAnimation: the outfit has no idle clips; the stage's "
                          "own stay");
    } else {
        if (randomClipName.empty()) randomClipName.resize(1);
        for (size_t i = 0; i < randomClipName.size(); ++i)
            randomClipName[i] = curClip[i % curClip.size()];
    }
    // Ends the old outfit's clip at the next unheld step; `IsIdle` still decides which kind
    // follows.
    time = -1;
    if (!breathClip.empty()) IDLEClip = std::string(breathClip);
}
