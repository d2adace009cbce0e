#pragma once
/// What a stream calls: a value any number of times, then at most one error or one completion.

#include <exception>
#include <functional>
#include <string>

namespace Vorn::Engine {

template <typename T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void(std::exception_ptr)> onError;
    std::function<void()> onCompleted;

    void OnNext(const T& value) const {
        if (onNext) onNext(value);
    }
    /// An error that nobody handles is logged as an exception rather than lost.
    void OnError(std::exception_ptr error) const;
    void OnCompleted() const {
        if (onCompleted) onCompleted();
    }
};

/// The message of what the pointer holds, for logs and error handlers.
std::string ErrorMessage(std::exception_ptr error);
void ReportUnhandledError(std::exception_ptr error);

template <typename T>
void Observer<T>::OnError(std::exception_ptr error) const {
    if (onError) {
        onError(error);
    } else {
        ReportUnhandledError(error);
    }
}

}  // namespace Vorn::Engine
