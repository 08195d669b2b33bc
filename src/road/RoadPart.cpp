#include "road/RoadPart.h"

#include <algorithm>
#include <cmath>

#include "host/object/GameObject.h"
#include "host/object/ReusedStorage.h"
#include "host/physics/EdgeCollider2D.h"
#include "host/render/LineRenderer.h"
#include "scenery/GameCamera.h"

namespace {

template <class T>
std::vector<T> TakeList() {
    std::vector<T> v = host::SpareVectors<T>::Take();
    if (v.capacity() < RoadPart::kReservedPoints) v.reserve(RoadPart::kReservedPoints);
    return v;
}

}  // namespace

// A piece is made for every stroke and culled behind the view: its lists take the storage
// of culled pieces (or are made with room for a long stroke), so drawing seldom allocates.
RoadPart::RoadPart()
    : roadPointsList(TakeList<host::Vector2>()),
      m_work(TakeList<host::Vector3>()),
      m_smoothed(TakeList<host::Vector3>()),
      m_edge(TakeList<host::Vector2>()) {}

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

namespace {

constexpr size_t kLanes = 8;      // output points evaluated side by side
constexpr size_t kMaxLanes = 16;  // in the widest path

// Bernstein sums of up to kLanes output points at once, all walking the control points in
// the same direction. Each lane does exactly the arithmetic one point alone would (so the
// result is the same to the bit); side by side, their multiply chains overlap instead of
// each waiting on its own. `withZ` false skips the depth sums, which stay zero anyway;
// `rescale` false skips the overflow guard where it can never act.
template <bool withZ, bool rescale>
void EvaluateLanes(const std::vector<host::Vector3>& in, const std::vector<double>& ratio, bool reversed,
                   const double* r, size_t lanes, host::Vector3* const* dst) {
    const size_t deg = in.size() - 1;
    double w[kLanes], sw[kLanes] = {}, sx[kLanes] = {}, sy[kLanes] = {}, sz[kLanes] = {};
    for (size_t k = 0; k < kLanes; ++k) w[k] = 1.0;
    for (size_t i = 0; i <= deg; ++i) {
        const host::Vector3& p = in[reversed ? deg - i : i];
        const double px = p.x, py = p.y, pz = p.z;
        for (size_t k = 0; k < kLanes; ++k) {
            sw[k] += w[k];
            sx[k] += w[k] * px;
            sy[k] += w[k] * py;
            if constexpr (withZ) sz[k] += w[k] * pz;
        }
        if (i == deg) break;
        const double q = ratio[i];
        for (size_t k = 0; k < kLanes; ++k) {
            w[k] *= q * r[k];
            if constexpr (!rescale) continue;
            // Rescaled before the sums could overflow; a factor of exactly 1 changes nothing,
            // so the select keeps the loop free of branches.
            const double f = w[k] > 1e200 ? 1e-200 : 1.0;
            w[k] *= f;
            sw[k] *= f;
            sx[k] *= f;
            sy[k] *= f;
            if constexpr (withZ) sz[k] *= f;
        }
    }
    for (size_t k = 0; k < lanes; ++k)
        *dst[k] = {static_cast<float>(sx[k] / sw[k]), static_cast<float>(sy[k] / sw[k]),
                   static_cast<float>(sz[k] / sw[k])};
}

#if defined(__GNUC__)
// The lanes as pairs of doubles. Vector arithmetic is element by element and rounded as
// the scalar one is, so the bits are the same; two points go through each operation.
typedef double Pair __attribute__((vector_size(16)));
constexpr size_t kPairs = kLanes / 2;

template <bool withZ>
void EvaluatePairedLanes(const std::vector<host::Vector3>& in, const std::vector<double>& ratio,
                         bool reversed, const double* r, size_t lanes, host::Vector3* const* dst) {
    const size_t deg = in.size() - 1;
    Pair w[kPairs], rr[kPairs], sw[kPairs], sx[kPairs], sy[kPairs], sz[kPairs];
    for (size_t k = 0; k < kPairs; ++k) {
        w[k] = Pair{1.0, 1.0};
        rr[k] = Pair{r[2 * k], r[2 * k + 1]};
        sw[k] = sx[k] = sy[k] = sz[k] = Pair{0.0, 0.0};
    }
    for (size_t i = 0;; ++i) {
        const host::Vector3& p = in[reversed ? deg - i : i];
        const Pair px = Pair{0.0, 0.0} + static_cast<double>(p.x),
                   py = Pair{0.0, 0.0} + static_cast<double>(p.y);
        for (size_t k = 0; k < kPairs; ++k) {
            sw[k] += w[k];
            sx[k] += w[k] * px;
            sy[k] += w[k] * py;
            if constexpr (withZ) sz[k] += w[k] * (Pair{0.0, 0.0} + static_cast<double>(p.z));
        }
        if (i == deg) break;
        const double q = ratio[i];
        for (size_t k = 0; k < kPairs; ++k) w[k] *= q * rr[k];
    }
    for (size_t k = 0; k < lanes; ++k) {
        const size_t a = k / 2, b = k % 2;
        *dst[k] = {static_cast<float>(sx[a][b] / sw[a][b]), static_cast<float>(sy[a][b] / sw[a][b]),
                   static_cast<float>(sz[a][b] / sw[a][b])};
    }
}

#if defined(__x86_64__) || defined(__i386__)
#define SLOPELINE_ROAD_AVX 1
// Sixteen points, four to an operation, on a processor with AVX (chosen when the program
// runs, never by a build flag). Only AVX is enabled here, not fused multiply-add, so each
// product and sum is rounded exactly as in the paths above: the same bits on any machine.
typedef double Quad __attribute__((vector_size(32)));
constexpr size_t kWideLanes = 16;
constexpr size_t kQuads = kWideLanes / 4;

template <bool withZ>
__attribute__((target("avx"))) void EvaluateQuadLanes(const std::vector<host::Vector3>& in,
                                                       const std::vector<double>& ratio, bool reversed,
                                                       const double* r, size_t lanes, host::Vector3* const* dst) {
    const size_t deg = in.size() - 1;
    Quad w[kQuads], rr[kQuads], sw[kQuads], sx[kQuads], sy[kQuads], sz[kQuads];
    for (size_t k = 0; k < kQuads; ++k) {
        w[k] = Quad{1.0, 1.0, 1.0, 1.0};
        rr[k] = Quad{r[4 * k], r[4 * k + 1], r[4 * k + 2], r[4 * k + 3]};
        sw[k] = sx[k] = sy[k] = sz[k] = Quad{0.0, 0.0, 0.0, 0.0};
    }
    for (size_t i = 0;; ++i) {
        const host::Vector3& p = in[reversed ? deg - i : i];
        const Quad px = Quad{0.0, 0.0, 0.0, 0.0} + static_cast<double>(p.x),
                   py = Quad{0.0, 0.0, 0.0, 0.0} + static_cast<double>(p.y);
        for (size_t k = 0; k < kQuads; ++k) {
            sw[k] += w[k];
            sx[k] += w[k] * px;
            sy[k] += w[k] * py;
            if constexpr (withZ) sz[k] += w[k] * (Quad{0.0, 0.0, 0.0, 0.0} + static_cast<double>(p.z));
        }
        if (i == deg) break;
        const double q = ratio[i];
        for (size_t k = 0; k < kQuads; ++k) w[k] *= q * rr[k];
    }
    for (size_t k = 0; k < lanes; ++k) {
        const size_t a = k / 4, b = k % 4;
        *dst[k] = {static_cast<float>(sx[a][b] / sw[a][b]), static_cast<float>(sy[a][b] / sw[a][b]),
                   static_cast<float>(sz[a][b] / sw[a][b])};
    }
}

bool HasAvx() {
    static const bool has = __builtin_cpu_supports("avx");
    return has;
}
#endif
#endif

}  // namespace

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
    out.front() = in.front();
    if (m == 1) return;
    out.back() = in.back();  // the curve ends exactly on the newest sample
    if (deg == 0) {
        for (host::Vector3& o : out) o = in.front();
        return;
    }
    const bool withZ = std::any_of(in.begin(), in.end(), [](const host::Vector3& p) { return p.z != 0.f; });
    // A weight is at most the sum of all of them, (1 + r)^deg <= 2^deg: below 2^600 it never
    // comes near the rescaling bound, so the guard can be left out without changing a bit.
    const bool rescale = deg >= 600;
    size_t batch = kLanes;
#if defined(__GNUC__)
    auto evaluate = withZ ? (rescale ? &EvaluateLanes<true, true> : &EvaluatePairedLanes<true>)
                          : (rescale ? &EvaluateLanes<false, true> : &EvaluatePairedLanes<false>);
#if defined(SLOPELINE_ROAD_AVX)
    if (!rescale && HasAvx()) {
        evaluate = withZ ? &EvaluateQuadLanes<true> : &EvaluateQuadLanes<false>;
        batch = kWideLanes;
    }
#endif
#else
    auto evaluate = withZ ? (rescale ? &EvaluateLanes<true, true> : &EvaluateLanes<true, false>)
                          : (rescale ? &EvaluateLanes<false, true> : &EvaluateLanes<false, false>);
#endif
    // Bernstein weights by their ratio recurrence, walked from the near end so that the
    // ratio t/(1-t) stays at most 1: points up to the middle walk forwards, the rest back.
    size_t s = 1;
    while (s + 1 < m) {
        const bool reversed = static_cast<double>(s) / static_cast<double>(m - 1) > 0.5;
        double r[kMaxLanes] = {};
        host::Vector3* dst[kMaxLanes] = {};
        size_t lanes = 0;
        for (; lanes < batch && s + 1 < m; ++lanes, ++s) {
            const double t = static_cast<double>(s) / static_cast<double>(m - 1);
            if ((t > 0.5) != reversed) break;
            const double u = reversed ? 1.0 - t : t;
            r[lanes] = u / (1.0 - u);
            dst[lanes] = &out[s];
        }
        for (size_t k = lanes; k < batch; ++k) r[k] = r[0], dst[k] = dst[0];  // idle lanes repeat one
        evaluate(in, ratio, reversed, r, lanes, dst);
    }
}
