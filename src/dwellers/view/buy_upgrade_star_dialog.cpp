/*
 * Draws the star purchase from the dweller's record and the server's unit rules, and carries it
 * out on a click. SetUnit has to come before Show, because Show draws through InitLayer, which
 * changes nothing without a dweller or rules. The price is worked out once for drawing and again
 * on the click, so the click goes by the stock and stars of that moment.
 */
#include "dwellers/view/buy_upgrade_star_dialog.h"

#include "app/events.h"
#include "app/localization.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/server_config_manager.h"
#include "castle/rules/resource_manager.h"
#include "dwellers/rules/dweller_rules.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "protocol/i_game_service.h"
#include "records/server_unit_config.h"
#include "records/unit_data.h"

namespace Vorn {

void BuyUpgradeStarDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("button_upgradeStar", button_upgradeStar);
    fields.Link("text_des1", text_des1);
    fields.Link("text_price", text_price);
    fields.Link("_priceIcon", _priceIcon);
    fields.Links("starAry_default", starAry_default);
    fields.Links("starAry_gray", starAry_gray);
}

void BuyUpgradeStarDialog::OnStart() {
    button_upgradeStar->OnClick().Add([this] { UpgradeStar(); });
}

void BuyUpgradeStarDialog::Show() {
    Dialog::Show();
    InitLayer();
}

void BuyUpgradeStarDialog::InitLayer() {
    const auto& rules = _config->GetUnitConfig();
    if (!_unit || !rules) return;
    const std::int64_t stars = _unit->Stars();
    // With 2 stars and 5 icons, default icons 0 and 1 show, and gray icons 2 to 4. The gray list
    // may be shorter than the default one, hence its own bounds check.
    for (std::size_t i = 0; i < starAry_default.size(); ++i) {
        const bool lit = static_cast<std::int64_t>(i) < stars;
        if (starAry_default[i]) starAry_default[i]->Object().SetActive(lit);
        if (i < starAry_gray.size() && starAry_gray[i]) starAry_gray[i]->Object().SetActive(!lit);
    }
    const auto price = DwellerRules::StarUpgradePrice(_resourceManager->Rules(), *rules, *_unit);
    // A star the rules give away costs nothing: the button says so rather than showing a diamond without a number.
    const bool free = price && *price == 0;
    text_price->SetPlainText(free ? _localization->Get("free").value_or("") : price ? std::to_string(*price) : "");
    _priceIcon->SetActive(!free);
    text_des1->SetPlainText(
        _localization->Format("guyongbing_upgradestar_des1", stars, rules->MaxTrainingLevelByStar(stars)));
    // A star without a price is not for sale: no button, so no free or paid-for-nothing star.
    button_upgradeStar->Object().SetActive(price.has_value());
}

void BuyUpgradeStarDialog::UpgradeStar() {
    const auto& rules = _config->GetUnitConfig();
    if (!_unit || !rules) return;
    const auto price = DwellerRules::StarUpgradePrice(_resourceManager->Rules(), *rules, *_unit);
    if (!price) return;
    // Checked ahead of the upgrade so that a shortage gets its message; a refusal by the rules
    // below ends the click silently.
    if (!_resourceManager->Stock().HasEnoughResource(ResourceType::Diamond, *price)) {
        if (_notification) _notification->MessageKey("not_enough_diamond");
        return;
    }
    if (!DwellerRules::UpgradeStar(_resourceManager->Rules(), *rules, _resourceManager->Stock(), *_unit)) return;
    // The dialog stays open, so it is redrawn for the star after this one before the service and
    // the listeners hear of the purchase.
    InitLayer();
    _gameService->UpgradeUnitStar(*_unit);
    _publisher->Publish(UnitStarUpgradeEvent{_unit->id(), static_cast<std::int32_t>(_unit->Stars())});
}

}  // namespace Vorn
