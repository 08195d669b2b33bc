/*
 * Looks up and stores a material's named shader values and reports the size of its main texture.
 * Offsets, vectors and floats sit in separate maps, so one name can hold a value of each sort
 * without clashing. Reading a name that was never set gives zeros and adds no entry; HasProperty
 * tells that case from a stored zero.
 */
#include "host/render/Material.h"

#include <cmath>

#include "host/render/Sprite.h"

namespace host {

namespace {
constexpr std::string_view kMainTex = "_MainTex";
}

int Material::mainTextureWidth() const {
    // The rect's width is a float, so it is rounded to the nearest pixel instead of cut off: 63.6
    // gives 64.
    return m_mainTexture ? static_cast<int>(std::lround(m_mainTexture->rect().width)) : 0;
}

int Material::mainTextureHeight() const {
    return m_mainTexture ? static_cast<int>(std::lround(m_mainTexture->rect().height)) : 0;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    if (name == kMainTex) return m_mainOffset;
    auto it = m_offsets.find(name);
    return it == m_offsets.end() ? Vector2{} : it->second;
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    // The main offset has its own field, shared with SetMainTextureOffset, so both ways of setting
    // it agree and it never lands in the map.
    if (name == kMainTex) {
        m_mainOffset = offset;
        return;
    }
    // The map can be searched by string_view, so a std::string is built only when a name is new.
    auto it = m_offsets.find(name);
    if (it == m_offsets.end())
        m_offsets.emplace(std::string(name), offset);
    else
        it->second = offset;
}

Vector4 Material::GetVector(std::string_view name) const {
    auto it = m_vectors.find(name);
    return it == m_vectors.end() ? Vector4{} : it->second;
}

void Material::SetVector(std::string_view name, Vector4 v) {
    auto it = m_vectors.find(name);
    if (it == m_vectors.end())
        m_vectors.emplace(std::string(name), v);
    else
        it->second = v;
}

float Material::GetFloat(std::string_view name) const {
    auto it = m_floats.find(name);
    return it == m_floats.end() ? 0.f : it->second;
}

void Material::SetFloat(std::string_view name, float v) {
    auto it = m_floats.find(name);
    if (it == m_floats.end())
        m_floats.emplace(std::string(name), v);
    else
        it->second = v;
}

bool Material::HasProperty(std::string_view name) const {
    // The main texture name counts as present even when no texture is set.
    return name == kMainTex || m_offsets.count(name) || m_vectors.count(name) || m_floats.count(name);
}

}  // namespace host
