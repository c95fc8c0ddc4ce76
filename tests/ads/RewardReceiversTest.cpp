/*
 * Registers grant and refuse callbacks under a reward purpose, each pair keyed by the address of a
 * holder, then fires outcomes by hand and reads what ran. Plain local ints serve as holders
 * because only their addresses matter. The callbacks capture locals by reference, so each test
 * lets go of what it holds before those locals leave scope.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsManager.h"
#include "ads/RewardReceivers.h"
#include "support/EngineFixture.h"

namespace {

class RewardReceiversTest : public testing_support::EngineFixture {};

TEST_F(RewardReceiversTest, TheNewestHolderReceivesAndAnOlderOneLettingGoLeavesItHolding) {
    std::string got;
    const int first = 1;
    const int second = 2;
    RewardReceivers::Hold(RewardPurpose::MainMenu, &first,
                          {[&] { got += "first+"; }, [&] { got += "first-"; }});
    RewardReceivers::Hold(RewardPurpose::MainMenu, &second,
                          {[&] { got += "second+"; }, [&] { got += "second-"; }});
    // Release has to compare the holder it is given: clearing the purpose blindly here would leave
    // the string empty instead of "second+second-".
    RewardReceivers::Release(RewardPurpose::MainMenu, &first);  // a screen hidden after the next one showed
    RewardReceivers::Grant(RewardPurpose::MainMenu);
    RewardReceivers::Refuse(RewardPurpose::MainMenu);
    EXPECT_EQ(got, "second+second-");

    RewardReceivers::Release(RewardPurpose::MainMenu, &second);
    RewardReceivers::Grant(RewardPurpose::MainMenu);
    RewardReceivers::Grant(RewardPurpose::LevelSelection);  // never held
    EXPECT_EQ(got, "second+second-") << "an outcome nobody holds is dropped";
}

TEST_F(RewardReceiversTest, AReceiverMayLetGoWhileItIsBeingDelivered) {
    int grants = 0;
    const int holder = 1;
    RewardReceivers::Hold(RewardPurpose::SkipLevel, &holder,
                          {[&] {
                               ++grants;
                               // This removes the registration whose callback is still running;
                               // the next Grant and Refuse then find nobody, so the count stays at
                               // 1.
                               RewardReceivers::Release(RewardPurpose::SkipLevel, &holder);
                           },
                           nullptr});
    RewardReceivers::Grant(RewardPurpose::SkipLevel);
    RewardReceivers::Grant(RewardPurpose::SkipLevel);
    RewardReceivers::Refuse(RewardPurpose::SkipLevel);
    EXPECT_EQ(grants, 1);
}

}  // namespace
