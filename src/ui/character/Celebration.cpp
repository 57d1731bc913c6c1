/*
 * Stages the celebration of an unlocked or upgraded card, or of a bought board. Callers write the
 * static `pending` request and push the popup; Show reads that request for its texts, figure and
 * backdrop, so the request has to be complete before the push. Hide gives back what Show took: the
 * screens, the popups it switched off, the models and the preview colour. The queued variants
 * first pay matching rewards out of the player's queue, which is how closing one board celebration
 * can find the next.
 */
#include "ui/character/Celebration.h"

#include <algorithm>
#include <vector>

#include "character/model/CharacterModel.h"
#include "core/Layers.h"
#include "core/LanguageManager.h"
#include "definitions/GlobalData.h"
#include "engine/Camera.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Renderer.h"
#include "engine/Spline.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "engine/Time.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/RewardManager.h"
#include "engine/ui/Graphic.h"
#include "ui/character/ModelPreview.h"
#include "ui/framework/UIScreenController.h"

// ---------------------------------------------------------------- the ring of copies

void CelebrationClone::Reflect(engine::FieldList<CelebrationClone>& f) {
    // `_axis` is not bound here, so whatever reads these bindings leaves it at its default, Z.
    f("_targetObject", &CelebrationClone::_targetObject)("_copyCount",
                                                          &CelebrationClone::_copyCount)(
        "_destroyOriginal", &CelebrationClone::_destroyOriginal)("_radius",
                                                                 &CelebrationClone::_radius)(
        "_alignToCloner", &CelebrationClone::_alignToCloner);
}

void CelebrationClone::Awake() {
    Build();
}

// Copies the target `_copyCount` times around this object's world position. The copies become
// children of the cloner, so moving it later carries the ring along. With the original kept, a
// second call adds a second set: a count of 4 then gives 8 copies.
void CelebrationClone::Build() {
    engine::GameObject* target = _targetObject.Get();
    if (target == nullptr) return;
    const CalcCircularPoint calc(_copyCount, _axis, _radius);
    const engine::Vector3 centre = transform().position();
    engine::Quaternion rotation = target->transform().rotation();
    const engine::Vector3 scale = target->transform().localScale();
    for (int i = 0; i < _copyCount; ++i) {
        const engine::Vector3 position = centre + calc.CalcCenterOffset(i);
        // Built from the cloner's up and the direction from this copy to the centre, so the
        // rotation differs from copy to copy. Without alignment the copies share the target's
        // rotation read above.
        if (_alignToCloner) rotation = engine::LookRotation(transform().up(), centre - position);
        engine::GameObject* copy = engine::Instantiate(*target, &transform());
        copy->transform().SetPosition(position);
        copy->transform().SetRotation(rotation);
        // The target's local scale now applies under the cloner, so a scaled cloner scales its
        // ring too.
        copy->transform().SetLocalScale(scale);
        // The target may be an inactive pattern object; its copies are switched on regardless.
        copy->SetActive(true);
    }
    if (_destroyOriginal) {
        engine::Destroy(target);
        _targetObject.Reset();
    }
}

// ---------------------------------------------------------------- the backdrop

void CelebrationBackground::Reflect(engine::FieldList<CelebrationBackground>& f) {
    f("backgroundRoot", &CelebrationBackground::backgroundRoot)(
        "celebrationCloner", &CelebrationBackground::celebrationCloner)(
        "shouldRotate", &CelebrationBackground::shouldRotate);
}

// Reads the object's own switch only; a hidden parent does not make this false.
bool CelebrationBackground::visible() const {
    return gameObject().activeSelf();
}

void CelebrationBackground::visible(bool v) {
    gameObject().SetActive(v);
}

// Restarts the backdrop from a known state: the root takes `rotation` in world space, dropping
// turns that Update had added, and the ring returns to its upright place even if it was inverted
// before.
void CelebrationBackground::Show(engine::Quaternion rotation, bool shouldAnimateStripes,
                                 bool shouldRotateBackground) {
    if (!visible()) visible(true);
    if (engine::Transform* ring = celebrationCloner.Get())
        if (ring->gameObject().activeSelf() != shouldAnimateStripes)
            ring->gameObject().SetActive(shouldAnimateStripes);
    shouldRotate = shouldRotateBackground;
    if (engine::Transform* root = backgroundRoot.Get()) root->SetRotation(rotation);
    InvertParticlesDirection(false);
}

// Turns the root about its own z axis by a step scaled to the frame time: a frame of 0.02 s gives
// 45 * 0.02 = 0.9 degrees, a full turn takes 8 s.
void CelebrationBackground::Update() {
    if (!shouldRotate) return;
    engine::Transform* root = backgroundRoot.Get();
    if (root == nullptr) return;
    const float step = kDegreesPerSecond * engine::Time::deltaTime();
    root->SetLocalRotation(root->localRotation() * engine::Quaternion::Euler({0, 0, step}));
}

// Both placements are absolute local values, not offsets, so calling this twice with the same flag
// changes nothing.
void CelebrationBackground::InvertParticlesDirection(bool invert) {
    engine::Transform* ring = celebrationCloner.Get();
    if (ring == nullptr) return;
    ring->SetLocalPosition(invert ? engine::Vector3{0, 100, 0} : engine::Vector3{0, -20, 0});
    ring->SetLocalRotation(invert ? engine::Quaternion::Euler({0, 0, 180}) : engine::Quaternion());
}

// Reaches the particle systems that exist at the time of the call; copies added to the ring later
// keep their own speed.
void CelebrationBackground::SetParticleAnimationSpeed(float speed) {
    std::vector<engine::ParticleSystem*> systems;
    gameObject().GetComponentsInChildren(systems, true);
    for (engine::ParticleSystem* p : systems)
        p->simulationSpeed = speed;
}

float CelebrationBackground::GetCelebrationAnimationCurveValue(float pos) const {
    return _celebrationAnimationCurve.Evaluate(pos);
}

// ---------------------------------------------------------------- the controller

engine::Ref<UICelebrateController> UICelebrateController::_instance;

// The first controller to wake wins; a later one leaves the registration alone.
void UICelebrateController::Awake() {
    if (_instance.Get() == nullptr) _instance = this;
}

// Only the registered controller clears the reference, so destroying a duplicate does not
// unregister the real one.
void UICelebrateController::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

// ---------------------------------------------------------------- the popup

CelebrationPopup::Request CelebrationPopup::pending;

namespace {

// Without a language manager the key itself is returned, so the popup shows the key instead of an
// empty line.
std::string Localized(std::string_view key) {
    LanguageManager* lm = LanguageManager::Instance();
    return lm != nullptr ? lm->GetLanguageStringByCountry("", key) : std::string(key);
}

// Outfit 0 takes the character's own nickname; outfits from 1 up are looked up one lower in the
// theme data, so outfit 2 reads theme index 1. The name is empty when the data or the record is
// missing.
std::string CardName(CharacterType character, int outfit) {
    GlobalData* data = GlobalData::Instance();
    if (data == nullptr) return "";
    if (outfit <= 0) {
        const CharacterData* c = data->GetCharacterData(character);
        return c != nullptr ? LanguageManager::PickNickName(c->nickName) : "";
    }
    const ThemeData* t = data->GetThemeData(character, outfit - 1);
    return t != nullptr ? LanguageManager::PickNickName(t->nickName) : "";
}

void SetLayerDeep(engine::GameObject& go, int layer) {
    go.SetLayer(layer);
    engine::Transform& t = go.transform();
    for (size_t i = 0; i < t.childCount(); ++i)
        SetLayerDeep(t.GetChild(i)->gameObject(), layer);
}

// Falls back in two steps: a board without a record or a name shows its enum name, and one whose
// name has no translation shows the untranslated name.
std::string BoardName(Helmets::HelmType helm) {
    const Helmets::Helm* h = Helmets::Get(helm);
    if (h == nullptr || h->name.empty()) return std::string(engine::EnumName(helm));
    const std::string local = Localized(h->name);
    return local.empty() ? h->name : local;
}

}  // namespace

void CelebrationPopup::Open(CharacterType character, int outfit, Kind kind, int level) {
    // Written before the push because Show reads it. The whole request is replaced, so `helm`
    // returns to notset and no board from an earlier celebration lingers.
    pending = {character, outfit, kind, level};
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushPopup(kName);
}

bool CelebrationPopup::CelebrateQueuedUnlock(CharacterType character, int outfit) {
    bool paid = false;
    // A copy of the queue, because paying out a reward takes it off the profile's queue while this
    // loop is still running.
    const std::vector<CelebrationReward> queued = PlayerInfo::Instance().pendingRewards();
    for (const CelebrationReward& r : queued) {
        // `characterThemeIndex` is compared with `outfit` unshifted, unlike the theme lookup in
        // CardName, which takes outfit - 1.
        if (r.CelebrationRewardOrigin != ::CelebrationRewardOrigin::CharacterUnlock ||
            r.rewardType != CelebrationRewardType::character || r.characterType != character ||
            r.characterThemeIndex != outfit)
            continue;
        RewardManager::RewardPayedOut(r);
        paid = true;
    }
    if (paid) PlayerInfo::Instance().SaveIfDirty();
    // Opens even when no reward was queued; the return value alone tells the two cases apart. The
    // level is read after the payout, and a stored 0 is shown as 1.
    Open(character, outfit, Kind::Unlock,
         std::max(1, LocalDB::GetCharacterUpgradeNum(character, outfit)));
    return paid;
}

bool CelebrationPopup::CelebrateQueuedBoardUnlock(Helmets::HelmType helm) {
    bool paid = false;
    const std::vector<CelebrationReward> queued = PlayerInfo::Instance().pendingRewards();
    for (const CelebrationReward& r : queued) {
        if (r.CelebrationRewardOrigin != ::CelebrationRewardOrigin::HelmetUnlock ||
            r.rewardType != CelebrationRewardType::specialHelm || r.helmType != helm)
            continue;
        RewardManager::RewardPayedOut(r);
        paid = true;
    }
    if (paid) PlayerInfo::Instance().SaveIfDirty();
    // Reset by hand rather than through Open, which has no parameter for a board; the card fields
    // fall back to their defaults and are not used for this kind.
    pending = {};
    pending.kind = Kind::BoardUnlock;
    pending.helm = helm;
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushPopup(kName);
    return paid;
}

// Searches from the back, so with A then B queued it returns B. Rewards naming notset are passed
// over, since that value means "nothing queued" to the callers.
Helmets::HelmType CelebrationPopup::QueuedBoardUnlock() {
    const std::vector<CelebrationReward>& queued = PlayerInfo::Instance().pendingRewards();
    for (auto it = queued.rbegin(); it != queued.rend(); ++it)
        if (it->CelebrationRewardOrigin == ::CelebrationRewardOrigin::HelmetUnlock &&
            it->rewardType == CelebrationRewardType::specialHelm &&
            it->helmType != Helmets::HelmType::notset)
            return it->helmType;
    return Helmets::HelmType::notset;
}

namespace {

engine::Routine CelebrateBoardNextFrame() {
    co_await engine::NextFrame();
    // The queue is read again after the wait, so an unlock paid out in the meantime is not
    // celebrated a second time.
    const Helmets::HelmType helm = CelebrationPopup::QueuedBoardUnlock();
    if (helm != Helmets::HelmType::notset) CelebrationPopup::CelebrateQueuedBoardUnlock(helm);
}

}  // namespace

void CelebrationPopup::CelebrateBoardUnlocksAfterClosing() {
    if (QueuedBoardUnlock() == Helmets::HelmType::notset) return;
    UIScreenController* c = UIScreenController::InstanceOrNull();
    // The routine runs on the controller, which has to be active for it. Returning here pays
    // nothing out, so the unlock stays queued.
    if (c == nullptr || !c->gameObject().activeInHierarchy()) return;
    c->StartRoutine(CelebrateBoardNextFrame());
}

CelebrationBackground* CelebrationPopup::backdrop() const {
    engine::GameObject* b = backdrop_.Get();
    return b != nullptr ? b->GetComponent<CelebrationBackground>() : nullptr;
}

void CelebrationPopup::Reflect(engine::FieldList<CelebrationPopup>& f) {
    ReflectBaseScreen(f);
    f("titleText", &CelebrationPopup::titleText)("nameText", &CelebrationPopup::nameText)(
        "levelText", &CelebrationPopup::levelText);
}

void CelebrationPopup::Awake() {
    // Guards against a second Awake binding the close button twice.
    if (bound_) return;
    bound_ = true;
    BindButton("Bottom/Window/OkBtn", "OnClickClose", [this] { OnClickClose(); });
}

void CelebrationPopup::Show() {
    UIBaseScreen::Show();
    const bool board = pending.kind == Kind::BoardUnlock;
    if (engine::Text* t = titleText.Get())
        t->text = Localized(pending.kind == Kind::Upgrade ? "celebrate_upgrade_title"
                            : board                       ? "celebrate_board_title"
                                                          : "celebrate_unlock_title");
    if (engine::Text* t = nameText.Get())
        t->text = board ? BoardName(pending.helm) : CardName(pending.character, pending.outfit);
    if (engine::Text* t = levelText.Get()) {
        std::string s = board ? std::string() : Localized("celebrate_level");
        // The first "{0}" gives way to the level: "Level {0}" at level 3 becomes "Level 3". A text
        // without the mark is shown as it is, and a board has no level line.
        const auto at = s.find("{0}");
        if (at != std::string::npos) s.replace(at, 3, std::to_string(pending.level));
        t->text = s;
    }
    // The celebration opens with a white flash over the popups; the screen behind, which would
    // cover the figure's band, is hidden while it is up.
    if (UIScreenController* screens = UIScreenController::InstanceOrNull()) {
        screens->ShowWhiteBgMask(0, kFlashIn, {}, 0, kFlashOut, {});
        screens->ShowScreensUnderPopups(false);
        // Only when nothing is recorded yet: a second Show before Hide keeps the first list
        // instead of adding to it.
        if (board && switchedOff_.empty())
            for (const std::string& name : screens->popupQueue()) {
                UIBaseScreen* s = screens->GetScreenFromCache(name);
                // Popups that are already off are not recorded, otherwise Hide would switch on
                // something that was hidden before the celebration.
                if (s == nullptr || s == this || !s->gameObject().activeSelf()) continue;
                switchedOff_.emplace_back(&s->gameObject());
                s->gameObject().SetActive(false);
            }
    }
    UIModelController* c = UIModelController::Instance();
    if (c == nullptr) return;
    // The framework hides the anchors under every popup but the card popup: the celebration
    // shows its own anchor, and the card model stays out of the way.
    c->ShowAnchors(false);
    c->ShowPreview(true);
    if (engine::GameObject* a = c->CelebrationPopupAnchor()) a->SetActive(true);
    CharacterModel* m = nullptr;
    if (board)
        m = c->ActivateCelebrationHelmWithStripes(
            pending.helm, UIModelController::ModelScreen::CelebrationHelmUnlock);
    else
        m = c->ShowCharacterInCelebration(
            pending.character, pending.outfit,
            UIModelController::ModelScreen::CelebrationCharacterUnlock);
    if (m != nullptr) c->StartPoseLoop(&m->gameObject());
    // The backdrop template stands behind the figure, in the preview's layer; it is made on the
    // first show (and again should a clearing of the anchor have taken it).
    if (engine::GameObject* a = c->CelebrationPopupAnchor()) {
        engine::GameObject* b = backdrop_.Get();
        if (b == nullptr && engine::Resources::Exists(kBackdropTemplate)) {
            b = engine::Instantiate(kBackdropTemplate, &a->transform());
            backdrop_ = b;
        }
        if (b != nullptr) {
            // A reused backdrop comes back from the model controller, where Hide parked it.
            // Position and rotation are set after the move because they are relative to the
            // anchor.
            b->transform().SetParent(&a->transform(), false);
            b->transform().SetLocalPosition(kBackdropPosition);
            b->transform().SetLocalRotation(engine::Quaternion());
            // A negative layer number is raised to 0 before it is applied to the whole tree.
            SetLayerDeep(*b, std::max(Layers::Instance()._3DGUI, 0));
            if (CelebrationBackground* bg = b->GetComponent<CelebrationBackground>())
                bg->Show(engine::Quaternion(), true, true);
        }
    }
    if (engine::Camera* cam = c->previewCamera()) {
        cam->clearFlags = engine::CameraClearFlags::SolidColor;
        cam->backgroundColor = {0.98f, 0.62f, 0.2f, 1};
    }
}

// Each controller is looked up without assuming it still exists, so hiding also works when one of
// them is already gone. The backdrop has to be moved out before the models are cleared.
void CelebrationPopup::Hide() {
    if (UIScreenController* screens = UIScreenController::InstanceOrNull())
        screens->ShowScreensUnderPopups(true);
    for (engine::Ref<engine::GameObject>& go : switchedOff_)
        if (engine::GameObject* g = go.Get()) g->SetActive(true);
    // Emptied so that the next board celebration records its popups afresh; Show skips that step
    // while the list holds entries.
    switchedOff_.clear();
    // The backdrop leaves the anchor, hidden (the models' clearing would destroy it).
    if (engine::GameObject* b = backdrop_.Get()) {
        if (CelebrationBackground* bg = b->GetComponent<CelebrationBackground>()) bg->Hide();
        if (UIModelController* c = UIModelController::InstanceOrNull())
            b->transform().SetParent(&c->transform(), false);
    }
    if (UIModelController* c = UIModelController::InstanceOrNull()) {
        c->DeactivateCelebrationPopupModels();
        c->ShowPreview(false);
        if (engine::Camera* cam = c->previewCamera())
            cam->backgroundColor = UIModelController::kStageColor;
    }
    UIBaseScreen::Hide();
}

void CelebrationPopup::OnClickClose() {
    // Read before closing, since `pending` is shared and the next celebration overwrites it.
    const bool board = pending.kind == Kind::BoardUnlock;
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup(nullptr);
    // Several boards bought in one visit are celebrated one after the other.
    if (board) {
        // The board just shown was paid out before its popup opened, so it is not found again.
        // With A, B and C queued the order is C, B, A, and the chain ends at notset.
        const Helmets::HelmType next = QueuedBoardUnlock();
        if (next != Helmets::HelmType::notset) CelebrateQueuedBoardUnlock(next);
    }
}
