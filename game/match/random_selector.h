#pragma once
// Draw-without-replacement over catalogue ids.
#include "engine/core/log.h"
#include "engine/core/random.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace game {

template <class T>
class RandomSelector {
public:
    RandomSelector() = default;
    // `random` must outlive the selector; without one a private source is used.
    explicit RandomSelector(std::vector<T> sequence, eng::Random* random = nullptr)
        : items(std::move(sequence)), random_(random) {}

    // Takes the item at `definiteIndex` of the remaining list, or a uniformly random one for -1.
    T SelectRandom(int definiteIndex = -1) {
        if (items.empty()) throw std::logic_error("No items to select.");
        if (definiteIndex == -1) definiteIndex = source().range(0, static_cast<int>(items.size()));
        if (definiteIndex < 0 || definiteIndex >= static_cast<int>(items.size()))
            throw std::out_of_range("selector index outside the remaining items");
        T item = items[static_cast<size_t>(definiteIndex)];
        items.erase(items.begin() + definiteIndex);
        if (std::find(selectedItems.begin(), selectedItems.end(), item) == selectedItems.end())
            selectedItems.push_back(item);
        return item;
    }

    int GetCurrentItemCount() const { return static_cast<int>(items.size()); }

    // Puts every drawn item back at the end, in the order of drawing.
    void Reset() {
        items.insert(items.end(), selectedItems.begin(), selectedItems.end());
        selectedItems.clear();
        eng::log::warning("Selector has been reset");
    }

    const std::vector<T>& remaining() const { return items; }
    const std::vector<T>& drawn() const { return selectedItems; }
    // Takes the lists of a stored selector (remaining() and drawn() as they were).
    void restore(std::vector<T> remainingItems, std::vector<T> drawnItems) {
        items = std::move(remainingItems);
        selectedItems = std::move(drawnItems);
    }

private:
    eng::Random& source() {
        static eng::Random fallback;
        return random_ ? *random_ : fallback;
    }

    std::vector<T> items;
    std::vector<T> selectedItems;  // a set kept in drawing order
    eng::Random* random_ = nullptr;
};

}  // namespace game
