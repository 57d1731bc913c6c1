#include "core/SpriteSwatch.h"

#include <algorithm>

#include "core/XUtilsTools.h"
#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

void SpriteSwatch::Awake() {
    auto* image = GetComponent<engine::Image>();
    if (image == nullptr) return;
    const int side = std::clamp(size, 2, 1024);
    const int half = side / 2;
    // The picture sits in the left part of a sheet twice as wide, whose right part is magenta:
    // cutting the sprite out of the sheet and back into a texture of its own leaves no magenta.
    auto sheet = std::make_shared<engine::Texture2D>(side * 2, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side * 2; ++x) {
            engine::Color c{1, 0, 1, 1};
            if (x < side) {
                const bool right = x >= half, top = y >= half;
                c = top ? (right ? engine::Color{1, 0.9f, 0.1f, 1}
                                 : engine::Color{0.1f, 0.2f, 1, 1})
                        : (right ? engine::Color{0.1f, 0.8f, 0.2f, 1}
                                 : engine::Color{0.9f, 0.1f, 0.1f, 1});
            }
            sheet->SetPixel(x, y, c);
        }
    sheet->Apply();
    const engine::Rect left{0, 0, static_cast<float>(side), static_cast<float>(side)};
    auto cut = engine::Sprite::Create(sheet, left, {0.5f, 0.5f});
    auto shown =
        direct ? cut : XUtils::Tools::TextureToSprite(XUtils::Tools::SpriteToTexture2D(cut));
    if (registerAs.empty()) {
        image->spriteData = std::move(shown);
        return;
    }
    engine::NamedSprites::Register(registerAs, std::move(shown));
    image->sprite = registerAs;
}

void SpriteSwatch::Reflect(engine::FieldList<SpriteSwatch>& f) {
    f("size", &SpriteSwatch::size)("direct", &SpriteSwatch::direct)("registerAs",
                                                                    &SpriteSwatch::registerAs);
}
