// What the advert controller's formats share: the order of the price floors and the release
// of the object a format holds.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace floors {

// The id to try after a failed load of `id`. The floor is known only by comparing ids, so
// a failure at AllPrices, or for an id that is neither of the upper two, ends the chain.
inline std::optional<std::string> Below(const std::string& id, const std::string& high, const std::string& medium,
                                        const std::string& allPrices) {
  if (id == high) return medium;
  if (id == medium) return allPrices;
  return std::nullopt;
}

// The controller owns what it holds: destroyed through the SDK before it is replaced.
template <class T>
void Release(std::shared_ptr<T>& held) {
  if (held == nullptr) return;
  held->Destroy();
  held.reset();
}

}  // namespace floors
