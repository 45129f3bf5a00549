#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture.h"

/// How a material's surface is shaded.
enum class ShadingMode {
    /// Lit by the directional light and the ambient light, fogged.
    Lit,
    /// Its colour as it is (muzzle flashes, markers, sky boxes), fogged.
    Unlit,
};

/// How a material's colour is combined with what is behind it.
enum class BlendMode {
    /// Replaces what is behind (writes depth).
    Opaque,
    /// Mixed by alpha, drawn after the opaque objects, back to front.
    Transparent,
    /// Added to what is behind (flashes, sparks).
    Additive,
};

/// The look of a surface: a colour, an optional texture, shading and blending. Shader properties can
/// also be reached by name: "_Color" and "_TintColor" are `color`, "_MainTex" is `mainTexture`; any other
/// name is kept in a small table of the material's own, which the renderer does not read.
class Material {
public:
    /// A name for logs.
    std::string name;
    /// Tint, multiplied with the texture and the vertex colours.
    Color color = Color::white;
    /// Image on the surface (nullptr: plain colour).
    std::shared_ptr<Texture> mainTexture;
    /// Texture coordinate scale and offset.
    Vector2 textureScale{1, 1};
    Vector2 textureOffset{0, 0};
    ShadingMode shading = ShadingMode::Lit;
    BlendMode blend = BlendMode::Opaque;
    /// Whether both sides of each triangle are drawn.
    bool doubleSided = false;
    /// Whether fog applies.
    bool fog = true;

    Material() = default;
    /// A material of this colour and shading.
    explicit Material(const Color& color, ShadingMode shading = ShadingMode::Lit);

    /// Sets a colour property (after the first set of a new name, without allocating).
    void SetColor(std::string_view property, const Color& value);
    /// A colour property; transparent black for a name never set.
    Color GetColor(std::string_view property) const;
    /// Sets a texture property.
    void SetTexture(std::string_view property, std::shared_ptr<Texture> value);
    /// A texture property; nullptr for a name never set.
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    /// Sets a number property.
    void SetFloat(std::string_view property, float value);
    /// A number property; 0 for a name never set.
    float GetFloat(std::string_view property) const;
    /// True for the built-in names and for any name set before.
    bool HasProperty(std::string_view property) const;

    /// True when drawn in the blended pass (a blend mode other than opaque, or a colour's alpha below 1).
    bool IsBlended() const { return blend != BlendMode::Opaque || color.a < 0.999f; }
    /// The material objects start with: lit white.
    static std::shared_ptr<Material> Default();
    /// The material lines, trails, particles and sprites start with: unlit white, alpha-blended.
    static std::shared_ptr<Material> DefaultUnlit();

private:
    struct Property {
        std::string name;
        Color color;
        float value = 0.0f;
        std::shared_ptr<Texture> texture;
    };
    Property* Find(std::string_view property);
    const Property* Find(std::string_view property) const;
    Property& FindOrAdd(std::string_view property);

    std::vector<Property> properties;
};
