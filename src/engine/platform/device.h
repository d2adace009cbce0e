#pragma once
/// What the game asks of the device it runs on.

#include <filesystem>
#include <string>

namespace Vorn::Engine::Device {

/// A stable identifier of the installation whose data folder this is: made once at random and kept there, so each
/// data folder is a device of its own. When it cannot be kept it lasts this call only.
std::string UniqueIdentifier(const std::filesystem::path& dataFolder);
/// The operating system and its version, such as "Linux 6.1.0".
std::string OperatingSystem();
/// The user's preferred language as an ISO 639 code in lower case ("en", "zh", "vi"), "en" when unknown.
std::string Language();
/// The user's preferred region for that language ("us", "cn", "tw"), empty when unknown.
std::string Region();
/// Real seconds since the game started, unaffected by the game's time scale or by changes of the wall clock.
double SecondsSinceStart();
/// Opens a web or store address in the system's browser or store, without a shell between. Answers whether the
/// system took it; a failure is logged.
bool OpenAddress(const std::string& address);

}  // namespace Vorn::Engine::Device
