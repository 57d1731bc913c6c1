/*
 * Fills the recycled list of board kinds and draws its rows. On being shown, BoardListFiller takes
 * the item count from Helmets::helmOrder and refills from the first item; a cell then gets its
 * index through ScrollCellIndex and looks up its kind in that same order. Hiding the list clears
 * the cells.
 */
#include "ui/widgets/BoardListRows.h"

#include <string>

#include "core/LanguageManager.h"
#include "engine/ui/Graphic.h"
#include "profile/Helmets.h"

void BoardListFiller::OnEnable() {
    auto* list = GetComponent<SpirraScrollRect>();
    if (list == nullptr) return;
    if (Helmets::helmOrder.empty()) Helmets::Load();
    // The count has to be set before the refill, which relies on it.
    list->totalCount = static_cast<int>(Helmets::helmOrder.size());
    list->RefillCells(0);
}

void BoardListFiller::OnDisable() {
    if (auto* list = GetComponent<SpirraScrollRect>()) list->ClearCells();
}

void BoardRowCell::ScrollCellIndex(int i) {
    idx = i;
    const Helmets::Helm* helm = nullptr;
    if (i >= 0 && i < static_cast<int>(Helmets::helmOrder.size()))
        helm = Helmets::Get(Helmets::helmOrder[static_cast<size_t>(i)]);
    if (engine::Transform* t = transform().Find("Name")) {
        if (auto* local = t->gameObject().GetComponent<LanguageLocal>()) {
            local->languageKey = helm ? helm->name : "";  // followed on a language change
            if (helm != nullptr) {
                local->ReplaceText(local->languageKey, "");
            } else if (auto* text = t->gameObject().GetComponent<engine::Text>()) {
                text->text.clear();  // a row past the board table: blank, no key to look up
            }
        }
    }
    if (engine::Transform* t = transform().Find("Price")) {
        if (auto* text = t->gameObject().GetComponent<engine::Text>())
            text->text = helm != nullptr && helm->price > 0 ? std::to_string(helm->price) : "";
    }
    // A free kind shows no number and neither icon; a priced one shows exactly one, Gem for the
    // keys unlock type and Coin otherwise. Both icons are set on each call because a recycled cell
    // still has the state of its previous row.
    bool priced = helm != nullptr && helm->price > 0;
    bool gems = priced && helm->unlockType == Helmets::UnlockType::keys;
    if (engine::Transform* t = transform().Find("Coin")) t->gameObject().SetActive(priced && !gems);
    if (engine::Transform* t = transform().Find("Gem")) t->gameObject().SetActive(gems);
}
