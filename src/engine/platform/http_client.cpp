/*
 * Sends url-encoded forms over HTTP, one at a time, from a queue. PostForm adds a job under the
 * mutex and wakes the worker; Work takes it out, sends it with PostFormNow outside the lock and
 * hands the answer to MainThread::Post. PostFormNow uses none of the client's members, so it needs
 * no lock. The destructor sets the stop flag, drops the queue and joins the worker.
 */
#include "engine/platform/http_client.h"

#include <httplib.h>

#include "engine/core/main_thread.h"

namespace Vorn::Engine {

namespace {

std::string EncodeComponent(std::string_view text) {
    constexpr const char* Hex = "0123456789ABCDEF";
    std::string encoded;
    for (char letter : text) {
        // The unsigned value keeps isalnum in its range and the shift between 0 and 15: "é" in
        // UTF-8, C3 A9, becomes "%C3%A9".
        const auto byte = static_cast<unsigned char>(letter);
        if (std::isalnum(byte) || letter == '-' || letter == '_' || letter == '.' || letter == '~') {
            encoded += letter;
        } else if (letter == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 15];
        }
    }
    return encoded;
}

struct Address {
    std::string origin;  // scheme, host and port
    std::string path;
};

std::optional<Address> Split(const std::string& address) {
    const std::size_t scheme = address.find("://");
    if (scheme == std::string::npos) return std::nullopt;
    const std::string kind = address.substr(0, scheme);
    if (kind != "http" && kind != "https") return std::nullopt;
    const std::size_t path = address.find('/', scheme + 3);
    if (path == scheme + 3) return std::nullopt;
    if (path == std::string::npos) return Address{address, "/"};
    return Address{address.substr(0, path), address.substr(path)};
}

}  // namespace

std::string EncodeForm(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += EncodeComponent(name) + '=' + EncodeComponent(value);
    }
    return body;
}

HttpResponse HttpClient::PostFormNow(const std::string& address, const FormFields& fields,
                                     std::chrono::seconds timeout) {
    HttpResponse response;
    const std::optional<Address> split = Split(address);
    if (!split) {
        response.error = "\"" + address + "\" is not an http or https address";
        return response;
    }
    try {
        httplib::Client client(split->origin);
        // With the default of 30 seconds, connecting may take 10 while reads and writes may wait
        // 30; a timeout of 5 holds for all three.
        client.set_connection_timeout(std::min(timeout, std::chrono::seconds(10)));
        client.set_read_timeout(timeout);
        client.set_write_timeout(timeout);
        const httplib::Result result =
            client.Post(split->path, EncodeForm(fields), "application/x-www-form-urlencoded");
        if (!result) {
            response.error = httplib::to_string(result.error());
            return response;
        }
        response.delivered = true;
        response.status = result->status;
        response.body = result->body;
    } catch (const std::exception& failure) {
        response.error = failure.what();
    }
    return response;
}

// The thread starts here and uses the other members at once, so _worker must stay the last one
// declared.
HttpClient::HttpClient() : _worker([this] { Work(); }) {}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _jobs.clear();
    }
    _wake.notify_one();
    _worker.join();
}

void HttpClient::PostForm(std::string address, FormFields fields, Done done) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back({std::move(address), std::move(fields), std::move(done)});
    }
    _wake.notify_one();
}

void HttpClient::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            // The predicate is tested before sleeping too, so a post made before the worker waits
            // is not missed.
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_stopping) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        HttpResponse response = PostFormNow(job.address, job.fields);
        // The callback owns its data and does not touch the client, so it may run after the client
        // is gone.
        MainThread::Post([done = std::move(job.done), response = std::move(response)] {
            if (done) done(response);
        });
    }
}

}  // namespace Vorn::Engine
