/*
 * Supplies what images and texts need before they are drawn: the tinted colour, the pixel size of
 * a sprite, the offsets of text effects and the styled runs of rich text. An image's size comes
 * from its sprite object, then from a named sprite, then from the header of a PNG file, which is
 * cached by name. Rich text is scanned once from left to right; accepted tags change the current
 * style and the text between them becomes runs, while anything not accepted as a tag stays visible
 * as text. PlainText uses the same parser, so both agree on what a tag is.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>

#include "engine/Resources.h"

namespace engine {

// Null when the object carries a plain Transform, so callers must check.
RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

// Channels multiply, alpha included: a red of 0.5 under a tint of 0.5 draws as 0.25, and a white
// opaque tint changes nothing.
Color Graphic::drawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

// The base version leaves the output mesh untouched and returns false.
bool Graphic::FillMesh(Rect /*local*/, Color /*color*/, UIMesh& /*out*/) const { return false; }

namespace {
// Width and height from a PNG file's header (signature, then the IHDR chunk); (0, 0) when the
// file is missing or is no PNG. Read once per name: the pictures do not change while running.
// Kept by name for the resource folder they were read from; a name read before is found without
// building its path.
Vector2 PngHeaderSize(const std::string& name) {
    static std::map<std::string, Vector2, std::less<>> sizes;
    static std::string readFrom;
    // The same name can mean another picture in another folder, so a change of root empties the
    // cache.
    if (readFrom != Resources::Root().native()) {
        sizes.clear();
        readFrom = Resources::Root().native();
    }
    if (auto it = sizes.find(name); it != sizes.end()) return it->second;
    Vector2 size{0, 0};
    if (auto path = Resources::Locate("Sprites/" + name + ".png")) {
        std::ifstream in(*path, std::ios::binary);
        // The 24 bytes hold the signature (0 to 7), the chunk length (8 to 11), its type (12 to
        // 15), the width (16 to 19) and the height (20 to 23). A shorter file fails the read and
        // keeps size (0, 0).
        unsigned char h[24] = {};
        static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        if (in.read(reinterpret_cast<char*>(h), sizeof h) &&
            std::equal(std::begin(kSignature), std::end(kSignature), h) && h[12] == 'I' &&
            h[13] == 'H' && h[14] == 'D' && h[15] == 'R') {
            // PNG stores numbers with the high byte first: 00 00 02 80 is 2 * 256 + 128 = 640.
            // Widening each byte to uint32_t before the shift keeps the top byte out of a signed
            // int's sign bit.
            auto be = [&h](int at) {
                return (uint32_t{h[at]} << 24) | (uint32_t{h[at + 1]} << 16) |
                       (uint32_t{h[at + 2]} << 8) | uint32_t{h[at + 3]};
            };
            const uint32_t w = be(16), hgt = be(20);
            // A header claiming an absurd size is treated as unreadable.
            if (w > 0 && hgt > 0 && w <= 16384 && hgt <= 16384)
                size = {static_cast<float>(w), static_cast<float>(hgt)};
        }
    }
    // Failures are kept too, so a missing file is looked for once and stays (0, 0) until the root
    // changes.
    sizes.emplace(name, size);
    return size;
}
}  // namespace

// A sprite object set on the image takes precedence over the sprite name.
Vector2 Image::SpritePixelSize() const {
    if (spriteData) return {spriteData->rect().width, spriteData->rect().height};
    return PixelSizeOf(sprite);
}

Vector2 Image::PixelSizeOf(const std::string& sprite) {
    if (sprite.empty()) return {0, 0};
    // A registered sprite hides a PNG file of the same name. A result of (0, 0) means the size is
    // unknown.
    if (auto named = NamedSprites::Find(sprite)) return {named->rect().width, named->rect().height};
    return PngHeaderSize(sprite);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    const Vector2 size = SpritePixelSize();
    // An unknown size leaves the rectangle as it is instead of collapsing it to nothing.
    if (rt == nullptr || size.x <= 0 || size.y <= 0) return;
    // The anchors close on the point the pivot hangs from, so the picture stays where it was.
    const Vector2 at{rt->anchorMin.x + (rt->anchorMax.x - rt->anchorMin.x) * rt->pivot.x,
                     rt->anchorMin.y + (rt->anchorMax.y - rt->anchorMin.y) * rt->pivot.y};
    // Anchors from 0.2 to 0.6 with a pivot of 0.5 both move to 0.4. With no span left between
    // them, sizeDelta alone sets the size.
    rt->anchorMin = rt->anchorMax = at;
    rt->sizeDelta = size;
}

void Image::Reflect(FieldList<Image>& f) {
    f("color", &Image::color)("raycastTarget", &Image::raycastTarget)("sprite", &Image::sprite)(
        "type", &Image::type)("fillMethod", &Image::fillMethod)("fillAmount", &Image::fillAmount)(
        "fillOrigin", &Image::fillOrigin)("fillClockwise", &Image::fillClockwise)(
        "preserveAspect", &Image::preserveAspect);
}

void Text::Reflect(FieldList<Text>& f) {
    f("color", &Text::color)("raycastTarget", &Text::raycastTarget)("text", &Text::text)(
        "font", &Text::font)("fontSize", &Text::fontSize)("fontStyle", &Text::fontStyle)(
        "alignment", &Text::alignment)("supportRichText", &Text::supportRichText)(
        "lineSpacing", &Text::lineSpacing)("horizontalOverflow", &Text::horizontalOverflow)(
        "effect", &Text::effect)("effectColor", &Text::effectColor)("effectDistance",
                                                                    &Text::effectDistance);
}

std::vector<Vector2> Text::EffectOffsets(float scale) const {
    auto pixels = [scale](float d) {
        if (d == 0) return 0.0f;
        float p = std::round(d * scale);
        // A distance that is not zero moves at least one pixel, so a small scale cannot hide the
        // effect: 0.3 rounds to 0 and becomes 1, and -0.3 becomes -1.
        if (p == 0) p = d > 0 ? 1.0f : -1.0f;
        return p;
    };
    float x = pixels(effectDistance.x), y = pixels(effectDistance.y);
    switch (effect) {
        case TextEffect::None:
            return {};
        case TextEffect::Shadow:
            if (x == 0 && y == 0) return {};
            return {{x, y}};
        case TextEffect::Outline: {
            // An outline surrounds the text, so the signs of the distance do not matter.
            float ax = std::abs(x), ay = std::abs(y);
            if (ax == 0 && ay == 0) return {};
            std::vector<Vector2> out;
            // Walks a 3 by 3 grid without its centre. Distances of 2 and 2 give eight offsets; 2
            // and 0 give only (-2, 0) and (2, 0), because the three rows coincide and repeats are
            // dropped.
            for (float dy : {-ay, 0.0f, ay})
                for (float dx : {-ax, 0.0f, ax})
                    if ((dx != 0 || dy != 0) &&
                        std::find(out.begin(), out.end(), Vector2{dx, dy}) == out.end())
                        out.push_back({dx, dy});
            return out;
        }
    }
    // Reached only when effect holds a value outside the enum's cases.
    return {};
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast matters: tolower is undefined for a negative char, which bytes above 127 can be.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads a hex colour or a colour name, with or without quotes. On failure out keeps its old value.
bool ParseColor(std::string_view v, Color& out) {
    // The length check keeps a lone quote from being taken as both its opening and closing mark.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return false;
        // Alpha starts at 1, so six digits give an opaque colour.
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size() / 2; ++i) {
            int hi = HexDigit(v[2 * i]), lo = HexDigit(v[2 * i + 1]);
            if (hi < 0 || lo < 0) return false;
            // For #ff8000 the pairs are 255, 128 and 0, giving 1, about 0.502 and 0.
            ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    static const std::map<std::string_view, Color> named = {{"aqua", {0, 1, 1, 1}},
                                                            {"black", {0, 0, 0, 1}},
                                                            {"blue", {0, 0, 1, 1}},
                                                            {"brown", {0.65f, 0.16f, 0.16f, 1}},
                                                            {"cyan", {0, 1, 1, 1}},
                                                            {"darkblue", {0, 0, 0.63f, 1}},
                                                            {"fuchsia", {1, 0, 1, 1}},
                                                            {"green", {0, 0.5f, 0, 1}},
                                                            {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                                            {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
                                                            {"lime", {0, 1, 0, 1}},
                                                            {"magenta", {1, 0, 1, 1}},
                                                            {"maroon", {0.5f, 0, 0, 1}},
                                                            {"navy", {0, 0, 0.5f, 1}},
                                                            {"olive", {0.5f, 0.5f, 0, 1}},
                                                            {"orange", {1, 0.65f, 0, 1}},
                                                            {"purple", {0.5f, 0, 0.5f, 1}},
                                                            {"red", {1, 0, 0, 1}},
                                                            {"silver", {0.75f, 0.75f, 0.75f, 1}},
                                                            {"teal", {0, 0.5f, 0.5f, 1}},
                                                            {"white", {1, 1, 1, 1}},
                                                            {"yellow", {1, 0.92f, 0.016f, 1}}};
    // Names must match in lower case, although hex digits are accepted in either case.
    auto it = named.find(v);
    if (it == named.end()) return false;
    out = it->second;
    return true;
}

// An opening tag still waiting for its end tag. The kind is a view into the parsed text, so an
// entry must not outlive that text.
struct Open {
    std::string_view kind;  // "color", "b", "i", "size"
    TextRun style;          // the style before the tag
};

}  // namespace

std::vector<TextRun> Text::ParseRichText(std::string_view text, Color baseColor, bool richText) {
    std::vector<TextRun> runs;
    // Size 0 means that no size tag is in force; a size tag itself must be above 0.
    TextRun style{{}, baseColor, false, false, 0};
    auto emit = [&](std::string_view piece) {
        if (piece.empty()) return;
        // Text in an unchanged style extends the last run, so "a<b></b>c" yields the single run
        // "ac".
        if (!runs.empty() && runs.back().color == style.color && runs.back().bold == style.bold &&
            runs.back().italic == style.italic && runs.back().size == style.size) {
            runs.back().text += piece;
            return;
        }
        TextRun r = style;
        r.text = std::string(piece);
        runs.push_back(std::move(r));
    };
    if (!richText) {
        emit(text);
        return runs;
    }
    std::vector<Open> open;
    // i is the scan position and start the first character not yet emitted; text between them
    // waits until a tag is accepted or the input ends.
    size_t i = 0, start = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i);
        // Without another '>' no further tag can be complete, so the rest is emitted as plain text
        // after the loop.
        if (close == std::string_view::npos) break;
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool handled = false;
        if (!tag.empty() && tag[0] == '/') {
            std::string_view kind = tag.substr(1);
            // Searched from the innermost tag outwards, so nested tags of one kind unwind in turn:
            // in "<color=red>a<color=blue>b</color>c</color>" the c is red again. An end tag with
            // no open partner stays visible.
            for (size_t k = open.size(); k-- > 0;) {
                if (open[k].kind != kind) continue;
                emit(text.substr(start, i - start));
                style = open[k].style;
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
                handled = true;
                break;
            }
        } else {
            size_t eq = tag.find('=');
            // Without '=' eq is npos and the kind is the whole tag.
            std::string_view kind = tag.substr(0, eq);
            std::string_view value =
                eq == std::string_view::npos ? std::string_view{} : tag.substr(eq + 1);
            // An opening tag counts only when its end tag follows somewhere.
            std::string endTag = "</" + std::string(kind) + ">";
            bool closes = text.find(endTag, close + 1) != std::string_view::npos;
            // Changes are made on a copy, so a rejected tag leaves the current style alone.
            TextRun next = style;
            bool valid = false;
            if (kind == "color" && eq != std::string_view::npos) {
                Color c;
                valid = ParseColor(value, c);
                next.color = c;
            } else if ((kind == "b" || kind == "i") && eq == std::string_view::npos) {
                valid = true;
                (kind == "b" ? next.bold : next.italic) = true;
            } else if (kind == "size" && eq != std::string_view::npos) {
                int n = 0;
                auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
                // The number must fill the whole value: "12px", an empty value, zero, negatives
                // and numbers too large for int are all refused.
                valid = ec == std::errc() && p == value.data() + value.size() && n > 0;
                next.size = n;
            }
            if (valid && closes) {
                // The text before the tag must go out before the style changes, or it would take
                // on the new style.
                emit(text.substr(start, i - start));
                open.push_back({kind, style});
                style = next;
                handled = true;
            }
        }
        if (handled) {
            i = close + 1;
            start = i;
        } else {
            // Steps over the '<' alone, since a real tag may begin before the '>' just found:
            // "a<<b>x</b>" gives "a<" and then a bold "x".
            ++i;
        }
    }
    emit(text.substr(start));
    return runs;
}

// Joins the runs without their styles, so only accepted tags vanish; with rich text off the text
// comes back unchanged.
std::string Text::PlainText() const {
    std::string out;
    for (const TextRun& r : ParseRichText(text, color, supportRichText))
        out += r.text;
    return out;
}

}  // namespace engine
