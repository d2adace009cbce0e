#include "engine/render/image.h"

#include <cctype>
#include <cstring>
#include <system_error>

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.h"
#include "engine/render/render_target.h"

namespace Vorn::Engine {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePointer = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::optional<Image> FromSurface(SDL_Surface* decoded) {
    // SDL shares one description of each pixel format among all surfaces that use it, made by whichever thread needs
    // it first and freed by whichever lets it go last. Holding the one every picture becomes for the whole run keeps
    // it from being made on one thread and freed on another, which the thread checker cannot tell from a race.
    static SDL_PixelFormat* const kept = SDL_AllocFormat(SDL_PIXELFORMAT_ABGR8888);
    (void)kept;
    SurfacePointer surface(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0));
    if (surface == nullptr) return std::nullopt;
    Image image;
    image.size = {surface->w, surface->h};
    image.rgba.resize(std::size_t(surface->w) * std::size_t(surface->h) * 4);
    const auto rowBytes = std::size_t(surface->w) * 4;
    SDL_LockSurface(surface.get());
    for (int row = 0; row < surface->h; ++row) {
        std::memcpy(image.rgba.data() + std::size_t(row) * rowBytes,
                    static_cast<const std::uint8_t*>(surface->pixels) + std::size_t(row) * std::size_t(surface->pitch),
                    rowBytes);
    }
    SDL_UnlockSurface(surface.get());
    return image;
}

bool IsSvg(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    for (char& letter : extension) letter = char(std::tolower(static_cast<unsigned char>(letter)));
    return extension == ".svg";
}

std::optional<Image> Decode(const std::filesystem::path& path, glm::ivec2 shownSize) {
    static const int started = IMG_Init(IMG_INIT_PNG);
    (void)started;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        Log::Error("The picture {} cannot be opened: {}", path.string(), SDL_GetError());
        return std::nullopt;
    }
    SurfacePointer surface(IsSvg(path) ? IMG_LoadSizedSVG_RW(file, shownSize.x, shownSize.y) : IMG_Load_RW(file, 0));
    SDL_RWclose(file);
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0) {
        Log::Error("The picture {} is broken: {}", path.string(), SDL_GetError());
        return std::nullopt;
    }
    std::optional<Image> image = FromSurface(surface.get());
    if (!image) Log::Error("The picture {} cannot be converted: {}", path.string(), SDL_GetError());
    return image;
}

}  // namespace

glm::u8vec4 Image::At(int x, int y) const {
    const std::size_t offset = (std::size_t(size.y - 1 - y) * std::size_t(size.x) + std::size_t(x)) * 4;
    return {rgba[offset], rgba[offset + 1], rgba[offset + 2], rgba[offset + 3]};
}

std::optional<Image> LoadImage(const std::filesystem::path& path) { return Decode(path, {0, 0}); }

std::optional<Image> LoadImage(const std::filesystem::path& path, glm::ivec2 shownSize) {
    return Decode(path, shownSize);
}

bool SavePng(const Image& image, const std::filesystem::path& path) {
    SurfacePointer surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()),
                                                              image.size.x, image.size.y, 32, image.size.x * 4,
                                                              SDL_PIXELFORMAT_ABGR8888));
    if (surface == nullptr || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        Log::Error("The picture {} could not be written: {}", path.string(), SDL_GetError());
        return false;
    }
    return true;
}

Image ReadPixels(const RenderTarget* target, glm::ivec2 windowSize) {
    Image image;
    image.size = target != nullptr ? target->Size() : windowSize;
    if (target != nullptr) {
        target->Bind();
    } else {
        RenderTarget::Unbind();
    }
    const auto rowBytes = std::size_t(image.size.x) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * std::size_t(image.size.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.size.x, image.size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    for (int row = 0; row < image.size.y; ++row) {
        std::memcpy(image.rgba.data() + std::size_t(row) * rowBytes,
                    bottomUp.data() + std::size_t(image.size.y - 1 - row) * rowBytes, rowBytes);
    }
    return image;
}

std::filesystem::path ShotsFolder() {
    char* base = SDL_GetBasePath();
    std::filesystem::path folder = base != nullptr ? std::filesystem::path(base) : std::filesystem::current_path();
    SDL_free(base);
    return folder / "shots";
}

std::filesystem::path SaveScreenshot(std::string_view name, const Image& image) {
    // A name may hold folders of its own ("missions/en_us_map").
    const std::filesystem::path path = ShotsFolder() / (std::string(name) + ".png");
    std::error_code failure;
    std::filesystem::create_directories(path.parent_path(), failure);
    return SavePng(image, path) ? path : std::filesystem::path();
}

}  // namespace Vorn::Engine
