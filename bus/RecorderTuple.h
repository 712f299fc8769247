#pragma once

namespace Relay {

// The small records a Recorder hands out (Recorder::Tuple): one to four public items.
template <class... Ts>
struct RecorderTuple;

template <class A>
struct RecorderTuple<A> {
  A Item1;
  bool operator==(const RecorderTuple&) const = default;
};
template <class A, class B>
struct RecorderTuple<A, B> {
  A Item1;
  B Item2;
  bool operator==(const RecorderTuple&) const = default;
};
template <class A, class B, class C>
struct RecorderTuple<A, B, C> {
  A Item1;
  B Item2;
  C Item3;
  bool operator==(const RecorderTuple&) const = default;
};
template <class A, class B, class C, class D>
struct RecorderTuple<A, B, C, D> {
  A Item1;
  B Item2;
  C Item3;
  D Item4;
  bool operator==(const RecorderTuple&) const = default;
};

}  // namespace Relay
