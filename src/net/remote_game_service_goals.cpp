/*
 * Turns the equipment, mail, quest, achievement and tutorial calls into request messages. Each
 * method names a message type, and where there is something to send it passes a lambda that fills
 * the message through its setters. Methods built on Ask return an Answer holding that message's
 * own response type, while those built on Tell return nothing, so their callers have no result to
 * wait for. Plain int32 arguments pass through Wide before their setter, and int64 ones go in as
 * they are.
 */
#include "net/remote_game_service.h"
#include "net/remote_game_service_calls.h"
#include "protocol/messages/claim_chapter_quest_reward.h"
#include "protocol/messages/claim_daily_quest_reward.h"
#include "protocol/messages/equipment_craft_complete.h"
#include "protocol/messages/init_chapter_quest_data.h"
#include "protocol/messages/update_chapter_quest_data.h"
#include "protocol/messages/update_daily_quest_data.h"
#include "protocol/messages/update_mail_read_state.h"
#include "protocol/messages/update_tutorial_progress.h"
#include "records/quest_data.h"

namespace Vorn {

using namespace RemoteCalls;

// Equipment
auto RemoteGameService::EquipmentCraft(std::int64_t equipmentId) -> Answer<Vorn::EquipmentCraft::response> {
    // The lambda captures the parameters by reference, so it is valid only while this method is
    // running and must not be stored for later.
    return Ask<Vorn::EquipmentCraft>([&](auto& r) {
        r.set_equipmentId(equipmentId);
        // The stamp is read while the message is being filled, so it comes from serverTime() and
        // not from the caller.
        r.set_gameTime(serverTime());
    });
}
auto RemoteGameService::EquipmentCraftDirectly(std::int64_t equipmentId)
    -> Answer<Vorn::EquipmentCraftDirectly::response> {
    return Ask<Vorn::EquipmentCraftDirectly>([&](auto& r) {
        r.set_equipmentId(equipmentId);
        r.set_gameTime(serverTime());
    });
}
void RemoteGameService::EquipmentCraftComplete(std::int64_t equipmentId) {
    // Reporting completion is a Tell, unlike the calls that start a craft or claim its result, so
    // the caller gets no response object here.
    Tell<Vorn::EquipmentCraftComplete>([&](auto& r) {
        r.set_equipmentId(equipmentId);
        r.set_gameTime(serverTime());
    });
}
auto RemoteGameService::EquipmentCraftClaim(std::int64_t equipmentId) -> Answer<Vorn::EquipmentCraftClaim::response> {
    // Only the id travels; unlike the two calls that start a craft, the claim carries no gameTime.
    return Ask<Vorn::EquipmentCraftClaim>([&](auto& r) { r.set_equipmentId(equipmentId); });
}
auto RemoteGameService::EquipmentCardUpgrade(std::int64_t equipmentId) -> Answer<Vorn::EquipmentCardUpgrade::response> {
    return Ask<Vorn::EquipmentCardUpgrade>([&](auto& r) { r.set_equipmentId(equipmentId); });
}
auto RemoteGameService::GetEquipmentCardData() -> Answer<Vorn::GetEquipmentCardData::response> {
    return Ask<Vorn::GetEquipmentCardData>();
}
auto RemoteGameService::GetEquipmentCardConfig(std::int32_t offset) -> Answer<Vorn::GetEquipmentCardConfig::response> {
    return Ask<Vorn::GetEquipmentCardConfig>([&](auto& r) { r.set_offset(Wide(offset)); });
}

// Mail
auto RemoteGameService::GetMails(std::int32_t offset) -> Answer<Vorn::GetMails::response> {
    return Ask<Vorn::GetMails>([&](auto& r) { r.set_offset(Wide(offset)); });
}
void RemoteGameService::UpdateMailReadState(Wire::Bytes mailId) {
    // Capturing by reference is what lets the move work: a by-value capture would be const in this
    // lambda, and std::move would fall back to a copy. The parameter must not be read after this.
    Tell<Vorn::UpdateMailReadState>([&](auto& r) { r.set_mailId(std::move(mailId)); });
}
auto RemoteGameService::ClaimMailReward(Wire::Bytes mailId) -> Answer<Vorn::ClaimMailReward::response> {
    return Ask<Vorn::ClaimMailReward>([&](auto& r) { r.set_mailId(std::move(mailId)); });
}

// Quests and achievements
void RemoteGameService::InitChapterQuestData(std::vector<std::shared_ptr<QuestData>> chapterQuestData) {
    // Moves the list of shared pointers without cloning the QuestData objects, so other holders
    // may still point at the same ones.
    Tell<Vorn::InitChapterQuestData>([&](auto& r) { r.set_chapterQuestData(std::move(chapterQuestData)); });
}
void RemoteGameService::UpdateChapterQuestData(const QuestData& questData) {
    // Picks three values out of the caller's object and leaves it untouched; anything else a
    // QuestData holds does not travel. The progress goes out as it stands, not as a difference
    // from the last report.
    Tell<Vorn::UpdateChapterQuestData>([&](auto& r) {
        r.set_questId(questData.questId());
        r.set_progress(questData.progress());
        r.set_completed(questData.completed());
    });
}
void RemoteGameService::ClaimChapterQuestReward(std::int32_t questId) {
    Tell<Vorn::ClaimChapterQuestReward>([&](auto& r) { r.set_questId(Wide(questId)); });
}
auto RemoteGameService::InitDailyQuestData(std::shared_ptr<DailyQuestData> dailyQuestData)
    -> Answer<Vorn::InitDailyQuestData::response> {
    return Ask<Vorn::InitDailyQuestData>([&](auto& r) {
        r.set_dailyQuestData(std::move(dailyQuestData));
        r.set_gameTime(serverTime());
    });
}
void RemoteGameService::UpdateDailyQuestData(const QuestData& questData) {
    // Carries the same three values as the chapter update, so the message type alone tells the two
    // kinds of quest apart.
    Tell<Vorn::UpdateDailyQuestData>([&](auto& r) {
        r.set_questId(questData.questId());
        r.set_progress(questData.progress());
        r.set_completed(questData.completed());
    });
}
void RemoteGameService::ClaimDailyQuestReward(std::int32_t questId) {
    // Like the chapter claim this is a Tell, whereas an achievement claim is an Ask with a
    // response.
    Tell<Vorn::ClaimDailyQuestReward>([&](auto& r) { r.set_questId(Wide(questId)); });
}
auto RemoteGameService::GetAchievementConfigData() -> Answer<Vorn::GetAchievementConfigData::response> {
    return Ask<Vorn::GetAchievementConfigData>();
}
auto RemoteGameService::UpdateAchievementData(std::int32_t achievementId, std::int32_t progress, bool increment)
    -> Answer<Vorn::UpdateAchievementData::response> {
    // The flag travels beside the number and is not applied here: nothing is added up on this
    // side.
    return Ask<Vorn::UpdateAchievementData>([&](auto& r) {
        r.set_achievementId(Wide(achievementId));
        r.set_progress(Wide(progress));
        r.set_increment(increment);
    });
}
auto RemoteGameService::ClaimAchievementReward(std::int32_t achievementId, std::int32_t level)
    -> Answer<Vorn::ClaimAchievementReward::response> {
    // A claim names one level of one achievement, so claiming two levels takes two calls.
    return Ask<Vorn::ClaimAchievementReward>([&](auto& r) {
        r.set_achievementId(Wide(achievementId));
        r.set_level(Wide(level));
    });
}
void RemoteGameService::UpdateTutorialProgress(std::int32_t tutorialId, std::int32_t tutorialStepIndex) {
    Tell<Vorn::UpdateTutorialProgress>([&](auto& r) {
        r.set_tutorialId(Wide(tutorialId));
        r.set_tutorialStepIndex(Wide(tutorialStepIndex));
    });
}

}  // namespace Vorn
