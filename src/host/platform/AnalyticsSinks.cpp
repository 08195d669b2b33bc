/*
 * Supplies the two default event receivers, which send nothing themselves: each event becomes an
 * entry in the World's EventOutbox under its service name. The outbox is looked up for each event,
 * so both adapters hold just a reference to the World, which must outlive them.
 */
#include "host/platform/AnalyticsSinks.h"

#include <algorithm>

#include "host/data/EventOutbox.h"

namespace host {

namespace {

class OutboxAppEventSdk : public AppEventSdk {
public:
    explicit OutboxAppEventSdk(World& w) : m_world(w) {}
    bool IsInitialized() const override { return m_initialized; }
    void Init(std::function<void()> onInitComplete) override {
        // The flag is set before the callback runs, so a callback that asks IsInitialized already
        // gets true.
        m_initialized = true;
        if (onInitComplete) onInitComplete();
    }
    void ActivateApp() override {}
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const EventParams& params) override {
        auto& outbox = m_world.Get<EventOutbox>();
        if (!valueToSum) {
            outbox.Add(AnalyticsSinks::kAppEventsService, name, params);
            return;
        }
        // The caller's parameters, then the sum, copied into a table kept between events:
        // texts are written into the texts its slots already hold.
        auto& items = m_withSum.items;
        // Sizing to exactly one more than the caller's count also drops slots left by a longer
        // earlier event. After an event with 5 parameters, one with 2 leaves 3 slots, the sum in
        // the last.
        items.resize(params.items.size() + 1);
        std::copy(params.items.begin(), params.items.end(), items.begin());
        items.back().first = "_valueToSum";
        items.back().second = *valueToSum;
        outbox.Add(AnalyticsSinks::kAppEventsService, name, m_withSum);
    }

private:
    World& m_world;
    EventParams m_withSum;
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
