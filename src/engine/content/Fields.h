#pragma once
// FIELDS lists the members that content, JSON and the save read and write, by name:
//
//   class PopUpTarget final : public Behaviour {
//   public:
//       float secondsDown = 2;
//       Ref<Animator> animator;
//       FIELDS(secondsDown, animator)
//   };
//
// A subclass that adds fields to its base's: FIELDS_EXTEND(Base, extra, more).
// Each reader or writer is a visitor with `template <class T> void operator()(const char* name, T& field)`.

#define GF_PARENS ()
#define GF_EXPAND(...) GF_EXPAND4(GF_EXPAND4(GF_EXPAND4(GF_EXPAND4(__VA_ARGS__))))
#define GF_EXPAND4(...) GF_EXPAND3(GF_EXPAND3(GF_EXPAND3(GF_EXPAND3(__VA_ARGS__))))
#define GF_EXPAND3(...) GF_EXPAND2(GF_EXPAND2(GF_EXPAND2(GF_EXPAND2(__VA_ARGS__))))
#define GF_EXPAND2(...) GF_EXPAND1(GF_EXPAND1(GF_EXPAND1(GF_EXPAND1(__VA_ARGS__))))
#define GF_EXPAND1(...) __VA_ARGS__
#define GF_FOR_EACH(macro, ...) __VA_OPT__(GF_EXPAND(GF_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define GF_FOR_EACH_HELPER(macro, a1, ...) macro(a1) __VA_OPT__(GF_FOR_EACH_AGAIN GF_PARENS(macro, __VA_ARGS__))
#define GF_FOR_EACH_AGAIN() GF_FOR_EACH_HELPER

#define GF_VISIT_FIELD(field) visitor(#field, field);

#define FIELDS(...)                                                                                                    \
    template <class Visitor>                                                                                           \
    void VisitFields(Visitor& visitor) {                                                                               \
        GF_FOR_EACH(GF_VISIT_FIELD, __VA_ARGS__)                                                                       \
    }

#define FIELDS_EXTEND(Base, ...)                                                                                       \
    template <class Visitor>                                                                                           \
    void VisitFields(Visitor& visitor) {                                                                               \
        Base::VisitFields(visitor);                                                                                    \
        GF_FOR_EACH(GF_VISIT_FIELD, __VA_ARGS__)                                                                       \
    }

namespace gf {

struct FieldProbe {
    template <class T>
    void operator()(const char*, T&) {}
};

/// Whether T lists its fields.
template <class T>
concept Described = requires(T& t, FieldProbe& p) { t.VisitFields(p); };

/// Names of an enumeration's values, in order from 0, for content and JSON:
///   GF_ENUM_NAMES(ControllerRotateAction, None, Left, Right);
template <class E>
struct EnumNames;

} // namespace gf

#define GF_ENUM_NAME(value) #value,
#define GF_ENUM_NAMES(Enum, ...)                                                                                       \
    template <>                                                                                                        \
    struct gf::EnumNames<Enum> {                                                                                       \
        static constexpr const char* names[] = {GF_FOR_EACH(GF_ENUM_NAME, __VA_ARGS__)};                               \
    }
