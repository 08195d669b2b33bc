/*
 * Late in each frame, applies the first look matching the animator's layer 0 state; with no match
 * the sprites keep what they had.
 */
#include "items/StateLook.h"

#include <cmath>

#include "host/render/Animator.h"
#include "host/render/SpriteRenderer.h"

void StateLook::LateUpdate() {
    if (!animator) return;
    host::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    for (const Look& look : looks) {
        if (!info.IsName(look.state)) continue;
        float w = 0.f;
        if (look.period > 0.f) {
            float seconds = info.normalizedTime * info.length;
            // Runs 0, 1, 0 over a period: with period 2, w is 0 at 0 s and 1 at 1 s.
            w = 0.5f - 0.5f * std::cos(2.f * host::kPi * seconds / look.period);
        }
        host::Color c = host::Color::Lerp(look.from, look.to, w);
        for (host::SpriteRenderer* r : renderers)
            if (r) r->SetColor(c);
        if (thick) {
            host::Vector3 s = thick->transform().localScale();
            // Captured once, so later frames scale the original height instead of compounding.
            if (m_baseThickness == 0.f) m_baseThickness = s.y;
            thick->transform().SetLocalScale(
                {s.x, m_baseThickness * host::Mathf::Lerp(look.thicknessFrom, look.thicknessTo, w), s.z});
        }
        return;
    }
}
