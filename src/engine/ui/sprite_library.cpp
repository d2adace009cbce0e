#include "engine/ui/sprite_library.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/log.h"
#include "engine/platform/sdl_shared_state.h"
#include "engine/render/image.h"
#include "engine/ui/interface.h"

namespace Vorn::Engine {
namespace {

std::uint64_t NextGeneration() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The number just before `word` in the clause, as in "20 left": -1 when the clause does not name it.
float NumberBefore(std::string_view clause, std::string_view word) {
    const auto at = clause.find(word);
    if (at == std::string_view::npos) return -1.0f;
    std::size_t end = at;
    while (end > 0 && clause[end - 1] == ' ') --end;
    std::size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(clause[begin - 1]))) --begin;
    if (begin == end) return -1.0f;
    return std::stof(std::string(clause.substr(begin, end - begin)));
}

// Sprite names can come from data the server sends (an item's icon), so a name is only ever a file name of the art
// folder: letters, digits, '_' and '-'. Anything else could lead the path out of it.
bool IsPlainName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

}  // namespace

glm::vec4 ParseSliceMargins(std::string_view text) {
    const auto comment = text.find("<!--");
    if (comment == std::string_view::npos) return glm::vec4(0.0f);
    const auto close = text.find("-->", comment);
    std::string lower(text.substr(comment, close - comment));
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    const auto slice = lower.find("slice");
    if (slice == std::string::npos) return glm::vec4(0.0f);
    const auto stop = lower.find_first_of(".;(", slice);
    const std::string_view statement = std::string_view(lower).substr(slice, stop - slice);

    // left, bottom, right, top
    glm::vec4 border(0.0f);
    if (const float all = NumberBefore(statement, "on every side"); all >= 0) border = glm::vec4(all);
    if (const float sides = NumberBefore(statement, "fixed on the left"); sides >= 0) border.x = border.z = sides;
    if (const float sides = NumberBefore(statement, "left and right"); sides >= 0) border.x = border.z = sides;
    if (const float ends = NumberBefore(statement, "top and bottom"); ends >= 0) border.y = border.w = ends;
    if (const float both = NumberBefore(statement, "right and bottom"); both >= 0) border.y = border.z = both;
    if (const float sides = NumberBefore(statement, "at the sides"); sides >= 0) border.x = border.z = sides;
    // A side named alone; "left and right" and the like were read above, so skip the words that follow a number there.
    const std::pair<std::string_view, int> single[] = {{"left,", 0}, {"bottom", 1}, {"right,", 2},
                                                       {"top,", 3},  {"top ", 3},   {"left ", 0}};
    for (const auto& [word, index] : single) {
        if (const float value = NumberBefore(statement, word); value >= 0) border[index] = value;
    }
    return border;
}

namespace {

// The heaps keep what rasterising and packing freed unless asked to give it back (the worker's thread has a heap of
// its own), so pictures made ahead would cost more memory than themselves.
void ReturnScratchMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace

struct SpriteLibrary::Rasterised {
    Image image;
    glm::vec2 size{0.0f};
    glm::vec4 border{0.0f};

    /// The picture at its own size, which gives its size in units, then at the size it is shown at when that
    /// differs; a vector picture's slice margins from its text. Nothing for a broken file, which is logged.
    static std::optional<Rasterised> From(const std::filesystem::path& path, float pixelsPerUnit) {
        std::optional<Image> image = LoadImage(path);
        if (!image) return std::nullopt;
        Rasterised picture;
        picture.size = glm::vec2(image->size);
        if (path.extension() == ".svg") {
            std::ifstream file(path);
            std::stringstream text;
            text << file.rdbuf();
            picture.border = ParseSliceMargins(text.str());
            if (pixelsPerUnit != 1.0f) {
                image = LoadImage(path, glm::ivec2(glm::round(picture.size * pixelsPerUnit)));
                if (!image) return std::nullopt;
            }
        }
        picture.image = std::move(*image);
        return picture;
    }
};

/// The thread that rasterises pictures ahead, and what passes between it and the main thread, which packs each at its
/// first use. Everything but the thread is guarded by `mutex`.
struct SpriteLibrary::Worker {
    struct Job {
        std::string name;
        std::filesystem::path path;
        /// The prefetches that asked for it; a job that none wants any more is dropped.
        std::vector<std::uint64_t> batches;
    };
    struct Done {
        std::string name;
        std::vector<std::uint64_t> batches;
        std::optional<Rasterised> picture;
    };

    float pixelsPerUnit;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> queue;
    std::optional<Job> current;
    std::deque<Done> ready;
    std::uint64_t nextBatch = 1;
    bool stopping = false;
    std::thread thread;

    explicit Worker(float pixelsPerUnit) : pixelsPerUnit(pixelsPerUnit) {}

    void Start() {
        // The worker rasterises through SDL while the main thread may be loading sounds.
        SettleSdlSharedState();
        thread = std::thread([this] { Run(); });
    }

    void Stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            queue.clear();
            ready.clear();
        }
        changed.notify_all();
        if (thread.joinable()) thread.join();
    }

    void Run() {
        const SdlThreadState sdl;
        // Pictures ahead of need must not take the processor from the frames.
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
        std::unique_lock lock(mutex);
        bool made = false;
        while (true) {
            if (made && queue.empty()) {
                // What making them freed goes back to the system, and once they are used, what they held too.
                made = false;
                lock.unlock();
                ReturnScratchMemory();
                lock.lock();
                changed.wait(lock, [this] { return stopping || !queue.empty() || ready.empty(); });
                if (!stopping && queue.empty()) {
                    lock.unlock();
                    ReturnScratchMemory();
                    lock.lock();
                }
            }
            changed.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            current = std::move(queue.front());
            queue.pop_front();
            const std::filesystem::path path = current->path;
            lock.unlock();
            std::optional<Rasterised> picture = Rasterised::From(path, pixelsPerUnit);
            lock.lock();
            made = true;
            if (!stopping && !current->batches.empty()) {
                ready.push_back({std::move(current->name), std::move(current->batches), std::move(picture)});
            }
            current.reset();
            changed.notify_all();
        }
    }

    void Ask(std::string name, std::filesystem::path path, std::uint64_t batch) {
        for (Job& job : queue) {
            if (job.name == name) {
                job.batches.push_back(batch);
                return;
            }
        }
        if (current && current->name == name) {
            current->batches.push_back(batch);
            return;
        }
        for (Done& done : ready) {
            if (done.name == name) {
                done.batches.push_back(batch);
                return;
            }
        }
        queue.push_back({std::move(name), std::move(path), {batch}});
    }

    void Cancel(std::uint64_t batch) {
        std::lock_guard lock(mutex);
        const auto forget = [batch](auto& entry) {
            std::erase(entry.batches, batch);
            return entry.batches.empty();
        };
        std::erase_if(queue, forget);
        std::erase_if(ready, forget);
        if (current) std::erase(current->batches, batch);
        changed.notify_all();
    }

    /// What the worker has of the picture: finished, or taken out of the queue for the caller to rasterise. Waits
    /// while the worker is at this picture, and only then.
    enum class Claim { Unasked, Ready, Queued };
    Claim Take(std::string_view name, std::optional<Rasterised>& picture) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !current || current->name != name; });
        for (auto done = ready.begin(); done != ready.end(); ++done) {
            if (done->name == name) {
                picture = std::move(done->picture);
                ready.erase(done);
                changed.notify_all();
                return Claim::Ready;
            }
        }
        const auto queued =
            std::find_if(queue.begin(), queue.end(), [name](const Job& job) { return job.name == name; });
        if (queued == queue.end()) return Claim::Unasked;
        queue.erase(queued);
        return Claim::Queued;
    }

    bool IsReady(std::string_view name) {
        std::lock_guard lock(mutex);
        return std::any_of(ready.begin(), ready.end(), [name](const Done& done) { return done.name == name; });
    }
};

SpritePrefetch::~SpritePrefetch() { Cancel(); }

SpritePrefetch::SpritePrefetch(SpritePrefetch&& other) noexcept
    : _worker(std::exchange(other._worker, {})), _batch(other._batch) {}

SpritePrefetch& SpritePrefetch::operator=(SpritePrefetch&& other) noexcept {
    if (this != &other) {
        Cancel();
        _worker = std::exchange(other._worker, {});
        _batch = other._batch;
    }
    return *this;
}

void SpritePrefetch::Cancel() {
    if (const auto worker = _worker.lock()) worker->Cancel(_batch);
    _worker.reset();
}

SpriteLibrary::SpriteLibrary(std::filesystem::path folder, float pixelsPerUnit)
    : _folder(std::move(folder)),
      _pixelsPerUnit(pixelsPerUnit),
      _ownAtlas(std::make_unique<TextureAtlas>()),
      _atlas(_ownAtlas.get()),
      _generation(NextGeneration()) {}

SpriteLibrary::SpriteLibrary(std::filesystem::path folder, TextureAtlas& atlas, float pixelsPerUnit)
    : _folder(std::move(folder)), _pixelsPerUnit(pixelsPerUnit), _atlas(&atlas), _generation(NextGeneration()) {}

SpriteLibrary::~SpriteLibrary() {
    if (_worker) _worker->Stop();
}

bool SpriteLibrary::Exists(std::string_view name) const {
    // Each row of a list asks again for every picture it names; a picture found once is not looked for again.
    if (_existing.contains(name)) return true;
    const bool exists = IsPlainName(name) && (std::filesystem::exists(_folder / (std::string(name) + ".svg")) ||
                                              std::filesystem::exists(_folder / (std::string(name) + ".png")));
    if (exists) _existing.emplace(name);
    return exists;
}

std::optional<std::filesystem::path> SpriteLibrary::PathOf(const std::filesystem::path& folder, std::string_view name) {
    std::filesystem::path path = folder / (std::string(name) + ".svg");
    if (std::filesystem::exists(path)) return path;
    path.replace_extension(".png");
    if (std::filesystem::exists(path)) return path;
    return std::nullopt;
}

const Sprite* SpriteLibrary::Find(std::string_view name) {
    if (auto found = _loaded.find(name); found != _loaded.end()) return found->second ? &*found->second : nullptr;
    if (!IsPlainName(name)) {
        _loaded[std::string(name)];
        Log::Error("\"{}\" is not the name of a sprite", name);
        return nullptr;
    }
    std::optional<Rasterised> picture;
    if (_worker && _worker->Take(name, picture) == Worker::Claim::Ready) {
        return Pack(std::string(name), picture ? &*picture : nullptr);
    }
    const std::optional<std::filesystem::path> path = PathOf(name);
    if (!path) {
        _loaded[std::string(name)];
        Log::Error("there is no sprite \"{}\" in {}", name, _folder.string());
        return nullptr;
    }
    picture = Rasterised::From(*path, _pixelsPerUnit);
    return Pack(std::string(name), picture ? &*picture : nullptr);
}

const Sprite* SpriteLibrary::Pack(const std::string& name, const Rasterised* picture) {
    auto& slot = _loaded[name];
    if (picture == nullptr) return nullptr;
    const glm::ivec2 page = _atlas->PageSize();
    const bool alone = _apart.contains(name) &&
                       std::int64_t(picture->image.size.x) * picture->image.size.y * 4 >= std::int64_t(page.x) * page.y;
    const TextureRegion region = alone ? _atlas->AddAlone(name, picture->image) : _atlas->Add(name, picture->image);
    slot = Sprite{.region = region, .size = picture->size, .border = picture->border};
    return &*slot;
}

SpritePrefetch SpriteLibrary::Prefetch(const std::vector<std::string>& names) {
    if (!_worker) {
        _worker = std::make_shared<Worker>(_pixelsPerUnit);
        _worker->Start();
    }
    std::uint64_t batch = 0;
    {
        std::lock_guard lock(_worker->mutex);
        batch = _worker->nextBatch++;
        for (const std::string& name : names) {
            if (!IsPlainName(name) || IsLoaded(name)) continue;
            std::filesystem::path path = _folder / (name + ".svg");
            if (std::filesystem::exists(path)) _worker->Ask(name, std::move(path), batch);
        }
    }
    _worker->changed.notify_all();
    return SpritePrefetch(_worker, batch);
}

void SpriteLibrary::SetApart(const std::vector<std::string>& names) { _apart.insert(names.begin(), names.end()); }

int SpriteLibrary::Release(const std::vector<std::string>& names) {
    int released = 0;
    for (const std::string& name : names) {
        _apart.erase(name);
        const auto loaded = _loaded.find(name);
        if (loaded == _loaded.end() || !loaded->second || !_atlas->Remove(name)) continue;
        _loaded.erase(loaded);
        _generation = NextGeneration();
        ++released;
    }
    return released;
}

bool SpriteLibrary::IsMadeAhead(std::string_view name) const { return _worker && _worker->IsReady(name); }

void SceneSprites::SetNames(std::vector<std::string> names) {
    _names = std::move(names);
    Interface::Of(World()).Sprites().SetApart(_names);
}

void SceneSprites::OnDestroy() {
    if (Interface* ui = Interface::Find(World())) ui->Sprites().Release(_names);
}

}  // namespace Vorn::Engine
