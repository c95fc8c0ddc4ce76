/*
 * Records what the game asks of its services in public vectors that a test can read. Authenticate
 * only queues its callback; AnswerSignIn later sets the signed-in state and runs the oldest one.
 * Reports are answered with success at once, unless failScores is set.
 */
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/gameservices/GameServicesPlatform.h"

namespace engine {

// A game-services platform for tests: a sign-in waits until the test answers
// it, and every report and screen request is recorded.
class FakeGameServices final : public GameServicesPlatform {
  public:
    // Defaulted equality lets a test compare whole lists of reports.
    struct Report {
        std::string id;
        double value = 0.0;
        bool operator==(const Report&) const = default;
    };

    void Configure() override { calls.push_back("Configure"); }
    void SetDebugLogging(bool on) override { calls.push_back(on ? "DebugLogging on" : "DebugLogging off"); }
    void Activate() override { calls.push_back("Activate"); }

    void Authenticate(std::function<void(bool)> done) override {
        ++authentications;
        pending.push_back(std::move(done));
    }
    bool IsAuthenticated() const override { return authenticated; }
    std::string DisplayName() const override { return displayName; }

    void ReportProgress(const std::string& id, double progress, std::function<void(bool)> done) override {
        achievements.push_back({id, progress});
        if (done) {
            done(true);
        }
    }
    void ReportScore(const std::string& id, int64_t score, std::function<void(bool)> done) override {
        // Throws before anything is recorded, so scores stays as it was and done is never called.
        if (failScores) {
            throw std::runtime_error("leaderboard unavailable");
        }
        scores.push_back({id, static_cast<double>(score)});
        if (done) {
            done(true);
        }
    }
    void ShowAchievementsUI() override { screens.push_back("achievements"); }
    void ShowLeaderboardUI() override { screens.push_back("leaderboards"); }

    // Answers the oldest sign-in still waiting.
    void AnswerSignIn(bool success) {
        if (pending.empty()) {
            return;
        }
        // Taken out of the queue before it runs, so a callback that calls Authenticate again can
        // safely add to pending.
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        // Set before the callback, which may ask IsAuthenticated. A failed answer also clears an
        // earlier sign-in.
        authenticated = success;
        if (done) {
            done(success);
        }
    }

    std::string displayName = "Sharpshooter";
    bool authenticated = false;
    bool failScores = false;
    int authentications = 0;
    std::vector<std::function<void(bool)>> pending;
    std::vector<std::string> calls;
    std::vector<Report> achievements;
    std::vector<Report> scores;
    std::vector<std::string> screens;
};

}  // namespace engine
