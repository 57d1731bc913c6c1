/*
 * Registers the offer popups and their parts under string names, then connects the subscription
 * popup to the rest of the program through static hooks. The economy and profile code reach
 * SubscribePopup's two static marks through callbacks installed here, so neither has to include
 * the popup. A development listener can also open one popup by name.
 */
#include "screens/offers/OffersComponents.h"

#include "definitions/EconomyServices.h"
#include "engine/ComponentRegistry.h"
#include "engine/Settings.h"
#include "profile/ProfileServices.h"
#include "screens/offers/OfferPopups.h"
#include "screens/offers/SubscribePopup.h"
#include "ui/framework/UIScreenController.h"

namespace offers {

void RegisterOffersComponents() {
    engine::ComponentRegistry::Register<Saleitem>("Saleitem");
    engine::ComponentRegistry::Register<BillingBtnitem>("BillingBtnitem");
    engine::ComponentRegistry::Register<LimitOfferPopup>("LimitOfferPopup");
    engine::ComponentRegistry::Register<SpecialOfferPopup>("SpecialOfferPopup");
    engine::ComponentRegistry::Register<SpecialOfferFridayPopup>("SpecialOfferFridayPopup");
    engine::ComponentRegistry::Register<DiscountOfferPopup>("DiscountOfferPopup");
    engine::ComponentRegistry::Register<SuperOfferPopup>("SuperOfferPopup");
    engine::ComponentRegistry::Register<SuperSalePopup>("SuperSalePopup");
    engine::ComponentRegistry::Register<SubscribePopup>("SubscribePopup");
    // The economy asks, for the older subscription products, whether this popup started the
    // purchase; asking clears the mark.
    EconomyServices::takeSubscribeByClick = [] {
        const bool byClick = SubscribePopup::isSubscribebyClick;
        SubscribePopup::isSubscribebyClick = false;
        return byClick;
    };
    ProfileServices::markSubscribeAutoShow = [] { SubscribePopup::IsAutoShow = true; };
    // Development: "debugOfferPopup" names an offer popup that opens over the first menu.
    static engine::Event<const std::string&, bool>::Token token = 0;
    // Removing the previous token first keeps a single listener if registration runs again.
    UIScreenController::OnScreenOpened.Remove(token);
    token = UIScreenController::OnScreenOpened.Add([](const std::string& name, bool popup) {
        static bool done = false;
        // The flag is set only once a name is configured, so an empty setting is looked up again
        // at each FrontUI opening, while a configured popup is pushed at most once per run.
        if (popup || name != "FrontUI" || done) return;
        const std::string offer = engine::Settings::GetString("debugOfferPopup");
        if (offer.empty()) return;
        done = true;
        if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushPopup(offer);
    });
}

}  // namespace offers
