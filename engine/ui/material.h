#pragma once
#include <map>
#include <memory>
#include <string>

namespace eng {

// Named integer properties a drawing material carries; the game only uses "_StencilComp".
// Materials are shared: changing one changes every image that uses it.
struct Material {
    std::string name;
    std::map<std::string, int> ints;
    void SetInt(const std::string& key, int v) { ints[key] = v; }
    int GetInt(const std::string& key) const {
        auto it = ints.find(key);
        return it == ints.end() ? 0 : it->second;
    }
};
using MaterialRef = std::shared_ptr<Material>;

// Stencil comparison values as the materials store them.
inline constexpr int kStencilAlways = 8;
inline constexpr int kStencilNotEqual = 6;

}  // namespace eng
