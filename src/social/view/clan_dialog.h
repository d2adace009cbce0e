#pragma once
/// The clan hall's clan dialog. Without a clan it founds one; with one it shows the clan with its members, ranked,
/// and lets the leader edit it and anyone leave it. Its search tab finds clans by name and shows a found clan, which
/// a player without a clan may join. A member's row opens a small panel that visits the member's castle and offers
/// the rank changes that the viewer's own rank allows; the server decides whether they take.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/ui/pointer.h"
#include "kit/room_dialog_base.h"
#include "records/enums.h"
#include "wire/stream.h"

namespace Vorn::Engine {
class Button;
class InputField;
class Label;
class Toggle;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class ClanData;
class ClanDialog;
class ClanManager;
class ClanMember;
class GameInfo;
class GameManager;
class IGameService;
class NotificationCenter;
class Publisher;
class ResourceManager;
class ResourceView;
class TabPanel;
struct TabItem;

/// The sprite of a clan's emblem: each clan keeps the one its id falls on.
std::string ClanEmblemSprite(const Wire::Bytes& clanId);

/// One found clan in the search results; a tap shows it.
class ClanItemView : public Engine::Component, public Engine::PointerHandler {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(ClanDialog& dialog, std::shared_ptr<Vorn::ClanData> clan, const std::string& members);
    void OnPointerClick(const Engine::PointerEvent& event) override;

private:
    Engine::Ref<Engine::Label> ClanNameText, ClanMemeberNumsText, ClanTrophiesText;
    Engine::Ref<LocalizedLabel> ClanTypeText;
    Engine::Ref<Engine::UiImage> ClanEmblem;
    Engine::Ref<ClanDialog> _dialog;
    std::shared_ptr<Vorn::ClanData> ClanData;
};

/// The panel of actions on one member, beside the member's row.
class ClanMemberButtonsView : public Engine::Component, public Engine::PointerHandler {
public:
    void Bind(Engine::Fields& fields) override;
    void Show(ClanDialog& dialog, ClanRole myClanRole, std::shared_ptr<ClanMember> member, float rowY);
    void Hide();
    /// A tap on the panel outside its buttons closes it.
    void OnPointerClick(const Engine::PointerEvent& event) override;

protected:
    void OnCreate() override;

private:
    template <typename Call>
    void SendRankCall(Call call);

    Engine::Ref<Engine::Label> _memberName;
    Engine::Ref<Engine::Button> _visitButton, _promoteRankButton, _demoteRankButton, _kickButton;
    Engine::Ref<Engine::GameObject> _buttonsContainer, _arrowObj;
    Engine::Ref<ClanDialog> _dialog;
    std::shared_ptr<ClanMember> _clanMemeber;
    Engine::CompositeDisposable _disposables;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<GameManager> _gameManager;
    Engine::Inject<ClanManager> _clanManager;
};

/// One member's row: rank, name, role and trophies; the player's own row is green and shows the current name and
/// trophies. A tap on another member's row opens the action panel.
class ClanMemberItemView : public Engine::Component, public Engine::PointerHandler {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(ClanDialog& dialog, std::shared_ptr<ClanMember> member, ClanRole myClanRole, bool isMe);
    void OnPointerClick(const Engine::PointerEvent& event) override;
    const std::shared_ptr<ClanMember>& Member() const { return ViewClanMember; }

private:
    Engine::Ref<Engine::Label> Rank, MemberName, Trophies;
    Engine::Ref<LocalizedLabel> Role;
    Engine::Ref<Engine::UiImage> BackgroundImage;
    Engine::Ref<ClanDialog> _dialog;
    std::shared_ptr<ClanMember> ViewClanMember;
    ClanRole MyClanRole = ClanRole::Soldier;
    bool _isMe = false;
    Engine::Inject<GameInfo> _gameInfo;
};

class ClanDialog : public RoomDialogBase {
public:
    static constexpr std::string_view DialogName = "ClanDialog";
    enum class TabType { Info = 0, Search = 1 };

    void Bind(Engine::Fields& fields) override;
    void Show() override;
    void OnHideComplete() override;

    void InitUI();
    /// Shows a clan on the info page: the own one (null with `isMyClan` for the own id), or one found.
    void ShowClanInfo(const Wire::Bytes* clanId, bool isMyClan);
    void RefreshMemberList(const std::vector<std::shared_ptr<ClanMember>>& members);
    void OnTabSelected(const TabItem& tab);

    void CreateClan();
    void EditClan();
    void SaveChange();
    void Cancel();
    void LeaveClan();
    void JoinClan();
    void FindClan();
    void IncreaseRanking();
    void DecreaseRanking();
    /// Refuses a bad name, or a creation the stock cannot pay, with a toast.
    bool VerifyClanInfo(bool verifyCreateCost);

    /// A found clan's row was tapped.
    void OnClanPicked(std::shared_ptr<Vorn::ClanData> clan);
    /// A member's row was tapped.
    void OnMemberPicked(const ClanMemberItemView& row);
    /// A rank call of the panel was answered; the own clan's members are shown again.
    void OnMembersChanged();

    const std::shared_ptr<Vorn::ClanData>& ToJoinClanData() const { return _toJoinClanData; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void ResetEditPage();
    void ResetSearchPage();
    void ResetTabs();
    void ShowPage(bool info);
    void GetClanServerResult(std::int64_t code, const std::shared_ptr<Vorn::ClanData>& clanData);
    void SubscribeClanEvents();
    void Toast(std::string_view key);
    std::int64_t SelectedType() const;
    void SelectType(std::int64_t type);

    Engine::Ref<TabPanel> _tabPanel;
    std::vector<Engine::Ref<LocalizedLabel>> _infoTabTitles;
    Engine::Ref<Engine::GameObject> _editPage, _infoPage, _searchPage;
    // The edit page.
    Engine::Ref<Engine::InputField> _nameInput, _descInput;
    std::vector<Engine::Ref<Engine::Toggle>> _typeToggles;
    Engine::Ref<Engine::Label> _trophiesText;
    Engine::Ref<Engine::Button> _increaseButton, _decreaseButton, _createButton, _saveButton, _cancelButton;
    Engine::Ref<Engine::GameObject> _costObject;
    Engine::Ref<ResourceView> _costView;
    // The info page.
    Engine::Ref<Engine::Label> _clanName, _clanDescription, _requiredTrophies, _memberCount;
    Engine::Ref<LocalizedLabel> _clanType;
    Engine::Ref<Engine::UiImage> _clanEmblem;
    Engine::Ref<Engine::GameObject> _memberList, _memberRow;
    Engine::Ref<Engine::Button> _leaveButton, _editButton, _joinButton;
    // The search page.
    Engine::Ref<Engine::InputField> _searchInput;
    Engine::Ref<Engine::Button> _findButton;
    Engine::Ref<Engine::GameObject> _resultList, _resultRow, _resultLabel;
    Engine::Ref<LocalizedLabel> _hint;
    Engine::Ref<ClanMemberButtonsView> _memberButtons;

    std::shared_ptr<Vorn::ClanData> _toJoinClanData;
    /// The clan record the last frame saw, to notice when the manager holds another.
    std::shared_ptr<Vorn::ClanData> _seenClan;
    /// The info page shows the own clan, which the manager's reloads may rewrite; a viewed clan they leave alone.
    bool _showingOwnClan = false;
    Engine::CompositeDisposable _disposables;
    Engine::CompositeDisposable _viewCalls;

    Engine::Inject<ClanManager> _clanManager;
    Engine::Inject<GameInfo> _gameInfo;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<ServerConfigManager> _configManager;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<Publisher> _publisher;
    Engine::InjectOptional<NotificationCenter> _notification;
};

}  // namespace Vorn
