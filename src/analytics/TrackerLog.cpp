#include "analytics/TrackerLog.h"

#include <algorithm>

#include "host/data/JsonUtility.h"

namespace {

template <class T>
void Append(std::string& texts, const T& record) {
    if (!texts.empty()) texts += ',';
    host::JsonUtility::AppendJson(record, texts);
}

template <class T>
std::string Join(const std::vector<T>& list) {
    std::string texts;
    for (const T& r : list) Append(texts, r);
    return texts;
}

}  // namespace

void TrackerLog::Reset(TrackerSave data) {
    m_data = std::move(data);
    m_tutorial = Join(m_data.m_tutorial_list);
    m_session = Join(m_data.m_session_list);
    m_singleRun = Join(m_data.m_single_run_list);
    m_income = Join(m_data.m_income_list);
}

void TrackerLog::Add(TutorialEvent e) {
    Append(m_tutorial, e);
    m_data.m_tutorial_list.push_back(std::move(e));
}
void TrackerLog::Add(GameSessionEvent e) {
    Append(m_session, e);
    m_data.m_session_list.push_back(std::move(e));
}
void TrackerLog::Add(SingleRunEvent e) {
    Append(m_singleRun, e);
    m_data.m_single_run_list.push_back(std::move(e));
}
void TrackerLog::Add(IncomeEvent e) {
    Append(m_income, e);
    m_data.m_income_list.push_back(std::move(e));
}

std::string TrackerLog::Document() const {
    std::string out;
    Document(out);
    return out;
}

void TrackerLog::Document(std::string& out) const {
    // The serializer's layout for TrackerSave: its fields by name, in declaration order.
    struct Layout {
        const TrackerLog& log;
        std::string& out;
        void operator()(const char* name, const std::vector<TutorialEvent>&) { List(name, log.m_tutorial); }
        void operator()(const char* name, const std::vector<GameSessionEvent>&) { List(name, log.m_session); }
        void operator()(const char* name, const std::vector<SingleRunEvent>&) { List(name, log.m_singleRun); }
        void operator()(const char* name, const std::vector<IncomeEvent>&) { List(name, log.m_income); }
        void List(const char* name, const std::string& texts) {
            if (out.size() > 1) out += ',';
            out += '"';
            out += name;  // field names are plain ASCII: nothing to escape
            out += "\":[";
            out += texts;
            out += ']';
        }
    } layout{*this, out};
    out.clear();
    // Grown ahead, as a string grows, so that a log that keeps growing seldom moves.
    const size_t need = m_tutorial.size() + m_session.size() + m_singleRun.size() + m_income.size() + 128;
    if (out.capacity() < need) out.reserve(std::max(need, 2 * out.capacity()));
    out += '{';
    const_cast<TrackerSave&>(m_data).Fields(layout);
    out += '}';
}
