// UI text through SDL_ttf: a Text's rich-text runs laid out in lines inside its rectangle
// (wrapped at spaces and between CJK characters), rendered into a texture that is kept while
// the same text is drawn and dropped a while after it is not.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/ui/UiSystem.h"
#include "host/desktop/GlHeaders.h"

typedef struct _TTF_Font TTF_Font;

namespace host {

class TextRenderer {
public:
    struct Texture {
        GLuint id = 0;
        int width = 0;   // pixels
        int height = 0;  // pixels
        int lastUsed = 0;
    };

    TextRenderer() = default;
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The font file (a TrueType file or collection); false with the reason when it cannot open.
    bool Open(const std::string& path, std::string& error);
    // The texture of an item's text; nullptr for empty text or without a font.
    const Texture* Render(const engine::UiDrawItem& item);
    // Drops textures not drawn for a while.
    void EndFrame();

private:
    TTF_Font* Font(int pixelSize, int style);

    std::string path_;
    bool open_ = false;
    std::map<int, TTF_Font*> fonts_;  // by size * 8 + style
    std::map<std::string, Texture> cache_;
    int frame_ = 0;
};

}  // namespace host
