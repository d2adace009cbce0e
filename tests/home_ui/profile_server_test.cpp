// What the sandbox keeps of the player's profile, over real sockets and across a restart.

#include <gtest/gtest.h>

#include "../castle/played_sandbox.h"
#include "protocol/messages/feedback.h"
#include "protocol/messages/set_player_name.h"
#include "protocol/messages/update_facebook_id.h"
#include "records/game_resource.h"
#include "records/player.h"

namespace Vorn {
namespace {

// Sends profile requests from a connected client to the sandbox and checks both its replies and
// the account it has stored. StoredName and Diamonds load the account anew on each call, so they
// show what was kept and not what the client believes.
class ProfileServer : public PlayedSandbox {
protected:
    void Rename(const std::string& name) {
        SetPlayerName::request request;
        request.set_name(name);
        // The reply is ignored, so a refused name shows only by the stored one staying the same.
        player->client->Sender.Send(request, [](std::shared_ptr<Wire::Record>) {});
    }
    std::string StoredName() {
        auto gameData = Load();
        return gameData->player() ? gameData->player()->name() : "";
    }
    std::int64_t Diamonds() {
        const auto gameData = Load();
        for (const auto& entry : gameData->resource()) {
            // An account without a diamond entry counts as having none.
            if (entry->ResourceType() == ResourceType::Diamond) return entry->amount();
        }
        return 0;
    }
    std::string Link(const std::string& socialId) {
        UpdateFacebookId::request request;
        request.set_facebookId(socialId);
        // The reply names the account that holds the social id, which is the caller's own when
        // nobody claimed it earlier.
        return player->Call<UpdateFacebookId>(request)->switchUserId();
    }
};

TEST_F(ProfileServer, TheNameIsKeptTrimmedAndARefusedOneChangesNothing) {
    Rename("  Aldermoor ");
    EXPECT_EQ(StoredName(), "Aldermoor");
    Rename("far too long a name");
    // Nothing but blanks, so trimming leaves no name.
    Rename("   ");
    EXPECT_EQ(StoredName(), "Aldermoor");
    Restart();
    EXPECT_EQ(StoredName(), "Aldermoor");
}

TEST_F(ProfileServer, TheFeedbackRewardIsPaidOnce) {
    const auto before = Diamonds();
    const auto waiting = Load()->feedbackReward();
    // With nothing waiting, the checks below would pass without any payment.
    ASSERT_GT(waiting, 0);
    EXPECT_EQ(player->Call<Feedback>({})->reward(), waiting);
    EXPECT_EQ(player->Call<Feedback>({})->reward(), 0);
    EXPECT_EQ(Diamonds(), before + waiting);
    EXPECT_EQ(Load()->feedbackReward(), 0);
}

TEST_F(ProfileServer, ASocialIdStaysWithTheAccountThatClaimedItFirst) {
    // Copied now, because the player is another account after the new start.
    const auto first = player->login.uid;
    EXPECT_EQ(Link("fb-77"), first);
    EXPECT_EQ(Link("fb-77"), first);
    Stop();
    Start("new");
    ASSERT_NE(player->login.uid, first);
    EXPECT_EQ(Link("fb-77"), first);
    // An id nobody holds still goes to the second account, even after its claim on the first one
    // failed.
    EXPECT_EQ(Link("fb-88"), player->login.uid);
}

}  // namespace
}  // namespace Vorn
