/*
 * Fills a MainAdRequest through chained setters, each returning the builder, until Build copies
 * the result out. The builder keeps its request after Build, so further calls add to what is
 * already there.
 */
#include "platform/adnetworks/MainAdRequest.h"

namespace engine {

std::string MainAdRequest::Extra(const std::string& key) const {
    auto found = extras.find(key);
    return found == extras.end() ? std::string() : found->second;
}

MainAdRequestBuilder& MainAdRequestBuilder::AddTestDevice(std::string device) {
    request_.testDevices.push_back(std::move(device));
    return *this;
}
MainAdRequestBuilder& MainAdRequestBuilder::AddKeyword(std::string keyword) {
    request_.keywords.push_back(std::move(keyword));
    return *this;
}
MainAdRequestBuilder& MainAdRequestBuilder::SetGender(MainAdGender gender) {
    request_.gender = gender;
    return *this;
}
MainAdRequestBuilder& MainAdRequestBuilder::SetBirthday(MainAdDate date) {
    request_.birthday = date;
    return *this;
}
MainAdRequestBuilder& MainAdRequestBuilder::TagForChildDirectedTreatment(bool childDirected) {
    // An explicit false stays distinct from a request that was never tagged.
    request_.childDirected = childDirected;
    return *this;
}
MainAdRequestBuilder& MainAdRequestBuilder::AddExtra(std::string key, std::string value) {
    // A repeated key overwrites its earlier value, whereas repeated test devices and keywords are
    // kept.
    request_.extras[std::move(key)] = std::move(value);
    return *this;
}

}  // namespace engine
