#pragma once

#include <vector>

#include "host/object/Component.h"
#include "host/object/Vector.h"

namespace host {
class EdgeCollider2D;
class LineRenderer;
}  // namespace host

/// One stroke of road: the raw samples, rebuilt after each new one into a smooth
/// Bezier curve that a line renderer shows and an edge collider gives to the rider.
class RoadPart : public host::Component {
public:
    /// Room each of a piece's point lists is made with: the samples of a long stroke
    /// (after the front is trimmed a stroke keeps a dozen or so), so that neither a new
    /// piece nor a long stroke grows its lists.
    static constexpr size_t kReservedPoints = 64;
    /// Next id to hand out; counts from 0 again only when a scene is built.
    static inline int GlobalID = 0;

    std::vector<host::Vector2> roadPointsList;
    host::EdgeCollider2D* collider = nullptr;
    host::LineRenderer* lineRenderer = nullptr;
    float lastPositionX = 0.f;
    int id = 0;
    float smoothCurveValue = 1.2f;

    RoadPart();
    ~RoadPart() override;
    void Awake() override;

    void Init();
    /// Trims the front, smooths, and hands the curve to the line and the collider.
    void UpdateRoadWithLineRenderer();
    /// Drops samples far behind the widest camera view, keeping one at or left of it.
    void ProcessPointsList();
    bool CheckLastPositionWithCameraLeftBound(float cameraLeftBoundPostionX) const;
    void CharacterHitRoad() { m_isCharacterLanding = true; }
    bool IsCharacterLanding() const { return m_isCharacterLanding; }
    /// The smoothed curve of the last rebuild.
    const std::vector<host::Vector3>& smoothedPoints() const { return m_smoothed; }

    /// The Bezier curve whose control points are all of `arrayToCurve`, sampled at
    /// n x round(max(1, smoothness)) evenly spaced parameters. Evaluated in Bernstein
    /// form in O(n) per output point.
    static std::vector<host::Vector3> MakeSmoothCurve(const std::vector<host::Vector3>& arrayToCurve,
                                                      float smoothness);
    /// The same into `out`, reusing its storage (the rebuild runs every frame of a stroke).
    static void MakeSmoothCurve(const std::vector<host::Vector3>& arrayToCurve, float smoothness,
                                std::vector<host::Vector3>& out);
    /// The same curve by de Casteljau's construction, O(n^2) per point: the reference.
    static std::vector<host::Vector3> MakeSmoothCurveReference(const std::vector<host::Vector3>& arrayToCurve,
                                                               float smoothness);
    /// How many output points each input point gives.
    static int SmoothFactor(float smoothness);

private:
    bool m_isCharacterLanding = false;
    std::vector<host::Vector3> m_work;
    std::vector<host::Vector3> m_smoothed;
    std::vector<host::Vector2> m_edge;
};
