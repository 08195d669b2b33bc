/*
 * Moves events from the outbox to an HTTP endpoint, one batch at a time. At a frame's end the
 * uploader first takes in a finished post, then, if enabled, idle and past the retry time, builds
 * a body from the oldest events and hands it to a worker thread. The worker touches just the
 * answer and the finished flag; everything else belongs to the game thread. Events leave the
 * outbox only after a successful answer.
 */
#include "host/platform/EventUploader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/data/EventOutbox.h"
#include "host/data/JsonUtility.h"
#include "host/data/PlayerPrefs.h"
#include "host/object/Log.h"
#include "host/object/Time.h"

namespace host {

// Destroying a joinable std::thread ends the program, so a running post is waited for here. Its
// answer is not taken in, and the batch is not removed from the outbox.
EventUploader::~EventUploader() { Join(); }

bool EventUploader::LoadSetting(const std::string& path) {
    m_enabled = false;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    UploadSetting setting;
    JsonResult r =
        in ? JsonUtility::FromJson(text.str(), setting) : JsonResult::Failure("cannot read the file");
    if (!r) {
        Log::Error("EventUploader: '" + path + "': " + r.error + "; analytics events are not sent");
        return false;
    }
    std::string why;
    if (!Configure(setting, &why)) {
        Log::Error("EventUploader: '" + path + "': " + why + "; analytics events are not sent");
        return false;
    }
    return true;
}

bool EventUploader::Configure(const UploadSetting& setting, std::string* why) {
    // Delivery goes off first, so every early return below leaves it off.
    m_enabled = false;
    std::string reason;
    if (setting.endpoint.empty()) return true;
    if (setting.batchSize < 1)
        reason = "batchSize must be at least 1";
    else if (!(setting.retrySeconds >= 0.f) || !(setting.timeoutSeconds > 0.f) ||
             setting.timeoutSeconds > 600.f)
        reason = "retrySeconds must be 0 or more and timeoutSeconds between 0 and 600";
    else if (HttpUrl url; !ParseHttpUrl(setting.endpoint, url, reason))
        reason = "endpoint '" + setting.endpoint + "' refused: " + reason;
    else
        m_url = url;
    if (!reason.empty()) {
        if (why) *why = reason;
        return false;
    }
    m_setting = setting;
    m_enabled = true;
    m_nextTry = 0.0;
    return true;
}

void EventUploader::Join() {
    if (m_worker.joinable()) m_worker.join();
}

void EventUploader::Collect(bool wait) {
    // The thread stays joinable after its work is done, so busy() holds until the answer is
    // collected here. The acquire load pairs with the worker's release store and makes m_answer
    // readable.
    if (!m_worker.joinable() || (!wait && !m_finished.load(std::memory_order_acquire))) return;
    Join();
    if (m_answer.ok()) {
        World().Get<EventOutbox>().Remove(m_batch);
        ++m_delivered;
        m_lastError.clear();
    } else {
        ++m_failed;
        m_lastError = m_answer.error;
        m_nextTry = World().time().unscaledTimeAsDouble() + m_setting.retrySeconds;
        Log::Warning("EventUploader: post to " + m_setting.endpoint + " failed (" + m_answer.error +
                     "); the events are kept and sent again later");
    }
    m_batch.clear();
}

void EventUploader::OnEndOfFrame() {
    Collect(false);
    if (!m_enabled || busy() || World().time().unscaledTimeAsDouble() < m_nextTry) return;
    EventOutbox& outbox = World().Get<EventOutbox>();
    if (outbox.events().empty()) return;
    std::string body = "{\"events\":[";
    for (const OutboxEvent& e : outbox.Oldest(static_cast<size_t>(m_setting.batchSize))) {
        // The batch was cleared by Collect, so an empty one marks the first event, which takes no
        // comma.
        if (!m_batch.empty()) body += ',';
        body += e.ToJsonLine();
        m_batch.push_back(e.id);
    }
    body += "]}";
    // Reset before the thread starts; a leftover true would make the next frame join a post still
    // under way and stall.
    m_finished.store(false);
    const int timeoutMs = static_cast<int>(m_setting.timeoutSeconds * 1000.f);
    // Address and body are the worker's own copies, so a Configure during the post cannot change
    // them under it.
    m_worker = std::thread([this, url = m_url, body = std::move(body), timeoutMs] {
        m_answer = HttpPost(url, "application/json", body, timeoutMs);
        m_finished.store(true, std::memory_order_release);
    });
}

void EventUploader::OnApplicationQuit() { Collect(true); }

void OpenAnalytics(World& world, const std::string& folder) {
    const std::filesystem::path dir(folder);
    // A folder the store cannot write to has been reported once, by the store.
    if (world.Get<PlayerPrefs>().CanSave())
        world.Get<EventOutbox>().Open((dir / "AnalyticsOutbox.jsonl").string());
    world.Get<EventUploader>().LoadSetting((dir / EventUploader::kSettingFile).string());
}

}  // namespace host
