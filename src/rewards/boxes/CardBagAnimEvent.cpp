/*
 * Turns animation events of the box model into sounds and effect objects. Bursts hide themselves
 * after a fixed time, while the loop stays on until CloseBoxLoop is called; effects or an audio
 * player that are absent are skipped.
 */
#include "rewards/boxes/CardBagAnimEvent.h"

#include "core/AudioPlayer.h"
#include "core/DelayInvoke.h"
#include "rewards/boxes/OpenSymbolCardPopUp.h"

namespace {
constexpr float kBurstSeconds = 0.6f;
}

void CardBagAnimEvent::Reflect(engine::FieldList<CardBagAnimEvent>& f) {
    using C = CardBagAnimEvent;
    f("boxstar", &C::boxstar)("boxopen", &C::boxopen)("boxLoop", &C::boxLoop)("boxend",
                                                                               &C::boxend);
}

void CardBagAnimEvent::Burst(const engine::Ref<engine::GameObject>& effect) {
    engine::GameObject* g = effect.Get();
    if (g == nullptr) return;
    g->SetActive(false);
    g->SetActive(true);  // restarted when it was still showing
    // The timer holds a reference and resolves it again when it fires, because the effect may be
    // gone by then.
    DelayInvoke::delayDo(
        [ref = engine::Ref<engine::GameObject>(g)] {
            if (engine::GameObject* o = ref.Get()) o->SetActive(false);
        },
        kBurstSeconds, false);
}

void CardBagAnimEvent::OnCardBagShowComplete() {
    if (AudioPlayer* a = AudioPlayer::Instance()) a->PlaySound("box_into", true);
    // A plain pointer that this class does not own; the popup that sets it must outlive the
    // animation or clear it.
    if (symbolCardPopup != nullptr) symbolCardPopup->OnCardBagShowComplete();
}

void CardBagAnimEvent::PlayEffect_boxstar() {
    Burst(boxstar);
}

void CardBagAnimEvent::PlayEffect_boxopen() {
    Burst(boxopen);
    if (AudioPlayer* a = AudioPlayer::Instance())
        a->PlaySound("sfx_ui_character_prop_levelmax", true);
}

void CardBagAnimEvent::PlayEffect_boxLoop() {
    // No timer here: the loop has to last as long as items come out, so its end is a separate
    // event.
    if (engine::GameObject* g = boxLoop.Get()) g->SetActive(true);
}

void CardBagAnimEvent::PlayEffect_boxend() {
    Burst(boxend);
}

void CardBagAnimEvent::CloseBoxLoop() {
    if (engine::GameObject* g = boxLoop.Get()) g->SetActive(false);
}
