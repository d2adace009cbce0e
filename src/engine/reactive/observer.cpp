/*
 * Turns a held exception into text, and logs it when an observer has no error handler.
 */
#include "engine/reactive/observer.h"

#include <stdexcept>

#include "engine/core/log.h"

namespace Vorn::Engine {

std::string ErrorMessage(std::exception_ptr error) {
    if (!error) return "no error";
    // An exception_ptr gives no direct access to what it holds, so it is rethrown and caught by
    // type.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "an error that is not a std::exception";
    }
}

void ReportUnhandledError(std::exception_ptr error) {
    Log::Exception("a stream failed and nobody handled it: {}", ErrorMessage(error));
}

}  // namespace Vorn::Engine
