// The mailbox against the sandbox: the welcome mails, read and claim state across restarts, and paging.

#include "social/rules/mail_manager.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

#include "protocol/messages/get_mails.h"
#include "records/localization_string.h"
#include "records/mail_data.h"
#include "sandbox/store.h"
#include "social/rules/mail_text.h"
#include "social_client.h"

namespace Vorn {
namespace {

using Testing::SocialClient;

// Checks the mailbox against a sandbox server: which mails count as new, what a reload keeps, how
// pages are gathered and how pushed mails are merged in. The tests compare two things, the list of
// mails held and the count of new ones, which change through loads, pushes and read or claim
// updates. The paging tests use a fixture that fills an account before the server starts and can
// hold an answer back, so that a push falls between two pages. Mail ids are bytes, so the ids
// written as text are converted here.
Wire::Bytes Id(const std::string& text) { return {text.begin(), text.end()}; }

// Answers the first mail that matches, or null when there is none. The mailbox must have been
// loaded, since its list is dereferenced unchecked. The welcome mails are one of each kind, so
// either value finds exactly one.
std::shared_ptr<MailData> FindMail(MailManager& mail, bool withRewards) {
    for (const auto& each : *mail.MailData()) {
        if (each->HasRewards() == withRewards) return each;
    }
    return nullptr;
}

TEST_F(SandboxTest, TheWelcomeMailIsClaimedOnceAndTheMailboxRemembersWhatWasRead) {
    SocialClient player(*server);
    ASSERT_TRUE(player.StartUp());
    ASSERT_EQ(player.Mail().MailData()->size(), 2u);
    EXPECT_EQ(player.Mail().NewMailCount.Value(), 2);
    const auto gift = FindMail(player.Mail(), true);
    const auto letter = FindMail(player.Mail(), false);
    ASSERT_TRUE(gift && letter);

    // Reading counts for a letter, not for a gift: that waits for its claim.
    player.Mail().UpdateMailReadState(letter->id());
    // The gift stays new although it was marked as read: the count goes from 2 to 1 for the letter
    // alone.
    player.Mail().UpdateMailReadState(gift->id());
    EXPECT_EQ(player.Mail().NewMailCount.Value(), 1);
    EXPECT_TRUE(letter->read());

    const std::int32_t diamonds = player.Stock().ResourceAmount(ResourceType::Diamond);
    // Turns a missing answer into null, so that the assertions below can tell it apart from a
    // refusal.
    const auto claim = [&] { return Testing::Run(player.service.ClaimMailReward(gift->id())).value_or(nullptr); };
    const auto first = claim();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->result(), 0);
    // The claim was sent through the service directly, so the mailbox has to be told of it before
    // its count drops.
    player.Mail().UpdateMailClaimState(gift->id());
    EXPECT_EQ(player.Mail().NewMailCount.Value(), 0);
    const auto again = claim();
    ASSERT_TRUE(again);
    EXPECT_NE(again->result(), 0) << "a claimed mail pays once";

    ASSERT_TRUE(player.Reload());
    EXPECT_EQ(player.Mail().NewMailCount.Value(), 0);
    EXPECT_EQ(player.Mail().MailData()->size(), 2u);
    // Looked up again because the reload brings new records; `gift` and `letter` still point to
    // the old ones.
    EXPECT_TRUE(FindMail(player.Mail(), true)->claimed());
    EXPECT_TRUE(FindMail(player.Mail(), false)->read());
    // Paid once: two claims were sent, and the second added nothing to the 30.
    EXPECT_EQ(player.Stock().ResourceAmount(ResourceType::Diamond), diamonds + 30);

    player.Mail().Reset();
    // After a reset the list is null, not empty, which is how a mailbox that was never loaded
    // differs from one without mails.
    EXPECT_EQ(player.Mail().MailData(), nullptr);
    EXPECT_EQ(player.Mail().NewMailCount.Value(), 0);
}

/// A sandbox whose account "u1" holds a long mailbox, and whose answers can be held back one at a time.
class LongMailboxTest : public ::testing::Test {
protected:
    // With pages of 20 this makes three: 20, 20 and 5.
    static constexpr int Mails = 45;

    void SetUp() override {
        Engine::MainThread::BindToThisThread();
        folder = std::filesystem::temp_directory_path() / ("vorn-mail-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        {
            // The inner block closes the store before the server is started on the same file.
            Sandbox::Store store((folder / "accounts.sqlite").string());
            GetMails::response mailbox;
            std::vector<std::shared_ptr<MailData>> mails;
            for (int i = 0; i < Mails; ++i) {
                auto mail = std::make_shared<MailData>();
                mail->set_id(Id("m" + std::to_string(i)));
                // From 10,000 for m0 down to 9,956 for m44.
                mail->set_sendTime(10'000 - i);  // newest first, as the server keeps them
                mails.push_back(mail);
            }
            mailbox.set_mails(std::move(mails));
            store.SaveRecord("mailbox", "u1", mailbox.EncodeToBytes());
        }
        auto options = SandboxOptions(folder.string());
        // The server's clock serves as the hook: a server thread that asks for the time can be
        // made to wait here, and its answer waits with it. Each call is counted, so holding the
        // n-th answer relies on the clock being read once a message.
        options.clock = [this] {
            std::unique_lock lock(mutex);
            ++calls;
            if (holdAt == calls) {
                holding = true;
                changed.notify_all();
                // The wait gives up the mutex while it sleeps, so the test's thread can still look
                // at the state and release it.
                changed.wait(lock, [this] { return !holding; });
            }
            return std::int64_t{50'000};
        };
        server = std::make_unique<Sandbox::Server>(options);
        server->Start();
    }
    void TearDown() override {
        // Comes first, so that no server thread is still waiting in the clock when the server is
        // stopped. The stop in turn comes before the mutex and the condition variable are
        // destroyed.
        Release();
        server->Stop();
        Engine::MainThread::RunPending();
        Engine::MainThread::Clear();
        std::filesystem::remove_all(folder);
    }

    /// Holds back the answer to the n-th message from now.
    void HoldAnswer(int n) {
        std::lock_guard lock(mutex);
        // Turned into an absolute call number: after 3 calls, holding the 2nd from now means call
        // 5.
        holdAt = calls + n;
    }
    bool Holding() {
        std::lock_guard lock(mutex);
        return holding;
    }
    void Release() {
        std::lock_guard lock(mutex);
        holding = false;
        // The count is at least 1 whenever it is compared, so -1 matches no call.
        holdAt = -1;
        changed.notify_all();
    }

    std::filesystem::path folder;
    std::unique_ptr<Sandbox::Server> server;
    std::mutex mutex;
    std::condition_variable changed;
    // Shared between the server's thread and the test's, so read and written only under the mutex.
    int calls = 0, holdAt = -1;
    bool holding = false;
};

TEST_F(LongMailboxTest, AMailPushedBetweenPagesIsHeldOnceAndThePagesGoOn) {
    SocialClient player(*server, "u1");
    // Loads only the connection and the service, not the whole client, so that the mailbox is
    // still untouched when the test starts its load.
    ASSERT_TRUE(Await(player.network.Load()).value);
    ASSERT_TRUE(Await(player.service.Load()).value);

    // The second page's answer waits while the server pushes a mail that the third page holds too.
    HoldAnswer(2);
    std::optional<bool> loaded;
    player.Mail().Load().Subscribe([&](bool done) { loaded = done; });
    // Both conditions are needed: the second answer is held back, and the first page has been
    // taken in on this thread.
    ASSERT_TRUE(PumpUntil([&] { return Holding() && player.Mail().MailData() != nullptr; }));
    EXPECT_EQ(player.Mail().MailData()->size(), 20u);
    auto pushed = std::make_shared<MailData>();
    // The last of the 45 mails, so the third page, which starts at 40, brings it again. Its send
    // time of 1 makes it older than all the others.
    pushed->set_id(Id("m44"));
    pushed->set_sendTime(1);
    NewMailNotification::request push;
    push.set_mail(pushed);
    player.Mail().OnNewMailCallback(push);
    // Only the pushed mail is counted so far; the 20 from the first page join the count when the
    // load is done.
    EXPECT_EQ(player.Mail().NewMailCount.Value(), 1);
    Release();

    ASSERT_TRUE(PumpUntil([&] { return loaded.has_value(); }));
    EXPECT_TRUE(*loaded);
    const auto& mails = *player.Mail().MailData();
    // 45 and not 46, so the mail that came both ways is held once. The push had made the list 21
    // long while the next page starts at 20, and the load still went on.
    ASSERT_EQ(mails.size(), static_cast<std::size_t>(Mails));
    EXPECT_EQ(mails.front()->id(), Id("m0"));
    // It was pushed when only 20 mails were held, yet it ends up last, behind the pages that came
    // after it.
    EXPECT_EQ(mails.back()->id(), Id("m44"));
    EXPECT_EQ(player.Mail().NewMailCount.Value(), Mails);
}

TEST_F(LongMailboxTest, APageThatDoesNotFollowOnEndsTheLoadWithWhatIsHeld) {
    SocialClient player(*server, "u1");
    ASSERT_TRUE(Await(player.network.Load()).value);
    ASSERT_TRUE(Await(player.service.Load()).value);

    // A page asked for out of turn answers from offset 20 while nothing is held.
    std::optional<bool> loaded;
    // Declared outside the call, so that it lives until the answer has come.
    Engine::CompositeDisposable pages;
    player.Mail().RequestMailData(20, Engine::Observer<bool>{[&](bool done) { loaded = done; }, {}, {}}, pages);
    ASSERT_TRUE(PumpUntil([&] { return loaded.has_value(); }));
    EXPECT_TRUE(*loaded);
    // The page held mails, but they belong at 20 and nothing comes before them, so none is kept.
    // The load still reports success.
    EXPECT_TRUE(player.Mail().MailData()->empty());
}

// A server that answers the second page with no mails before its total ends the load with the first page; one that
// reports a negative total fails the step.
TEST_F(LongMailboxTest, AnEmptyPageEndsTheLoadWithWhatIsHeldAndANegativeTotalFailsIt) {
    SocialClient player(*server, "u1");
    ASSERT_TRUE(Await(player.network.Load()).value);
    ASSERT_TRUE(Await(player.service.Load()).value);

    // The callback writes to a local, so the lambda waits for the end before it returns. A load
    // that never ends leaves the result empty, which equals neither true nor false.
    const auto load = [&] {
        std::optional<bool> loaded;
        player.Mail().Load().Subscribe([&](bool done) { loaded = done; });
        EXPECT_TRUE(PumpUntil([&] { return loaded.has_value(); })) << "the load never ended";
        return loaded;
    };
    server->Reshape(GetMails::Tag, [](Wire::Record& answer) {
        auto& page = static_cast<GetMails::response&>(answer);
        // Only pages after the first are emptied and the total is left as it was, so the client
        // still believes that more mails are to come.
        if (page.offset() > 0) page.mutable_mails().clear();
    });
    EXPECT_EQ(load(), true);
    EXPECT_EQ(player.Mail().MailData()->size(), 20u);

    server->Reshape(GetMails::Tag,
                    [](Wire::Record& answer) { static_cast<GetMails::response&>(answer).set_total(-1); });
    // Drops the 20 mails held, so that the second load does not start from the first one's result.
    player.Mail().Reset();
    EXPECT_EQ(load(), false);
}

TEST(GetTextByLang, FallsBackToEnglishAndThenToNothing) {
    const auto entry = [](const char* lang, std::optional<std::string> text) {
        auto string = std::make_shared<LocalizationString>();
        string->set_lang(lang);
        if (text) string->set_text(*text);
        return string;
    };
    const std::vector<std::shared_ptr<LocalizationString>> both{entry("zh_cn", "你好"), entry("en_us", "Hello")};
    // Has an entry for the language but no text in it, which must lead on to English just as a
    // missing entry does.
    const std::vector<std::shared_ptr<LocalizationString>> emptyOwn{entry("vi", std::nullopt), entry("en_us", "Hi")};
    const std::vector<std::shared_ptr<LocalizationString>> noEnglish{entry("zh_cn", "你好")};
    struct Case {
        const std::vector<std::shared_ptr<LocalizationString>>* list;
        const char* lang;
        std::optional<std::string> text;
    } cases[] = {
        {&both, "zh_cn", "你好"}, {&both, "vi", "Hello"},        {&emptyOwn, "vi", "Hi"},
        {&noEnglish, "vi", {}},   {&noEnglish, "zh_cn", "你好"}, {nullptr, "en_us", {}},
    };
    // An empty expected text means that no text is found: neither the language nor English is in
    // the list, or there is no list at all.
    for (const auto& each : cases) {
        EXPECT_EQ(GetTextByLang(each.list, each.lang), each.text) << each.lang;
    }
}

}  // namespace
}  // namespace Vorn

namespace Vorn {
namespace {

// A list that is set but empty differs from one never set: with `emptyRewards` the mail says that
// it has rewards although there is nothing to claim.
std::shared_ptr<NewMailNotification::request> Pushed(const std::string& id, bool emptyRewards) {
    auto mail = std::make_shared<MailData>();
    mail->set_id(Id(id));
    mail->set_sendTime(1);
    if (emptyRewards) mail->set_rewards({});
    auto push = std::make_shared<NewMailNotification::request>();
    push->set_mail(mail);
    return push;
}

// A mail with nothing to claim is done with once read, even when its reward list came empty; a mail told of twice is
// one mail.
TEST_F(SandboxTest, AnEmptyRewardListIsDoneWithOnceReadAndAMailPushedTwiceCountsOnce) {
    SocialClient player(*server);
    ASSERT_TRUE(player.StartUp());
    auto& mail = player.Mail();
    const std::int32_t before = mail.NewMailCount.Value();

    const auto push = Pushed("pushed-1", true);
    // Makes sure of the case under test. If the mail did not claim to have rewards, it would be an
    // ordinary letter and the rest would prove nothing.
    ASSERT_TRUE(push->mail()->HasRewards());
    mail.OnNewMailCallback(*push);
    mail.OnNewMailCallback(*push);
    NewMailNotification::request known;
    // A mail that came with the load, not by a push, must be recognised as known too.
    known.set_mail(mail.MailData()->front());
    mail.OnNewMailCallback(known);
    EXPECT_EQ(mail.NewMailCount.Value(), before + 1);
    EXPECT_EQ(mail.MailData()->back()->id(), Id("pushed-1")) << "a pushed mail goes last";
    // The two welcome mails and the pushed one; three pushes added one mail.
    EXPECT_EQ(mail.MailData()->size(), 3u);

    // Reading is enough here, unlike for the welcome gift, because an empty list leaves no claim
    // to wait for.
    mail.UpdateMailReadState(Id("pushed-1"));
    EXPECT_EQ(mail.NewMailCount.Value(), before);
    // The published value and the count asked for directly must agree.
    EXPECT_EQ(mail.GetNewMailCount(), before);
}

}  // namespace
}  // namespace Vorn
