/*
 * Keeps log lines in memory in the order written and echoes the serious enough ones to stderr.
 * Info, Warning and Error all go through Write, which bounds the list, stores the line, then
 * decides about printing. An app start empties the list but leaves the print settings alone.
 */
#include "platform/core/Log.h"

#include <cstdio>

#include "platform/core/AppStatics.h"

namespace engine {
namespace {
constexpr size_t kMaxLines = 20000;

// Cleared when: an app starts.
struct LogState {
    std::vector<Log::Line> lines;
    Log::Level printLevel = Log::Level::Warning;
    bool printing = true;
};

LogState& state() {
    static LogState s;
    return s;
}

AppStatics::OnAppStart resetLog{[] { state().lines.clear(); }};

const char* LevelName(Log::Level level) {
    switch (level) {
        case Log::Level::Info:
            return "info";
        case Log::Level::Warning:
            return "warning";
        case Log::Level::Error:
            return "error";
    }
    return "";
}
}  // namespace

void Log::Info(std::string_view text) {
    Write(Level::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(Level::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(Level::Error, text);
}

void Log::SetPrintLevel(Level level) {
    state().printLevel = level;
}
void Log::SetPrinting(bool on) {
    state().printing = on;
}

const std::vector<Log::Line>& Log::Lines() {
    return state().lines;
}

bool Log::Contains(std::string_view text) {
    for (const Line& line : state().lines) {
        // The whole line has to equal the text; a matching part is not enough.
        if (line.text == text) {
            return true;
        }
    }
    return false;
}

void Log::Clear() {
    state().lines.clear();
}

void Log::Write(Level level, std::string_view text) {
    LogState& s = state();
    // At 20000 lines the oldest 10000 go in one erase, so later writes need not shift the list
    // each time.
    if (s.lines.size() >= kMaxLines) {
        s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxLines / 2);
    }
    s.lines.push_back(Line{level, std::string(text)});
    if (s.printing && level >= s.printLevel) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
}

}  // namespace engine
