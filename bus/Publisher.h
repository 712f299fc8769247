#pragma once
#include <array>
#include <string_view>
#include <type_traits>
#include <utility>

#include "bus/Deliver.h"
#include "bus/Value.h"

namespace Relay {

// Publishing from anywhere: packs up to three values (bool, int, float, double, a
// string, an enum or a Value) and hands them to the Deliver. The argument list lives
// on the stack and strings are lent to it, so a publish allocates nothing of its own;
// a handler taking std::string_view reads the caller's text, one taking std::string
// gets its own copy.
class Publisher {
 public:
  // Returns the number of subscription calls made. Exceptions of the delivery propagate.
  template <class... A>
  requires(sizeof...(A) <= 3) static int Publish(std::string_view topic, A&&... args) {
    const std::array<Value, sizeof...(A)> list{pack(std::forward<A>(args))...};
    return Deliver::Instance().Publish(topic, Args(list));
  }

 private:
  // The arguments outlive the delivery (they are the caller's), so their text is lent.
  template <class A>
  static Value pack(A&& arg) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_convertible_v<A, std::string_view> && !std::is_same_v<D, Value> &&
                  !std::is_same_v<D, std::nullptr_t>) {
      return Value::Borrow(std::string_view(arg));
    } else {
      return Value(std::forward<A>(arg));
    }
  }
};

}  // namespace Relay
