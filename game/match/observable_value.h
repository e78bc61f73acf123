#pragma once
// A value that tells its subscribers every time it is written.
#include <spdlog/fmt/fmt.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game {

template <class T>
class ObservableValue final {
public:
    ObservableValue() = default;
    // A copy holds the value only: subscribers belong to the original's owner.
    ObservableValue(const ObservableValue& other) : value(other.value) {}
    ObservableValue& operator=(const ObservableValue& other) {
        value = other.value;
        return *this;
    }

    const T& Value() const { return value; }
    // Stores and notifies, even when the value is unchanged.
    void Value(T newValue) {
        value = std::move(newValue);
        if (onValueChanged.empty()) return;
        auto handlers = onValueChanged;
        for (auto& h : handlers) h(value);
    }

    void Subscribe(std::function<void(T)> action) { onValueChanged.push_back(std::move(action)); }

    std::string ToString() const { return fmt::format("{0}", value); }

private:
    std::vector<std::function<void(T)>> onValueChanged;
    T value{};
};

}  // namespace game
