#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "host/object/World.h"
#include "host/platform/HttpPost.h"

namespace host {

/// Where and how analytics events are delivered. Read from the setting file
/// (EventUploader::kSettingFile in the data folder); no file, no delivery.
struct UploadSetting {
    /// "http://host[:port]/path"; empty sends nothing.
    std::string endpoint;
    /// Events per post.
    int batchSize = 50;
    /// Seconds to wait after a failed post before trying again.
    float retrySeconds = 30.f;
    /// Seconds each step of a post (connect, send, answer) may take.
    float timeoutSeconds = 5.f;

    template <class V>
    void Fields(V& v) {
        v("endpoint", endpoint);
        v("batchSize", batchSize);
        v("retrySeconds", retrySeconds);
        v("timeoutSeconds", timeoutSeconds);
    }
};

/// Posts the EventOutbox's events, oldest first, in batches of JSON
/// {"events":[{"id":..,"service":..,"name":..,"params":{..}}, ...]} to the endpoint of the setting.
/// Off until an endpoint is set: nothing touches the network. One post at a time runs on a worker
/// thread; each frame's end looks at the finished post: a 2xx answer drops the batch from the
/// outbox, anything else keeps it and waits retrySeconds (unscaled) before the next try. The game
/// never waits for the network; quitting waits for a post in flight (bounded by its timeouts).
class EventUploader : public Service {
public:
    static constexpr const char* kSettingFile = "AnalyticsUpload.json";

    explicit EventUploader(host::World& w) : Service(w) {}
    ~EventUploader() override;

    /// Reads the setting file. A missing file leaves delivery off (true); an unreadable file or a
    /// refused endpoint leaves it off with one log line (false).
    bool LoadSetting(const std::string& path);
    /// Takes a setting; an endpoint that is not accepted turns delivery off (false, `why` says why).
    bool Configure(const UploadSetting& setting, std::string* why = nullptr);
    bool enabled() const { return m_enabled; }

    /// A post is in flight.
    bool busy() const { return m_worker.joinable(); }
    /// Posts answered with 2xx, and posts that failed, so far.
    int deliveredPosts() const { return m_delivered; }
    int failedPosts() const { return m_failed; }
    /// What went wrong with the last failed post; empty when none failed.
    const std::string& lastError() const { return m_lastError; }

    void OnEndOfFrame() override;
    void OnApplicationQuit() override;

private:
    /// Takes the answer of a finished post (or, with `wait`, of the post in flight).
    void Collect(bool wait);
    void Join();

    UploadSetting m_setting;
    HttpUrl m_url;
    bool m_enabled = false;
    std::thread m_worker;
    std::atomic<bool> m_finished{false};
    HttpAnswer m_answer;  // written by the worker before m_finished is set
    std::vector<uint64_t> m_batch;
    double m_nextTry = 0.0;
    int m_delivered = 0;
    int m_failed = 0;
    std::string m_lastError;
};

/// Keeps analytics events in `folder`'s outbox file and delivers them as its setting file says.
/// Call it after opening the preferences store: when the store cannot keep the saved game (the
/// folder or file cannot be written) the events stay in memory too, and the store's one line
/// has told the player already.
void OpenAnalytics(World& world, const std::string& folder);

}  // namespace host
