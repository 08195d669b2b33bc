#include "host/platform/AnalyticsSinks.h"

#include "host/data/EventOutbox.h"

namespace host {

namespace {

class OutboxAppEventSdk : public AppEventSdk {
public:
    explicit OutboxAppEventSdk(World& w) : m_world(w) {}
    bool IsInitialized() const override { return m_initialized; }
    void Init(std::function<void()> onInitComplete) override {
        m_initialized = true;
        if (onInitComplete) onInitComplete();
    }
    void ActivateApp() override {}
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const EventParams& params) override {
        EventParams p = params;
        if (valueToSum) p.Add("_valueToSum", *valueToSum);
        m_world.Get<EventOutbox>().Add(AnalyticsSinks::kAppEventsService, name, p);
    }

private:
    World& m_world;
    bool m_initialized = false;
};

class OutboxAnalyticsService : public AnalyticsService {
public:
    explicit OutboxAnalyticsService(World& w) : m_world(w) {}
    void CustomEvent(const std::string& name, const EventParams& params) override {
        m_world.Get<EventOutbox>().Add(AnalyticsSinks::kAnalyticsService, name, params);
    }

private:
    World& m_world;
};

}  // namespace

AnalyticsSinks::AnalyticsSinks(host::World& w)
    : Service(w),
      m_appEvents(std::make_unique<OutboxAppEventSdk>(w)),
      m_analytics(std::make_unique<OutboxAnalyticsService>(w)) {}

AnalyticsSinks::~AnalyticsSinks() = default;

}  // namespace host
