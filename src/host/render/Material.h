#pragma once

#include <map>
#include <string>
#include <string_view>

#include "host/object/Vector.h"

namespace host {

class Sprite;

/// How a surface is coloured: a tint, a main texture (a sprite's look, repeated by the
/// texture offset and scale) and named shader values that the frontend interprets
/// (for example "_HSVAAdjust": hue, saturation and value shifts).
class Material {
public:
    Material() = default;
    explicit Material(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    void SetName(std::string n) { m_name = std::move(n); }
    /// The look's name for the frontend ("Sprites/Default", "Background/HSV", ...).
    const std::string& shader() const { return m_shader; }
    void SetShader(std::string s) { m_shader = std::move(s); }

    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }

    /// The picture repeated over the surface; nullptr draws flat colour.
    const Sprite* mainTexture() const { return m_mainTexture; }
    void SetMainTexture(const Sprite* s) { m_mainTexture = s; }
    /// Main texture width and height in pixels; 0 without a texture.
    int mainTextureWidth() const;
    int mainTextureHeight() const;

    Vector2 mainTextureOffset() const { return m_mainOffset; }
    void SetMainTextureOffset(Vector2 o) { m_mainOffset = o; }
    Vector2 mainTextureScale() const { return m_mainScale; }
    void SetMainTextureScale(Vector2 s) { m_mainScale = s; }
    /// Texture offset by property name; "_MainTex" is the main texture.
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);

    /// Named vector value; (0, 0, 0, 0) when never set.
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 v);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    bool HasProperty(std::string_view name) const;
    const std::map<std::string, Vector4, std::less<>>& vectors() const { return m_vectors; }
    const std::map<std::string, float, std::less<>>& floats() const { return m_floats; }

private:
    std::string m_name;
    std::string m_shader = "Sprites/Default";
    Color m_color = Color::white();
    const Sprite* m_mainTexture = nullptr;
    Vector2 m_mainOffset{};
    Vector2 m_mainScale{1.f, 1.f};
    std::map<std::string, Vector2, std::less<>> m_offsets;
    std::map<std::string, Vector4, std::less<>> m_vectors;
    std::map<std::string, float, std::less<>> m_floats;
};

}  // namespace host
