#pragma once
/// The time left of a training, shown over the dweller's slot in a training room.

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class Label;
}

namespace Vorn {

class ILocalization;

class TrainingCountDown : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void UpdateLeftTime(std::int64_t seconds);

    std::int64_t unitId = 0;

private:
    Engine::Ref<Engine::Label> _text;
    Engine::Inject<ILocalization> _localization;
};

}  // namespace Vorn
