#pragma once
/// On the dweller card, beside one base stat: what a point of it yields an hour and what it adds in battle, as the
/// rules' base-stat effects say. A line that no effect fills is hidden. A value label that carries a LocalizedLabel
/// reads "+5 Attack" in the player's language; a bare one shows the short "5ATK". Main thread.

#include <string>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Label;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class SpriteSettings;

class ProductionAndBattleMultiplier : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void SetStat(UnitStat baseStat) { _unitStat = baseStat; }
    /// Fills both lines from the rules in force.
    void Inti();
    void GetResourceValue(ResourceType resource);
    void GetBattleValue(UnitStat stat);
    /// "ATK", "Crit", "SP", "MA" or "HP" for the five base stats; nothing for any other.
    static std::string GetBattleType(UnitStat baseStat);

private:
    static void ShowLine(Engine::UiImage& icon, Engine::Label& value, bool shown);

    UnitStat _unitStat = UnitStat::Strength;
    Engine::Ref<Engine::UiImage> _resouceIcon;
    Engine::Ref<Engine::UiImage> _battleIcon;
    Engine::Ref<Engine::Label> _battleMultiplier;
    Engine::Ref<Engine::Label> _resourceMultiplier;
    Engine::Inject<SpriteSettings> _spriteSettings;
};

}  // namespace Vorn
