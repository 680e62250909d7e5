#pragma once
// Per-class callback order: lower runs first, 0 by default. Set from a .cpp with
//   GF_CLASS_ORDER(MenuController, 1000);

#include <typeindex>

namespace gf {

int ClassOrder(std::type_index type);
bool SetClassOrder(std::type_index type, int order);

} // namespace gf

#define GF_CLASS_ORDER_JOIN2(a, b) a##b
#define GF_CLASS_ORDER_JOIN(a, b) GF_CLASS_ORDER_JOIN2(a, b)
#define GF_CLASS_ORDER(Class, order)                                                                                   \
    static const bool GF_CLASS_ORDER_JOIN(gfClassOrder_, __LINE__) = ::gf::SetClassOrder(typeid(Class), order)
