#include "platform/app/desktop/DesktopDevice.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopDevice, OnlyPlainWebAddressesLeaveTheGame) {
    struct Case {
        const char* address;
        bool web;
    };
    const Case cases[] = {
        {"https://example.com/sniper?id=com.sniper.mission", true},
        {"http://example.com", true},
        {"market://details?id=com.sniper.mission", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\"; rm -rf ~", false},
        {"https://example.com/\n", false},
        {"HTTPS://EXAMPLE.COM", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::DesktopDevice::IsWebAddress(c.address), c.web) << c.address;
    }
}

}  // namespace
