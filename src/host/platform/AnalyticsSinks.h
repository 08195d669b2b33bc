#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/object/World.h"
#include "host/platform/AnalyticsEvent.h"

namespace host {

/// A social platform's app-event SDK, as the game calls it.
class AppEventSdk {
public:
    virtual ~AppEventSdk() = default;
    virtual bool IsInitialized() const = 0;
    /// Starts the SDK; `onInitComplete` runs once it is ready (perhaps inside the call).
    virtual void Init(std::function<void()> onInitComplete) = 0;
    /// Reports that the application was opened.
    virtual void ActivateApp() = 0;
    /// Logs a named event with an optional value to sum and its parameters.
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const EventParams& params) = 0;
};

/// An analytics service's custom-event call.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void CustomEvent(const std::string& name, const EventParams& params) = 0;
};

/// The two services the game reports play events to. Both default to the World's
/// EventOutbox (service names "app-events" and "analytics"), from which EventUploader
/// delivers them when an endpoint is set; a platform build or a test installs its own.
class AnalyticsSinks : public Service {
public:
    static constexpr const char* kAppEventsService = "app-events";
    static constexpr const char* kAnalyticsService = "analytics";

    explicit AnalyticsSinks(host::World& w);
    ~AnalyticsSinks() override;

    AppEventSdk& appEvents() { return *m_appEvents; }
    AnalyticsService& analytics() { return *m_analytics; }
    void SetAppEventSdk(std::unique_ptr<AppEventSdk> sdk) { m_appEvents = std::move(sdk); }
    void SetAnalyticsService(std::unique_ptr<AnalyticsService> service) { m_analytics = std::move(service); }

private:
    std::unique_ptr<AppEventSdk> m_appEvents;
    std::unique_ptr<AnalyticsService> m_analytics;
};

}  // namespace host
