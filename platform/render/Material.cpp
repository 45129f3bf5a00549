/*
 * Stores a surface's look and gives access to it by property name. Built-in names are routed to
 * the material's own fields, and other names go to a small list searched in order. Getters never
 * add an entry, while setters create one on first use. The two default materials are made on first
 * request and then shared.
 */
#include "platform/render/Material.h"

namespace {
bool IsColorName(std::string_view property) {
    return property == "_Color" || property == "_TintColor";
}
constexpr std::string_view kMainTexture = "_MainTex";
}  // namespace

Material::Material(const Color& tint, ShadingMode mode) : color(tint), shading(mode) {}

Material::Property* Material::Find(std::string_view property) {
    for (Property& p : properties)
        if (p.name == property) return &p;
    return nullptr;
}

const Material::Property* Material::Find(std::string_view property) const {
    for (const Property& p : properties)
        if (p.name == property) return &p;
    return nullptr;
}

// The reference holds only until the next new name is added, since growing the list can move its
// entries.
Material::Property& Material::FindOrAdd(std::string_view property) {
    if (Property* p = Find(property)) return *p;
    // One entry has room for a colour, a number and a texture, so setting one kind under a name
    // leaves the others as they were.
    properties.push_back({std::string(property), Color(), 0.0f, nullptr});
    return properties.back();
}

void Material::SetColor(std::string_view property, const Color& value) {
    if (IsColorName(property))
        color = value;
    else
        FindOrAdd(property).color = value;
}

Color Material::GetColor(std::string_view property) const {
    if (IsColorName(property)) return color;
    const Property* p = Find(property);
    return p ? p->color : Color();
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> value) {
    if (property == kMainTexture)
        mainTexture = std::move(value);
    else
        FindOrAdd(property).texture = std::move(value);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    if (property == kMainTexture) return mainTexture;
    const Property* p = Find(property);
    return p ? p->texture : nullptr;
}

// Numbers have no built-in names: setting "_Color" here adds a list entry and leaves the `color`
// field alone.
void Material::SetFloat(std::string_view property, float value) {
    FindOrAdd(property).value = value;
}

float Material::GetFloat(std::string_view property) const {
    const Property* p = Find(property);
    return p ? p->value : 0.0f;
}

// Tells only that a name is known, not which kind of value was set under it.
bool Material::HasProperty(std::string_view property) const {
    return IsColorName(property) || property == kMainTexture || Find(property) != nullptr;
}

// Every caller gets the same object, so editing it changes all its users; build a separate
// Material for a private look.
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
        // Being transparent puts this material in the blended pass even while its colour's alpha
        // is 1.
        m->blend = BlendMode::Transparent;
        m->doubleSided = true;
        return m;
    }();
    return material;
}
