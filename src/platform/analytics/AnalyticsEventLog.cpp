/*
 * Appends analytics events to a file as JSON lines, each stamped with a time and the session id.
 * Nothing touches the disk until the first event, when LogEvent has Open create the folder and the
 * file. The first failure to open or write goes through Fail, which closes the file and makes
 * every later LogEvent return at once.
 */
#include "platform/analytics/AnalyticsEventLog.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <random>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace engine {

AnalyticsEventLog::AnalyticsEventLog(std::filesystem::path file, std::string sessionId,
                                     std::function<std::string()> now)
    : file_(std::move(file)), sessionId_(std::move(sessionId)), now_(std::move(now)) {
    if (!now_) {
        now_ = &AnalyticsEventLog::UtcNowIso8601;
    }
}

AnalyticsEventLog::~AnalyticsEventLog() {
    if (out_) {
        std::fclose(out_);
    }
}

void AnalyticsEventLog::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    if (failed_ || !Open()) {
        return;
    }
    // The default JSON object sorts its keys, so a line reads name, parameters, session, time.
    // Line breaks inside values are escaped, which keeps one event to one line.
    nlohmann::json line = {
        {"time", now_()}, {"session", sessionId_}, {"name", name}, {"parameters", parameters}};
    // Replacement keeps a line whole even if a name carries broken UTF-8.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (std::fwrite(text.data(), 1, text.size(), out_) != text.size() || std::fflush(out_) != 0) {
        Fail("could not write");
    }
}

bool AnalyticsEventLog::Open() {
    if (out_) {
        return true;
    }
    // A folder error needs no handling here, because fopen then fails and reports it.
    std::error_code ignored;
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path(), ignored);
    }
    // Append mode keeps the lines of earlier sessions; the session id tells them apart.
    out_ = std::fopen(file_.c_str(), "ab");
    if (!out_) {
        Fail("could not open");
        return false;
    }
    return true;
}

void AnalyticsEventLog::Fail(const std::string& why) {
    failed_ = true;
    if (out_) {
        std::fclose(out_);
        out_ = nullptr;
    }
    Log::Warning("Analytics log " + why + " " + file_.string() + "; analytics events are dropped");
}

std::string AnalyticsEventLog::NewSessionId() {
    std::random_device device;
    // The clock is mixed in so the seed does not rest on random_device alone.
    std::mt19937_64 generator(
        (static_cast<uint64_t>(device()) << 32) ^ device() ^
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id(16, '0');
    uint64_t bits = generator();
    // Sixteen digits of four bits use up the 64-bit number, lowest digit first: bits ending in
    // 0x2F give an id starting "f2".
    for (char& digit : id) {
        digit = kHex[bits & 0xF];
        bits >>= 4;
    }
    return id;
}

std::string AnalyticsEventLog::UtcNowIso8601() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Only the part below a second is kept, so a count of 5007 ms gives 7, printed as 007.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

}  // namespace engine
