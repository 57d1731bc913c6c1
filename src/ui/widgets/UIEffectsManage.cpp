/*
 * Prepares the reward, payment, upgrade and runner particle effects and plays them at a given
 * place. Awake collects the templates found below this object; Start then runs StartUp, which
 * readies the working instances over several frames, with progress in steps_ and the end marked by
 * XGlobal::CoinEffectLoaded. The play methods look up such an instance, move it and start it, so a
 * call does nothing before its step is done or when its template is missing. Each effect has one
 * working instance, shared by all its plays.
 */
#include "ui/widgets/UIEffectsManage.h"

#include <string>

#include "core/GlobalInit.h"
#include "definitions/XGlobal.h"
#include "character/view/CharacterRendering.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "run/Game.h"

engine::Ref<UIEffectsManage> UIEffectsManage::instance_;

namespace {

// The particle systems below `group`, by the kind their object is named after.
std::vector<CoinFly> Templates(engine::Transform& root, std::string_view group) {
    std::vector<CoinFly> out;
    engine::Transform* g = root.Find(group);
    if (g == nullptr) return out;
    for (engine::Transform* c : g->children()) {
        auto* ps = c->gameObject().GetComponent<engine::ParticleSystem>();
        const auto type = engine::EnumParse<fly_type>(c->gameObject().name());
        // The child's name is the key: it must parse as a fly_type, such as Coin, and the particle
        // system must sit on the child itself. Others are logged and left out.
        if (ps == nullptr || !type) {
            GlobalInit::LogError("UIEffectsManage: no effect of a known kind at " +
                                 std::string(group) + "/" + c->gameObject().name());
            continue;
        }
        out.push_back({*type, ps});
    }
    return out;
}

engine::ParticleSystem* Single(engine::Transform& root, std::string_view path) {
    engine::Transform* t = root.Find(path);
    // A missing path gives null; Quiet, the copying methods and PlayAt all accept null, so that
    // effect just stays silent.
    return t != nullptr ? t->gameObject().GetComponent<engine::ParticleSystem>() : nullptr;
}

void Quiet(engine::ParticleSystem* ps) {
    if (ps == nullptr) return;
    // Switched off on the template too, so that a copy made from it does not start by itself.
    ps->playOnAwake = false;
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

}  // namespace

void UIEffectsManage::Reflect(engine::FieldList<UIEffectsManage>& f) {
    f("dodgeOffset", &UIEffectsManage::dodgeOffset_)("jumpOffset", &UIEffectsManage::jumpOffset_)(
        "slideOffset", &UIEffectsManage::slideOffset_)(
        "fallInWaterOffset", &UIEffectsManage::fallInWaterOffset_)(
        "CharUpgradePoweroffset", &UIEffectsManage::CharUpgradePoweroffset)(
        "SceneBg", &UIEffectsManage::SceneBg);
}

void UIEffectsManage::Awake() {
    if (instance_.Get() == nullptr) instance_ = this;
    engine::Transform& root = transform();
    // The Move effects are not stopped in Awake but in MakeList, which uses them without copying.
    mCoinPrefab_move = Templates(root, "Move");
    mCoinPrefab_Get = Templates(root, "Get");
    mCoinPrefab_Pay = Templates(root, "Pay");
    mVFX_UI__Prop_levelUp = Single(root, "UI/PropLevelUp");
    mVFX_UI_Char_Unlock = Single(root, "UI/CharUnlock");
    mVFX_UI_Char_UpgradePower = Single(root, "UI/CharUpgradePower");
    // Each runner effect is kept beside its offset; PlayAtRunner takes the offset from here and
    // the particle system from the copy.
    mVFX_Char_Dodge = {Single(root, "Char/Dodge"), dodgeOffset_};
    mVFX_Char_Jump = {Single(root, "Char/Jump"), jumpOffset_};
    mVFX_Char_Slide = {Single(root, "Char/Slide"), slideOffset_};
    mVFX_Char_FallInWater = {Single(root, "Char/FallInWater"), fallInWaterOffset_};
    // The templates themselves never play; only their working copies do.
    for (const auto* list : {&mCoinPrefab_Get, &mCoinPrefab_Pay})
        for (const CoinFly& f : *list)
            Quiet(f.ps.Get());
    for (auto* ps :
         {mVFX_UI__Prop_levelUp.Get(), mVFX_UI_Char_Unlock.Get(), mVFX_UI_Char_UpgradePower.Get(),
          mVFX_Char_Dodge.ps.Get(), mVFX_Char_Jump.ps.Get(), mVFX_Char_Slide.ps.Get(),
          mVFX_Char_FallInWater.ps.Get()})
        Quiet(ps);
}

void UIEffectsManage::Start() {
    StartRoutine(StartUp());
}

engine::ParticleSystem* UIEffectsManage::Copy(engine::ParticleSystem* from) {
    if (from == nullptr) return nullptr;
    engine::ParticleSystem* ps = engine::Instantiate(*from, &transform());
    Quiet(ps);
    return ps;
}

engine::ParticleSystem* UIEffectsManage::CopyLoose(engine::ParticleSystem* from) {
    if (from == nullptr) return nullptr;
    // Without a parent, the copy does not move along with this object.
    engine::ParticleSystem* ps = engine::Instantiate(*from, nullptr);
    Quiet(ps);
    // Out in the run's world: the world's layer, puffing upwards.
    ps->gameObject().SetLayer(0);
    ps->transform().SetEulerAngles({-90, 0, 0});
    return ps;
}

void UIEffectsManage::MakeList(const std::vector<CoinFly>& from, std::vector<CoinFly>& to,
                               bool copy) {
    // Entries are appended in template order; without copying, the entry is the template itself,
    // stopped here.
    for (const CoinFly& f : from) {
        engine::ParticleSystem* ps = copy ? Copy(f.ps.Get()) : f.ps.Get();
        if (!copy) Quiet(ps);
        to.push_back({f.mflytype, ps});
    }
}

engine::Routine UIEffectsManage::StartUp() {
    MakeList(mCoinPrefab_move, M_CoinPrefab_move, false);
    steps_ = 1;
    // Waiting between the steps spreads the copying, so no single frame has to make every
    // instance.
    co_await engine::NextFrame();
    MakeList(mCoinPrefab_Get, M_CoinPrefab_Get, true);
    steps_ = 2;
    co_await engine::NextFrame();
    MakeList(mCoinPrefab_Pay, M_CoinPrefab_Pay, true);
    steps_ = 3;
    co_await engine::NextFrame();
    // One effect a frame: the runner's four (loose in the world), then the three UI bursts.
    using Slot = engine::Ref<engine::ParticleSystem> UIEffectsManage::*;
    struct Single {
        Slot made;
        engine::ParticleSystem* from;
        bool loose;
    };
    const Single singles[] = {
        {&UIEffectsManage::M_VFX_Char_Dodge, mVFX_Char_Dodge.ps.Get(), true},
        {&UIEffectsManage::M_VFX_Char_Jump, mVFX_Char_Jump.ps.Get(), true},
        {&UIEffectsManage::M_VFX_Char_Slide, mVFX_Char_Slide.ps.Get(), true},
        {&UIEffectsManage::M_VFX_Char_FallInWater, mVFX_Char_FallInWater.ps.Get(), true},
        {&UIEffectsManage::M_VFX_UI_Prop_levelUp, mVFX_UI__Prop_levelUp.Get(), false},
        {&UIEffectsManage::M_VFX_UI_Char_Unlock, mVFX_UI_Char_Unlock.Get(), false},
        {&UIEffectsManage::M_VFX_UI_Char_UpgradePower, mVFX_UI_Char_UpgradePower.Get(), false},
    };
    for (const Single& one : singles) {
        // A missing template leaves null in its field but still counts a step, so the three lists
        // and seven single effects make ten steps whatever the scene holds.
        this->*one.made = one.loose ? CopyLoose(one.from) : Copy(one.from);
        ++steps_;
        co_await engine::NextFrame();
    }
    // Set only after the last effect, so whoever sees it true finds the whole start-up done.
    XGlobal::CoinEffectLoaded = true;
    steps_ = kStartSteps;
}

engine::ParticleSystem* UIEffectsManage::Find(const std::vector<CoinFly>& list, fly_type type) {
    // The first entry wins if two children name the same kind.
    for (const CoinFly& f : list)
        if (f.mflytype == type) return f.ps.Get();
    return nullptr;
}

engine::ParticleSystem* UIEffectsManage::GetCoin_move(fly_type type) const {
    engine::ParticleSystem* ps = Find(M_CoinPrefab_move, type);
    // Only this lookup logs a kind it cannot find; those for Get and Pay return null quietly.
    if (ps == nullptr)
        GlobalInit::LogError("have no this flytype prefab!" + std::string(engine::EnumName(type)));
    return ps;
}

engine::ParticleSystem* UIEffectsManage::GetCoin_Get(fly_type type) const {
    return Find(M_CoinPrefab_Get, type);
}

engine::ParticleSystem* UIEffectsManage::GetCoin_Pay(fly_type type) const {
    return Find(M_CoinPrefab_Pay, type);
}

void UIEffectsManage::PlayAt(engine::ParticleSystem* ps, engine::Vector3 at) {
    if (ps == nullptr) return;
    // Moved before it is started, so the first particles already appear at the new place.
    ps->transform().SetPosition(at);
    ps->Play();
}

bool UIEffectsManage::PlayGet(fly_type type, engine::Vector3 at) const {
    engine::ParticleSystem* ps = GetCoin_Get(type);
    PlayAt(ps, at);
    // False when the kind has no effect or StartUp has not made it yet.
    return ps != nullptr;
}

// Price types other than coins and gems show nothing.
void UIEffectsManage::PayEffect(PriceType price, engine::Vector3 at) const {
    if (price == PriceType::coins) PlayAt(GetCoin_Pay(fly_type::Coin), at);
    if (price == PriceType::gems) PlayAt(GetCoin_Pay(fly_type::Gem), at);
}

void UIEffectsManage::Play_UI_Prop_Levelup(engine::Vector3 at) const {
    PlayAt(M_VFX_UI_Prop_levelUp.Get(), at);
}

void UIEffectsManage::Play_CharUnlock(engine::Vector3 at) const {
    PlayAt(M_VFX_UI_Char_Unlock.Get(), at);
}

void UIEffectsManage::Play_CharUpgradePower(engine::Vector3 at) const {
    PlayAt(M_VFX_UI_Char_UpgradePower.Get(), at + CharUpgradePoweroffset);
}

void UIEffectsManage::PlayAtRunner(engine::ParticleSystem* ps, const CharEffect& effect,
                                   bool lead) {
    if (ps == nullptr) return;
    CharacterRendering* view = CharacterRendering::Instance();
    engine::Transform* model = view != nullptr ? view->ModelTransform() : nullptr;
    // Without a runner model there is no place to play at, so the call ends quietly.
    if (model == nullptr) return;
    // At speed 10 and 0.02 s a frame, the lead added below is 10 * 0.02 * 6 = 1.2 along z; without
    // a Game it is left out and the effect still plays.
    engine::Vector3 at = model->position() + effect.offsetFromChar;
    // Placed ahead by a few frames of running, so the burst is not left behind at once.
    if (lead)
        if (Game* game = Game::AwakeInstance())
            at.z += game->currentSpeed * engine::Time::deltaTime() * 6;
    PlayAt(ps, at);
}

void UIEffectsManage::Play_Char_Dodge() const {
    PlayAtRunner(M_VFX_Char_Dodge.Get(), mVFX_Char_Dodge, true);
}

void UIEffectsManage::Play_Char_Jump() const {
    PlayAtRunner(M_VFX_Char_Jump.Get(), mVFX_Char_Jump, true);
}

void UIEffectsManage::Play_Char_Slide() const {
    PlayAtRunner(M_VFX_Char_Slide.Get(), mVFX_Char_Slide, true);
}

void UIEffectsManage::Play_CharFallInWater() const {
    // Passing false leaves out the lead, so this effect plays at the model's own position plus its
    // offset.
    PlayAtRunner(M_VFX_Char_FallInWater.Get(), mVFX_Char_FallInWater, false);
}
