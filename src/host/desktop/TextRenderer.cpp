/*
 * Turns a text item into an OpenGL texture and caches it under a key made of the inputs that shape
 * the picture. On a miss, Render splits the rich-text runs into tokens, measures them, breaks them
 * into lines, draws them on one SDL surface and uploads that with its rows flipped. Fonts are
 * opened on demand by Font and kept until destruction. Each Render stamps its texture with the
 * frame number, and EndFrame, meant to run once a frame, advances that number and drops stale
 * textures. Open must come first, and Render, EndFrame and the destructor need the OpenGL context
 * current.
 */
#include "host/desktop/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"

namespace host {
namespace {

// The smallest unit the layout moves between lines. The width stays 0 until the measuring pass,
// and for line breaks it remains 0.
struct Token {
    std::string utf8;
    SDL_Color color{};
    int style = 0;
    int size = 0;
    bool space = false;
    bool newline = false;
    int width = 0;
};

// Reads one UTF-8 character at i, which must lie inside the string, and sets len to its byte
// count. The lead byte's high bits give the length: 0xC3 0xA9 is a pair, and 0x03 shifted by 6
// plus 0x29 gives 0xE9. A sequence cut off by the end of the string is shortened to what is left,
// and a stray byte counts as one character, so len is at least 1 and the caller's loop moves on.
uint32_t DecodeFirst(const std::string& s, size_t i, size_t& len) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        len = 1;
        return c;
    }
    size_t n = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    n = std::min(n, s.size() - i);
    len = n;
    uint32_t cp = n == 2 ? c & 0x1Fu : n == 3 ? c & 0x0Fu : n == 4 ? c & 0x07u : c;
    for (size_t k = 1; k < n; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    return cp;
}

SDL_Color ToSdl(engine::Color c) {
    // Clamped first so the cast cannot overflow; the added half rounds to nearest, so 0.5 becomes
    // 128.
    auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// Rows from top-down to bottom-up, as OpenGL wants them.
void FlipRows(std::vector<uint8_t>& px, int w, int h) {
    size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = px.data() + static_cast<size_t>(y) * row;
        uint8_t* b = px.data() + static_cast<size_t>(h - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

}  // namespace

TextRenderer::~TextRenderer() {
    for (auto& [k, t] : cache_)
        glDeleteTextures(1, &t.id);
    for (auto& [k, f] : fonts_)
        TTF_CloseFont(f);
    // Fonts have to be closed before the library shuts down.
    if (open_) TTF_Quit();
}

bool TextRenderer::Open(const std::string& path, std::string& error) {
    if (!open_) {
        if (TTF_Init() != 0) {
            error = std::string("the font library could not start: ") + TTF_GetError();
            return false;
        }
        open_ = true;
    }
    path_ = path;
    // Opening one font now shows whether the path is usable, and the font stays cached for later.
    if (Font(16, 0) == nullptr) {
        error = "no font at " + path;
        return false;
    }
    return true;
}

TTF_Font* TextRenderer::Font(int pixelSize, int style) {
    // Clamped before the key is built, so sizes beyond the limits share one font: a request for 2
    // pixels gets the 4 pixel font.
    pixelSize = std::clamp(pixelSize, 4, 256);
    // Leaves three bits for the style, so keys stay distinct while style is below 8: 20 pixels in
    // bold (1) gives 161.
    int key = pixelSize * 8 + style;
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(path_.c_str(), pixelSize, 0);
    if (f == nullptr) return nullptr;
    TTF_SetFontStyle(f, style);
    fonts_[key] = f;
    return f;
}

// The returned pointer refers to a map entry, so it survives later insertions but not the EndFrame
// that drops the texture. The texture is as wide as its widest line, not as the item's rectangle.
const TextRenderer::Texture* TextRenderer::Render(const engine::UiDrawItem& item) {
    const engine::Text* text = item.text;
    if (text == nullptr || text->text.empty() || !open_) return nullptr;
    int basePx =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(text->fontSize) * item.scale)));
    bool wrap = text->horizontalOverflow == engine::HorizontalWrapMode::Wrap;
    int wrapWidth = wrap ? std::max(1, static_cast<int>(item.rect.width)) : 0;
    // Leaving alpha out of both the picture and the key lets a fading text reuse one texture.
    engine::Color base = text->color;  // alpha comes from the vertex colour
    base.a = 1;
    int baseStyle = static_cast<int>(text->fontStyle);

    // Whatever changes the pixels must be part of this key, or a stale texture would be returned.
    // The separator keeps neighbouring numbers apart, so size 1 with width 23 differs from size 12
    // with width 3.
    std::string key =
        text->text + '\x1f' + std::to_string(basePx) + '\x1f' + std::to_string(wrapWidth) + '\x1f' +
        std::to_string(baseStyle) + '\x1f' + std::to_string(static_cast<int>(text->alignment)) +
        '\x1f' + std::to_string(text->lineSpacing) + '\x1f' + std::to_string(base.r) + ',' +
        std::to_string(base.g) + ',' + std::to_string(base.b) + (text->supportRichText ? "r" : "p");
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }

    // Tokens: words, spaces, single CJK characters and line breaks, each in its run's style.
    std::vector<Token> tokens;
    for (const engine::TextRun& run :
         engine::Text::ParseRichText(text->text, base, text->supportRichText)) {
        int style =
            baseStyle | (run.bold ? TTF_STYLE_BOLD : 0) | (run.italic ? TTF_STYLE_ITALIC : 0);
        // A run's own size is scaled like the base size; a run without one falls back to the base.
        int size = run.size > 0 ? std::max(1, static_cast<int>(std::lround(
                                                  static_cast<float>(run.size) * item.scale)))
                                : basePx;
        engine::Color rc = run.color;
        rc.a = 1;
        SDL_Color color = ToSdl(rc);
        Token word{{}, color, style, size};
        // Ends the word being gathered. Only the text is cleared, as colour, style and size hold
        // for the whole run.
        auto flush = [&] {
            if (!word.utf8.empty()) tokens.push_back(word);
            word.utf8.clear();
        };
        for (size_t i = 0; i < run.text.size();) {
            size_t len = 1;
            uint32_t cp = DecodeFirst(run.text, i, len);
            std::string piece = run.text.substr(i, len);
            i += len;
            if (cp == '\n') {
                flush();
                Token t{{}, color, style, size};
                t.newline = true;
                tokens.push_back(t);
            } else if (cp == ' ' || cp == '\t') {
                flush();
                // A tab is drawn and measured as a single space.
                Token t{" ", color, style, size};
                t.space = true;
                tokens.push_back(t);
            } else if (cp >= 0x2E80) {
                // Being a token of its own, the character allows a line break on either side
                // without a space.
                flush();
                // The CJK face has no bold cut, and the synthetic emboldening smears its dense
                // strokes: CJK characters are drawn in the regular weight.
                tokens.push_back(Token{piece, color, style & ~TTF_STYLE_BOLD, size});
            } else {
                word.utf8 += piece;
            }
        }
        // Words do not continue across runs, so a style change inside a word is also a place where
        // the line may break.
        flush();
    }
    int lineHeight = 0;
    for (Token& t : tokens) {
        TTF_Font* f = Font(t.size, t.style);
        if (f == nullptr) return nullptr;
        // The tallest font sets the height of every line, so one large run spreads all the lines
        // evenly.
        lineHeight = std::max(lineHeight, TTF_FontLineSkip(f));
        if (t.newline) continue;
        int w = 0, h = 0;
        TTF_SizeUTF8(f, t.utf8.c_str(), &w, &h);
        if ((t.style & TTF_STYLE_BOLD) != 0 && !t.space) {
            // Emboldened glyphs come out wider than the font's own advance says.
            if (SDL_Surface* g = TTF_RenderUTF8_Blended(f, t.utf8.c_str(), t.color)) {
                w = std::max(w, g->w);
                SDL_FreeSurface(g);
            }
        }
        t.width = w;
    }
    if (tokens.empty() || lineHeight <= 0) return nullptr;
    lineHeight = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(lineHeight) * text->lineSpacing)));

    struct Placed {
        size_t token;
        int x;
    };
    std::vector<std::vector<Placed>> lines(1);
    std::vector<int> widths(1, 0);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.newline) {
            lines.emplace_back();
            widths.push_back(0);
            continue;
        }
        // The check for a positive width keeps a word wider than the limit from leaving an empty
        // line before it; it simply overflows. With a limit of 100, a word of 50, a space of 10
        // and a word of 60 reach 120, so the space is removed, the first line ends at 50 and the
        // second word starts the next.
        if (wrap && !t.space && widths.back() > 0 && widths.back() + t.width > wrapWidth) {
            // Trailing spaces do not count on the line they end.
            while (!lines.back().empty() && tokens[lines.back().back().token].space) {
                widths.back() -= tokens[lines.back().back().token].width;
                lines.back().pop_back();
            }
            lines.emplace_back();
            widths.push_back(0);
        }
        // Spaces opening the very first line are kept as indentation; on later lines they are
        // dropped, even after an explicit line break.
        if (t.space && lines.back().empty() && lines.size() > 1) continue;  // no leading space
        lines.back().push_back({i, widths.back()});
        widths.back() += t.width;
    }
    // At least 1 because text made only of line breaks has zero width yet still yields a blank
    // texture of the right height.
    int surfW = std::max(1, *std::max_element(widths.begin(), widths.end()));
    int surfH = lineHeight * static_cast<int>(lines.size());
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, surfW, surfH, 32, SDL_PIXELFORMAT_RGBA32);
    if (surf == nullptr) return nullptr;
    SDL_FillRect(surf, nullptr, 0);
    // The remainder is the horizontal column: for a surface of 200 and a line of 120, columns 0, 1
    // and 2 give offsets 0, 40 and 80, meaning left, centre and right.
    int col = static_cast<int>(text->alignment) % 3;
    for (size_t l = 0; l < lines.size(); ++l) {
        int offset = (surfW - widths[l]) * col / 2;
        for (const Placed& p : lines[l]) {
            const Token& t = tokens[p.token];
            if (t.space || t.utf8.empty()) continue;
            SDL_Surface* g = TTF_RenderUTF8_Blended(Font(t.size, t.style), t.utf8.c_str(), t.color);
            if (g == nullptr) continue;
            // Copies the glyph pixels with their alpha. Blending onto the transparent surface
            // would darken the smooth edges.
            SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_NONE);
            SDL_Rect dst{offset + p.x, static_cast<int>(l) * lineHeight + (lineHeight - g->h) / 2,
                         g->w, g->h};
            SDL_BlitSurface(g, nullptr, surf, &dst);
            SDL_FreeSurface(g);
        }
    }
    std::vector<uint8_t> px(static_cast<size_t>(surfW) * static_cast<size_t>(surfH) * 4);
    SDL_LockSurface(surf);
    // Copied row by row because the surface's pitch may exceed the width times 4, while the upload
    // expects tightly packed rows.
    for (int y = 0; y < surfH; ++y)
        std::memcpy(px.data() + static_cast<size_t>(y) * static_cast<size_t>(surfW) * 4,
                    static_cast<const uint8_t*>(surf->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(surf->pitch),
                    static_cast<size_t>(surfW) * 4);
    SDL_UnlockSurface(surf);
    SDL_FreeSurface(surf);
    FlipRows(px, surfW, surfH);

    Texture tex;
    glGenTextures(1, &tex.id);
    // The new texture stays bound afterwards, whereas a cache hit leaves the OpenGL state
    // untouched.
    glBindTexture(GL_TEXTURE_2D, tex.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, surfW, surfH, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    tex.width = surfW;
    tex.height = surfH;
    tex.lastUsed = frame_;
    return &(cache_[key] = tex);
}

void TextRenderer::EndFrame() {
    ++frame_;
    constexpr int kKeepFrames = 120;  // a counter that changes every frame keeps few textures
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A texture last used in frame 10 survives through frame 130 and goes when the counter
        // reaches 131.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.id);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace host
