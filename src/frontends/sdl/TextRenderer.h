#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontends/sdl/TriangleList.h"
#include "host/render/ColorGradient.h"

namespace sdl {

class GeometryBatch;

/// Text with SDL2_ttf: lays out styled runs in lines (hard breaks, optional word wrap,
/// alignment) and draws each piece of a line from a cache of string textures. Pieces are
/// rendered once in white and coloured when drawn, so fades and colour changes reuse the
/// same texture; the least recently used textures go once the cache is full.
class TextRenderer {
public:
    enum class Align { Left, Center, Right };

    /// A stretch of text in one style; the size is the em size in pixels.
    struct Run {
        std::string text;
        host::Color color = host::Color::white();
        float pixelSize = 16.f;
        bool bold = false;
        bool italic = false;
    };
    struct Block {
        std::vector<Run> runs;
        /// Width the lines align in; with `wrap` also the width lines break at.
        float boxWidth = 0.f;
        bool wrap = false;
        Align align = Align::Left;
        float lineSpacing = 1.f;
        /// Round sizes to a few steps and scale to the exact size (for text whose size
        /// changes every frame with a zoom); otherwise sizes round to whole pixels.
        bool quantizeSizes = false;
    };
    /// A piece of one line, ready to draw: layout pixels, x right and y down from the
    /// block's top left.
    struct Piece {
        std::string text;
        int face = 0;
        int fontPixels = 0;
        float scale = 1.f;  // drawn size over the font's size
        float x = 0.f;
        float width = 0.f;
        host::Color color;
    };
    struct Line {
        std::vector<Piece> pieces;
        float top = 0.f;
        float baseline = 0.f;  // from the block's top
        float left = 0.f;
        float width = 0.f;
        float height = 0.f;  // ascent + descent
    };
    struct Layout {
        std::vector<Line> lines;
        host::Vector2 size;  // width of the widest line, height of the block
    };

    explicit TextRenderer(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// Finds and opens the fonts. False (with one log line) when there is no usable font:
    /// every text is then skipped.
    bool Open();
    bool available() const { return m_available; }

    Layout LayOut(const Block& block);
    /// Draws a laid-out block; `toWindow` maps layout pixels to window pixels.
    void Draw(const Layout& layout, const Affine2& toWindow, const host::ColorGradient* gradient,
              GeometryBatch& batch);

    /// Drops the least recently used textures beyond the cache's limits (not ones drawn
    /// this frame) and starts a new frame.
    void EndFrame();
    size_t cachedTextures() const { return m_lru.size(); }

    static constexpr size_t kMaxTextures = 768;
    static constexpr size_t kMaxTextureBytes = size_t{48} << 20;

private:
    struct FontEntry {
        TTF_Font* font = nullptr;
        uint64_t lastUsed = 0;
    };
    struct TextureEntry {
        std::string key;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };

    TTF_Font* Font(int face, int pixels);
    /// The font size to rasterise at for an em size in pixels (0 when too small to show).
    int FontPixels(float pixelSize, bool quantize) const;
    float MeasureWidth(const std::string& text, int face, int pixels);
    const TextureEntry* Texture(const std::string& text, int face, int pixels);
    void CloseAll();

    SDL_Renderer* m_renderer;
    bool m_available = false;
    bool m_ttfStarted = false;
    std::string m_paths[4];
    bool m_synthetic[4][2] = {};  // per face: bold, italic done by the rasteriser
    std::map<std::pair<int, int>, FontEntry> m_fonts;
    std::list<TextureEntry> m_lru;  // most recently used first
    std::unordered_map<std::string, std::list<TextureEntry>::iterator> m_byKey;
    size_t m_textureBytes = 0;
    uint64_t m_frame = 1;
    std::map<std::pair<int, int>, bool> m_fontFailed;
};

}  // namespace sdl
