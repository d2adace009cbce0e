#pragma once
/// The secrets that the client shares with the local server: the password that the login server expects in every
/// client's token, and the key that the desktop's store signs receipts with. They are settings of the content, never
/// constants of the program.

#include <filesystem>
#include <string>

namespace Vorn {

/// Reads `tokenPassword` of sandbox/login.json under the content folder. Throws std::runtime_error naming the file
/// when it cannot be read or holds no such text.
std::string ReadTokenPassword(const std::filesystem::path& contentFolder);
/// Reads `receiptKey` of sandbox/shop/store.json under the content folder, and throws as above.
std::string ReadReceiptKey(const std::filesystem::path& contentFolder);

}  // namespace Vorn
