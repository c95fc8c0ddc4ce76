#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class MainAdGender { Unknown, Male, Female };

struct MainAdDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const MainAdDate&) const = default;
};

// One MainAdNetwork load request: targeting and the extras the network forwards.
// Built once per load by MainAdRequestBuilder.
struct MainAdRequest {
    // The network's marker for "any emulator" in the test-device list.
    static constexpr const char* kTestDeviceSimulator = "SIMULATOR";

    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    MainAdGender gender = MainAdGender::Unknown;
    std::optional<MainAdDate> birthday;
    std::optional<bool> childDirected;
    std::map<std::string, std::string> extras;

    // The extra of that key, or "" when the request has none.
    std::string Extra(const std::string& key) const;
};

class MainAdRequestBuilder {
  public:
    MainAdRequestBuilder& AddTestDevice(std::string device);
    MainAdRequestBuilder& AddKeyword(std::string keyword);
    MainAdRequestBuilder& SetGender(MainAdGender gender);
    MainAdRequestBuilder& SetBirthday(MainAdDate date);
    MainAdRequestBuilder& TagForChildDirectedTreatment(bool childDirected);
    MainAdRequestBuilder& AddExtra(std::string key, std::string value);
    MainAdRequest Build() const { return request_; }

  private:
    MainAdRequest request_;
};

}  // namespace engine
