#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frontends/sdl/TriangleList.h"
#include "host/render/ColorGradient.h"
#include "host/ui/RichText.h"

namespace sdl {

class GeometryBatch;

/// Text with SDL2_ttf: lays out styled runs in lines (hard breaks, optional word wrap,
/// alignment) and draws each piece of a line from a cache of string textures. Pieces are
/// rendered once in white and coloured when drawn, so fades and colour changes reuse the
/// same texture; the least recently used textures go once the cache is full.
///
/// Drawing the same texts again allocates nothing: layouts are built in storage kept
/// between calls, word widths come from a bounded cache, and the texture cache recycles
/// the entries it lets go of.
class TextRenderer {
public:
    enum class Align { Left, Center, Right };

    /// A stretch of text in one style; the size is the em size in pixels. The text is the
    /// caller's and must outlive the LayOut call.
    struct Run {
        std::string_view text;
        host::Color color = host::Color::white();
        float pixelSize = 16.f;
        bool bold = false;
        bool italic = false;
    };
    struct Block {
        View<Run> runs;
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
        /// The first pieceCount are this line's; the rest is storage kept for later layouts.
        std::vector<Piece> pieces;
        size_t pieceCount = 0;
        float top = 0.f;
        float baseline = 0.f;  // from the block's top
        float left = 0.f;
        float width = 0.f;
        float height = 0.f;  // ascent + descent
    };
    struct Layout {
        /// The first lineCount are the block's; the rest is storage kept for later layouts.
        std::vector<Line> lines;
        size_t lineCount = 0;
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

    /// Lays out `block` in storage the renderer keeps: the result holds until the next LayOut.
    const Layout& LayOut(const Block& block);
    /// The runs of marked-up text (RichText::Parse), from a small cache of the texts parsed
    /// lately: the result holds until the next call.
    const std::vector<host::RichText::Run>& ParseRich(std::string_view text, host::Color baseColor,
                                                       float baseSize);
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
        int face = 0, pixels = 0;
        std::string text;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    /// A texture's key; its text is the entry's own.
    struct TextureKey {
        int face = 0, pixels = 0;
        std::string_view text;
        bool operator==(const TextureKey&) const = default;
    };
    struct TextureKeyHash {
        size_t operator()(const TextureKey& k) const;
    };
    using TextureMap = std::unordered_map<TextureKey, std::list<TextureEntry>::iterator, TextureKeyHash>;
    /// A measured width, in a table of fixed size indexed by the key's hash.
    struct WidthSlot {
        uint64_t hash = 0;
        int face = -1, pixels = 0;
        std::string text;
        float width = 0.f;
        uint64_t lastUsed = 0;
    };
    struct RichSlot {
        bool used = false;
        uint64_t lastUsed = 0;
        std::string text;
        host::Color color;
        float size = 0.f;
        std::vector<host::RichText::Run> runs;
    };
    /// A word or space of the block: its run and its text (in the run's text, or spaces).
    struct Token {
        std::string_view text;
        size_t run = 0;
        bool space = false;
        bool lineBreak = false;
    };
    struct RunFont {
        int face, pixels;
        float scale;
    };

    TTF_Font* Font(int face, int pixels);
    /// The font size to rasterise at for an em size in pixels (0 when too small to show).
    int FontPixels(float pixelSize, bool quantize) const;
    float MeasureWidth(std::string_view text, int face, int pixels);
    const TextureEntry* Texture(std::string_view text, int face, int pixels);
    void Tokenize(View<Run> runs);
    void CloseAll();
    /// Fills the spare texture entries and map nodes up to the cache's size.
    void Reserve();

    SDL_Renderer* m_renderer;
    bool m_available = false;
    bool m_ttfStarted = false;
    std::string m_paths[4];
    bool m_synthetic[4][2] = {};  // per face: bold, italic done by the rasteriser
    std::map<std::pair<int, int>, FontEntry> m_fonts;
    std::list<TextureEntry> m_lru;  // most recently used first
    TextureMap m_byKey;
    // Entries and map nodes let go of, kept for the next textures.
    std::list<TextureEntry> m_spareEntries;
    std::vector<TextureMap::node_type> m_spareNodes;
    static constexpr size_t kWidthSlots = 2048;
    std::vector<WidthSlot> m_widths;
    static constexpr size_t kRichSlots = 256;
    std::vector<RichSlot> m_rich;
    // Working storage of LayOut, kept between calls.
    Layout m_layout;
    std::vector<Token> m_tokens;
    std::vector<RunFont> m_runFonts;
    struct Item {
        size_t run;
        std::string_view text;
        bool space;
    };
    std::vector<Item> m_items;
    std::vector<size_t> m_lineStarts;
    std::string m_spaces;
    std::string m_measured;
    size_t m_textureBytes = 0;
    uint64_t m_frame = 1;
    std::map<std::pair<int, int>, bool> m_fontFailed;
};

}  // namespace sdl
