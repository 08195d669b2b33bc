/*
 * Gives event raising one call form for events with zero to three arguments. Each overload passes
 * its arguments on by perfect forwarding.
 */
#pragma once

#include <utility>

#include "host/object/Event.h"

/// Null-safe raise: an event without handlers is a no-op.
struct ActionExt {
    static void Raise(host::Event<>& e) { e.Raise(); }
    // The event's type and the argument's type are deduced separately, so an int can be raised on
    // a float event without a deduction conflict.
    template <class A, class V>
    static void Raise(host::Event<A>& e, V&& v) {
        e.Raise(std::forward<V>(v));
    }
    template <class A, class B, class V, class W>
    static void Raise(host::Event<A, B>& e, V&& v, W&& w) {
        e.Raise(std::forward<V>(v), std::forward<W>(w));
    }
    template <class A, class B, class C, class V, class W, class X>
    static void Raise(host::Event<A, B, C>& e, V&& v, W&& w, X&& x) {
        e.Raise(std::forward<V>(v), std::forward<W>(w), std::forward<X>(x));
    }
};
