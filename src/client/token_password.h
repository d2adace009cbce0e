#pragma once
/// The password that the login server expects in every client's token. It is a setting of the content, shared with
/// the local server, never a constant of the program.

#include <filesystem>
#include <string>

namespace Vorn {

/// Reads `tokenPassword` of sandbox/login.json under the content folder. Throws std::runtime_error naming the file
/// when it cannot be read or holds no such text.
std::string ReadTokenPassword(const std::filesystem::path& contentFolder);

}  // namespace Vorn
