#include "engine/render/image.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.h"
#include "engine/platform/sdl_shared_state.h"
#include "engine/render/render_target.h"
#include "engine/render/render_thread.h"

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

/// One thread and its pictures. Every worker shares one lock, which `LoadImage` takes to look through them all.
struct ImagesAhead::Worker {
    struct Job {
        std::string file;
        glm::ivec2 size{0, 0};
        bool Is(const std::string& otherFile, glm::ivec2 otherSize) const {
            return file == otherFile && size == otherSize;
        }
    };
    struct Made {
        Job job;
        /// Nothing for a broken file, whose error was logged as it was decoded.
        std::optional<Image> image;
    };

    std::deque<Job> queue;
    std::optional<Job> current;
    std::vector<Made> made;
    bool stopping = false;
    std::thread thread;

    static std::mutex& Lock() {
        static std::mutex mutex;
        return mutex;
    }
    static std::condition_variable& Changed() {
        static std::condition_variable changed;
        return changed;
    }
    static std::vector<Worker*>& Live() {
        static std::vector<Worker*> live;
        return live;
    }

    void Run() {
        const SdlThreadState sdl;
        // Pictures ahead of need must not take the processor from the frames.
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
        std::unique_lock lock(Lock());
        while (true) {
            Changed().wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            current = std::move(queue.front());
            queue.pop_front();
            const std::filesystem::path file(current->file);
            const glm::ivec2 size = current->size;
            lock.unlock();
            std::optional<Image> image = Decode(file, size);
            lock.lock();
            if (!stopping) made.push_back({std::move(*current), std::move(image)});
            current.reset();
            Changed().notify_all();
        }
    }

    /// What this worker has of the picture: made (moved out), taken out of its queue for the caller to decode, or
    /// nothing. The caller holds the lock and has waited until no worker is at the picture.
    enum class Claim { Unasked, Made, Queued };
    Claim Take(const std::string& file, glm::ivec2 size, std::optional<Image>& image) {
        const auto done = std::find_if(made.begin(), made.end(), [&](const Made& m) { return m.job.Is(file, size); });
        if (done != made.end()) {
            image = std::move(done->image);
            made.erase(done);
            return Claim::Made;
        }
        const auto queued = std::find_if(queue.begin(), queue.end(), [&](const Job& j) { return j.Is(file, size); });
        if (queued == queue.end()) return Claim::Unasked;
        queue.erase(queued);
        return Claim::Queued;
    }

    /// The picture made ahead, if one was: the outer optional says whether it was, the inner whether it decoded.
    static std::optional<std::optional<Image>> TakeMade(const std::filesystem::path& path, glm::ivec2 size) {
        std::unique_lock lock(Lock());
        if (Live().empty()) return std::nullopt;
        const std::string file = path.string();
        Changed().wait(lock, [&] {
            return std::none_of(Live().begin(), Live().end(),
                                [&](const Worker* w) { return w->current && w->current->Is(file, size); });
        });
        for (Worker* worker : Live()) {
            std::optional<Image> image;
            switch (worker->Take(file, size, image)) {
                case Claim::Made: return std::optional<std::optional<Image>>(std::move(image));
                case Claim::Queued: return std::nullopt;
                case Claim::Unasked: break;
            }
        }
        return std::nullopt;
    }
};

ImagesAhead::ImagesAhead() : _worker(std::make_shared<Worker>()) {
    // The thread decodes through SDL while the main thread may be loading sounds.
    SettleSdlSharedState();
    {
        std::lock_guard lock(Worker::Lock());
        Worker::Live().push_back(_worker.get());
    }
    _worker->thread = std::thread([worker = _worker.get()] { worker->Run(); });
}

ImagesAhead::~ImagesAhead() {
    {
        std::lock_guard lock(Worker::Lock());
        _worker->stopping = true;
        _worker->queue.clear();
        _worker->made.clear();
        std::erase(Worker::Live(), _worker.get());
    }
    Worker::Changed().notify_all();
    if (_worker->thread.joinable()) _worker->thread.join();
}

void ImagesAhead::Ask(const std::filesystem::path& file, glm::ivec2 shownSize) {
    {
        std::lock_guard lock(Worker::Lock());
        const std::string name = file.string();
        const auto asked = [&](const Worker::Job& job) { return job.Is(name, shownSize); };
        if (std::any_of(_worker->queue.begin(), _worker->queue.end(), asked) ||
            (_worker->current && asked(*_worker->current)) ||
            std::any_of(_worker->made.begin(), _worker->made.end(),
                        [&](const Worker::Made& m) { return asked(m.job); })) {
            return;
        }
        _worker->queue.push_back({name, shownSize});
    }
    Worker::Changed().notify_all();
}

bool ImagesAhead::IsMade(const std::filesystem::path& file, glm::ivec2 shownSize) const {
    std::lock_guard lock(Worker::Lock());
    const std::string name = file.string();
    return std::any_of(_worker->made.begin(), _worker->made.end(),
                       [&](const Worker::Made& m) { return m.job.Is(name, shownSize); });
}

glm::u8vec4 Image::At(int x, int y) const {
    const std::size_t offset = (std::size_t(size.y - 1 - y) * std::size_t(size.x) + std::size_t(x)) * 4;
    return {rgba[offset], rgba[offset + 1], rgba[offset + 2], rgba[offset + 3]};
}

std::optional<Image> LoadImage(const std::filesystem::path& path) { return LoadImage(path, {0, 0}); }

std::optional<Image> LoadImage(const std::filesystem::path& path, glm::ivec2 shownSize) {
    if (auto made = ImagesAhead::Worker::TakeMade(path, shownSize)) return std::move(*made);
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
    const RenderTarget::Framebuffer* buffers = target != nullptr ? target->Buffers() : nullptr;
    const auto rowBytes = std::size_t(image.size.x) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * std::size_t(image.size.y));
    // After the frames handed over before it, as the driver reads what they drew.
    RenderThread::Call([&] {
        RenderTarget::Bind(buffers);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, image.size.x, image.size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    });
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
