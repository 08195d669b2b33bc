#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace host {

/// A parameter value of an analytics event, boxed as one of the types the services take.
using EventValue = std::variant<std::string, float, int>;

/// An event's parameters, by name, in the order they were added.
struct EventParams {
    std::vector<std::pair<std::string, EventValue>> items;

    EventParams& Add(std::string name, EventValue value) {
        items.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    /// The value under `name`, or null.
    const EventValue* Find(const std::string& name) const {
        for (const auto& [n, v] : items)
            if (n == name) return &v;
        return nullptr;
    }
    bool operator==(const EventParams&) const = default;
};

}  // namespace host
