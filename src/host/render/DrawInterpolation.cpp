/*
 * Records poses around each fixed step and swaps the drawn poses onto the transforms while a Scope
 * is open. The step hooks pass the call to each registered StepInterpolator. A Scope's constructor
 * collects the drawn poses, saves the stepped ones and applies the drawn; its destructor puts the
 * saved ones back.
 */
#include "host/render/DrawInterpolation.h"

#include <algorithm>

#include "host/object/GameObject.h"
#include "host/render/StepInterpolator.h"

namespace host {

void DrawInterpolation::Add(StepInterpolator& s) {
    if (std::find(m_items.begin(), m_items.end(), &s) == m_items.end()) m_items.push_back(&s);
}

void DrawInterpolation::Remove(StepInterpolator& s) {
    m_items.erase(std::remove(m_items.begin(), m_items.end(), &s), m_items.end());
}

void DrawInterpolation::OnBeforeFixedStep() {
    for (StepInterpolator* s : m_items) s->BeforeStep();
}

void DrawInterpolation::OnAfterFixedStep() {
    for (StepInterpolator* s : m_items) s->AfterStep();
}

DrawInterpolation::Scope::Scope(host::World& world) {
    auto* d = world.Find<DrawInterpolation>();
    if (!d || d->m_applied) return;  // nested scopes keep the outer one's poses
    d->m_applied = true;
    // Every drawn pose is worked out from the stepped ones before any is put on.
    d->m_drawn.clear();
    for (StepInterpolator* s : d->m_items)
        if (s->isActiveAndEnabled())
            d->m_drawn.push_back({&s->transform(), s->DrawnPosition(), s->DrawnRotation()});
    d->m_saved.clear();
    for (const Pose& p : d->m_drawn) {
        // Local poses are saved because moving a parent earlier in this loop changes a child's
        // world pose but not its local one.
        d->m_saved.push_back({p.transform, p.transform->localPosition(), p.transform->localRotation()});
        p.transform->SetPosition(p.position);
        p.transform->SetRotation(p.rotation);
    }
    m_owner = d;
}

DrawInterpolation::Scope::~Scope() {
    if (!m_owner) return;
    auto& saved = m_owner->m_saved;
    // Reverse order matters if a transform is listed twice: its second record already holds a
    // drawn pose, so the first must be restored last.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
        it->transform->SetLocalPosition(it->position);
        it->transform->SetLocalRotation(it->rotation);
    }
    saved.clear();
    m_owner->m_applied = false;
}

}  // namespace host
