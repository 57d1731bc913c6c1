/*
 * Resolves the named engine layers in one constructor and keeps the numbers in a single owned
 * object, built by Init or by the first call of Instance.
 */
#include "core/Layers.h"

#include <string>

#include "core/GlobalInit.h"
#include "engine/LayerMask.h"

std::unique_ptr<Layers> Layers::_instance;

Layers::Layers()
    : Default(FindLayer("Default")),
      HitBounceOnly(FindLayer("HitBounceOnly")),
      KeepOnHelmet(FindLayer("KeepOnHelmet")),
      _3DGUI(FindLayer("3DGUI")),
      CELEBRATION(FindLayer("CELEBRATION")),
      _2DGUI(FindLayer("2DGUI")),
      Character(FindLayer("Character")),
      LoadScreenLayer(FindLayer("LoadScreenLayer")),
      UI(FindLayer("UI")),
      PopupUI(FindLayer("PopupUI")) {}

void Layers::Init() {
    // The previous object is destroyed here, so a reference kept from before a second Init would
    // dangle.
    _instance.reset(new Layers());
}

Layers& Layers::Instance() {
    if (!_instance) Init();
    return *_instance;
}

int Layers::FindLayer(std::string_view name) {
    int layer = engine::LayerMask::NameToLayer(name);
    if (layer == -1) GlobalInit::LogError("Could not find layer '" + std::string(name) + "'.");
    return layer;
}
