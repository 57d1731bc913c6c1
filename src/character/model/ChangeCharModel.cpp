#include "character/model/ChangeCharModel.h"

#include "character/model/CharacterModel.h"
#include "engine/Log.h"

void ChangeCharModel::Reflect(engine::FieldList<ChangeCharModel>& f) {
    f("headJointPath", &ChangeCharModel::headJointPath)(
        "rightHandPath", &ChangeCharModel::rightHandPath)("spinePath", &ChangeCharModel::spinePath)(
        "shoulderPath", &ChangeCharModel::shoulderPath)("shadowPath", &ChangeCharModel::shadowPath)(
        "spaceIntoPath", &ChangeCharModel::spaceIntoPath)(
        "sharkLineLPath", &ChangeCharModel::sharkLineLPath)(
        "sharkLineRPath", &ChangeCharModel::sharkLineRPath)(
        "maskEarLPath", &ChangeCharModel::maskEarLPath)(
        "maskEarRPath", &ChangeCharModel::maskEarRPath)(
        "maskEarTabbiPath", &ChangeCharModel::maskEarTabbiPath)(
        "helmetBonePath", &ChangeCharModel::helmetBonePath);
}

engine::Transform* ChangeCharModel::Anchor(const std::string& path) {
    engine::Transform* t = transform().Find(path);
    if (t == nullptr)
        engine::Debug::LogWarning("ChangeCharModel on '" + gameObject().name() +
                                  "': no anchor at '" + path + "'");
    return t;
}

void ChangeCharModel::Initial() {
    if (initialised_) return;
    initialised_ = true;
    const std::string& name = gameObject().name();
    for (CharacterType t : character::PlayableCharacters())
        if (CharacterModel::ModelNameOf(engine::EnumInt(t)) == name) character_ = t;
    if (character_ == CharacterType::None)
        engine::Debug::LogWarning("ChangeCharModel: '" + name +
                                  "' is no character's model name; it plays the first "
                                  "character's clip names");
    characterAnimation_ = GetComponent<engine::Animation>();
    headJoint_ = Anchor(headJointPath);
    rightHand_ = Anchor(rightHandPath);
    spine_ = Anchor(spinePath);
    shoulder_ = Anchor(shoulderPath);
    sharkLineL_ = Anchor(sharkLineLPath);
    sharkLineR_ = Anchor(sharkLineRPath);
    // A figure without a board bone (a menu sample) carries no board: not worth a line.
    if (!helmetBonePath.empty()) helmetBone_ = transform().Find(helmetBonePath);
    if (!maskEarLPath.empty()) maskEarL_ = Anchor(maskEarLPath);
    if (!maskEarRPath.empty()) maskEarR_ = Anchor(maskEarRPath);
    if (!maskEarTabbiPath.empty())
        if (engine::Transform* t = Anchor(maskEarTabbiPath))
            maskEarTabbi_ = t->gameObject().GetComponent<engine::Animation>();
    if (!shadowPath.empty())
        if (engine::Transform* t = Anchor(shadowPath))
            shadow_ = t->gameObject().GetComponent<engine::MeshRenderer>();
    if (!spaceIntoPath.empty())
        if (engine::Transform* t = Anchor(spaceIntoPath)) {
            spaceIntoAni_ = t->gameObject().GetComponent<engine::Animation>();
            spaceIntoParticle_ =
                t->gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
        }
    InitialSpecialClips();
}

bool ChangeCharModel::HavetClip(std::string_view clipName) const {
    engine::Animation* a = characterAnimation_.Get();
    return a != nullptr && a->GetClip(clipName) != nullptr;
}

void ChangeCharModel::InitialSpecialClips() {
    engine::Animation* a = characterAnimation_.Get();
    if (a == nullptr) return;
    if (HavetClip("caught")) {
        engine::AnimationState* s = a->GetState("caught");
        s->layer = 4;
        s->enabled = false;
    }
    CharacterModel* m = mainModel.Get();
    engine::Transform* spine = m != nullptr ? m->spineTransform.Get() : nullptr;
    for (std::string_view clip : {"stumble", "stumbleCornerLeft", "stumbleCornerRight"}) {
        if (!HavetClip(clip)) continue;
        if (spine != nullptr) a->AddMixingTransform(clip, *spine);
        engine::AnimationState* s = a->GetState(clip);
        s->layer = 2;
        s->weight = 1;
    }
}

void ChangeCharModel::ChangMainChar() {
    Initial();
    role_ = Role::MainRunner;
    ++switches_;
    // The runner's view and sound driver read the character's live tables; so does this part.
    character::NameTables& live = character::LiveNameTables(character_);
    animations_ = &live.animations;
    souceNames_ = &live.souceNames;
    // The runner starts in plain running: a table an earlier run left in a special run's names
    // (the process keeps one per character) must not carry them into this one.
    character::SwitchToRunning(live.animations, character::CharacterClipData(character_), 0);
    CharacterModel* m = mainModel.Get();
    if (m == nullptr) return;
    m->characterAnimation = characterAnimation_;
    m->headJoint = headJoint_;
    m->rightHand = rightHand_;
    m->spineTransform = spine_;
    m->shoulderTransform = shoulder_;
    m->sharkLine_L = sharkLineL_;
    m->sharkLine_R = sharkLineR_;
    m->helmetRoot = helmetBone_;
    m->maskEar_L = maskEarL_;
    m->maskEar_R = maskEarR_;
    m->MaskEarTabbi = maskEarTabbi_;
    m->SetShadow(shadow_.Get());
    m->spaceIntoAni = spaceIntoAni_;
    m->spaceIntoParticle = spaceIntoParticle_;
}

void ChangeCharModel::ResetRaceAnimationNames() {
    // Refilled in place: whoever holds the table keeps holding the same one.
    character::Animations fresh =
        character::MakeNameTables(character::CharacterClipData(character_)).animations;
    if (raceAnimations_ == nullptr)
        raceAnimations_ = std::make_unique<character::Animations>(std::move(fresh));
    else
        *raceAnimations_ = std::move(fresh);
}

void ChangeCharModel::ChangEnemyChar() {
    Initial();
    role_ = Role::Rival;
    ++switches_;
    ResetRaceAnimationNames();
    animations_ = raceAnimations_.get();
    souceNames_ = nullptr;  // a rival has no voice
    CharacterModel* m = mainModel.Get();
    if (m == nullptr) return;
    m->characterAnimation = characterAnimation_;
    m->headJoint = headJoint_;
    m->rightHand = rightHand_;
    m->spineTransform = spine_;
    m->shoulderTransform = shoulder_;
    m->sharkLine_L = sharkLineL_;
    m->sharkLine_R = sharkLineR_;
    m->SetShadow(shadow_.Get());
}

// ---- mode switches ----

void ChangeCharModel::Switch(void (*rewrite)(character::Animations&,
                                             const character::CharacterClips&)) {
    if (animations_ != nullptr) rewrite(*animations_, character::CharacterClipData(character_));
}

void ChangeCharModel::OnSwitchToRunning(int runID) {
    if (animations_ != nullptr)
        character::SwitchToRunning(*animations_, character::CharacterClipData(character_), runID);
}

void ChangeCharModel::OnSwitchToFlypack() { Switch(&character::SwitchToFlypack); }
void ChangeCharModel::FlypackOnFlyEndtoLanding() { Switch(&character::SwitchToFlypackLanding); }
void ChangeCharModel::OnSwitchToPogostickJump() { Switch(&character::SwitchToPogostickJump); }
void ChangeCharModel::OnSwitchToMineBoundJump() { Switch(&character::SwitchToMineBoundJump); }
void ChangeCharModel::OnSwitchSlingRun() { Switch(&character::SwitchToSlingRun); }
void ChangeCharModel::OnSwitchFallingRun() { Switch(&character::SwitchToFallingRun); }
void ChangeCharModel::OnSwitchSharkRun() { Switch(&character::SwitchToSharkRun); }
void ChangeCharModel::OnSwitchMineCarRun() { Switch(&character::SwitchToMineCarRun); }
void ChangeCharModel::OnSwitchUFOkRun() { Switch(&character::SwitchToUFORun); }
void ChangeCharModel::OnSwitchToWaterBoard() { Switch(&character::SwitchToWaterBoard); }
