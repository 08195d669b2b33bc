/*
 * Turns styled text runs into tinted, textured quads. LayOut splits the runs into tokens, breaks
 * them into lines, merges neighbours that look alike into pieces and measures them; Draw
 * rasterises the visible pieces in white, keeps their textures for later frames and queues a quad
 * coloured per corner. Fonts, widths, parsed rich text and textures are cached and stamped with
 * one frame counter, which EndFrame advances after evicting old textures. Open has to succeed
 * before anything is laid out or drawn, and a layout is overwritten by the next LayOut call.
 */
#include "frontends/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "frontends/sdl/FontLocator.h"
#include "frontends/sdl/GeometryBatch.h"
#include "host/object/Log.h"

namespace sdl {

namespace {

constexpr int kMaxFontPixels = 512;
constexpr size_t kMaxOpenFonts = 48;

// Bit 0 is bold and bit 1 italic, so bold italic is 3. The result indexes the font paths and the
// synthetic flags, and Open tests the same bits.
int FaceOf(bool bold, bool italic) { return (bold ? 1 : 0) + (italic ? 2 : 0); }

FontLocator::Face LocatorFace(int face) {
    switch (face) {
        case 1:
            return FontLocator::Face::Bold;
        case 2:
            return FontLocator::Face::Italic;
        case 3:
            return FontLocator::Face::BoldItalic;
        default:
            return FontLocator::Face::Regular;
    }
}

// FNV-1a over a text and two numbers.
uint64_t HashOf(std::string_view text, int face, int pixels) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](unsigned char c) { h = (h ^ c) * 1099511628211ull; };
    for (char c : text) mix(static_cast<unsigned char>(c));
    for (int v : {face, pixels})
        for (int k = 0; k < 4; ++k) mix(static_cast<unsigned char>(static_cast<unsigned>(v) >> (8 * k)));
    return h;
}

// Only picks a cache slot, as ParseRich compares the real values afterwards. Hashing the float
// bits tells 0 from -0 although they compare equal, which costs at most a second slot.
uint64_t HashOf(std::string_view text, host::Color color, float size) {
    uint64_t h = HashOf(text, 0, 0);
    for (float f : {color.r, color.g, color.b, color.a, size}) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    }
    return h;
}

host::Color Bilinear(const host::ColorGradient& g, float u, float v) {
    host::Color top = host::Color::Lerp(g.topLeft, g.topRight, u);
    host::Color bottom = host::Color::Lerp(g.bottomLeft, g.bottomRight, u);
    return host::Color::Lerp(top, bottom, v);
}

}  // namespace

// Fonts have to be closed before SDL_ttf shuts down, and the textures need their SDL renderer
// still alive. TTF_Quit runs only if TTF_Init succeeded, even when Open failed later on.
TextRenderer::~TextRenderer() {
    CloseAll();
    if (m_ttfStarted) TTF_Quit();
}

size_t TextRenderer::TextureKeyHash::operator()(const TextureKey& k) const {
    return static_cast<size_t>(HashOf(k.text, k.face, k.pixels));
}

// Tokens are views into the runs' text and into m_spaces, so both must stay unchanged while LayOut
// works. Separators are ASCII, so no multi-byte UTF-8 character is cut. A word that spans two runs
// becomes two tokens, and a wrap may fall between them.
void TextRenderer::Tokenize(View<Run> runs) {
    m_tokens.clear();
    // Spaces and tabs become as many spaces, seen in a string of spaces long enough for any.
    size_t total = 0;
    for (const Run& r : runs) total += r.text.size();
    // Grown before a view is taken, since a reallocation halfway would leave earlier tokens
    // dangling. The total length of the runs bounds the longest stretch of blanks.
    if (m_spaces.size() < total) m_spaces.assign(total, ' ');
    const std::string_view spaces = m_spaces;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string_view s = runs[r].text;
        size_t i = 0;
        while (i < s.size()) {
            char c = s[i];
            if (c == '\n') {
                m_tokens.push_back({{}, r, false, true});
                ++i;
            } else if (c == '\r') {
                // Dropping the carriage return makes "\r\n" count as one line break.
                ++i;
            } else if (c == ' ' || c == '\t') {
                size_t j = i;
                while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) ++j;
                m_tokens.push_back({spaces.substr(0, j - i), r, true, false});
                i = j;
            } else {
                size_t j = i;
                while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\n' && s[j] != '\r') ++j;
                m_tokens.push_back({s.substr(i, j - i), r, false, false});
                i = j;
            }
        }
    }
}

// Allocates the storage of the caches up front, so that steady drawing can reuse list entries, map
// nodes and strings. The 64 above kMaxTextures leave room for a frame that overshoots the limit
// before EndFrame evicts.
void TextRenderer::Reserve() {
    constexpr size_t kSpare = kMaxTextures + 64;
    while (m_spareEntries.size() + m_lru.size() < kSpare) {
        m_spareEntries.emplace_back();
        m_spareEntries.back().text.reserve(40);
    }
    m_byKey.reserve(2 * kSpare);
    m_spareNodes.reserve(kSpare);
    // Map nodes are made once, under keys no text has, and taken out again for later use.
    for (int i = static_cast<int>(m_spareNodes.size() + m_byKey.size()); i < static_cast<int>(kSpare); ++i) {
        // Real faces are 0 to 3, so face -1 cannot clash with a texture in use, and i keeps these
        // keys apart from one another. The iterator is a placeholder until Texture fills in the
        // node.
        auto [it, added] = m_byKey.emplace(TextureKey{-1, i, {}}, m_lru.end());
        if (added) m_spareNodes.push_back(m_byKey.extract(it));
    }
    m_widths.resize(kWidthSlots);
    for (WidthSlot& w : m_widths) w.text.reserve(40);
    m_rich.resize(kRichSlots);
}

void TextRenderer::CloseAll() {
    for (auto& e : m_lru)
        if (e.texture) SDL_DestroyTexture(e.texture);
    m_lru.clear();
    m_byKey.clear();
    // Spare entries own no texture: EndFrame destroys it before setting an entry aside, and a
    // failed Texture call never stored one.
    m_spareEntries.clear();
    m_spareNodes.clear();
    m_textureBytes = 0;
    for (auto& [key, f] : m_fonts)
        if (f.font) TTF_CloseFont(f.font);
    m_fonts.clear();
}

// Returns false with a warning when the library, the regular font file or a first trial at 16
// pixels fails. LayOut then yields no lines and Draw does nothing.
bool TextRenderer::Open() {
    if (TTF_Init() != 0) {
        host::Log::Warning(std::string("Text: SDL_ttf could not start (") + TTF_GetError() +
                           "); texts are not drawn");
        return false;
    }
    m_ttfStarted = true;
    m_paths[0] = FontLocator::Find(FontLocator::Face::Regular);
    if (m_paths[0].empty()) {
        host::Log::Warning("Text: no DejaVu Sans font found (fc-match, " +
                           FontLocator::DebianPath(FontLocator::Face::Regular) +
                           "); texts are not drawn. Install fonts-dejavu-core.");
        return false;
    }
    // The order matters: bold (1) and italic (2) must be resolved before bold italic (3), which is
    // compared with their paths. If the search for 3 answers with the bold file, bold is not
    // synthesised but italic is.
    for (int face = 1; face < 4; ++face) {
        std::string path = FontLocator::Find(LocatorFace(face));
        // A missing style (or fontconfig answering with the regular face) is made by the rasteriser.
        bool wantBold = (face & 1) != 0, wantItalic = (face & 2) != 0;
        if (path.empty() || path == m_paths[0]) {
            m_paths[face] = m_paths[0];
            m_synthetic[face][0] = wantBold;
            m_synthetic[face][1] = wantItalic;
        } else if (wantBold && wantItalic && (path == m_paths[1] || path == m_paths[2])) {
            m_paths[face] = path;
            // Only one of the two styles came as a file: the other is made.
            m_synthetic[face][0] = path != m_paths[1];
            m_synthetic[face][1] = path != m_paths[2];
        } else {
            m_paths[face] = path;
        }
    }
    if (!Font(0, 16)) {
        host::Log::Warning("Text: the font " + m_paths[0] + " could not be opened (" + TTF_GetError() +
                           "); texts are not drawn");
        return false;
    }
    Reserve();
    m_available = true;
    return true;
}

// Gives the open font for a face and size, opening it on first use. A later call may close it to
// make room, so callers ask again instead of keeping the pointer. A size that failed once is
// remembered, which avoids retrying the file and repeating the warning.
TTF_Font* TextRenderer::Font(int face, int pixels) {
    auto key = std::make_pair(face, pixels);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) {
        it->second.lastUsed = m_frame;
        return it->second.font;
    }
    if (m_fontFailed.count(key)) return nullptr;
    // Makes room before opening by closing the font with the oldest frame stamp. Textures already
    // made from it are unaffected.
    if (m_fonts.size() >= kMaxOpenFonts) {
        auto oldest = std::min_element(m_fonts.begin(), m_fonts.end(), [](const auto& a, const auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        TTF_CloseFont(oldest->second.font);
        m_fonts.erase(oldest);
    }
    TTF_Font* font = TTF_OpenFont(m_paths[face].c_str(), pixels);
    if (!font) {
        m_fontFailed[key] = true;
        host::Log::Warning("Text: cannot open " + m_paths[face] + " at " + std::to_string(pixels) + " px (" +
                           TTF_GetError() + ")");
        return nullptr;
    }
    // Fonts are cached by face as well as size, so a style set here does not leak into the regular
    // face even when both come from the same file.
    int style = (m_synthetic[face][0] ? TTF_STYLE_BOLD : 0) | (m_synthetic[face][1] ? TTF_STYLE_ITALIC : 0);
    if (style) TTF_SetFontStyle(font, style);
    m_fonts[key] = {font, m_frame};
    return font;
}

// Zero means the run is not drawn, for sizes that are not finite or below one pixel.
int TextRenderer::FontPixels(float pixelSize, bool quantize) const {
    if (!std::isfinite(pixelSize) || pixelSize < 1.f) return 0;
    float px = std::min(pixelSize, static_cast<float>(kMaxFontPixels));
    if (!quantize || px <= 24.f) return std::max(1, static_cast<int>(std::lround(px)));
    // Steps of about 8 %: a zooming camera reuses a few sizes instead of making one per frame.
    float step = std::exp2(std::round(std::log2(px) * 9.f) / 9.f);
    return std::clamp(static_cast<int>(std::lround(step)), 1, kMaxFontPixels);
}

// Gives the unscaled width at the font's own size; callers multiply by the scale. A failure
// returns 0 and is not cached, so the next call tries again.
float TextRenderer::MeasureWidth(std::string_view text, int face, int pixels) {
    if (text.empty()) return 0.f;
    const uint64_t hash = HashOf(text, face, pixels);
    // Two slots per hash: a text meets another of the same slot pair without pushing it out
    // each frame; a new width takes the pair's slot used less lately.
    WidthSlot* slot = nullptr;
    if (!m_widths.empty()) {
        WidthSlot* pair = &m_widths[static_cast<size_t>(hash % (m_widths.size() / 2)) * 2];
        for (int k = 0; k < 2; ++k) {
            WidthSlot& w = pair[k];
            // The text itself is compared as well, so two texts with equal hashes cannot receive
            // each other's width.
            if (w.hash == hash && w.face == face && w.pixels == pixels && w.text == text) {
                w.lastUsed = m_frame;
                return w.width;
            }
        }
        slot = pair[0].lastUsed <= pair[1].lastUsed ? &pair[0] : &pair[1];
    }
    TTF_Font* font = Font(face, pixels);
    int w = 0, h = 0;
    // SDL_ttf wants a terminated string, which a view does not promise. The member buffer keeps
    // its storage between calls.
    m_measured.assign(text);
    if (!font || TTF_SizeUTF8(font, m_measured.c_str(), &w, &h) != 0) return 0.f;
    if (slot) {
        slot->hash = hash;
        slot->face = face;
        slot->pixels = pixels;
        slot->text.assign(text);
        slot->width = static_cast<float>(w);
        slot->lastUsed = m_frame;
    }
    return static_cast<float>(w);
}

// The reference points into the cache, and a later call with another text, colour or size may
// overwrite it, even within the same frame. Finish with the runs before parsing again.
const std::vector<host::RichText::Run>& TextRenderer::ParseRich(std::string_view text, host::Color baseColor,
                                                                 float baseSize) {
    if (m_rich.empty()) m_rich.resize(kRichSlots);
    // Two slots per hash, as for the widths.
    RichSlot* pair = &m_rich[static_cast<size_t>(HashOf(text, baseColor, baseSize) % (m_rich.size() / 2)) * 2];
    for (int k = 0; k < 2; ++k) {
        RichSlot& slot = pair[k];
        if (slot.used && slot.text == text && slot.color == baseColor && slot.size == baseSize) {
            slot.lastUsed = m_frame;
            return slot.runs;
        }
    }
    RichSlot& slot = pair[0].lastUsed <= pair[1].lastUsed ? pair[0] : pair[1];
    slot.used = true;
    slot.lastUsed = m_frame;
    slot.text.assign(text);
    slot.color = baseColor;
    slot.size = baseSize;
    slot.runs = host::RichText::Parse(text, baseColor, baseSize);
    return slot.runs;
}

// Works in passes: a font and scale for each run, line breaks over the tokens, pieces and heights
// per line, then alignment once the widest line is known. The lines, pieces and their strings are
// reused and not shrunk, so only the first lineCount lines and pieceCount pieces are valid.
const TextRenderer::Layout& TextRenderer::LayOut(const Block& block) {
    Layout& layout = m_layout;
    layout.lineCount = 0;
    layout.size = {};
    if (!m_available) return layout;

    // Every run's font and scale, once.
    std::vector<RunFont>& fonts = m_runFonts;
    fonts.clear();
    for (const Run& r : block.runs) {
        int px = FontPixels(r.pixelSize, block.quantizeSizes);
        // Exact sizes are drawn pixel for pixel (at most half a pixel off, and sharp);
        // stepped sizes are scaled to the size asked for.
        float scale = px > 0 && block.quantizeSizes ? r.pixelSize / static_cast<float>(px) : 1.f;
        fonts.push_back({FaceOf(r.bold, r.italic), px, scale});
    }

    // The lines' items, one after another; each line starts at its entry of lineStarts.
    std::vector<Item>& items = m_items;
    std::vector<size_t>& lineStarts = m_lineStarts;
    items.clear();
    // The first line exists from the start, so even an empty text has one line.
    lineStarts.assign(1, 0);
    size_t wordsInLine = 0;
    float x = 0.f;
    Tokenize(block.runs);
    for (const Token& t : m_tokens) {
        const RunFont& f = fonts[t.run];
        // Handled before the size check below, so a line break inside a run too small to draw
        // still counts.
        if (t.lineBreak) {
            lineStarts.push_back(items.size());
            wordsInLine = 0;
            x = 0.f;
            continue;
        }
        if (f.pixels == 0) continue;
        float w = MeasureWidth(t.text, f.face, f.pixels) * f.scale;
        // A word wider than the box stays alone on its line, because a line without words is not
        // broken. With a box of 100 and x at 80, a word of 20.4 still fits thanks to the half-unit
        // tolerance, while one of 21 wraps. Only a wrap strips the spaces before it.
        if (block.wrap && !t.space && wordsInLine > 0 && x + w > block.boxWidth + 0.5f) {
            while (items.size() > lineStarts.back() && items.back().space) items.pop_back();
            lineStarts.push_back(items.size());
            wordsInLine = 0;
            x = 0.f;
        }
        // A wrapped line does not start with the space it broke at.
        if (t.space && block.wrap && lineStarts.size() > 1 && items.size() == lineStarts.back() && x == 0.f)
            continue;
        items.push_back({t.run, t.text, t.space});
        if (!t.space) ++wordsInLine;
        // Summed token by token, this serves only to choose the breaks. The final widths are
        // measured again on the merged pieces.
        x += w;
    }

    const size_t lineTotal = lineStarts.size();
    if (layout.lines.size() < lineTotal) layout.lines.resize(lineTotal);
    layout.lineCount = lineTotal;
    float top = 0.f;
    float widest = 0.f;
    const float spacing =
        std::isfinite(block.lineSpacing) && block.lineSpacing > 0.f ? block.lineSpacing : 1.f;
    // Carried from line to line, so that an empty line can take its height from the last run that
    // placed an item.
    size_t lastRun = 0;
    for (size_t li = 0; li < lineTotal; ++li) {
        Line& line = layout.lines[li];
        line.pieceCount = 0;
        const size_t from = lineStarts[li], to = li + 1 < lineTotal ? lineStarts[li + 1] : items.size();
        // Adjacent items of one run become one piece (one texture, proper kerning).
        for (size_t k = from; k < to; ++k) {
            const Item& item = items[k];
            lastRun = item.run;
            const RunFont& f = fonts[item.run];
            // Items merge when face, size, scale and colour agree, even across two runs. A piece
            // stops growing once it holds 4096 bytes, which spreads a very long line over several
            // textures.
            if (line.pieceCount > 0 && line.pieces[line.pieceCount - 1].text.size() < 4096) {
                Piece& p = line.pieces[line.pieceCount - 1];
                if (p.face == f.face && p.fontPixels == f.pixels && p.scale == f.scale &&
                    p.color == block.runs[item.run].color) {
                    p.text += item.text;
                    continue;
                }
            }
            if (line.pieces.size() <= line.pieceCount) line.pieces.emplace_back();
            Piece& p = line.pieces[line.pieceCount++];
            p.text.assign(item.text);
            p.face = f.face;
            p.fontPixels = f.pixels;
            p.scale = f.scale;
            p.x = 0.f;
            p.width = 0.f;
            p.color = block.runs[item.run].color;
        }
        // The largest values over the pieces, so that mixed sizes share one baseline. SDL_ttf
        // reports the descent as a negative number, hence the minus sign.
        float ascent = 0.f, descent = 0.f, skip = 0.f;
        float px = 0.f;
        for (size_t k = 0; k < line.pieceCount; ++k) {
            Piece& p = line.pieces[k];
            p.x = px;
            p.width = MeasureWidth(p.text, p.face, p.fontPixels) * p.scale;
            px += p.width;
            if (TTF_Font* font = Font(p.face, p.fontPixels)) {
                ascent = std::max(ascent, static_cast<float>(TTF_FontAscent(font)) * p.scale);
                descent = std::max(descent, static_cast<float>(-TTF_FontDescent(font)) * p.scale);
                skip = std::max(skip, static_cast<float>(TTF_FontLineSkip(font)) * p.scale);
            }
        }
        if (line.pieceCount == 0 && !block.runs.empty()) {
            // An empty line is as tall as the text around it.
            const RunFont& f = fonts[std::min(lastRun, fonts.size() - 1)];
            if (TTF_Font* font = f.pixels ? Font(f.face, f.pixels) : nullptr) {
                ascent = static_cast<float>(TTF_FontAscent(font)) * f.scale;
                descent = static_cast<float>(-TTF_FontDescent(font)) * f.scale;
                skip = static_cast<float>(TTF_FontLineSkip(font)) * f.scale;
            }
        }
        line.width = px;
        line.top = top;
        line.baseline = top + ascent;
        line.height = ascent + descent;
        line.left = 0.f;
        widest = std::max(widest, px);
        // Line spacing applies between lines but not after the last one. With a skip of 20, a
        // spacing of 1.5 and glyphs 19 tall, the second line starts at 30 and the block is 50
        // high.
        top += (li + 1 < lineTotal ? skip * spacing : std::max(skip, ascent + descent));
    }
    float alignWidth = std::max(block.boxWidth, 0.f);
    for (size_t li = 0; li < lineTotal; ++li) {
        Line& line = layout.lines[li];
        // Without a box width the lines align against the widest one. In a box of 100, a line of
        // 60 starts at 20 when centred and at 40 when right-aligned; a line wider than the box
        // gets a negative start.
        float room = (alignWidth > 0.f ? alignWidth : widest) - line.width;
        line.left = block.align == Align::Left ? 0.f : block.align == Align::Center ? room * 0.5f : room;
    }
    layout.size = {widest, top};
    return layout;
}

// Finds or makes the texture for a text at a face and size. Hits move to the front of m_lru, so
// its back is the least recently used entry. List entries do not move in memory, so the pointer
// holds until EndFrame evicts the entry.
const TextRenderer::TextureEntry* TextRenderer::Texture(std::string_view text, int face, int pixels) {
    auto it = m_byKey.find(TextureKey{face, pixels, text});
    if (it != m_byKey.end()) {
        m_lru.splice(m_lru.begin(), m_lru, it->second);
        it->second->lastUsed = m_frame;
        return &*it->second;
    }
    TTF_Font* font = Font(face, pixels);
    if (!font) return nullptr;
    // A spare entry if there is one; its text keeps the storage it had.
    if (m_spareEntries.empty()) m_spareEntries.emplace_back();
    m_lru.splice(m_lru.begin(), m_spareEntries, m_spareEntries.begin());
    TextureEntry& entry = m_lru.front();
    entry.face = face;
    entry.pixels = pixels;
    entry.text.assign(text);
    // Rendered in white so that vertex colours can tint it. One texture therefore serves the same
    // text in any colour, and the key needs none.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, entry.text.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(m_renderer, surface) : nullptr;
    if (surface) {
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
    }
    // The entry goes back to the spares before anything entered the map, so no key is left
    // pointing at it. The failure is not remembered, and the next draw tries again.
    if (!texture) {
        m_spareEntries.splice(m_spareEntries.begin(), m_lru, m_lru.begin());
        return nullptr;
    }
    entry.texture = texture;
    entry.lastUsed = m_frame;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // EndFrame subtracts this same product, so the two formulas must stay equal or the total
    // drifts.
    m_textureBytes += static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height) * 4;
    // Built from the entry's own text, which stays unchanged as long as the key is in the map; the
    // caller's text may be gone sooner.
    const TextureKey key{face, pixels, entry.text};
    if (!m_spareNodes.empty()) {
        TextureMap::node_type node = std::move(m_spareNodes.back());
        m_spareNodes.pop_back();
        node.key() = key;
        node.mapped() = m_lru.begin();
        m_byKey.insert(std::move(node));
    } else {
        m_byKey.emplace(key, m_lru.begin());
    }
    return &entry;
}

void TextRenderer::Draw(const Layout& layout, const Affine2& toWindow, const host::ColorGradient* gradient,
                        GeometryBatch& batch) {
    if (!m_available) return;
    // Unscaled, unrotated text is put on whole pixels so that it stays sharp.
    const bool snap = toWindow.a == 1.f && toWindow.d == 1.f && toWindow.b == 0.f && toWindow.c == 0.f;
    for (size_t li = 0; li < layout.lineCount; ++li) {
        const Line& line = layout.lines[li];
        for (size_t pi = 0; pi < line.pieceCount; ++pi) {
            const Piece& p = line.pieces[pi];
            // Pieces of nothing but spaces already took up their width in the layout and need no
            // texture.
            if (p.color.a <= 0.f || p.text.find_first_not_of(' ') == std::string::npos) continue;
            const TextureEntry* tex = Texture(p.text, p.face, p.fontPixels);
            TTF_Font* font = Font(p.face, p.fontPixels);
            if (!tex || !font) continue;
            float x0 = line.left + p.x;
            // The top of the rendered image lies one ascent above the baseline, which lines up
            // pieces of different sizes.
            float y0 = line.baseline - static_cast<float>(TTF_FontAscent(font)) * p.scale;
            float w = static_cast<float>(tex->width) * p.scale, h = static_cast<float>(tex->height) * p.scale;
            host::Vector2 local[4] = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
            host::Vector2 shift{};
            if (snap && p.scale == 1.f) {
                host::Vector2 origin = toWindow(local[0]);
                // An origin at x = 10.3 gives a shift of -0.3. The four corners move together, so
                // the quad keeps its size and texels fall on whole pixels.
                shift = {std::round(origin.x) - origin.x, std::round(origin.y) - origin.y};
            }
            host::Vector2 corners[4];
            host::Color colors[4];
            for (int i = 0; i < 4; ++i) {
                corners[i] = toWindow(local[i]) + shift;
                colors[i] = p.color;
                if (gradient) {
                    // Measured across the whole line and not the piece, so a gradient runs on
                    // through changes of style and starts afresh on each line. The clamp below
                    // covers images that reach beyond the line's box.
                    float u = line.width > 0.f ? (local[i].x - line.left) / line.width : 0.f;
                    float v = line.height > 0.f ? (local[i].y - line.top) / line.height : 0.f;
                    colors[i] = Multiply(
                        p.color, Bilinear(*gradient, std::clamp(u, 0.f, 1.f), std::clamp(v, 0.f, 1.f)));
                }
            }
            batch.AddTexture(tex->texture, corners, colors);
        }
    }
}

// To be called once per frame after drawing. It evicts from the back of m_lru until both the count
// and the byte limit hold.
void TextRenderer::EndFrame() {
    while (!m_lru.empty() && (m_lru.size() > kMaxTextures || m_textureBytes > kMaxTextureBytes)) {
        TextureEntry& old = m_lru.back();
        // The back is the least recently used entry, so if this frame used it, it used the others
        // too. They are kept even above the limits, because quads queued this frame may still
        // refer to them.
        if (old.lastUsed == m_frame) break;
        m_textureBytes -= static_cast<size_t>(old.width) * static_cast<size_t>(old.height) * 4;
        SDL_DestroyTexture(old.texture);
        old.texture = nullptr;
        // The entry and its map node are kept for the next texture.
        auto node = m_byKey.extract(TextureKey{old.face, old.pixels, old.text});
        // Extracted before the entry is handed on, because the lookup needs its old text, which
        // the next Texture call overwrites.
        if (!node.empty()) m_spareNodes.push_back(std::move(node));
        m_spareEntries.splice(m_spareEntries.begin(), m_lru, std::prev(m_lru.end()));
    }
    // Stamps made during this frame now count as old, which lets the next call evict them.
    ++m_frame;
}

}  // namespace sdl
