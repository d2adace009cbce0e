/*
 * Pairs the linked cameras with a comma-separated tag list on creation, then answers lookups by
 * scanning the pairs in order. Cameras registered later join the same list.
 */
#include "app/camera_manager.h"

#include "engine/core/log.h"
#include "engine/render/world_view.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"

namespace Vorn {

namespace {

// Trims spaces around each tag but keeps those inside, so "Main, UI Camera" gives "Main" and "UI
// Camera". An empty entry between commas is kept, which preserves the pairing by position; a
// trailing comma adds nothing.
std::vector<std::string> SplitTags(std::string_view list) {
    std::vector<std::string> tags;
    while (!list.empty()) {
        const auto comma = list.find(',');
        std::string_view tag = list.substr(0, comma);
        while (!tag.empty() && tag.front() == ' ') tag.remove_prefix(1);
        while (!tag.empty() && tag.back() == ' ') tag.remove_suffix(1);
        tags.emplace_back(tag);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return tags;
}

}  // namespace

void CameraManager::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Links("cameras", _cameras);
    fields.Value("tags", _tags);
}

void CameraManager::OnCreate() {
    const auto tags = SplitTags(_tags);
    if (tags.size() != _cameras.size()) {
        Engine::Log::Error("CameraManager on {} lists {} cameras and {} tags", Object().Name(), _cameras.size(),
                           tags.size());
    }
    // Stops at the shorter list, so surplus cameras or tags are left out after the error is
    // logged.
    for (std::size_t i = 0; i < _cameras.size() && i < tags.size(); ++i) _entries.push_back({_cameras[i], tags[i]});
}

void CameraManager::Register(Engine::WorldCamera& camera, std::string tag) {
    _entries.push_back({Engine::Ref<Engine::WorldCamera>(camera), std::move(tag)});
}

Engine::WorldCamera* CameraManager::GetCameraByTag(std::string_view tag) const {
    for (const auto& entry : _entries) {
        if (entry.tag == tag && entry.camera) return entry.camera.Get();
    }
    return nullptr;
}

}  // namespace Vorn
