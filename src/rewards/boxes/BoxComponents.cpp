/*
 * Registers the component types of the box feature under their names and fills two hooks, so the
 * profile can redraw the box slots and other screens can choose the tips popup's bag type through
 * plain function calls.
 */
#include "rewards/boxes/BoxComponents.h"

#include "engine/ComponentRegistry.h"
#include "profile/ProfileServices.h"
#include "rewards/boxes/CDragOnCard.h"
#include "rewards/boxes/CardBagAnimEvent.h"
#include "rewards/boxes/CardOpenScreen.h"
#include "rewards/boxes/CardTipsPopUp.h"
#include "rewards/boxes/OpenSymbolCardPopUp.h"
#include "rewards/boxes/UICardItem.h"
#include "ui/framework/ScreenServices.h"

void RegisterBoxComponents() {
    engine::ComponentRegistry::Register<CardOpenScreen>("CardOpenScreen");
    engine::ComponentRegistry::Register<CardOpenItem>("CardOpenItem");
    engine::ComponentRegistry::Register<CardTipsPopUp>("CardTipsPopUp");
    engine::ComponentRegistry::Register<OpenSymbolCardPopUp>("OpenSymbolCardPopUp");
    engine::ComponentRegistry::Register<UICardItem>("UICardItem");
    engine::ComponentRegistry::Register<CDragOnCard>("CDragOnCard");
    engine::ComponentRegistry::Register<CardBagAnimEvent>("CardBagAnimEvent");
    // The profile's slot changes redraw the box screen's slots.
    ProfileServices::cardOpenInitAllCardItem = [] {
        // Looked up at each call, so a slot change is simply skipped while no box screen exists.
        if (CardOpenScreen* s = CardOpenScreen::instance()) s->InitAllCardItem();
    };
    // The bag type travels as a plain int, so callers must pass the number of a CardBagType value.
    ScreenServices::setCardTipsBagType = [](int type) {
        CardTipsPopUp::SetClickCardType(static_cast<CardBagType>(type));
    };
}
