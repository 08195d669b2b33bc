#pragma once

#include <memory>

/// Lazily created single instance of T.
template <class T>
class Singleton {
public:
    /// The stored instance, created by default construction on first use (or after Destroy).
    static T& Instance() {
        if (!s_instance) s_instance = std::make_unique<T>();
        return *s_instance;
    }
    /// Forgets the stored instance; the next Instance() makes a new one.
    static void Destroy() { s_instance.reset(); }
    static bool HasInstance() { return static_cast<bool>(s_instance); }

private:
    static inline std::unique_ptr<T> s_instance;
};
