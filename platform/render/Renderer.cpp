#include "platform/render/Renderer.h"

#include "platform/render/RenderRegistry.h"

void Renderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    shared = value ? std::move(value) : Material::Default();
    ownsMaterial = false;
}

Material& Renderer::material() {
    if (!ownsMaterial) {
        shared = std::make_shared<Material>(*shared);
        ownsMaterial = true;
    }
    return *shared;
}

void Renderer::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Renderers(), this);
}

void Renderer::OnDisable() {
    RenderRegistry::Remove(RenderRegistry::Renderers(), this);
    visible = false;
}
