#pragma once
/// The player's mailbox: loaded page by page as a step of the start-up chain, grown by the mails that the server
/// pushes, and the number of mails that still want the player's attention (unclaimed rewards, unread texts).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/game_loader.h"
#include "app/initializable_disposable_object.h"
#include "engine/inject/inject.h"
#include "engine/reactive/observer.h"
#include "engine/reactive/reactive_property.h"
#include "protocol/messages/get_mails.h"
#include "protocol/messages/new_mail_notification.h"
#include "wire/stream.h"

namespace Vorn {

class IGameService;
class MailData;

/// Whether the mail has something to claim: a reward list that is present and not empty.
bool CarriesRewards(const Vorn::MailData& mail);

class MailManager final : public InitializableDisposableObject, public IGameLoader {
public:
    using Mails = std::vector<std::shared_ptr<Vorn::MailData>>;

    /// Requests pages from offset 0 until the server's total has come, then sorts the mailbox newest first and
    /// answers true. An empty page or one that does not follow on ends the paging with what is held; a negative
    /// total fails the step. A page's mails that are held already, having been pushed meanwhile, are skipped.
    Engine::Observable<bool> Load() override;
    /// Asks for one page; its answer continues the paging of that load.
    void RequestMailData(std::int64_t offset, const Engine::Observer<bool>& observer,
                         Engine::CompositeDisposable& disposables);
    /// A pushed mail goes last, unsorted; a push before the first page is dropped, and so is one of a mail held
    /// already.
    void OnNewMailCallback(const NewMailNotification::request& request);

    /// Mails with rewards not yet claimed, and mails without rewards (or with an empty list) not yet read.
    std::int32_t GetNewMailCount() const;
    /// Tells the server and marks the mail read here, whatever the server does.
    void UpdateMailReadState(const Wire::Bytes& mailId);
    /// Marks the mail claimed once the server has accepted its claim; sends nothing.
    void UpdateMailClaimState(const Wire::Bytes& mailId);
    bool HasMailData() const { return mails && !mails->empty(); }
    /// The mailbox, null before the first page came.
    const Mails* MailData() const { return mails ? &*mails : nullptr; }

    void Reset() override;

    Engine::ReactiveProperty<std::int32_t> NewMailCount{0};

protected:
    void Initialize(Engine::CompositeDisposable& disposables) override;

private:
    void OnPage(const std::shared_ptr<GetMails::response>& answer, const Engine::Observer<bool>& observer,
                Engine::CompositeDisposable& disposables);
    void Finish(const Engine::Observer<bool>& observer);
    std::shared_ptr<Vorn::MailData> Find(const Wire::Bytes& mailId) const;

    Engine::Inject<IGameService> _gameService;
    std::optional<Mails> mails;
    /// How many mails the pages have brought so far: the next page's offset, pushed mails aside.
    std::int64_t paged = 0;
    /// The page requests of the current load; the load's handle holds them too.
    std::shared_ptr<Engine::CompositeDisposable> pages;
};

}  // namespace Vorn
