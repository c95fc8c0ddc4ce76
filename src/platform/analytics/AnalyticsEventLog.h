#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/analytics/AnalyticsService.h"

namespace engine {

// The shipped analytics service: appends each event as one JSON line
// {"time", "session", "name", "parameters"} to a file (analytics.jsonl in the
// profile folder) and flushes it at once, so a killed process loses nothing
// already sent. A folder that cannot be written costs the events, never the game.
class AnalyticsEventLog : public AnalyticsService {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // `now` gives the event time as text; by default UTC in ISO 8601 with milliseconds.
    explicit AnalyticsEventLog(std::filesystem::path file, std::string sessionId = NewSessionId(),
                               std::function<std::string()> now = {});
    ~AnalyticsEventLog() override;
    AnalyticsEventLog(const AnalyticsEventLog&) = delete;
    AnalyticsEventLog& operator=(const AnalyticsEventLog&) = delete;

    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;

    const std::string& sessionId() const { return sessionId_; }
    const std::filesystem::path& file() const { return file_; }
    // False once the file could not be opened or written; later events are dropped.
    bool writable() const { return !failed_; }

    static std::string NewSessionId();
    static std::string UtcNowIso8601();

  private:
    bool Open();
    void Fail(const std::string& why);

    std::filesystem::path file_;
    std::string sessionId_;
    std::function<std::string()> now_;
    std::FILE* out_ = nullptr;  // opened on the first event; closed with the log
    bool failed_ = false;       // cleared never: one warning, then silence
};

}  // namespace engine
