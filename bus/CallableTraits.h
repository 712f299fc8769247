#pragma once
#include <functional>
#include <type_traits>

namespace Relay {

template <class... Ts>
struct TypeList {};

// The decayed parameter types of a handler: a lambda, a function (pointer) or a
// std::function. Generic lambdas have no fixed parameters and are not accepted.
template <class F>
struct CallableTraits : CallableTraits<decltype(&std::remove_cvref_t<F>::operator())> {};

template <class R, class... A>
struct CallableTraits<R (*)(A...)> {
  using Params = TypeList<std::decay_t<A>...>;
  using Result = R;
};
template <class R, class... A>
struct CallableTraits<R(A...)> : CallableTraits<R (*)(A...)> {};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...)> : CallableTraits<R (*)(A...)> {};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...) const> : CallableTraits<R (*)(A...)> {};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...) noexcept> : CallableTraits<R (*)(A...)> {};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...) const noexcept> : CallableTraits<R (*)(A...)> {};
template <class F>
struct CallableTraits<F&> : CallableTraits<F> {};
template <class F>
struct CallableTraits<F&&> : CallableTraits<F> {};
template <class F>
struct CallableTraits<const F> : CallableTraits<F> {};

}  // namespace Relay
