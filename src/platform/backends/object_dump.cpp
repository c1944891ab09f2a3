/*
 * Walks the engine's object tree and builds JSON from it: DumpObjects starts at the roots and
 * DumpObject calls itself for children, so the nesting of the output follows the tree. Rotation,
 * scale and a component's enabled flag are written only when they differ from zero, one and true,
 * so a reader must take a missing key as that default.
 */
#include "platform/backends/object_dump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace backends {
namespace {
nlohmann::json Vec(engine::Vector3 v) { return {v.x, v.y, v.z}; }

nlohmann::json DumpObject(engine::GameObject& o) {
    nlohmann::json j;
    j["name"] = o.name;
    j["tag"] = o.tag;
    j["active"] = o.ActiveSelf();
    j["activeInHierarchy"] = o.ActiveInHierarchy();
    j["localPosition"] = Vec(o.transform().LocalPosition());
    j["position"] = Vec(o.transform().Position());
    if (o.transform().LocalEulerAngles() != engine::Vector3{}) j["rotation"] = Vec(o.transform().LocalEulerAngles());
    if (o.transform().LocalScale() != engine::Vector3::One()) j["scale"] = Vec(o.transform().LocalScale());
    if (engine::UiRect* r = o.rect()) j["size"] = {r->Size().x, r->Size().y};
    // Started as an array so that an object without components gives [] and not null; the children
    // below do the same.
    nlohmann::json comps = nlohmann::json::array();
    for (auto& c : o.Components()) {
        nlohmann::json cj = {{"type", ComponentTypeName(*c)}};
        if (!c->enabled()) cj["enabled"] = false;
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    nlohmann::json kids = nlohmann::json::array();
    for (engine::GameObject* ch : o.Children()) kids.push_back(DumpObject(*ch));
    j["children"] = std::move(kids);
    return j;
}
}  // namespace

std::string ComponentTypeName(const engine::Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    // Given no buffer, __cxa_demangle allocates one with malloc, hence std::free as the deleter.
    // If demangling fails, the raw name is returned instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

nlohmann::json DumpObjects(engine::Engine& engine) {
    nlohmann::json roots = nlohmann::json::array();
    for (engine::GameObject* r : engine.Roots()) roots.push_back(DumpObject(*r));
    return {{"scene", engine.Scenes().ActiveSceneName()}, {"time", engine.Time()}, {"objects", std::move(roots)}};
}

}  // namespace backends
