/*
 * Answers questions about the machine through SDL, uname and the steady clock, and keeps one thing
 * on disk: a random identifier in the data folder. UniqueIdentifier reads that file, checks what
 * it finds and makes a new one when it does not fit. The only state in memory is the start time,
 * so Language and Region ask SDL afresh at each call.
 */
#include "engine/platform/device.h"

#include <cctype>
#include <chrono>
#include <random>

#include <SDL.h>
#include <sys/utsname.h>

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace Vorn::Engine::Device {

namespace {

const auto Start = std::chrono::steady_clock::now();

std::string Lower(std::string text) {
    for (char& letter : text) letter = char(std::tolower(static_cast<unsigned char>(letter)));
    return text;
}

std::string NewIdentifier() {
    std::random_device source;
    std::string identifier;
    constexpr const char* Digits = "0123456789abcdef";
    // 32 hex digits with dashes after the 8th, 12th, 16th and 20th make groups of 8-4-4-4-12, the
    // 36 characters LooksLikeIdentifier expects.
    for (int index = 0; index < 32; ++index) {
        identifier += Digits[source() % 16];
        if (index == 7 || index == 11 || index == 15 || index == 19) identifier += '-';
    }
    return identifier;
}

std::string Trimmed(const std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(0, end);
}

bool LooksLikeIdentifier(const std::string& text) {
    if (text.size() != 36) return false;
    for (char letter : text) {
        if (letter != '-' && !std::isxdigit(static_cast<unsigned char>(letter))) return false;
    }
    return true;
}

std::pair<std::string, std::string> PreferredLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::pair<std::string, std::string> preferred{"en", ""};
    // SDL ends its list with a null language and may leave the country null; Lower copies both
    // strings before the list is freed.
    if (locales != nullptr && locales[0].language != nullptr) {
        preferred = {Lower(locales[0].language), locales[0].country != nullptr ? Lower(locales[0].country) : ""};
    }
    SDL_free(locales);
    return preferred;
}

}  // namespace

std::string UniqueIdentifier(const std::filesystem::path& dataFolder) {
    try {
        const std::filesystem::path file = dataFolder / "device_id";
        std::error_code missing;
        if (std::filesystem::exists(file, missing)) {
            // Trimming drops the newline written below, which would make 37 characters; a text
            // that fails the check is replaced.
            const std::string kept = Trimmed(Files::ReadText(file));
            if (LooksLikeIdentifier(kept)) return kept;
        }
        const std::string made = NewIdentifier();
        Files::CreateFolders(dataFolder);
        Files::WriteAtomically(file, made + "\n");
        return made;
    } catch (const FileError& error) {
        // Also reached when an existing file cannot be read, which is then left as it is.
        Log::Warning("The device's identifier could not be kept, so it lasts this run only: {}", error.what());
        return NewIdentifier();
    }
}

std::string OperatingSystem() {
    utsname system{};
    if (uname(&system) != 0) return SDL_GetPlatform();
    return std::string(SDL_GetPlatform()) + " " + system.release;
}

std::string Language() { return PreferredLocale().first; }

std::string Region() { return PreferredLocale().second; }

double SecondsSinceStart() { return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count(); }

bool OpenAddress(const std::string& address) {
    // SDL_OpenURL answers 0 for success; an empty address never reaches it, so the log gives its
    // own reason.
    if (address.empty() || SDL_OpenURL(address.c_str()) != 0) {
        Log::Error("The address \"{}\" could not be opened: {}", address,
                   address.empty() ? "it is empty" : SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace Vorn::Engine::Device
