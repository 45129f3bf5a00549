/*
 * Keeps a renderer's material list and its place in the registry of enabled renderers. `shared`
 * and `owned` run in parallel, and setting a material clears its owned flag, so the next request
 * for a private copy clones again.
 */
#include "platform/render/Renderer.h"

#include "platform/render/RenderRegistry.h"

void Renderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    shared.front() = value ? std::move(value) : Material::Default();
    owned.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> values) {
    if (values.empty()) values.push_back(nullptr);
    for (auto& value : values)
        if (!value) value = Material::Default();
    shared = std::move(values);
    owned.assign(shared.size(), false);
}

Material& Renderer::Own(std::size_t index) {
    if (!owned[index]) {
        // Only this renderer's pointer is replaced; others sharing the old material keep it
        // unchanged.
        shared[index] = std::make_shared<Material>(*shared[index]);
        owned[index] = true;
    }
    return *shared[index];
}

Material& Renderer::material() {
    return Own(0);
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (std::size_t i = 0; i < shared.size(); ++i)
        Own(i);
    return shared;
}

void Renderer::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Renderers(), this);
}

void Renderer::OnDisable() {
    RenderRegistry::Remove(RenderRegistry::Renderers(), this);
    visible = false;
}
