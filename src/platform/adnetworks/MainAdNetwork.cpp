#include "platform/adnetworks/MainAdNetwork.h"

#include <atomic>

namespace engine {

namespace {
// Serials only need to differ within a run; they never repeat, so no reset.
std::atomic<uint64_t> nextMainSerial{1};
}  // namespace

MainAdObject::MainAdObject() : serial_(nextMainSerial++) {}

}  // namespace engine
