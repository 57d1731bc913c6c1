/*
 * Poses character figures on a stage far from the track and shows them through a preview camera of
 * its own. A request picks the anchor of its screen, takes the one reused card figure or makes a
 * new one from the template, and dresses it. The figure last placed and the figure last dressed
 * are remembered, and turning, framing and the choose clips act on those. A change of skin is
 * hidden behind short delays, which hold references because a figure may be gone when they end.
 * The carousel adds frozen neighbours beside the card and slides the card onto one of them.
 */
#include "ui/character/ModelPreview.h"

#include <algorithm>
#include <cmath>

#include "character/menu/AvatarAnimations.h"
#include "character/model/CharacterModel.h"
#include "character/view/RunnerFigure.h"
#include "core/DelayInvoke.h"
#include "core/Layers.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/NamedMessage.h"
#include "engine/Renderer.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "engine/Time.h"
#include "profile/PlayerInfo.h"
#include "ui/character/CharacterCardPanel.h"
#include "run/Game.h"
#include "ui/framework/ScreenServices.h"
#include "ui/framework/UIScreenController.h"

engine::Ref<UIModelController> UIModelController::_instance;

namespace {

constexpr const char* kModelTemplate = "Characters/Models/CharacterModel";
// Far below the track: the main camera never looks there.
const engine::Vector3 kStagePosition{0, -2000, 0};
}  // namespace
const engine::Color UIModelController::kStageColor{0.55f, 0.78f, 0.95f, 1};
namespace {

// Accepts a null parent, so look-ups can be chained and a missing anchor or slot simply gives
// null.
engine::GameObject* Child(engine::GameObject* parent, std::string_view name) {
    if (parent == nullptr) return nullptr;
    engine::Transform* t = parent->transform().Find(name);
    return t != nullptr ? &t->gameObject() : nullptr;
}

void DestroyChildren(engine::GameObject* go) {
    if (go == nullptr) return;
    engine::Transform& t = go->transform();
    // Counts down so that the remaining indices stay right whether a destroyed child leaves the
    // list at once or later.
    for (size_t i = t.childCount(); i-- > 0;)
        engine::Destroy(&t.GetChild(i)->gameObject());
}

void SetLayerRecursively(engine::GameObject& go, int layer) {
    // A negative index leaves the objects on the layers they have; Build treats a negative layer
    // the same way.
    if (layer < 0) return;
    go.SetLayer(layer);
    engine::Transform& t = go.transform();
    for (size_t i = 0; i < t.childCount(); ++i)
        SetLayerRecursively(t.GetChild(i)->gameObject(), layer);
}

// Names the results slot of a character. Any other type gives null, and _ActivateModel then places
// no results figure. The names must match the slots Build makes and ClearModels empties.
const char* RootOf(CharacterType c) {
    switch (c) {
        case CharacterType::Tabbo: return "Tabbo_Root";
        case CharacterType::Wuffel: return "Wuffel_Root";
        case CharacterType::Kittri: return "Kittri_Root";
        default: return nullptr;
    }
}

}  // namespace

UIModelController* UIModelController::Instance() {
    if (UIModelController* c = _instance.Get()) return c;
    // Without a world nothing can be created, so callers have to expect null here.
    if (engine::World::CurrentOrNull() == nullptr) return nullptr;
    engine::GameObject* go = engine::GameObject::Create("UIModelController");
    return go->AddComponent<UIModelController>();
}

void UIModelController::Awake() {
    // The first controller becomes the shared one. A second would still build its own anchors and
    // camera, but Instance() would not return it.
    if (_instance.Get() == nullptr) _instance = engine::Ref<UIModelController>(this);
    Build();
}

void UIModelController::OnDestroy() {
    // Guarded so that destroying a second controller does not drop the shared one.
    if (_instance.Get() == this) _instance.Reset();
}

void UIModelController::Start() {
    // The pooled card model is made half a second after start, as the menu settles, unless a
    // placement already needed it.
    engine::Ref<UIModelController> self(this);
    DelayInvoke::delayDo([self] {
        UIModelController* c = self.Get();
        // A placement within the half second has already made the figure; going on would hide it
        // while it may be on show.
        if (c == nullptr || c->pooled_.Get() != nullptr) return;
        if (engine::GameObject* go = c->GetCharojb()) go->SetActive(false);
    }, 0.5f, true);
}

void UIModelController::Build() {
    const int layer = Layers::Instance()._3DGUI;
    transform().SetPosition(kStagePosition);
    gameObject().SetLayer(std::max(layer, 0));
    // Objects of the stage go on the 3D GUI layer, the one layer the preview camera draws. Figures
    // added later must be moved there as well, which is why the placing methods end with
    // SetLayerRecursively.
    auto make = [&](std::string_view name, engine::GameObject* parent) {
        engine::GameObject* go =
            engine::GameObject::Create(name, parent != nullptr ? &parent->transform()
                                                               : &transform());
        if (layer >= 0) go->SetLayer(layer);
        return go;
    };
    characterAnchor_ = engine::Ref<engine::GameObject>(make("CharacterAnchor", nullptr));
    for (const char* n : {"pre", "cur", "next"})
        make(n, characterAnchor_.Get());
    // The anchors face the preview camera: a figure placed under them looks at the player.
    characterAnchor_.Get()->transform().SetLocalEulerAngles({0, 180, 0});
    // The neighbours stand just out of the preview's view on the carousel's ring, to the sides
    // and further back (the anchor is turned to face the camera, so local +x is the screen's
    // left and local -z away from it): the previous card on the left, the next on the right,
    // so that a card's figure slides off on the side the finger moves to.
    Child(characterAnchor_.Get(), "pre")->transform().SetLocalPosition({32, 0, -4});
    // The z of -4 matters to the carousel too: SlideTo judges its progress by the z distance
    // alone, so with both sides at z 0 a slide would end before it had moved.
    Child(characterAnchor_.Get(), "next")->transform().SetLocalPosition({-32, 0, -4});
    // One slot for each character that RootOf knows; the results figure stands in the slot of the
    // player's current character.
    gameOverAnchor_ = make("GameOverAnchor", nullptr);
    for (const char* n : {"Tabbo_Root", "Wuffel_Root", "Kittri_Root"})
        make(n, gameOverAnchor_.Get());
    // The results' figure faces the preview camera too.
    gameOverAnchor_.Get()->transform().SetLocalEulerAngles({0, 180, 0});
    celebrationAnchor_ = make("CelebrationPopupAnchor", nullptr);
    celebrationAnchor_.Get()->transform().SetLocalEulerAngles({0, 180, 0});
    // Left unturned, unlike the anchors above. A popup's own rotation has to bring the figure
    // round to the camera, as the 200 degrees of CharacterPopup::kIdleRotation do.
    tutorialAnchor_ = make("TutorialPopupAnchor", nullptr);
    pauseAnchor_ = make("PauseScreenAnchor", nullptr);
    subscribeAnchor_ = make("SubscribeAnchor", nullptr);
    make("cur", subscribeAnchor_.Get());
    subscribeAnchor_.Get()->transform().SetLocalEulerAngles({0, 180, 0});

    engine::GameObject* cam = make("PreviewCamera", nullptr);
    engine::Camera* c = cam->AddComponent<engine::Camera>();
    c->depth = 10;
    // A plain stage behind the figure.
    c->clearFlags = engine::CameraClearFlags::SolidColor;
    c->backgroundColor = kStageColor;
    // The mask is a set of bits, one for each layer: layer 5 would give 32. With a negative layer
    // the mask is 0 and the camera draws no layer.
    c->cullingMask = layer >= 0 ? (1 << layer) : 0;
    c->fieldOfView = 30;
    c->nearClipPlane = 0.3f;
    c->farClipPlane = 200;
    // The band between the menu's title and the panels, which keep it free.
    c->rect = {0, kPreviewBottom, 1, kPreviewHeight};
    camera_ = engine::Ref<engine::Camera>(c);
    c->SetEnabled(false);  // until a preview shows
    cam->transform().SetLocalPosition({0, 4, -30});
}

void UIModelController::ShowPreview(bool show) {
    engine::Camera* c = camera_.Get();
    if (c == nullptr) return;
    if (show) {
        // Another preview may have moved the camera's area or changed its stage.
        c->rect = {0, kPreviewBottom, 1, kPreviewHeight};
        c->backgroundColor = kStageColor;
    }
    c->SetEnabled(show);
}

// Shows the preview in a part of the screen given in fractions from 0 to 1. The edges are clamped,
// not the size, so an area that sticks out is cut and not shifted: x -0.2 with width 0.8 becomes x
// 0 with width 0.6. The new area and colour stay on the camera until ShowPreview(true) or another
// call here replaces them.
bool UIModelController::ShowPreviewIn(engine::Rect viewport, engine::Color background) {
    engine::Camera* c = camera_.Get();
    if (c == nullptr) return false;
    const float x0 = std::clamp(viewport.x, 0.0f, 1.0f);
    const float y0 = std::clamp(viewport.y, 0.0f, 1.0f);
    const float x1 = std::clamp(viewport.x + viewport.width, 0.0f, 1.0f);
    const float y1 = std::clamp(viewport.y + viewport.height, 0.0f, 1.0f);
    // The sum is finite only if each edge is, so one test covers a NaN in any of them. An area
    // wholly off the screen has equal edges after clamping; in both cases the camera goes off, so
    // no earlier preview stays visible.
    if (!std::isfinite(x0 + y0 + x1 + y1) || x1 <= x0 || y1 <= y0) {
        c->SetEnabled(false);
        return false;
    }
    c->rect = {x0, y0, x1 - x0, y1 - y0};
    c->clearFlags = engine::CameraClearFlags::SolidColor;
    c->backgroundColor = background;
    c->SetEnabled(true);
    return true;
}

void UIModelController::ShowAnchors(bool show) {
    // The tutorial anchor is not in this list, so a popup's figure is not affected by the switch.
    for (const auto& a : {characterAnchor_, gameOverAnchor_, celebrationAnchor_, pauseAnchor_,
                          subscribeAnchor_})
        if (engine::GameObject* go = a.Get()) go->SetActive(show);
}

engine::GameObject* UIModelController::GetCharojb() {
    // Makes the card figure on first use and again if it has been destroyed. It comes back active,
    // so a caller that wants it hidden must switch it off afterwards, as Start does.
    if (pooled_.Get() == nullptr) {
        engine::GameObject* go = engine::Instantiate(kModelTemplate, &transform());
        if (go == nullptr) return nullptr;  // logged by the template look-up
        pooled_ = go;
    }
    pooled_.Get()->SetActive(true);
    return pooled_.Get();
}

// An outfit above 0 is owned through its own unlock; 0, the default outfit, is owned once the
// character's collection is complete.
bool UIModelController::CardOwned(CharacterType type, int theme) {
    const PlayerInfo& p = PlayerInfo::Instance();
    return theme > 0 ? p.IsThemeUnlockedForCharacter(type, theme)
                     : p.IsCollectionComplete(type, 0);
}

AvatarAnimations* UIModelController::AvatarOf(CharacterModel& model) {
    return model.MenuAvatar();
}

void UIModelController::PlayIdle(CharacterModel& model, bool owned) {
    engine::Animation* anim = model.GetAnimation();
    if (anim == nullptr) return;
    anim->SetEnabled(true);
    // The figure's own menu avatar: over the results it plays its game-over entry clip once,
    // then its game-over loop (the stage's runner is hidden meanwhile); elsewhere an owned card
    // alternates the figure's idles (its first idle first), a locked one holds its breath pose
    // still.
    const UIScreenController* screens = UIScreenController::InstanceOrNull();
    // Decided by the screen on top at this moment, not by the anchor the figure stands under.
    const bool results = screens != nullptr && screens->GetTopScreenName() == "GameoverUI";
    if (AvatarAnimations* avatar = AvatarOf(model)) {
        if (results)
            avatar->StartGameOverAnimations();
        else if (owned)
            avatar->StartIdleAnimations(true, false);
        else
            avatar->StartCharacterScreenBreathAnimation(true);
        return;
    }
    // A figure without an avatar: its plain idle clip.
    const std::string_view clip =
        anim->GetState(RunnerFigure::kIdle) != nullptr ? RunnerFigure::kIdle : "idle";
    anim->Play(clip);
    // A locked card holds its breathing pose still.
    if (engine::AnimationState* s = anim->GetState(owned ? clip : "idle")) {
        if (!owned) anim->Play("idle");
        // The speed is written for owned cards too, because the same figure may have shown a
        // locked card before and would still be stopped at speed 0.
        s->speed = owned ? 1.0f : 0.0f;
    }
}

void UIModelController::Dress(CharacterModel& model, CharacterType type, int theme) {
    // The layer is set after the change of model, so that parts the change brings in are covered
    // as well and the preview camera sees them.
    model.ChangeCharacterModel(CharacterModel::ModelNameOf(engine::EnumInt(type)), theme);
    SetLayerRecursively(model.gameObject(), Layers::Instance()._3DGUI);
    // MainAvatar reads this, so the choose and upgrade clips play on whichever figure was dressed
    // here last.
    mainCharacter_ = engine::Ref<CharacterModel>(&model);
}

CharacterModel* UIModelController::_ActivateModel(CharacterType characterName, int modelIndex,
                                                 ModelScreen screen) {
    // A new placement normally clears the previous one. The celebration methods raise the flag
    // first, so what stands on the stage survives their call. The flag holds for one placement:
    // the else branch lowers it again.
    if (cached_.Get() != nullptr && !isShownInCelebrate)
        ClearModels();
    else
        isShownInCelebrate = false;
    screen_ = screen;
    engine::GameObject* parent = nullptr;
    switch (screen) {
        case ModelScreen::Character: parent = Child(characterAnchor_.Get(), "cur"); break;
        case ModelScreen::GameOver: {
            // The slot follows the profile's current character, not characterName, so the two
            // should agree for this screen.
            const auto current =
                static_cast<CharacterType>(PlayerInfo::Instance().currentCharacter());
            if (const char* root = RootOf(current)) parent = Child(gameOverAnchor_.Get(), root);
            break;
        }
        // Celebrations stand under the celebration anchor.
        case ModelScreen::CelebrationCharacterUnlock:
        case ModelScreen::CelebrationHelmUnlock:
        case ModelScreen::CelebrationHighScore:
        case ModelScreen::CelebrationTopRun: parent = celebrationAnchor_.Get(); break;
        // Screens without a case here place nothing and return null, although the clearing above
        // has already happened.
        default: break;
    }
    if (parent == nullptr) return nullptr;
    // The card screen reuses the one pooled figure; other screens get a fresh one, which
    // ClearModels later destroys with the contents of its anchor.
    engine::GameObject* go = screen == ModelScreen::Character
                                 ? GetCharojb()
                                 : engine::Instantiate(kModelTemplate, nullptr);
    if (go == nullptr) return nullptr;
    // The reused figure may come from another slot with another pose, so position, scale and
    // rotation are all set anew under the new parent.
    go->transform().SetParent(&parent->transform(), false);
    go->transform().SetLocalPosition({0, 0, 0});
    go->transform().SetLocalScale({1, 1, 1});
    go->transform().SetLocalEulerAngles(screen == ModelScreen::GameOver
                                            ? engine::Vector3{0, 0, 0}
                                            : engine::Vector3{-10, 0, 0});
    CharacterModel* model = go->GetComponent<CharacterModel>();
    if (model == nullptr) return nullptr;
    Dress(*model, characterName, modelIndex);
    // A card's idle is left to PopIn, which starts it once the new skin may be seen.
    if (screen != ModelScreen::Character) PlayIdle(*model, true);
    // The new figure faces the front, so the angle Drag accumulates starts from zero again.
    turn_ = 0;
    cached_ = engine::Ref<CharacterModel>(model);
    return model;
}

// Makes the profile's character and outfit the shown card and, through _ActivateModel, clears the
// figure placed before.
void UIModelController::ActivateHelmetModel() {
    PlayerInfo& p = PlayerInfo::Instance();
    shownCharacter_ = static_cast<CharacterType>(p.currentCharacter());
    shownTheme_ = p.currentThemeIndex();
    _ActivateModel(shownCharacter_, shownTheme_, ModelScreen::Helms);  // places nothing
}

void UIModelController::ShowHelmetMenuModel(Helmets::HelmType currentHelmShown,
                                            bool updateAnimation) {
    // Remembered even if there is no figure to put the board under.
    shownHelm_ = currentHelmShown;
    CharacterModel* m = cached_.Get();
    if (m == nullptr || !ScreenServices::changeMenuHelmet) return;
    // The board factory dresses a holder directly under the model (as a celebration's board).
    engine::Transform* holder = m->transform().Find(kMenuBoard);
    // The holder is found by name and reused, so repeated calls dress one board and do not stack
    // several under the figure.
    if (holder == nullptr) holder = &engine::GameObject::Create(kMenuBoard, &m->transform())->transform();
    ScreenServices::changeMenuHelmet(holder->gameObject(), currentHelmShown, m->GetAnimation(),
                                     updateAnimation);
}

// Empties the stage for the next placement. The pooled card figure is only hidden, because it is
// reused; the figures under the results, tutorial and celebration anchors were made for one
// showing and are destroyed. The subscribe figure and the carousel's neighbours are not touched
// here.
void UIModelController::ClearModels() {
    cached_.Reset();
    if (engine::GameObject* p = pooled_.Get()) p->SetActive(false);
    for (const char* root : {"Tabbo_Root", "Wuffel_Root", "Kittri_Root"})
        DestroyChildren(Child(gameOverAnchor_.Get(), root));
    DestroyChildren(tutorialAnchor_.Get());
    DestroyChildren(celebrationAnchor_.Get());
}

void UIModelController::ClearScreenModel() {
    // Keeps cached_, unlike ClearModels, so the card still counts as placed and the next change
    // goes through PopIn.
    if (engine::GameObject* p = pooled_.Get()) p->SetActive(false);
}

void UIModelController::ClearTutorialPopup() {
    DestroyChildren(tutorialAnchor_.Get());
}

// Brings a card to the stage in one of three ways. The card already shown just restarts its idle.
// If no figure is placed, one is placed but left hidden. Otherwise the standing figure is dressed
// anew by PopIn.
void UIModelController::ShowMenuCharacterModel(CharacterType charType, int themeIndex) {
    if (charType == shownCharacter_ && themeIndex == shownTheme_ && cached_.Get() != nullptr) {
        if (CharacterModel* m = mainCharacter_.Get()) PlayIdle(*m, CardOwned(charType, themeIndex));
        return;
    }
    const CharacterType previous = shownCharacter_;
    // Stored before the early exits below, so the shown card is right even when no figure can be
    // placed.
    shownCharacter_ = charType;
    shownTheme_ = themeIndex;
    if (cached_.Get() == nullptr) {
        CharacterModel* m = _ActivateModel(charType, themeIndex, ModelScreen::Character);
        if (m == nullptr) return;
        curCharacter_ = engine::Ref<CharacterModel>(m);
        if (engine::Animation* a = m->GetAnimation()) a->SetEnabled(false);
        m->gameObject().SetActive(false);  // the first placement is hidden
        return;
    }
    // A figure can be on the stage without a card having been shown, for example on the results.
    // The card is then only recorded and that figure is left alone.
    if (previous == CharacterType::None) return;
    PopIn(charType, themeIndex);
}

void UIModelController::PopIn(CharacterType type, int theme) {
    CharacterModel* m = curCharacter_.Get();
    if (m == nullptr) return;
    if (engine::Animation* a = m->GetAnimation()) a->SetEnabled(false);
    // Hidden before it is dressed, so the old skin is not seen turning into the new one.
    m->gameObject().SetActive(false);
    // After a carousel turn the figure stands under "pre" or "next": the new card is "cur".
    if (engine::GameObject* cur = Child(characterAnchor_.Get(), "cur");
        cur != nullptr && m->transform().parent() != &cur->transform()) {
        m->transform().SetParent(&cur->transform(), false);
        m->transform().SetLocalPosition({0, 0, 0});
    }
    Dress(*m, type, theme);
    cached_ = engine::Ref<CharacterModel>(m);
    const bool owned = CardOwned(type, theme);
    // The delayed steps hold references and look both objects up again, since the figure or the
    // controller may be destroyed while they wait.
    engine::Ref<CharacterModel> ref(m);
    engine::Ref<UIModelController> self(this);
    // Shown at scale zero for a moment so that the change of skin is not seen.
    DelayInvoke::delayDo([ref, self, owned] {
        CharacterModel* model = ref.Get();
        if (model == nullptr) return;
        model->gameObject().SetActive(true);
        // Read before it is set to zero and handed to the inner step, which puts it back 0.01
        // seconds later. A figure with a scale of its own therefore keeps it.
        const engine::Vector3 scale = model->transform().localScale();
        model->transform().SetLocalScale({0, 0, 0});
        PlayIdle(*model, owned);
        DelayInvoke::delayDo([ref, self, scale] {
            if (CharacterModel* md = ref.Get()) md->transform().SetLocalScale(scale);
            // Framed only now: at scale zero the figure's bounds have no height to measure the
            // camera distance from.
            if (UIModelController* c = self.Get()) c->FrameCamera();
        }, 0.01f, true);
    }, 0.02f, true);
}

// Hides the figure at once, then shows the card when the info panel's delay is over. If nothing is
// placed yet, the first call places the figure so that PopIn has one to work with.
void UIModelController::SetCurCharacterToCard(CharacterType charType, int themeIndex) {
    if (cached_.Get() == nullptr) ShowMenuCharacterModel(charType, themeIndex);
    if (CharacterModel* m = curCharacter_.Get()) {
        if (engine::Animation* a = m->GetAnimation()) a->SetEnabled(false);
        m->gameObject().SetActive(false);
        m->transform().SetLocalPosition({0, 0, 0});
    }
    engine::Ref<UIModelController> self(this);
    DelayInvoke::delayDo([self, charType, themeIndex] {
        UIModelController* c = self.Get();
        if (c == nullptr) return;
        // Set inside the delay, so until it ends the shown card is still the earlier one, unless
        // the first placement above has already changed it.
        c->shownCharacter_ = charType;
        c->shownTheme_ = themeIndex;
        c->turn_ = 0;
        if (CharacterModel* m = c->curCharacter_.Get())
            m->transform().SetLocalEulerAngles({-10, 0, 0});
        c->PopIn(charType, themeIndex);
    }, kInfoPanelDelay, true);
}

void UIModelController::SetCardCharacterToCur() {
    // The neighbours are destroyed while the card figure is just hidden, ready for the next card.
    RemoveCarouselNeighbours();
    if (CharacterModel* m = curCharacter_.Get()) {
        if (engine::Animation* a = m->GetAnimation()) a->SetEnabled(false);
        m->gameObject().SetActive(false);
    }
}

CharacterModel* UIModelController::ActivateGameOverModel() {
    const PlayerInfo& p = PlayerInfo::Instance();
    return _ActivateModel(static_cast<CharacterType>(p.currentCharacter()), p.currentThemeIndex(),
                         ModelScreen::GameOver);
}

CharacterModel* UIModelController::ShowCharacterInCelebration(CharacterType charType,
                                                              int themeIndex,
                                                              ModelScreen screen) {
    // Keeps _ActivateModel from clearing the stage, so the card behind the celebration stays.
    // Earlier celebration figures stay as well, so DeactivateCelebrationPopupModels has to run
    // between two celebrations.
    isShownInCelebrate = true;
    CharacterModel* m = _ActivateModel(charType, themeIndex, screen);
    if (m != nullptr) FrameCamera();
    return m;
}

void UIModelController::DeactivateCelebrationPopupModels() {
    // The routines are stopped before the figures they move are destroyed, and the handles are
    // emptied so that no later call stops an old one.
    StopRoutine(poseLoop_);
    StopRoutine(bragRun_);
    poseLoop_ = {};
    bragRun_ = {};
    isShownInCelebrate = false;
    celebrationHelm_ = Helmets::HelmType::notset;
    DestroyChildren(tutorialAnchor_.Get());
    DestroyChildren(celebrationAnchor_.Get());
}

namespace {

struct Pose {
    engine::Vector3 rotation, offset;
};
// The three celebration poses, relative to the anchor that faces the camera: turned a little
// to one side, in profile, and a little to the other side. The figure stands at the anchor
// (its feet at the origin); a new best score shows it once, turned a little more.
constexpr Pose kPoses[3] = {{{0, 25, 0}, {0, 0, 0}},
                            {{0, -70, 0}, {0, 0.5f, 0}},
                            {{0, -30, 0}, {0, 0, 0}}};
constexpr Pose kHighScorePose = {{5, 30, 0}, {0, 0, 0}};
constexpr engine::Vector3 kPoseBase{0, 0, 0};

}  // namespace

void UIModelController::UpdateCelebrationRotation(engine::GameObject* go,
                                                  engine::Vector3 charRotation,
                                                  engine::Vector3 charPosition,
                                                  engine::Vector3 charPositionOffset,
                                                  engine::Vector3 /*backgroundRotationOffset*/) {
    if (go == nullptr) return;
    // The values are local to the anchor, which already faces the camera, so a rotation of zero
    // looks straight at the player.
    go->transform().SetLocalEulerAngles(charRotation);
    go->transform().SetLocalPosition(charPosition + charPositionOffset);
}

// Takes its reference by value because the routine outlives the call that starts it. The loop ends
// by itself when the figure is gone, and StartPoseLoop or the end of the celebration can stop it
// earlier.
engine::Routine UIModelController::AnimateUnlockBackground(engine::Ref<engine::GameObject> go) {
    // A new best score is posed once and the routine ends, so the figure holds still.
    if (screen_ == ModelScreen::CelebrationHighScore) {
        UpdateCelebrationRotation(go.Get(), kHighScorePose.rotation, kPoseBase,
                                  kHighScorePose.offset, {});
        co_return;
    }
    while (engine::GameObject* model = go.Get()) {
        // The step counts up and the remainder picks the pose: steps 0, 1, 2 and 3 give poses 0,
        // 1, 2 and 0 again, each held for kPoseSeconds.
        const Pose& p = kPoses[poseStep_ % 3];
        UpdateCelebrationRotation(model, p.rotation, kPoseBase, p.offset, {});
        ++poseStep_;
        co_await engine::WaitForSeconds(UIModelController::kPoseSeconds);
    }
}

engine::Routine UIModelController::AnimateRunningCharacterForBragCelebration(
    engine::Ref<engine::GameObject> /*model*/) {
    co_await engine::NextFrame();
}

void UIModelController::StartPoseLoop(engine::GameObject* model) {
    // Any earlier loop ends first, otherwise two would share poseStep_ and skip poses. Passing
    // null therefore just stops the posing.
    StopRoutine(poseLoop_);
    poseStep_ = 0;
    if (model == nullptr) return;
    poseLoop_ = StartRoutine(AnimateUnlockBackground(engine::Ref<engine::GameObject>(model)));
}

CharacterModel* UIModelController::ActivateCelebrationHelmWithStripes(Helmets::HelmType helmType,
                                                                      ModelScreen screen) {
    isShownInCelebrate = true;
    celebrationHelm_ = helmType;
    const PlayerInfo& p = PlayerInfo::Instance();
    // A new best score belongs to the character being played. Other celebrations use the card on
    // show, or the played character if no card has been shown yet.
    CharacterType who = screen == ModelScreen::CelebrationHighScore ||
                                shownCharacter_ == CharacterType::None
                            ? static_cast<CharacterType>(p.currentCharacter())
                            : shownCharacter_;
    CharacterModel* m = _ActivateModel(who, p.currentThemeIndex(), screen);
    if (m == nullptr) return nullptr;
    // The unlocked board stands under the figure's feet, through the board factory of the menu.
    if (helmType != Helmets::HelmType::notset) {
        // The board factory is an optional service. Without it the figure is still shown, and the
        // warning is logged once for each controller.
        if (ScreenServices::dressCelebrationBoard) {
            engine::GameObject* holder =
                engine::GameObject::Create(kCelebrationBoard, &m->transform());
            ScreenServices::dressCelebrationBoard(*holder, helmType);
            // Repeated for the board, because Dress set the layers before the holder existed.
            SetLayerRecursively(*holder, Layers::Instance()._3DGUI);
        } else if (!boardFactoryMissingLogged_) {
            boardFactoryMissingLogged_ = true;
            engine::Debug::LogWarning(
                "UIModelController: nothing dresses the board; the celebration shows none");
        }
    }
    FrameCamera();
    return m;
}

// The subscribe figure is not stored anywhere: it is the first child of the anchor's "cur" slot,
// and null means it has not been made yet.
engine::GameObject* UIModelController::SubscribeModel() const {
    engine::GameObject* cur = Child(subscribeAnchor_.Get(), "cur");
    if (cur == nullptr || cur->transform().childCount() == 0) return nullptr;
    return &cur->transform().GetChild(0)->gameObject();
}

// Creates the figure on the first call that shows it; later calls only switch it on or off. Hiding
// before any show creates nothing. The figure does not go into cached_, so Drag and FrameCamera
// pass it by and FrameSubscribeCamera frames it.
void UIModelController::ShowSubscribeModel(bool isShow) {
    engine::GameObject* model = SubscribeModel();
    if (model == nullptr && isShow) {
        // The anchor's figure is made on the first show: the player's own runner, dressed.
        engine::GameObject* cur = Child(subscribeAnchor_.Get(), "cur");
        if (cur == nullptr) return;
        model = engine::Instantiate(kModelTemplate, &cur->transform());
        if (model == nullptr) return;  // logged by the template look-up
        model->transform().SetLocalPosition({0, 0, 0});
        model->transform().SetLocalScale({1, 1, 1});
        model->transform().SetLocalEulerAngles({-10, 20, 0});
        if (CharacterModel* m = model->GetComponent<CharacterModel>()) {
            const PlayerInfo& p = PlayerInfo::Instance();
            m->ChangeCharacterModel(CharacterModel::ModelNameOf(p.currentCharacter()),
                                    p.currentThemeIndex());
            SetLayerRecursively(*model, Layers::Instance()._3DGUI);
            PlayIdle(*m, true);
        }
    }
    if (model != nullptr) model->SetActive(isShow);
}

// ---------------------------------------------------------------- scroll list relays

void UIScrollClick::Reflect(engine::FieldList<UIScrollClick>& f) {
    f("target", &UIScrollClick::target);
}

void UIScrollClick::OnPointerClick(engine::PointerEventData& e) {
    // During a touch the first finger's position is used; with no touch, as with a mouse, the
    // event's own position is.
    lastPosition = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position
                                                   : e.position;
    ++clicks;
    // The click is counted even without a target. The message carries this object, so the receiver
    // can tell which entry was pressed.
    if (engine::GameObject* t = target.Get())
        engine::BroadcastMessage(*t, kMessage, &gameObject());
}

void UIModelController::SelectCharacterForPlay(CharacterType characterType, int themeIndex) {
    PlayerInfo& p = PlayerInfo::Instance();
    // The profile is written first, because the figures below dress themselves from it. Outside a
    // game there is nothing to redress and the profile alone changes.
    p.currentCharacter(engine::EnumInt(characterType));
    p.currentThemeIndex(themeIndex);
    if (Game::Instance() == nullptr) return;
    std::vector<RunnerFigure*> figures;
    if (engine::World* w = engine::World::CurrentOrNull()) w->FindObjectsOfType(figures);
    for (RunnerFigure* f : figures)
        if (CharacterModel* m = f->model()) m->ChangeCharacterOfPlayByPlayerInfo();
}

void UIModelController::SelectThemeForCurrentCharacterModel(int themeIndex) {
    // Applies to the shown character, so a caller must first be sure that this is the character it
    // means, as CharacterScreenManager::SelectCharacter is.
    shownTheme_ = themeIndex;
    SelectCharacterForPlay(shownCharacter_, themeIndex);
}

CharacterModel* UIModelController::ActivateModelOnlyShow(CharacterType characterName,
                                                         int modelIndex,
                                                         std::string_view posname) {
    // Borrows the pooled card figure for the named slot ("pre", "cur" or "next"), which takes it
    // away from wherever it stood. The shown card and the cached figure are not updated, so it
    // counts as display only.
    engine::GameObject* parent = Child(characterAnchor_.Get(), posname);
    if (parent == nullptr) return nullptr;
    engine::GameObject* go = GetCharojb();
    if (go == nullptr) return nullptr;
    go->transform().SetParent(&parent->transform(), false);
    go->transform().SetLocalPosition({0, 0, 0});
    go->transform().SetLocalScale({1, 1, 1});
    go->transform().SetLocalEulerAngles({-10, 0, 0});
    CharacterModel* model = go->GetComponent<CharacterModel>();
    if (model == nullptr) return nullptr;
    model->ChangeCharacterModel(CharacterModel::ModelNameOf(engine::EnumInt(characterName)),
                                modelIndex);
    // Takes the layer of the slot, which Build put on the preview's layer.
    SetLayerRecursively(*go, parent->layer());
    if (engine::Animation* a = model->GetAnimation()) a->SetEnabled(true);
    model->CharacterScreenBreathAnimation(false);
    return model;
}

// Makes a separate figure for a popup, with the whole pose given by the caller. It is not
// remembered here: the caller keeps the result, and it lives until the tutorial anchor is emptied
// by ClearTutorialPopup, ClearModels or the end of a celebration.
CharacterModel* UIModelController::InstantiateCharacterModelForPopup(
    CharacterType characterName, int modelVersion, ModelScreen screen, engine::Vector3 position,
    engine::Vector3 rotation, engine::Vector3 scale) {
    engine::GameObject* anchor = tutorialAnchor_.Get();
    if (anchor == nullptr) return nullptr;
    engine::GameObject* go = engine::Instantiate(kModelTemplate, &anchor->transform());
    if (go == nullptr) return nullptr;  // logged by the template look-up
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalScale(scale);
    go->transform().SetLocalEulerAngles(rotation);
    CharacterModel* model = go->GetComponent<CharacterModel>();
    if (model == nullptr) return nullptr;
    model->ChangeCharacterModel(CharacterModel::ModelNameOf(engine::EnumInt(characterName)),
                                modelVersion);
    SetLayerRecursively(*go, anchor->layer());
    (void)screen;  // the screen only picks the idle set, which the popup starts itself
    return model;
}

void UIModelController::ReSetCharacterScreenAnimation(bool isClockDir) {
    (void)isClockDir;
    CharacterModel* m = curCharacter_.Get();
    if (m == nullptr) return;
    // Returns the card to its breathing pose and hides the "food" prop if the figure has one.
    m->CharacterScreenBreathAnimation(false);
    if (engine::Animation* a = m->GetAnimation())
        if (engine::Transform* food = a->transform().Find("food"))
            food->gameObject().SetActive(false);
}

void UIModelController::Drag(float pixels) {
    CharacterModel* m = cached_.Get();
    // A value that is not finite is dropped, because it would stay in turn_ and spoil each later
    // drag.
    if (m == nullptr || !std::isfinite(pixels)) return;
    // A quarter of a degree for each pixel, against the drag's sign: 100 pixels to the right take
    // 25 degrees off. The remainder keeps the angle between -360 and 360 however long the player
    // drags.
    turn_ = std::fmod(turn_ - pixels * 0.25f, 360.0f);
    // Only the turn changes; the tilt given at placement is kept.
    engine::Vector3 e = m->transform().localEulerAngles();
    m->transform().SetLocalEulerAngles({e.x, turn_, e.z});
}

void UIModelController::FrameCamera() {
    FrameCameraOn(cached_.Get());
}

void UIModelController::FrameSubscribeCamera() {
    engine::GameObject* go = SubscribeModel();
    FrameCameraOn(go != nullptr ? go->GetComponent<CharacterModel>() : nullptr);
}

// Fits the camera to the figure by joining the world bounds of its visible renderers and standing
// back by the distance their height needs. It measures the figure as it is now, so it has to run
// after dressing and scaling.
void UIModelController::FrameCameraOn(CharacterModel* m) {
    engine::Camera* c = camera_.Get();
    if (m == nullptr || c == nullptr) return;
    std::vector<engine::Renderer*> renderers;
    m->gameObject().GetComponentsInChildren(renderers, false);
    bool any = false;
    engine::Bounds b;
    for (engine::Renderer* r : renderers) {
        if (!r->isActiveAndEnabled()) continue;
        const engine::Bounds rb = r->bounds();
        // The first box is taken over whole; growing the empty starting box instead would draw the
        // origin into the bounds, far from this stage.
        if (!any) {
            b = rb;
            any = true;
        } else {
            b.Encapsulate(rb.min());
            b.Encapsulate(rb.max());
        }
    }
    if (!any) return;
    // Stand back far enough that the figure's height fills four fifths of the view.
    const float height = std::max(b.size().y, 0.5f);
    const float half = 0.5f * height / 0.8f;
    // Half the visible height divided by the tangent of half the viewing angle. For a figure 2
    // units high half is 1.25, and at 30 degrees the distance is about 4.67.
    const float distance = half / std::tan(c->fieldOfView * 0.5f * 3.14159265f / 180.0f);
    // Measured from the figure's near side, hence the extra half depth: a figure 1 unit deep puts
    // that camera about 5.17 units in front of its centre.
    c->transform().SetPosition({b.center.x, b.center.y, b.center.z - distance - b.extents.z});
    c->transform().SetRotation(engine::Quaternion());
}

AvatarAnimations* UIModelController::MainAvatar() const {
    CharacterModel* m = mainCharacter_.Get();
    return m != nullptr ? AvatarOf(*m) : nullptr;
}

namespace {
// Returns false so that callers can pass it straight on; the warning appears once in the process,
// however often a clip is asked for.
bool LogNoAvatar() {
    static bool logged = false;
    if (!logged)
        engine::Debug::LogWarning("UIModelController: the shown figure has no menu avatar; "
                                  "no choose or upgrade clip plays");
    logged = true;
    return false;
}
}  // namespace

bool UIModelController::CharacterScreenChooseAnimation() {
    AvatarAnimations* a = MainAvatar();
    if (a == nullptr) return LogNoAvatar();
    a->StartChooseCharAnimation();
    return true;
}

bool UIModelController::CharacterScreenUpgradeAnimation() {
    AvatarAnimations* a = MainAvatar();
    if (a == nullptr) return LogNoAvatar();
    a->StartUpgradeCharAnimation();
    return true;
}

void ModelPreviewDrag::OnDrag(engine::PointerEventData& e) {
    if (UIModelController* c = UIModelController::InstanceOrNull()) c->Drag(e.delta.x);
}

void ModelPreviewDrag::OnEndDrag(engine::PointerEventData& e) {
    // Measured from the press to the release, so a drag that goes out and comes back does not
    // count as a swipe.
    const float travel = e.position.x - e.pressPosition.x;
    if (!std::isfinite(travel) || std::abs(travel) < kSwipePixels) return;
    // Only the card panel pages through cards; other previews only turn.
    const UIScreenController* screens = UIScreenController::InstanceOrNull();
    if (screens == nullptr ||
        screens->GetCurrentPopupName() != CharacterUpgradeCardInfo::kPopupName)
        return;
    // A swipe to the left has negative travel and brings the next card, one to the right the
    // previous card.
    if (CharacterUpgradeCardInfo* panel = CharacterUpgradeCardInfo::instance())
        panel->ShowNeighbourCard(travel < 0 ? 1 : -1);
}

// ---------------------------------------------------------------- the card carousel

bool UIModelController::Turn(std::function<void()> arrived) {
    // Forward slides the card onto the "pre" side and back onto the "next" side; both share
    // StartTurn.
    return StartTurn(true, std::move(arrived));
}

bool UIModelController::TurnBack(std::function<void()> arrived) {
    return StartTurn(false, std::move(arrived));
}

// Tells whether the carousel can turn, which needs a figure in each of the three slots. It also
// prepares the turn: the figure in "cur" becomes the current one and goes back to its resting
// place and angle.
bool UIModelController::CheckChoice() {
    engine::GameObject* anchor = characterAnchor_.Get();
    for (const char* n : {"pre", "cur", "next"}) {
        engine::GameObject* side = Child(anchor, n);
        if (side == nullptr || side->transform().childCount() == 0) return false;
    }
    engine::Transform* first = Child(anchor, "cur")->transform().GetChild(0);
    CharacterModel* card = first->gameObject().GetComponent<CharacterModel>();
    if (card == nullptr) return false;
    curCharacter_ = engine::Ref<CharacterModel>(card);
    card->transform().SetLocalPosition({0, 0, 0});
    card->transform().SetLocalEulerAngles({-10, 0, 0});
    return true;
}

namespace {

engine::Routine OneFrame() {
    co_await engine::NextFrame();
}

// Moves the figure under `side`, keeping where it stands, then eases it to the side's origin
// once a frame until it is within `arrive` along z.
engine::Routine SlideTo(engine::Ref<engine::GameObject> figure, engine::Ref<engine::GameObject> side,
                        float arrive, std::function<void()> arrived) {
    // With either object missing the routine ends without calling `arrived`.
    if (figure.Get() == nullptr || side.Get() == nullptr) co_return;
    // The world position is kept, so the figure does not jump. Coming from "cur" to "pre", its
    // local position starts at (-32, 0, 4), the reverse of that slot's offset.
    figure.Get()->transform().SetParent(&side.Get()->transform(), true);
    while (engine::GameObject* g = figure.Get()) {
        const engine::Vector3 p = g->transform().localPosition();
        // All axes shrink by the same share, so z can stand for the whole way.
        if (std::abs(p.z) <= arrive) break;
        // Each frame covers a fixed share of what is left, so the figure slows down as it nears.
        // With a step of 0.02 seconds the share is a tenth: x goes from -32 to -28.8 and z from 4
        // to 3.6. It would never quite reach zero, hence the threshold and the exact placing
        // below.
        g->transform().SetLocalPosition(
            engine::Vector3::Lerp(p, {0, 0, 0}, 5 * engine::Time::fixedDeltaTime()));
        co_await engine::NextFrame();
    }
    if (engine::GameObject* g = figure.Get()) g->transform().SetLocalPosition({0, 0, 0});
    // One more frame passes at the final place before `arrived` runs. It also runs if the figure
    // was destroyed on the way, so a handler must not count on the figure being there.
    co_await engine::NextFrame();
    if (arrived) arrived();
}

}  // namespace

bool UIModelController::StartTurn(bool forward, std::function<void()> arrived) {
    // CheckChoice does more than test: it sets curCharacter_ and straightens the card, and the
    // slide below relies on both.
    if ((TurnOn && Turnoff) || !CheckChoice()) return false;
    (forward ? TurnOn : Turnoff) = true;
    // An unfinished slide is stopped, so two routines do not pull at one figure. The stopped
    // slide's `arrived` is then not called.
    for (engine::RoutineHandle& h : turnRoutines_) {
        StopRoutine(h);
        h = {};
    }
    engine::GameObject* side = Child(characterAnchor_.Get(), forward ? "pre" : "next");
    // The figure the card slides onto makes room for it.
    for (size_t i = side->transform().childCount(); i-- > 0;) {
        engine::GameObject& child = side->transform().GetChild(i)->gameObject();
        // The controller marks the figures made by PlaceCarouselNeighbours. Checking for it spares
        // the card figure, which stands on a side after a turn.
        if (child.GetComponent<CharacterScreenController>() != nullptr) engine::Destroy(&child);
    }
    turnRoutines_[0] = StartRoutine(OneFrame());  // the new card comes to "cur" when shown
    turnRoutines_[1] = StartRoutine(SlideTo(engine::Ref<engine::GameObject>(
                                                &curCharacter_.Get()->gameObject()),
                                            engine::Ref<engine::GameObject>(side), charMoveDis,
                                            std::move(arrived)));
    turnRoutines_[2] = StartRoutine(OneFrame());
    return true;
}

// Puts frozen figures of the previous and next card beside the current one, replacing those
// already there. Both sides must be filled for a turn to be possible, since CheckChoice refuses an
// empty slot.
void UIModelController::PlaceCarouselNeighbours(CharacterType preType, int preTheme,
                                                CharacterType nextType, int nextTheme) {
    RemoveCarouselNeighbours();
    const int layer = Layers::Instance()._3DGUI;
    const std::pair<const char*, std::pair<CharacterType, int>> sides[2] = {
        {"pre", {preType, preTheme}}, {"next", {nextType, nextTheme}}};
    for (const auto& [name, card] : sides) {
        engine::GameObject* side = Child(characterAnchor_.Get(), name);
        // None leaves the side empty, as for a card that has no neighbour there.
        if (side == nullptr || card.first == CharacterType::None) continue;
        engine::GameObject* go = engine::Instantiate(kModelTemplate, &side->transform());
        if (go == nullptr) return;  // logged by the template look-up
        go->transform().SetLocalPosition({0, 0, 0});
        go->transform().SetLocalScale({1, 1, 1});
        go->transform().SetLocalEulerAngles({-10, 0, 0});
        if (CharacterModel* m = go->GetComponent<CharacterModel>())
            m->ChangeCharacterModel(CharacterModel::ModelNameOf(engine::EnumInt(card.first)),
                                    card.second);
        SetLayerRecursively(*go, layer);
        // Comes last because Initialize gathers the animation and the renderers that the figure
        // has at that moment, so it must already be dressed.
        go->AddComponent<CharacterScreenController>()->Initialize(RunnerFigure::kIdle, 0.6f,
                                                                   0.7f);
    }
}

void UIModelController::RemoveCarouselNeighbours() {
    for (const char* n : {"pre", "next"}) {
        engine::GameObject* side = Child(characterAnchor_.Get(), n);
        if (side == nullptr) continue;
        for (size_t i = side->transform().childCount(); i-- > 0;) {
            engine::GameObject& child = side->transform().GetChild(i)->gameObject();
            // The pooled card figure may be parked under a side after a turn; it carries no such
            // controller and so is kept for reuse.
            if (child.GetComponent<CharacterScreenController>() != nullptr) engine::Destroy(&child);
        }
    }
}

// ---------------------------------------------------------------- the idle-freeze

void CharacterScreenController::Initialize(std::string_view idleClip, float characterFadeFactor,
                                           float shadowFadeFactor) {
    _characterFadeFactor = characterFadeFactor;
    _shadowFadeFactor = shadowFadeFactor;
    _idleClip = std::string(idleClip);
    _animation = engine::Ref<engine::Animation>(GetComponentInChildren<engine::Animation>());
    // The idle is set up as a normal running loop first; the SetFreeze(1) at the end then stops
    // it. A figure without the clip is still tinted and faded.
    if (engine::AnimationState* s = idleState()) {
        s->enabled = true;
        s->speed = 1;
        s->weight = 1;
        s->wrapMode = engine::WrapMode::Loop;
    } else {
        static bool logged = false;
        if (!logged)
            engine::Debug::LogWarning("CharacterScreenController: the figure has no clip \"" +
                                      _idleClip + "\"; it freezes without an idle");
        logged = true;
    }
    std::vector<engine::Renderer*> renderers;
    gameObject().GetComponentsInChildren(renderers, true);
    _materials.clear();
    for (engine::Renderer* r : renderers) {
        // The shadow is kept out of the list because it fades through its own property and factor.
        if (r->gameObject().name() == "shadowPlane_blob") {
            _shadow = engine::Ref<engine::Renderer>(r);
            continue;
        }
        r->material().SetColor("_Color", _overlayColor);
        _materials.emplace_back(r);
    }
    SetFreeze(1);
}

// Looked up by name on each use and null without an animation or clip, so callers have to check.
engine::AnimationState* CharacterScreenController::idleState() const {
    engine::Animation* a = _animation.Get();
    return a != nullptr ? a->GetState(_idleClip) : nullptr;
}

// Sets how frozen the figure is, from 0 (moving) to 1 (still and fully faded), and is meant to be
// called with changing values. The direction of the change decides what happens to the clip, and
// the previous call's direction shows whether it has just begun.
void CharacterScreenController::SetFreeze(float freeze) {
    // A value that is not finite counts as fully frozen, so it cannot reach the clip's time or the
    // materials.
    if (!std::isfinite(freeze)) freeze = 1;
    freeze = std::clamp(freeze, 0.0f, 1.0f);
    // Compared with the previous value before that is overwritten. An unchanged value counts as
    // neither direction, so the next change is treated as a new beginning.
    _freezing = freeze > _freeze;
    _defreezing = freeze < _freeze;
    _freeze = freeze;
    if (engine::AnimationState* s = idleState()) {
        if (freeze < 1) {
            // Only the first step of thawing restarts the idle from its beginning; restarting on
            // each step would hold the clip near its first frame.
            if (_defreezing && !_wasDefreezing) {
                s->enabled = true;
                s->wrapMode = engine::WrapMode::Loop;
                s->speed = 1;
                s->time = 0;
            }
            // Only the first step of freezing picks the frame, and later steps keep it. Starting
            // at 0.3 with a clip of 2 seconds holds it at 0.6 seconds.
            if (_freezing && !_wasFreezing) {
                // Held on the frame its fraction points at.
                s->wrapMode = engine::WrapMode::ClampForever;
                s->speed = 0;
                s->time = freeze * s->length();
            }
            s->enabled = true;
        } else {
            // Reaching 1 in a single step stops the clip where it is. After gradual steps it is
            // already held, so its speed and time are left as they are.
            if (!_wasFreezing) {
                s->enabled = true;
                s->speed = 0;  // held where it stands
            }
            s->enabled = _wasFreezing || s->enabled;
        }
    }
    _wasFreezing = _freezing;
    _wasDefreezing = _defreezing;
    // The fade follows the freeze in proportion: with a factor of 0.6 and a freeze of 0.5 the
    // materials get 0.3. References are checked because parts of the figure may be gone by now.
    for (const auto& r : _materials)
        if (engine::Renderer* m = r.Get()) m->material().SetFloat("_ShiftColor",
                                                                  _characterFadeFactor * freeze);
    if (engine::Renderer* s = _shadow.Get()) s->material().SetFloat("_Fade",
                                                                    _shadowFadeFactor * freeze);
}

void CharacterScreenController::OnDestroy() {
    _shadow.Reset();
}
