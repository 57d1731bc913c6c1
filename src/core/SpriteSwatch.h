// A developer aid for the window test scene: at creation it paints a small picture in code and
// shows it in the object's UI image as a sprite, through the sprite and texture conversions.
// (With `direct`, the sprite is shown straight from the larger sheet it was cut out of; with
// `registerAs`, it is registered under that name in engine::NamedSprites and shown by name.)
// The picture is four flat quarters, red bottom-left, green bottom-right, blue top-left and
// yellow top-right, so a screenshot shows at a glance whether pixels, rectangles and the
// picture's orientation come through.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Reflect.h"

class SpriteSwatch : public engine::Component {
public:
    void Awake() override;
    static void Reflect(engine::FieldList<SpriteSwatch>& f);

    int size = 16;  // the picture's side in pixels
    // Show the sprite cut out of the sheet itself (a rectangle of a larger texture) instead of
    // the texture made from it.
    bool direct = false;
    // Register the sprite under this name and show it through the image's sprite name.
    std::string registerAs;
};
