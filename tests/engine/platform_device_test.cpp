/*
 * Puts three locales into LANG and checks that Device splits each into a lower-case language and
 * region, then restores the environment.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/platform/device.h"

namespace Vorn::Engine {
namespace {

TEST(PlatformDevice, TheLanguageAndRegionComeFromTheUsersLocale) {
    struct Case {
        const char* locale;
        const char* language;
        const char* region;
    };
    const Case cases[] = {{"zh_CN.UTF-8", "zh", "cn"}, {"vi_VN", "vi", "vn"}, {"en_US.UTF-8", "en", "us"}};
    auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return std::optional<std::string>(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    };
    // An unset variable is kept as nullopt, distinct from one set to an empty string, so the last
    // loop can unset it again instead of leaving it empty.
    const std::optional<std::string> language = keep("LANGUAGE"), lang = keep("LANG");
    // LANG is the variable under test, so a LANGUAGE inherited from the shell must not have a say.
    unsetenv("LANGUAGE");
    for (const Case& test : cases) {
        setenv("LANG", test.locale, 1);
        EXPECT_EQ(Device::Language(), test.language) << test.locale;
        EXPECT_EQ(Device::Region(), test.region) << test.locale;
    }
    for (const auto& [name, value] : {std::pair{"LANGUAGE", language}, std::pair{"LANG", lang}}) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
}

}  // namespace
}  // namespace Vorn::Engine
