#include "engine/render/text.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utf8.h>

#include "engine/core/log.h"
#include "engine/platform/sdl_shared_state.h"

namespace Vorn::Engine {

namespace {

// FreeType opens and closes the faces of its one library one at a time; the main thread and the glyph worker each
// draw with faces of their own, and open and close them under this lock.
std::mutex& FaceLock() {
    static std::mutex lock;
    return lock;
}

void CloseFace(TTF_Font* font) {
    if (font == nullptr) return;
    const std::lock_guard lock(FaceLock());
    TTF_CloseFont(font);
}

}  // namespace

struct Fonts::Face {
    TTF_Font* font = nullptr;
    int ascent = 0;
    int height = 0;
    int lineSkip = 0;

    ~Face() { CloseFace(font); }
};

// A font file mapped into memory once, for every size and outline of it: the rasteriser reads a glyph's outline and
// hints on demand, and from a file it would seek and read for each one.
struct Fonts::FontFile {
    const void* bytes = nullptr;
    std::size_t size = 0;

    explicit FontFile(const std::filesystem::path& path) {
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) return;
        struct stat status {};
        if (::fstat(descriptor, &status) == 0 && status.st_size > 0) {
            void* mapped = ::mmap(nullptr, std::size_t(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
            if (mapped != MAP_FAILED) {
                bytes = mapped;
                size = std::size_t(status.st_size);
            }
        }
        ::close(descriptor);
    }
    ~FontFile() {
        if (bytes != nullptr) ::munmap(const_cast<void*>(bytes), size);
    }
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
};

struct Fonts::Glyph {
    int file = 0;
    float advance = 0.0f;
    bool hasPicture = false;
    TextureRegion region;
    glm::vec2 size{0.0f};
    /// From the pen on the baseline to the picture's lower left.
    glm::vec2 offset{0.0f};
};

struct Fonts::Line {
    std::size_t begin;
    std::size_t end;
    float width;
};

namespace {

bool IsSpace(char32_t character) { return character == U' ' || character == U'\t' || character == U'\u3000'; }

/// Scripts written without spaces, where a line may break between any two characters.
bool BreaksAnywhere(char32_t character) {
    return (character >= 0x2E80 && character <= 0x9FFF) || (character >= 0xF900 && character <= 0xFAFF) ||
           (character >= 0xFF00 && character <= 0xFFEF) || (character >= 0x20000 && character <= 0x2FFFF);
}

std::u32string Decode(std::string_view utf8) {
    std::string valid;
    utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(valid));
    std::u32string text;
    utf8::utf8to32(valid.begin(), valid.end(), std::back_inserter(text));
    return text;
}

Image ToImage(SDL_Surface* rendered) {
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    Image image;
    if (surface == nullptr) return image;
    image.size = {surface->w, surface->h};
    image.rgba.resize(std::size_t(surface->w) * std::size_t(surface->h) * 4);
    const auto rowBytes = std::size_t(surface->w) * 4;
    SDL_LockSurface(surface);
    for (int row = 0; row < surface->h; ++row) {
        std::memcpy(image.rgba.data() + std::size_t(row) * rowBytes,
                    static_cast<const std::uint8_t*>(surface->pixels) + std::size_t(row) * std::size_t(surface->pitch),
                    rowBytes);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

bool IsBoldFace(TTF_Font* font) {
    const char* style = TTF_FontFaceStyleName(font);
    return style != nullptr && std::string_view(style).find("Bold") != std::string_view::npos;
}

/// A face of a mapped font file at a size, as every text of the game is drawn: bold, and with the outline given.
/// Null when the file cannot be read; the calling thread's error says why.
TTF_Font* OpenFace(const void* bytes, std::size_t size, int pixels, int outline) {
    const std::lock_guard lock(FaceLock());
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes, int(size)), 1, pixels);
    if (font == nullptr) return nullptr;
    // Every text of the game is bold; a face that has no bold weight of its own, as the fallback for Chinese, is
    // emboldened so that its letters stand beside the bold ones.
    if (!IsBoldFace(font)) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    return font;
}

/// The run's width as the face shapes it.
int RunWidth(TTF_Font* font, std::u32string_view letters) {
    std::string utf8;
    utf8::utf32to8(letters.begin(), letters.end(), std::back_inserter(utf8));
    int measured = 0;
    return TTF_SizeUTF8(font, utf8.c_str(), &measured, nullptr) == 0 ? measured : 0;
}

/// The fonts keep their kerning where only shaping finds it, so a pair is measured shaped and alone: the pair's width
/// less its letters' own, which `alone` gives.
template <typename Alone>
int MeasureKerning(TTF_Font* font, char32_t left, char32_t right, Alone&& alone) {
    const char32_t pair[] = {left, right};
    return RunWidth(font, {pair, 2}) - alone(left) - alone(right);
}

/// The glyph's picture in white; empty for a character without ink or that the face cannot draw.
Image DrawGlyph(TTF_Font* font, char32_t character) {
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, Uint32(character), white);
    if (rendered == nullptr) return {};
    Image image = ToImage(rendered);
    SDL_FreeSurface(rendered);
    return image;
}

}  // namespace

/// The thread that draws glyphs and measures kerning pairs ahead, with faces of its own, and what it hands to the main
/// thread: the pictures, which the main thread packs each at its first use, and the pairs' kerning. Glyphs go before
/// pairs. Everything but the thread, its faces and its letters' widths is guarded by `mutex`.
struct Fonts::Worker {
    using Key = std::tuple<char32_t, int, int>;                // character, pixels, outline, as the glyphs are kept
    using PairKey = std::tuple<int, int, char32_t, char32_t>;  // file, pixels, left, right, as the kerning is kept
    struct Job {
        Key key;
        int file;
        const void* bytes;
        std::size_t size;
    };
    struct PairJob {
        PairKey key;
        const void* bytes;
        std::size_t size;
    };

    /// One kind of work asked of the thread: what waits, what is under way, and what is done and waiting for its
    /// first use. What is asked for twice is done once.
    template <typename Task, typename Result>
    struct Errands {
        using TaskKey = decltype(Task::key);

        std::deque<Task> queue;
        std::optional<TaskKey> current;
        std::map<TaskKey, Result> done;
        /// Queued, under way or done.
        std::set<TaskKey> asked;

        void Ask(std::vector<Task> tasks) {
            for (Task& task : tasks) {
                if (asked.insert(task.key).second) queue.push_back(std::move(task));
            }
        }

        /// What the thread made of the task, waiting while it works on this very one; nothing when it was not asked
        /// for, and a task still queued is taken out of the queue for the caller to do.
        std::optional<Result> Take(const TaskKey& key, std::unique_lock<std::mutex>& lock,
                                   std::condition_variable& changed) {
            if (!asked.contains(key)) return std::nullopt;
            changed.wait(lock, [&] { return current != key; });
            asked.erase(key);
            if (const auto found = done.find(key); found != done.end()) {
                Result result = std::move(found->second);
                done.erase(found);
                return result;
            }
            std::erase_if(queue, [&](const Task& task) { return task.key == key; });
            return std::nullopt;
        }

        bool IsPending(const TaskKey& key) const { return asked.contains(key) && !done.contains(key); }

        /// Does the next task with the lock let go, as `work` does it.
        template <typename Work>
        void DoNext(std::unique_lock<std::mutex>& lock, Work&& work) {
            const Task task = std::move(queue.front());
            queue.pop_front();
            current = task.key;
            lock.unlock();
            Result result = work(task);
            lock.lock();
            done.emplace(task.key, std::move(result));
            current.reset();
        }
    };

    std::mutex mutex;
    std::condition_variable changed;
    Errands<Job, Image> glyphs;
    Errands<PairJob, int> pairs;
    bool stopping = false;
    /// The worker thread's alone.
    std::map<std::tuple<int, int, int>, TTF_Font*> faces;
    std::map<std::tuple<int, int, char32_t>, int> shapedWidths;
    std::thread thread;

    Worker() : thread([this] { Run(); }) {}
    ~Worker() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        thread.join();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Run() {
        const SdlThreadState sdl;
        // Glyphs ahead of need must not take the processor from the frames.
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock, [this] { return stopping || !glyphs.queue.empty() || !pairs.queue.empty(); });
            if (stopping) break;
            if (!glyphs.queue.empty()) {
                glyphs.DoNext(lock, [this](const Job& job) { return Draw(job); });
            } else {
                pairs.DoNext(lock, [this](const PairJob& job) { return Measure(job); });
            }
            changed.notify_all();
        }
        lock.unlock();
        for (const auto& [key, font] : faces) CloseFace(font);
    }

    Image Draw(const Job& job) {
        const auto [character, pixels, outline] = job.key;
        TTF_Font*& font = faces[{job.file, pixels, outline}];
        if (font == nullptr) font = OpenFace(job.bytes, job.size, pixels, outline);
        return font != nullptr ? DrawGlyph(font, character) : Image{};
    }

    // As `Fonts::Kerning` measures it on the spot, with a face of the worker's own.
    int Measure(const PairJob& job) {
        const auto [file, pixels, left, right] = job.key;
        TTF_Font*& font = faces[{file, pixels, 0}];
        if (font == nullptr) font = OpenFace(job.bytes, job.size, pixels, 0);
        if (font == nullptr) return 0;
        return MeasureKerning(font, left, right, [&](char32_t letter) {
            const auto key = std::make_tuple(file, pixels, letter);
            if (const auto found = shapedWidths.find(key); found != shapedWidths.end()) return found->second;
            return shapedWidths.emplace(key, RunWidth(font, {&letter, 1})).first->second;
        });
    }

    template <typename Task, typename Result>
    void Ask(Errands<Task, Result>& errands, std::vector<Task> tasks) {
        {
            const std::lock_guard lock(mutex);
            errands.Ask(std::move(tasks));
        }
        changed.notify_all();
    }

    template <typename Task, typename Result>
    std::optional<Result> Take(Errands<Task, Result>& errands, const decltype(Task::key)& key) {
        std::unique_lock lock(mutex);
        return errands.Take(key, lock, changed);
    }

    template <typename Task, typename Result>
    bool IsPending(const Errands<Task, Result>& errands, const decltype(Task::key)& key) {
        const std::lock_guard lock(mutex);
        return errands.IsPending(key);
    }

    bool IsDrawn(const Key& key) {
        const std::lock_guard lock(mutex);
        return glyphs.done.contains(key);
    }
};

Fonts::Fonts(std::vector<std::filesystem::path> files) : Fonts(std::move(files), nullptr) {}

Fonts::Fonts(std::vector<std::filesystem::path> files, TextureAtlas& atlas) : Fonts(std::move(files), &atlas) {}

Fonts::Fonts(std::vector<std::filesystem::path> files, TextureAtlas* shared)
    : _files(std::move(files)),
      _unreadable(_files.size(), false),
      _mapped(_files.size()),
      _ownAtlas(shared != nullptr ? nullptr : std::make_unique<TextureAtlas>(glm::ivec2(1024, 1024))),
      _atlas(shared != nullptr ? shared : _ownAtlas.get()) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) Log::Error("Fonts cannot be read: {}", TTF_GetError());
}

Fonts::~Fonts() = default;

std::vector<std::filesystem::path> Fonts::StandardFiles() {
    return {"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
}

Fonts::Face* Fonts::FaceFor(int file, int pixels, int outline) {
    if (file < 0 || file >= int(_files.size()) || _unreadable[std::size_t(file)]) return nullptr;
    auto& face = _faces[{file, pixels, outline}];
    if (face) return face.get();
    auto& mapped = _mapped[std::size_t(file)];
    if (!mapped) mapped = std::make_unique<FontFile>(_files[std::size_t(file)]);
    TTF_Font* font = mapped->bytes != nullptr ? OpenFace(mapped->bytes, mapped->size, pixels, outline) : nullptr;
    if (font == nullptr) {
        Log::Error("The font {} cannot be read: {}", _files[std::size_t(file)].string(),
                   mapped->bytes != nullptr ? TTF_GetError() : "it cannot be opened");
        _unreadable[std::size_t(file)] = true;
        _faces.erase({file, pixels, outline});
        return nullptr;
    }
    face = std::make_unique<Face>();
    face->font = font;
    face->ascent = TTF_FontAscent(font);
    face->height = TTF_FontHeight(font);
    face->lineSkip = TTF_FontLineSkip(font);
    return face.get();
}

int Fonts::FileFor(char32_t character, int pixels) {
    int firstReadable = -1;
    for (int file = 0; file < int(_files.size()); ++file) {
        Face* face = FaceFor(file, pixels, 0);
        if (face == nullptr) continue;
        if (firstReadable < 0) firstReadable = file;
        if (TTF_GlyphIsProvided32(face->font, Uint32(character)) != 0) return file;
    }
    // No font has it: the first one draws its sign for a missing character.
    return firstReadable;
}

const Fonts::Glyph& Fonts::GlyphFor(char32_t character, int pixels, int outline, bool withPicture) {
    auto& glyph = _glyphs[{character, pixels, outline}];
    if (!glyph) {
        glyph = std::make_unique<Glyph>();
        glyph->file = FileFor(character, pixels);
        if (Face* face = FaceFor(glyph->file, pixels, 0)) {
            int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
            TTF_GlyphMetrics32(face->font, Uint32(character), &minX, &maxX, &minY, &maxY, &advance);
            glyph->advance = float(advance);
            glyph->offset = {float(std::min(0, minX)), float(face->ascent - face->height)};
        }
    }
    if (withPicture && !glyph->hasPicture && !IsSpace(character)) {
        glyph->hasPicture = true;
        std::optional<Image> image =
            _worker ? _worker->Take(_worker->glyphs, {character, pixels, outline}) : std::nullopt;
        if (!image) {
            Face* face = FaceFor(glyph->file, pixels, outline);
            image = face != nullptr ? DrawGlyph(face->font, character) : Image{};
        }
        // A character without ink, such as a zero-width space, keeps no picture.
        if (image->size.x <= 0 || image->size.y <= 0) return *glyph;
        glyph->region = _atlas->Add(*image);
        glyph->size = glm::vec2(image->size);
        if (outline > 0) {
            // An outline's picture is wider and taller than its glyph's; it is centred on the glyph.
            const Glyph& fill = GlyphFor(character, pixels, 0, true);
            glyph->offset = fill.offset - (glyph->size - fill.size) * 0.5f;
        }
    }
    return *glyph;
}

void Fonts::Prepare(char32_t character, int pixels, int outline) {
    GlyphFor(character, pixels, 0, true);
    if (outline > 0) GlyphFor(character, pixels, outline, true);
}

void Fonts::DrawAhead(std::u32string_view characters, int pixels, int outline) {
    std::vector<Worker::Job> jobs;
    for (const char32_t character : characters) {
        if (IsSpace(character)) continue;
        const int rings[] = {0, outline};
        for (const int ring : std::span(rings, outline > 0 ? 2 : 1)) {
            // The glyph's file and metrics are the main thread's to find, as for a glyph drawn on the spot.
            const Glyph& glyph = GlyphFor(character, pixels, ring, false);
            if (glyph.hasPicture || glyph.file < 0) continue;
            const FontFile* mapped = _mapped[std::size_t(glyph.file)].get();
            if (mapped == nullptr || mapped->bytes == nullptr) continue;
            jobs.push_back({{character, pixels, ring}, glyph.file, mapped->bytes, mapped->size});
        }
    }
    if (jobs.empty()) return;
    if (!_worker) _worker = std::make_unique<Worker>();
    _worker->Ask(_worker->glyphs, std::move(jobs));
}

bool Fonts::IsDrawingAhead(char32_t character, int pixels, int outline) {
    if (!_worker) return false;
    return _worker->IsPending(_worker->glyphs, {character, pixels, 0}) ||
           (outline > 0 && _worker->IsPending(_worker->glyphs, {character, pixels, outline}));
}

bool Fonts::IsDrawnAhead(char32_t character, int pixels, int outline) {
    if (!_worker) return false;
    return _worker->IsDrawn({character, pixels, 0}) && (outline == 0 || _worker->IsDrawn({character, pixels, outline}));
}

void Fonts::PreparePair(char32_t left, char32_t right, int pixels) {
    const int file = GlyphFor(left, pixels, 0, false).file;
    if (GlyphFor(right, pixels, 0, false).file == file) Kerning(file, pixels, left, right);
}

void Fonts::MeasurePairsAhead(std::u32string_view lefts, std::u32string_view rights, int pixels) {
    std::vector<Worker::PairJob> jobs;
    for (const char32_t left : lefts) {
        if (IsSpace(left)) continue;
        // As for the glyphs, which font sets the pair is the main thread's to find.
        const int file = GlyphFor(left, pixels, 0, false).file;
        if (file < 0) continue;
        const FontFile* mapped = _mapped[std::size_t(file)].get();
        if (mapped == nullptr || mapped->bytes == nullptr) continue;
        for (const char32_t right : rights) {
            if (IsSpace(right) || GlyphFor(right, pixels, 0, false).file != file) continue;
            const Worker::PairKey key{file, pixels, left, right};
            if (_kerning.contains(key)) continue;
            jobs.push_back({key, mapped->bytes, mapped->size});
        }
    }
    if (jobs.empty()) return;
    if (!_worker) _worker = std::make_unique<Worker>();
    _worker->Ask(_worker->pairs, std::move(jobs));
}

bool Fonts::IsMeasuringAhead(char32_t left, char32_t right, int pixels) {
    if (!_worker) return false;
    const int file = GlyphFor(left, pixels, 0, false).file;
    return _worker->IsPending(_worker->pairs, {file, pixels, left, right});
}

std::vector<Fonts::Letter> Fonts::Spell(std::span<const TextSpan> spans) {
    std::vector<Letter> letters;
    for (const TextSpan& span : spans) {
        const int pixels = std::max(1, int(std::lround(span.size)));
        for (char32_t character : Decode(span.text)) letters.push_back({character, pixels, span.colour});
    }
    return letters;
}

float Fonts::Advance(const std::vector<Letter>& text, std::size_t index, std::size_t lineBegin) {
    const Letter& letter = text[index];
    const Glyph& glyph = GlyphFor(letter.character, letter.pixels, 0, false);
    if (index == lineBegin) return glyph.advance;
    const Letter& before = text[index - 1];
    if (before.pixels != letter.pixels || GlyphFor(before.character, before.pixels, 0, false).file != glyph.file) {
        return glyph.advance;
    }
    return glyph.advance + float(Kerning(glyph.file, letter.pixels, before.character, letter.character));
}

int Fonts::Kerning(int file, int pixels, char32_t left, char32_t right) {
    const auto key = std::make_tuple(file, pixels, left, right);
    if (const auto found = _kerning.find(key); found != _kerning.end()) return found->second;
    if (std::optional<int> ahead = _worker ? _worker->Take(_worker->pairs, key) : std::nullopt) {
        _kerning.emplace(key, *ahead);
        return *ahead;
    }
    Face* face = FaceFor(file, pixels, 0);
    int kerning = 0;
    if (face != nullptr && !IsSpace(left) && !IsSpace(right)) {
        kerning = MeasureKerning(face->font, left, right,
                                 [&](char32_t letter) { return ShapedWidth(file, pixels, *face, letter); });
    }
    _kerning.emplace(key, kerning);
    return kerning;
}

// A letter alone is measured once, not once for every pair it is in.
int Fonts::ShapedWidth(int file, int pixels, const Face& face, char32_t letter) {
    const auto key = std::make_tuple(file, pixels, letter);
    if (const auto found = _shapedWidths.find(key); found != _shapedWidths.end()) return found->second;
    return _shapedWidths.emplace(key, RunWidth(face.font, {&letter, 1})).first->second;
}

std::vector<Fonts::Line> Fonts::BreakLines(const std::vector<Letter>& text, float maxWidth) {
    auto advanceOf = [&](std::size_t begin, std::size_t end) {
        float width = 0.0f;
        for (std::size_t index = begin; index < end; ++index) width += Advance(text, index, begin);
        return width;
    };
    // Spaces at the end of a line take no room.
    auto widthOf = [&](std::size_t begin, std::size_t end) {
        while (end > begin && IsSpace(text[end - 1].character)) --end;
        return advanceOf(begin, end);
    };
    constexpr std::size_t Nowhere = std::size_t(-1);
    std::vector<Line> lines;
    std::size_t begin = 0;
    std::size_t breakAfter = Nowhere;
    float width = 0.0f;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char32_t character = text[index].character;
        if (character == U'\n') {
            lines.push_back({begin, index, widthOf(begin, index)});
            begin = index + 1;
            width = 0.0f;
            breakAfter = Nowhere;
            continue;
        }
        const float advance = Advance(text, index, begin);
        if (maxWidth > 0.0f && width + advance > maxWidth && index > begin && !IsSpace(character)) {
            // Break at the last place a line may break, or, in a word longer than the line, right here.
            const std::size_t end = breakAfter != Nowhere ? breakAfter + 1 : index;
            lines.push_back({begin, end, widthOf(begin, end)});
            begin = end;
            width = advanceOf(begin, index + 1);
            breakAfter = Nowhere;
        } else {
            width += advance;
        }
        const bool nextBreaksAnywhere = index + 1 < text.size() && BreaksAnywhere(text[index + 1].character);
        if (IsSpace(character) || BreaksAnywhere(character) || nextBreaksAnywhere) breakAfter = index;
    }
    lines.push_back({begin, text.size(), widthOf(begin, text.size())});
    return lines;
}

Fonts::Face* Fonts::PrimaryFace(int pixels) {
    for (int file = 0; file < int(_files.size()); ++file) {
        if (Face* face = FaceFor(file, pixels, 0)) return face;
    }
    return nullptr;
}

TextLayout Fonts::Arrange(const std::vector<Letter>& text, const TextStyle& style, bool withGlyphs) {
    TextLayout layout;
    const int paragraphPixels = std::max(1, int(std::lround(style.size)));
    if (PrimaryFace(paragraphPixels) == nullptr) return layout;

    // A line is as tall as the largest letter on it; an empty line takes the paragraph's size.
    struct Height {
        float ascent = 0.0f;
        float descent = 0.0f;
        float skip = 0.0f;
    };
    auto heightOf = [&](const Line& line) {
        Height height;
        auto include = [&](int pixels) {
            const Face* face = PrimaryFace(pixels);
            height.ascent = std::max(height.ascent, float(face->ascent));
            height.descent = std::max(height.descent, float(face->height - face->ascent));
            height.skip = std::max(height.skip, float(face->lineSkip));
        };
        if (line.begin == line.end) include(paragraphPixels);
        for (std::size_t index = line.begin; index < line.end; ++index) include(text[index].pixels);
        return height;
    };

    const std::vector<Line> lines = BreakLines(text, style.maxWidth);
    std::vector<Height> heights;
    std::vector<float> baselines;  // from the top
    float top = 0.0f;
    float widest = 0.0f;
    for (const Line& line : lines) {
        const Height height = heightOf(line);
        if (!heights.empty()) top += heights.back().skip * style.lineSpacing;
        heights.push_back(height);
        baselines.push_back(top + height.ascent);
        widest = std::max(widest, line.width);
        layout.lineWidths.push_back(line.width);
    }
    layout.lineCount = int(lines.size());
    layout.size = {style.maxWidth > 0.0f ? style.maxWidth : widest,
                   top + heights.back().ascent + heights.back().descent};
    if (!withGlyphs) return layout;

    std::vector<PlacedGlyph> outlines;
    for (std::size_t number = 0; number < lines.size(); ++number) {
        const Line& line = lines[number];
        const float slack = layout.size.x - line.width;
        float penX = style.alignment == TextAlignment::Left     ? 0.0f
                     : style.alignment == TextAlignment::Centre ? std::round(slack * 0.5f)
                                                                : slack;
        const float baseline = layout.size.y - baselines[number];
        for (std::size_t index = line.begin; index < line.end; ++index) {
            const Letter& letter = text[index];
            const Glyph& glyph = GlyphFor(letter.character, letter.pixels, 0, true);
            const float advance = Advance(text, index, line.begin);
            penX += advance - glyph.advance;
            const glm::vec2 pen(penX, baseline);
            if (glyph.size.x > 0.0f) {
                if (style.outline > 0) {
                    const Glyph& ring = GlyphFor(letter.character, letter.pixels, style.outline, true);
                    outlines.push_back({ring.region, pen + ring.offset, ring.size, style.outlineColour});
                }
                layout.glyphs.push_back({glyph.region, pen + glyph.offset, glyph.size, letter.colour});
            }
            penX += glyph.advance;
        }
    }
    layout.glyphs.insert(layout.glyphs.begin(), outlines.begin(), outlines.end());
    return layout;
}

TextLayout Fonts::Layout(std::string_view utf8, const TextStyle& style) {
    const TextSpan span{utf8, style.size, style.colour};
    return Arrange(Spell({&span, 1}), style, true);
}

TextLayout Fonts::Layout(std::span<const TextSpan> spans, const TextStyle& style) {
    return Arrange(Spell(spans), style, true);
}

glm::vec2 Fonts::Measure(std::string_view utf8, const TextStyle& style) {
    const TextSpan span{utf8, style.size, style.colour};
    return Arrange(Spell({&span, 1}), style, false).size;
}

glm::vec2 Fonts::Measure(std::span<const TextSpan> spans, const TextStyle& style) {
    return Arrange(Spell(spans), style, false).size;
}

void Fonts::AppendQuads(const TextLayout& layout, const glm::mat4& world, std::vector<Quad>& quads, int layer,
                        int sortingLayer) {
    for (const PlacedGlyph& glyph : layout.glyphs) {
        Quad quad;
        quad.world = glm::translate(world, glm::vec3(glyph.position, 0.0f));
        quad.size = glyph.size;
        quad.pivot = {0.0f, 0.0f};
        quad.region = glyph.region;
        quad.colour = glyph.colour;
        quad.layer = layer;
        quad.sortingLayer = sortingLayer;
        quads.push_back(quad);
    }
}

}  // namespace Vorn::Engine
