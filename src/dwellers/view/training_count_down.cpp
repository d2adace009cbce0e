/*
 * Writes a number of seconds into the linked label as a localized duration; the label must be
 * bound before the first update.
 */
#include "dwellers/view/training_count_down.h"

#include "app/localization.h"
#include "engine/scene/fields.h"
#include "engine/ui/label.h"

namespace Vorn {

void TrainingCountDown::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_text", _text);
}

void TrainingCountDown::UpdateLeftTime(std::int64_t seconds) {
    _text->SetPlainText(TimeLocalization(*_localization).Get(seconds));
}

}  // namespace Vorn
