#pragma once
/// SDL works some of its state out the first time a call needs it, with no lock around it: the processor's features,
/// and from them the sound converters and the pixel blitters it picks. Two threads that get there at once can leave it
/// without SSE2, after which every sound that must be converted fails to load ("No conversion from source format to
/// float available") for the rest of the run. Whatever starts a thread that calls into SDL settles that state first.
/// SDL also keeps state for each thread that calls it (its error text, its thread-local slots), and frees it by itself
/// only for threads it started.

namespace Vorn::Engine {

/// Has SDL work out its lazily computed state on this thread, once per process; later calls return at once. Needs
/// no subsystem started.
void SettleSdlSharedState();

/// Held by a thread of our own for as long as it calls SDL; at its end it frees what SDL kept for the thread.
class SdlThreadState {
public:
    SdlThreadState() = default;
    ~SdlThreadState();
    SdlThreadState(const SdlThreadState&) = delete;
    SdlThreadState& operator=(const SdlThreadState&) = delete;
};

}  // namespace Vorn::Engine
