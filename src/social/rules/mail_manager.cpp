#include "social/rules/mail_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "protocol/i_game_service.h"
#include "records/mail_data.h"

namespace Vorn {

void MailManager::Initialize(Engine::CompositeDisposable& disposables) {
    _gameService->OnServerRequest<NewMailNotification::request>()
        .Subscribe([this](const std::shared_ptr<NewMailNotification::request>& push) {
            if (push) OnNewMailCallback(*push);
        })
        .AddTo(disposables);
}

Engine::Observable<bool> MailManager::Load() {
    return Engine::Observable<bool>([this](const Engine::Observer<bool>& observer) {
        // Each load has its own requests, so that ending an earlier one leaves a later one running.
        if (pages) pages->Dispose();
        auto run = std::make_shared<Engine::CompositeDisposable>();
        pages = run;
        paged = 0;
        RequestMailData(0, observer, *run);
        return Engine::Disposable::Create([run] { run->Dispose(); });
    });
}

void MailManager::RequestMailData(std::int64_t offset, const Engine::Observer<bool>& observer,
                                  Engine::CompositeDisposable& disposables) {
    _gameService->GetMails(static_cast<std::int32_t>(offset))
        .Subscribe([this, observer, &disposables](
                       const std::shared_ptr<GetMails::response>& answer) { OnPage(answer, observer, disposables); },
                   [observer](std::exception_ptr error) { observer.OnError(error); })
        .AddTo(disposables);
}

void MailManager::OnPage(const std::shared_ptr<GetMails::response>& answer, const Engine::Observer<bool>& observer,
                         Engine::CompositeDisposable& disposables) {
    if (!mails) mails.emplace();
    const std::int64_t total = answer ? answer->total() : 0;
    if (total < 0) {
        Engine::Log::Error("MailManager: the mailbox reports {} mails", total);
        observer.OnNext(false);
        observer.OnCompleted();
        return;
    }
    const Mails noMails;
    const Mails& page = answer ? answer->mails() : noMails;
    if (paged < total && (page.empty() || answer->offset() != paged)) {
        // Waiting for a page that does not follow on would hold the start-up for good.
        Engine::Log::Warning("MailManager: a page at {} of {} did not follow on after {}; going on with {} mails",
                             answer ? answer->offset() : 0, total, paged, mails->size());
        return Finish(observer);
    }
    for (const auto& mail : page) {
        if (mail && !Find(mail->id())) mails->push_back(mail);
    }
    paged += static_cast<std::int64_t>(page.size());
    if (paged >= total) return Finish(observer);
    RequestMailData(paged, observer, disposables);
}

void MailManager::Finish(const Engine::Observer<bool>& observer) {
    NewMailCount.SetValue(GetNewMailCount());
    std::stable_sort(mails->begin(), mails->end(),
                     [](const auto& a, const auto& b) { return a->sendTime() > b->sendTime(); });
    observer.OnNext(true);
    observer.OnCompleted();
}

void MailManager::OnNewMailCallback(const NewMailNotification::request& request) {
    // A mail told of twice, or one the pages brought already, is the same mail: it neither repeats nor counts again.
    if (!request.mail() || !mails || Find(request.mail()->id())) return;
    mails->push_back(request.mail());
    // Counted on top of what is shown: while the pages still come, the count waits for the last of them.
    NewMailCount.SetValue(NewMailCount.Value() + 1);
}

bool CarriesRewards(const Vorn::MailData& mail) { return mail.HasRewards() && !mail.rewards().empty(); }

std::int32_t MailManager::GetNewMailCount() const {
    if (!mails) return 0;
    return static_cast<std::int32_t>(std::count_if(mails->begin(), mails->end(), [](const auto& mail) {
        // An empty reward list has nothing to claim, so such a mail is done with once read, as a letter is.
        return CarriesRewards(*mail) ? !mail->claimed() : !mail->read();
    }));
}

void MailManager::UpdateMailReadState(const Wire::Bytes& mailId) {
    _gameService->UpdateMailReadState(mailId);
    if (const auto mail = Find(mailId)) mail->set_read(true);
    NewMailCount.SetValue(GetNewMailCount());
}

void MailManager::UpdateMailClaimState(const Wire::Bytes& mailId) {
    if (const auto mail = Find(mailId)) mail->set_claimed(true);
    NewMailCount.SetValue(GetNewMailCount());
}

void MailManager::Reset() {
    if (pages) pages->Dispose();
    mails.reset();
    paged = 0;
    NewMailCount.SetValue(0);
}

std::shared_ptr<Vorn::MailData> MailManager::Find(const Wire::Bytes& mailId) const {
    if (!mails) return nullptr;
    const auto found =
        std::find_if(mails->begin(), mails->end(), [&](const auto& mail) { return mail->id() == mailId; });
    return found == mails->end() ? nullptr : *found;
}

}  // namespace Vorn
