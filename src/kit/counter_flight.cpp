/*
 * Finds the counter overlay by name and shows it, or returns null; checking the bound names first
 * means GetDialog is asked only for a bound dialog.
 */
#include "kit/counter_flight.h"

#include <algorithm>

#include "app/dialog_manager.h"

namespace Vorn {

ICounterFlight* ShowFlightToCounters(DialogManager& dialogs) {
    const auto bound = dialogs.BoundNames();
    if (std::find(bound.begin(), bound.end(), ICounterFlight::DialogName) == bound.end()) return nullptr;
    Dialog* dialog = dialogs.GetDialog(ICounterFlight::DialogName);
    auto* flight = dynamic_cast<ICounterFlight*>(dialog);
    if (flight) dialogs.ShowDialog(dialog);
    return flight;
}

}  // namespace Vorn
