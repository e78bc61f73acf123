#pragma once
#include <cstddef>
#include <cstdint>

// What the game accepts from its content and its inputs. A file or value beyond a limit is refused with an
// error naming the file, the entry and the limit (by the loaders and by the content check), never followed
// into a crash, a hang or an allocation the phone cannot make. The limits are listed in docs/stored-files.md.
namespace eng::limits {

// A content file: catalogue, layout, texts, sound recipes, animation clips.
inline constexpr std::uintmax_t kContentFileBytes = 4 << 20;
// A picture's source file (the shipped SVGs are under 16 kB).
inline constexpr std::uintmax_t kPictureBytes = 512 << 10;
// A picture rasterised at one size: width times height (a 4096 x 4096 texture).
inline constexpr std::int64_t kPicturePixels = 4096LL * 4096;
// Nesting of a layout's elements.
inline constexpr int kLayoutDepth = 64;
// One text of a locale, in bytes.
inline constexpr std::size_t kTextBytes = 4096;
// A rendered label's texture: width times height.
inline constexpr std::int64_t kTextTexturePixels = 4096LL * 4096;
// All sounds together: seconds of audio rendered at start.
inline constexpr double kTotalSoundSeconds = 600.0;
// One line of an automation script, in bytes.
inline constexpr std::size_t kScriptLineBytes = 64 << 10;

}  // namespace eng::limits
