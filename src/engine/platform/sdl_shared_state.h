#pragma once
/// SDL works some of its state out the first time a call needs it, with no lock around it: the processor's features,
/// and from them the sound converters and the pixel blitters it picks. Two threads that get there at once can leave it
/// without SSE2, after which every sound that must be converted fails to load ("No conversion from source format to
/// float available") for the rest of the run. Whatever starts a thread that calls into SDL settles that state first.

namespace Vorn::Engine {

/// Has SDL work out its lazily computed state on this thread, once per process; later calls return at once. Needs
/// no subsystem started.
void SettleSdlSharedState();

}  // namespace Vorn::Engine
