// What the UI draws: images (a sprite by name, tinted, with a fill amount) and texts (font size,
// colour, alignment, rich-text colour tags). A graphic with raycastTarget is hit by the pointer.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Enum.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/Sprite.h"
#include "engine/ui/MeshGraphics.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic : public Component {
public:
    RectTransform* rectTransform() const;
    // The colour drawn: `color` times the tint of a selectable it belongs to.
    Color drawColor() const;
    void SetTint(Color tint) { tint_ = tint; }
    // A graphic that fills its own mesh writes it into `out` (in its rectangle `local`, units
    // relative to its pivot, colours from `color`) and returns true; false draws the usual way.
    virtual bool FillMesh(Rect local, Color color, UIMesh& out) const;

    Color color;
    bool raycastTarget = true;

private:
    Color tint_;
};

#define ENGINE_IMAGE_TYPE(X) X(Simple, 0) X(Sliced, 1) X(Tiled, 2) X(Filled, 3)
ENGINE_ENUM(ImageType, ENGINE_IMAGE_TYPE)
// clang-format off
#define ENGINE_FILL_METHOD(X) \
    X(Horizontal, 0) \
    X(Vertical, 1) \
    X(Radial90, 2) \
    X(Radial180, 3) \
    X(Radial360, 4)
// clang-format on
ENGINE_ENUM(FillMethod, ENGINE_FILL_METHOD)

// A component that rewrites the vertices of the graphic on its own object each time the graphic
// is drawn (in the graphic's local units).
class MeshEffect : public Component {
public:
    virtual void ModifyMesh(UIMesh& mesh) const = 0;
};

// A component that decides whether a touch at a screen point may hit the graphics of its object.
class RaycastFilter : public Component {
public:
    virtual bool IsRaycastLocationValid(Vector2 screen) const = 0;
};

class Image : public Graphic {
public:
    static void Reflect(FieldList<Image>& f);

    std::string sprite;  // sprite name: "Sprites/<name>.png" in the resources; "" a plain panel
    // A sprite over pixels made in code; when set it is drawn in place of the named one.
    std::shared_ptr<Sprite> spriteData;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;  // 0..1, used by Filled images
    int fillOrigin = 0;    // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top
    bool fillClockwise = true;
    bool preserveAspect = false;

    // The pixel size of the picture shown: the code-made sprite's rectangle, a registered
    // sprite's, else the width and height in the header of "Sprites/<sprite>.png". (0, 0) for a
    // plain panel or a picture that cannot be read.
    Vector2 SpritePixelSize() const;
    // The same size for a sprite named alone (a registered sprite's, else its PNG header's);
    // a PNG's is read once and kept, so a screen can read its pictures' sizes while it loads
    // and size them later without touching the disk.
    static Vector2 PixelSizeOf(const std::string& sprite);
    // Sizes the image to its picture: the anchors close on the point the pivot hangs from (so
    // the size no longer follows the parent and the pivot stays put) and the rectangle takes
    // the picture's pixel size. Nothing
    // changes for an image without a readable picture.
    void SetNativeSize();
};

// clang-format off
#define ENGINE_TEXT_ANCHOR(X) \
    X(UpperLeft, 0) \
    X(UpperCenter, 1) \
    X(UpperRight, 2) \
    X(MiddleLeft, 3) \
    X(MiddleCenter, 4) \
    X(MiddleRight, 5) \
    X(LowerLeft, 6) \
    X(LowerCenter, 7) \
    X(LowerRight, 8)
// clang-format on
ENGINE_ENUM(TextAnchor, ENGINE_TEXT_ANCHOR)
#define ENGINE_FONT_STYLE(X) X(Normal, 0) X(Bold, 1) X(Italic, 2) X(BoldAndItalic, 3)
ENGINE_ENUM(FontStyle, ENGINE_FONT_STYLE)
#define ENGINE_WRAP(X) X(Wrap, 0) X(Overflow, 1)
ENGINE_ENUM(HorizontalWrapMode, ENGINE_WRAP)
// A copy of the text drawn behind it in `effectColor`: one copy moved by `effectDistance`
// (Shadow), or eight around it at that distance (Outline), so light text stays legible over a
// light background.
#define ENGINE_TEXT_EFFECT(X) X(None, 0) X(Shadow, 1) X(Outline, 2)
ENGINE_ENUM(TextEffect, ENGINE_TEXT_EFFECT)

// One run of text in one colour and style.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 0;  // font size; 0: the text's own
    bool operator==(const TextRun&) const = default;
};

class Text : public Graphic {
public:
    // Splits rich text into runs: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name>, <b>, <i>
    // and <size=N>, each closed by its end tag. A tag that is not well formed stays as text.
    static std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor,
                                              bool richText = true);
    // The text without its tags.
    std::string PlainText() const;

    static void Reflect(FieldList<Text>& f);

    std::string text;
    std::string font;  // font name; "" the game's default font
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    TextEffect effect = TextEffect::None;
    Color effectColor{0, 0, 0, 0.8f};
    Vector2 effectDistance{2, -2};  // reference-canvas units; y up

    // Where the copies behind the text go, in screen pixels (y up) at the canvas scale `scale`:
    // none without an effect. Each offset is at least one pixel along an axis whose distance is
    // not zero, so a thin effect does not vanish on a small window.
    std::vector<Vector2> EffectOffsets(float scale) const;
};

}  // namespace engine
