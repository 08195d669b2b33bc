#include "road/RoadPart.h"

#include <cmath>

#include "host/object/GameObject.h"
#include "host/object/ReusedStorage.h"
#include "host/physics/EdgeCollider2D.h"
#include "host/render/LineRenderer.h"
#include "scenery/GameCamera.h"

// A piece is made for every stroke and culled behind the view: its lists take the storage
// of culled pieces, so drawing seldom allocates.
RoadPart::RoadPart()
    : roadPointsList(host::SpareVectors<host::Vector2>::Take()),
      m_work(host::SpareVectors<host::Vector3>::Take()),
      m_smoothed(host::SpareVectors<host::Vector3>::Take()),
      m_edge(host::SpareVectors<host::Vector2>::Take()) {}

RoadPart::~RoadPart() {
    host::SpareVectors<host::Vector2>::Give(roadPointsList);
    host::SpareVectors<host::Vector3>::Give(m_work);
    host::SpareVectors<host::Vector3>::Give(m_smoothed);
    host::SpareVectors<host::Vector2>::Give(m_edge);
}

void RoadPart::Awake() {
    collider = GetComponent<host::EdgeCollider2D>();
    lineRenderer = GetComponent<host::LineRenderer>();
    roadPointsList.clear();
}

void RoadPart::Init() { id = GlobalID++; }

int RoadPart::SmoothFactor(float smoothness) {
    float k = std::max(1.f, smoothness);
    return static_cast<int>(std::nearbyint(k));  // halves to even, as the engine rounds
}

void RoadPart::ProcessPointsList() {
    if (!GameCamera::Instance || roadPointsList.empty()) return;
    float bound = GameCamera::Instance->LeftBoundMaxX();
    size_t i = 0;
    while (i < roadPointsList.size() && !(roadPointsList[i].x > bound)) ++i;
    if (i >= 1) roadPointsList.erase(roadPointsList.begin(), roadPointsList.begin() + static_cast<long>(i - 1));
}

void RoadPart::UpdateRoadWithLineRenderer() {
    ProcessPointsList();
    m_work.clear();
    for (const host::Vector2& p : roadPointsList) m_work.push_back({p.x, p.y, 0.f});
    MakeSmoothCurve(m_work, smoothCurveValue, m_smoothed);
    if (lineRenderer) lineRenderer->SetPositions(m_smoothed);
    m_edge.clear();
    for (const host::Vector3& p : m_smoothed) m_edge.push_back({p.x, p.y});
    if (collider) collider->SetPoints(m_edge);
    if (!m_smoothed.empty()) lastPositionX = m_smoothed.back().x;
}

bool RoadPart::CheckLastPositionWithCameraLeftBound(float x) const {
    return !roadPointsList.empty() && lastPositionX < x;
}

std::vector<host::Vector3> RoadPart::MakeSmoothCurveReference(const std::vector<host::Vector3>& in,
                                                              float smoothness) {
    std::vector<host::Vector3> out;
    const size_t n = in.size();
    if (n == 0) return out;
    const size_t m = n * static_cast<size_t>(SmoothFactor(smoothness));
    out.reserve(m);
    struct P {
        double x, y, z;
    };
    std::vector<P> work(n);
    for (size_t s = 0; s < m; ++s) {
        double t = m == 1 ? 0.0 : static_cast<double>(s) / static_cast<double>(m - 1);
        for (size_t i = 0; i < n; ++i) work[i] = {in[i].x, in[i].y, in[i].z};
        for (size_t level = n - 1; level >= 1; --level)
            for (size_t j = 0; j < level; ++j) {
                work[j].x = (1 - t) * work[j].x + t * work[j + 1].x;
                work[j].y = (1 - t) * work[j].y + t * work[j + 1].y;
                work[j].z = (1 - t) * work[j].z + t * work[j + 1].z;
            }
        out.push_back({static_cast<float>(work[0].x), static_cast<float>(work[0].y), static_cast<float>(work[0].z)});
    }
    return out;
}

std::vector<host::Vector3> RoadPart::MakeSmoothCurve(const std::vector<host::Vector3>& in, float smoothness) {
    std::vector<host::Vector3> out;
    MakeSmoothCurve(in, smoothness, out);
    return out;
}

void RoadPart::MakeSmoothCurve(const std::vector<host::Vector3>& in, float smoothness,
                               std::vector<host::Vector3>& out) {
    const size_t n = in.size();
    out.clear();
    if (n == 0) return;
    const size_t m = n * static_cast<size_t>(SmoothFactor(smoothness));
    out.resize(m);
    const size_t deg = n - 1;
    // Ratios C(deg, i+1) / C(deg, i), shared by every output point.
    thread_local std::vector<double> ratio;
    ratio.resize(n);
    for (size_t i = 0; i < deg; ++i) ratio[i] = static_cast<double>(deg - i) / static_cast<double>(i + 1);
    for (size_t s = 0; s < m; ++s) {
        double t = m == 1 ? 0.0 : static_cast<double>(s) / static_cast<double>(m - 1);
        if (s == 0 || deg == 0) {
            out[s] = in.front();
            continue;
        }
        if (s == m - 1) {
            out[s] = in.back();  // the curve ends exactly on the newest sample
            continue;
        }
        // Bernstein weights by their ratio recurrence, walked from the near end so that the
        // ratio t/(1-t) stays at most 1; sums are rescaled before they could overflow.
        bool reversed = t > 0.5;
        double u = reversed ? 1.0 - t : t;
        double r = u / (1.0 - u);
        double w = 1.0, sw = 0.0, sx = 0.0, sy = 0.0, sz = 0.0;
        for (size_t i = 0; i <= deg; ++i) {
            const host::Vector3& p = in[reversed ? deg - i : i];
            sw += w;
            sx += w * p.x;
            sy += w * p.y;
            sz += w * p.z;
            if (i < deg) {
                w *= ratio[i] * r;
                if (w > 1e200) {
                    w *= 1e-200;
                    sw *= 1e-200;
                    sx *= 1e-200;
                    sy *= 1e-200;
                    sz *= 1e-200;
                }
            }
        }
        out[s] = {static_cast<float>(sx / sw), static_cast<float>(sy / sw), static_cast<float>(sz / sw)};
    }
}
