#pragma once
/// Dresses a dweller's skeleton from its record: the body and clothes the record names, a child's boy or girl
/// variants, the pregnancy, the armour worn and, when it is shown, the weapon. Views, portraits and previews call
/// RefreshSkin after any change of body, equipment, weapon visibility or pregnancy.

#include <span>
#include <string>
#include <vector>

namespace Vorn::Engine {
class Skeleton;
class SkeletonData;
class Skin;
}  // namespace Vorn::Engine

namespace Vorn {

class UnitData;

namespace SkeletionExtension {

/// The skins to wear, in order: the body first, clothes, then armour and weapon last.
std::vector<std::string> ComposeSkinNames(const Engine::SkeletonData& data, const UnitData& record, bool showWeapon);
/// Wears the record's skins; an empty list leaves the skeleton as it was.
void RefreshSkin(Engine::Skeleton& skeleton, const UnitData& record, bool showWeapon);
/// Wears the skins merged in order and returns to the setup pose, so the slots show the new parts.
void LoadSkin(Engine::Skeleton& skeleton, std::span<const std::string> names);
/// Copies each named skin into `result`; a missing default ("def...") is replaced by the data's first default-like
/// skin. Answers whether anything was copied.
bool AddSkins(const Engine::SkeletonData& data, std::span<const std::string> names, Engine::Skin& result);
/// Puts every attachment of `skin` into `result`, replacing what an earlier skin put in the same slot and name.
void AddSkinToResult(const Engine::Skin& skin, Engine::Skin& result);

}  // namespace SkeletionExtension
}  // namespace Vorn
