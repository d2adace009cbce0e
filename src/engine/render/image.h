#pragma once
/// Pictures in memory: decoded from PNG or SVG files, read back from what was drawn, written out as PNG. Pixels are
/// RGBA, 8 bits a channel, rows top first. A file that is missing or broken logs one error that names it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Vorn::Engine {

class RenderTarget;

struct Image {
    glm::ivec2 size{0, 0};
    std::vector<std::uint8_t> rgba;

    /// The pixel at x, y counted from the lower left, as drawing counts.
    glm::u8vec4 At(int x, int y) const;
};

/// PNG, or SVG rasterised at its own size.
std::optional<Image> LoadImage(const std::filesystem::path& path);
/// SVG rasterised at the size it is shown at, so that it stays sharp; other kinds are decoded as they are.
std::optional<Image> LoadImage(const std::filesystem::path& path, glm::ivec2 shownSize);
bool SavePng(const Image& image, const std::filesystem::path& path);

/// Pictures decoded ahead on a thread of low priority, for a screen about to be built while the one before it is
/// still shown: `LoadImage` with the same file and size takes one made ahead as it is, waits for the one the thread is
/// at, and decodes any other itself, so a picture is the same whether or not it was asked for. What was asked for and
/// not taken is given up when the handle goes.
class ImagesAhead {
public:
    ImagesAhead();
    /// Waits for the picture the thread is at, if any.
    ~ImagesAhead();
    ImagesAhead(const ImagesAhead&) = delete;
    ImagesAhead& operator=(const ImagesAhead&) = delete;

    /// Decodes this file at this size ahead, after what was asked before; `LoadImage(file)` is the size 0, 0.
    void Ask(const std::filesystem::path& file, glm::ivec2 shownSize);
    /// Whether a picture is made and waits for its use.
    bool IsMade(const std::filesystem::path& file, glm::ivec2 shownSize) const;

    struct Worker;

private:
    std::shared_ptr<Worker> _worker;
};

/// What has been drawn into the target, or into the window when it is null, once the frames handed over are drawn.
Image ReadPixels(const RenderTarget* target, glm::ivec2 windowSize);

/// build/shots beside the programs, where pictures of the game are kept for people to look at.
std::filesystem::path ShotsFolder();
/// Saves a picture as ShotsFolder()/NAME.png and answers its path, empty when it could not be written.
std::filesystem::path SaveScreenshot(std::string_view name, const Image& image);

}  // namespace Vorn::Engine
