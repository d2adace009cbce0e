#pragma once
/// The mailbox on screen: a list of the mails, newest first with pushed ones last, and the selected mail with its
/// text in the player's language and its rewards to claim. Opening it selects, and so reads, the first mail. A claim
/// holds its own mail: the answer credits and marks that mail, whichever one is on screen by then. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/dialog.h"
#include "castle/rules/resource_stock.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class Button;
class Container;
class GameObject;
class Label;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;
class ILocalization;
class IGameService;
class IRewardHandler;
class MailData;
class MailManager;
class MailMessageInfoVIew;
class NotificationCenter;
class RewardData;

/// The selected mail: subject, text, rewards, and the claim button or the mark that they were received.
class MailMessageInfoVIew : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    /// Shows the mail and reads it if it was unread.
    void Init(std::shared_ptr<MailData> mailData);
    void InitReward(const std::vector<std::shared_ptr<RewardData>>& rewards);
    /// Asks the server; only its yes credits the rewards and marks the mail claimed.
    void ClaimReward();
    const std::shared_ptr<MailData>& Mail() const { return _mailData; }

protected:
    void OnDestroy() override;

private:
    void OnClaimed(const std::shared_ptr<MailData>& mail, const std::shared_ptr<ResourceStock::Mark>& sent);
    void ShowClaimState();
    void FlyRewards();

    Engine::Ref<Engine::Label> _header, _content;
    Engine::Ref<Engine::GameObject> _rewardPart, _rewardContainer, _receivedLabel;
    Engine::Ref<Engine::Button> _claimButton;
    std::string _resourceTemplate = "social/mail_reward_resource";
    std::string _cardTemplate = "equipment/equipment_card_reward";
    std::string _chestTemplate = "social/mail_reward_chest";

    std::shared_ptr<MailData> _mailData;
    Engine::CompositeDisposable _disposables;

    Engine::Inject<MailManager> _mailManager;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<ILocalization> _localization;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::InjectOptional<Engine::Container> _container;
    Engine::InjectOptional<IRewardHandler> _rewardHandler;
    Engine::InjectOptional<DialogManager> _dialogManager;
    Engine::InjectOptional<NotificationCenter> _notification;
};

/// One mail in the list: its subject and when it was sent.
class MailListItemView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(std::shared_ptr<MailData> mailData, MailMessageInfoVIew& mailInfoView);
    /// Selects this row, and no other of the list, and shows its mail.
    void OnClick();
    void SetSelected(bool selected);
    const std::shared_ptr<MailData>& Mail() const { return _mailData; }

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::Label> _header, _sendTime;
    Engine::Ref<Engine::GameObject> _background, _selectedBackground;
    Engine::Ref<Engine::Button> _button;
    std::shared_ptr<MailData> _mailData;
    Engine::Ref<MailMessageInfoVIew> _mailInfo;

    Engine::Inject<ILocalization> _localization;
};

class MailDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "MailDialog";

    void Bind(Engine::Fields& fields) override;
    /// The list when there is mail, else the no-mail text.
    void Show() override;
    /// Rebuilds the rows and selects the first.
    void InitMailList();

private:
    Engine::Ref<Engine::GameObject> _listPanel, _listContainer, _noMailText;
    Engine::Ref<MailMessageInfoVIew> _mailInfo;
    std::string _mailItem = "social/mail_list_item";

    Engine::Inject<MailManager> _mailManager;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::InjectOptional<Engine::Container> _container;
};

}  // namespace Vorn
