#pragma once
/// Messages by type: whoever receives a type hears every message of that type published afterwards, synchronously
/// within Publish, on the publishing thread, in the order in which the receivers subscribed. Nothing is queued or
/// replayed, and a type that nobody receives costs a lookup. The app owns one broker; it holds nothing static.

#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/reactive/subject.h"
#include "engine/reactive/type_id.h"

namespace Vorn::Engine {

class MessageBroker {
public:
    template <typename T>
    void Publish(const T& message) {
        if (auto subject = Find<T>()) subject->OnNext(message);
    }

    template <typename T>
    Observable<T> Receive() {
        std::lock_guard lock(mutex);
        auto& slot = subjects[TypeIdOf<T>()];
        if (!slot) slot = std::make_shared<Subject<T>>();
        return *std::static_pointer_cast<Subject<T>>(slot);
    }

private:
    template <typename T>
    std::shared_ptr<Subject<T>> Find() {
        std::lock_guard lock(mutex);
        auto found = subjects.find(TypeIdOf<T>());
        if (found == subjects.end()) return nullptr;
        return std::static_pointer_cast<Subject<T>>(found->second);
    }

    std::mutex mutex;
    std::unordered_map<TypeId, std::shared_ptr<void>> subjects;
};

}  // namespace Vorn::Engine
