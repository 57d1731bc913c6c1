// The paid offer popups: the limited offer, the special outfit offer, the Friday two-character
// special, the level-banded discount and super offers and the super sale. A buy button only
// starts the payment (XGlobal::DoBilling): the economy grants the bundle once, when it applies
// the stored purchase's success; these popups only lock and unlock their buttons, close on
// their own success and count their showings. Prices come from the store's product data
// (LocalDB::GetShowPricebyBillingID); without a store price a button keeps its template text.
#pragma once

#include <any>
#include <chrono>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/MsgMediator.h"
#include "definitions/CardData.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "ui/framework/UIBaseScreen.h"

namespace offers {

// The store-platform id map of a second store (ids 23 to 29 fold onto older products).
int GetIOSBillingId(int billingId);

// Days and hours left until the end of this week's Friday (23:59:59 local time), from a local
// wall-clock time: the Friday special runs every week, its end read from the clock.
std::pair<int, int> FridayCountdown(std::chrono::system_clock::time_point localNow);

// Whole days and hours of a count of seconds; 0 and 0 for none left.
std::pair<int, int> SecondsToDaysHours(double seconds);

// The billing ids an offer popup sells or reacts to.
bool IsLimitOfferId(int billingId);

}  // namespace offers

class GlobalData;

// One line of a bundle's contents: its icon and "x" + the count.
class Saleitem : public engine::Component {
public:
    void InitShow(const Card* card);
    static void Reflect(engine::FieldList<Saleitem>& f);
    engine::Ref<engine::Image> iconImg;
    engine::Ref<engine::Text> text;
};

// A price pair on a buy button: the store's current price and the price before the discount,
// written each time the button shows; a text without a store price keeps the template's.
class BillingBtnitem : public engine::Component {
public:
    void OnEnable() override;
    void InitShow();
    static void Reflect(engine::FieldList<BillingBtnitem>& f);
    int BillingID = 0;
    float discount = 0;
    engine::Ref<engine::Text> original_price;
    engine::Ref<engine::Text> discount_price;
};

// What the offer popups share: the bus, the close button, the buy buttons and the delayed
// close-button reveal.
class OfferPopupBase : public UIBaseScreen, public MsgMediator {
public:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Show() override;

    virtual void OnClose();
    void OnRestore();
    // Sets whether the buy buttons take taps.
    void Setbtn(bool interactable);
    bool ButtonsInteractable() const;

    void handleMsg(MsgType msgId, const std::any& body, const Action& action1,
                   const Action& action2) override;

protected:
    // Binds the popup's own buttons (called once from Awake).
    virtual void Bind() = 0;
    // A payment result for one of the popup's ids.
    virtual void OnResult(MsgType msgId, int billingId) = 0;
    void BindBuy(const char* path, const char* operation, int billingId, bool lock);
    void RevealCloseButtonsLater();
    // Fills the Saleitem rows under `panelPath` from `cards`, hiding the rows left over.
    void FillRows(const char* panelPath, const std::vector<Card>& cards);
    void ShowOnly(const std::vector<const char*>& panels, const char* shown);
    // One panel per level band (highest band first): the band the player's level reaches shows
    // its bundle's rows, the others hide; below every band none shows.
    struct LevelBand {
        int minLevel;
        const char* panel;
        std::vector<Card> GlobalData::*cards;
    };
    void ShowLevelBand(std::initializer_list<LevelBand> bands);
    void ClosePopupIfCurrent(const char* name);
    engine::GameObject* Child(std::string_view path) const;

    std::vector<engine::Ref<engine::Button>> buyButtons_;
    bool revealClose_ = false;
    float revealTimer_ = 0;

private:
    bool bound_ = false;
};

class LimitOfferPopup : public OfferPopupBase {
public:
    void Show() override;
    void OnClose() override;
    void InitItemUI();
    void autoClose();
    static void Reflect(engine::FieldList<LimitOfferPopup>& f);
    bool Isfirstadremove = false;
    // The variant this showing presents: 'A' novice (28), 'B' leading (29).
    char variant = 0;

protected:
    void Bind() override;
    void OnResult(MsgType msgId, int billingId) override;
};

class SpecialOfferPopup : public OfferPopupBase {
public:
    void Show() override;
    static void Reflect(engine::FieldList<SpecialOfferPopup>& f);

protected:
    void Bind() override;
    void OnResult(MsgType msgId, int billingId) override;
};

class SpecialOfferFridayPopup : public OfferPopupBase {
public:
    void Show() override;
    void Update() override;
    static void Reflect(engine::FieldList<SpecialOfferFridayPopup>& f);
    float discount = 0.5f;

protected:
    void Bind() override;
    void OnResult(MsgType msgId, int billingId) override;
};

class DiscountOfferPopup : public OfferPopupBase {
public:
    void Show() override;
    static void Reflect(engine::FieldList<DiscountOfferPopup>& f);

protected:
    void Bind() override;
    void OnResult(MsgType msgId, int billingId) override;
};

class SuperOfferPopup : public OfferPopupBase {
public:
    void Show() override;
    static void Reflect(engine::FieldList<SuperOfferPopup>& f);

protected:
    void Bind() override;
    void OnResult(MsgType msgId, int billingId) override;
};

class SuperSalePopup : public OfferPopupBase {
public:
    void Show() override;
    void Update() override;
    void OnClose() override;
    void InitItemUI();
    static void Reflect(engine::FieldList<SuperSalePopup>& f);
    bool ispayed = false;
    bool isRemoved = false;
    float UpdateCountDownTime = 0;

protected:
    void Bind() override;
    void OnResult(MsgType msgId, int billingId) override;
};
