#pragma once
/// HTTP form posts, made on a worker thread of the client's own so that the frame never waits for the network.
/// Answers reach the main thread through MainThread::Post, in the order the posts were made.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Vorn::Engine {

/// Fields in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

struct HttpResponse {
    /// False when no answer came: a bad address, no connection, a failed name lookup or a broken transfer. Any
    /// answer counts as delivered, whatever its status.
    bool delivered = false;
    int status = 0;
    std::string body;
    std::string error;
};

/// application/x-www-form-urlencoded, fields in the order given.
std::string EncodeForm(const FormFields& fields);

class HttpClient {
public:
    using Done = std::function<void(const HttpResponse&)>;

    HttpClient();
    /// Waits for the post in flight, if any; posts not yet begun are dropped and never answered.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Posts a form to an http:// or https:// address; `done` runs on the main thread.
    void PostForm(std::string address, FormFields fields, Done done);

    /// The same post, on the calling thread.
    static HttpResponse PostFormNow(const std::string& address, const FormFields& fields,
                                    std::chrono::seconds timeout = std::chrono::seconds(30));

private:
    struct Job {
        std::string address;
        FormFields fields;
        Done done;
    };

    void Work();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    bool _stopping = false;
    std::thread _worker;
};

}  // namespace Vorn::Engine
