#include "screens/basket/RunCollectIngredientItem.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "definitions/GlobalData.h"
#include "engine/Enum.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "profile/LocalDB.h"

namespace {

// "x" and the number, appended rather than concatenated (GCC 12 warns falsely on the latter).
std::string Times(int n) {
    std::string s(1, 'x');
    s += std::to_string(n);
    return s;
}

}  // namespace

void RunCollectIngredientItem::Reflect(engine::FieldList<RunCollectIngredientItem>& f) {
    f("foodIcon", &RunCollectIngredientItem::foodIcon)(
        "foodNum", &RunCollectIngredientItem::foodNum)("foodName",
                                                       &RunCollectIngredientItem::foodName);
}

std::string RunCollectIngredientItem::Shown() const {
    const engine::Text* t = foodNum.Get();
    return t != nullptr ? t->text : std::string();
}

void RunCollectIngredientItem::ShowFoodInfo(IngredientType type, int count) {
    // Credited before the first number shows: a closed popup or a quit cannot lose it.
    if (count != 0) LocalDB::UpdateIngredientCount(type, count);
    // The row's icon keeps its plain look until the ingredient has a picture of its own.
    if (engine::Image* icon = foodIcon.Get())
        if (GlobalData* data = GlobalData::Instance()) {
            const std::string sprite = data->GetIngredientSprite(type);
            if (!sprite.empty() && engine::Resources::Exists("Sprites/" + sprite))
                icon->sprite = sprite;
        }
    if (LanguageLocal* name = foodName.Get()) {
        std::string key(engine::EnumName(type));
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        key.insert(0, "ingredient_");
        key += "_title";
        name->languageKey = key;
        name->ReplaceText(key, "");
    }
    if (engine::Text* t = foodNum.Get()) t->text = "x0";
    if (count_) StopRoutine(count_);
    count_ = StartRoutine(CountFoodNum(count));
}

engine::Routine RunCollectIngredientItem::CountFoodNum(int count) {
    for (float factor = 0; factor < 1;) {
        factor += engine::Time::deltaTime() * kCountRate;
        const float k = std::clamp(factor, 0.0f, 1.0f);
        if (engine::Text* t = foodNum.Get())
            t->text = Times(static_cast<int>(static_cast<float>(count) * k));
        co_await engine::NextFrame();
    }
    if (engine::Text* t = foodNum.Get()) t->text = Times(count);
}
