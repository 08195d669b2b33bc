#pragma once

#include <vector>

#include "host/object/Vector.h"
#include "host/object/World.h"

namespace host {

class StepInterpolator;

/// Keeps the step records of every StepInterpolator and puts their drawn poses on the
/// transforms for the length of a Scope, which the frontend opens while it draws (and
/// the renderer pass while trails and particles follow their objects). Outside a Scope
/// every transform holds its stepped pose, so gameplay and headless runs never see it.
class DrawInterpolation : public Service {
public:
    explicit DrawInterpolation(host::World& w) : Service(w) {}

    /// Drawn poses on for as long as it lives; the stepped poses come back, to the bit.
    class Scope {
    public:
        explicit Scope(host::World& world);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        DrawInterpolation* m_owner = nullptr;
    };

    void OnBeforeFixedStep() override;
    void OnAfterFixedStep() override;

private:
    friend class StepInterpolator;
    void Add(StepInterpolator& s);
    void Remove(StepInterpolator& s);

    std::vector<StepInterpolator*> m_items;
    bool m_applied = false;
    // The open Scope's lists, kept here for their storage: a Scope opens every frame.
    struct Pose {
        Transform* transform;
        Vector3 position;
        Quaternion rotation;
    };
    std::vector<Pose> m_drawn;  // world poses to put on
    std::vector<Pose> m_saved;  // local poses to put back
};

}  // namespace host
