#pragma once
#include <cstddef>
#include <functional>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace eng {

// A hashed index beside an ordered map keyed by a string and two small values, for a cache that walks its
// map in order (a picture's or a text's sizes side by side) but finds most entries by the whole key, many
// times a frame: the map compares whole strings at every step down, and a cache's strings mostly begin
// alike. The index reads the strings in the map's own keys, so it must be told of every entry the map
// adds, and of every one before the map erases it.
template <class Map>
class MapIndex {
    using Key = typename Map::key_type;
    using Second = std::tuple_element_t<1, Key>;
    using Third = std::tuple_element_t<2, Key>;

public:
    using View = std::tuple<std::string_view, Second, Third>;

    // The map's entry at the key, or `map.end()`.
    typename Map::iterator find(Map& map, const View& key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? map.end() : it->second;
    }
    void added(typename Map::iterator entry) { index_.emplace(viewOf(entry->first), entry); }
    void erasing(typename Map::const_iterator entry) { index_.erase(viewOf(entry->first)); }
    void clear() { index_.clear(); }

private:
    static View viewOf(const Key& key) { return {std::get<0>(key), std::get<1>(key), std::get<2>(key)}; }
    struct Hash {
        size_t operator()(const View& key) const {
            size_t h = std::hash<std::string_view>()(std::get<0>(key));
            h = h * 31 + std::hash<Second>()(std::get<1>(key));
            return h * 31 + std::hash<Third>()(std::get<2>(key));
        }
    };
    std::unordered_map<View, typename Map::iterator, Hash> index_;
};

}  // namespace eng
