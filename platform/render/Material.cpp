#include "platform/render/Material.h"

Material::Material(const Color& tint, ShadingMode mode) : color(tint), shading(mode) {}

std::shared_ptr<Material> Material::Default() {
    static std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>(Color::white);
        m->name = "Default";
        return m;
    }();
    return material;
}

std::shared_ptr<Material> Material::DefaultUnlit() {
    static std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>(Color::white, ShadingMode::Unlit);
        m->name = "DefaultUnlit";
        m->blend = BlendMode::Transparent;
        m->doubleSided = true;
        return m;
    }();
    return material;
}
