#pragma once
// One description per record. A record lists its saved fields once, in a table beside its
// declaration; the JSON reader and writer (engine/base/JsonRecord.h), the checks of presence and
// shape, the field rules and the record's equality are all derived from that table.
//
//     constexpr auto Fields(engine::RecordOf<Account>) {
//         return engine::FieldList(
//             engine::Field{"debt", &Account::debt}.Check(engine::AtLeast{0}),
//             engine::Field{"history", &Account::history}.NullIsNew());
//     }
//
// The function is found by argument-dependent lookup, so it lives in the record's namespace.
// The table order is the key order of the written JSON. Members left out of the table are not
// saved (and not compared by FieldsEqual).
//
// This header has no JSON library in it: a record header includes only this.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

// The tag by which a record's table is looked up: Fields(RecordOf<T>{}).
template <class T>
struct RecordOf {};

template <class T>
concept HasFields = requires {
    Fields(RecordOf<T>{});
};

template <class T>
constexpr auto FieldsOf() {
    return Fields(RecordOf<T>{});
}

// What a key that holds null means. A missing key always keeps the value the record had.
enum class Presence : std::uint8_t {
    // Null reads by the value's own rule: a double as NaN, a string as empty; for anything else
    // null is the wrong shape.
    Plain,
    // Null reads as a new value: an account or a list that older saves wrote as null.
    NullIsNew,
    // Null is the wrong shape even where the value's own rule would read it (a string).
    NotNull,
    // Null means the record lacks this part: read as new and reported to the caller, whose
    // rules then refuse the record. For a list, a null entry counts the same.
    Required,
};

// How a float is written. Wide: the float's exact value as a double ("0.10000000149011612").
// Shortest: the shortest decimal that reads back to the same float ("0.1").
enum class FloatText : std::uint8_t { Default, Wide, Shortest };

struct NoCheck {};

// Finite (for floating values) and within lo..hi.
template <class T>
struct InRange {
    T lo;
    T hi;
    constexpr bool operator()(T v) const {
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(v))
                return false;
        }
        return v >= lo && v <= hi;
    }
};
template <class T>
InRange(T, T) -> InRange<T>;

template <class T>
struct AtLeast {
    T lo;
    constexpr bool operator()(T v) const { return v >= lo; }
};
template <class T>
AtLeast(T) -> AtLeast<T>;

template <class T>
struct EqualTo {
    T value;
    constexpr bool operator()(T v) const { return v == value; }
};
template <class T>
EqualTo(T) -> EqualTo<T>;

// One saved field of the record R: its key, its member, what null means, how it is checked.
template <class R, class T, class C = NoCheck>
struct Field {
    using Record = R;
    using Value = T;
    using CheckType = C;

    std::string_view key;
    T R::*member;
    Presence presence = Presence::Plain;
    FloatText floatText = FloatText::Default;
    // Floats only: a value beyond the float range reads as an infinity (which the field's rule
    // then refuses) instead of failing as the wrong shape.
    bool saturate = false;
    // The field's rule: called with the value, or with the record and the value. Without one,
    // the rule is the value's own IsValid() when it has one, else its own table's rules.
    C check{};
    // The message when this field breaks its rule, and its place among the fields that have
    // one (lower is tested first). Null: the record's general message.
    const char* message = nullptr;
    int rank = 0;
    // Required only: the record's own flag set when this part is missing (beside the report).
    bool R::*missingFlag = nullptr;

    constexpr Field(std::string_view k, T R::*m) : key(k), member(m) {}
    constexpr Field(std::string_view k, T R::*m, Presence p, FloatText f, bool s, C c,
                    const char* msg, int r, bool R::*flag)
        : key(k),
          member(m),
          presence(p),
          floatText(f),
          saturate(s),
          check(c),
          message(msg),
          rank(r),
          missingFlag(flag) {}

    constexpr Field NullIsNew() const { return With(Presence::NullIsNew); }
    constexpr Field Required() const { return With(Presence::Required); }
    constexpr Field Required(bool R::*flag) const {
        Field f = With(Presence::Required);
        f.missingFlag = flag;
        return f;
    }
    constexpr Field NotNull() const { return With(Presence::NotNull); }
    constexpr Field Wide() const {
        Field f = *this;
        f.floatText = FloatText::Wide;
        return f;
    }
    constexpr Field Shortest() const {
        Field f = *this;
        f.floatText = FloatText::Shortest;
        return f;
    }
    constexpr Field Saturating() const {
        Field f = *this;
        f.saturate = true;
        return f;
    }
    template <class C2>
    constexpr Field<R, T, C2> Check(C2 c) const {
        return {key, member, presence, floatText, saturate, c, message, rank, missingFlag};
    }
    constexpr Field Message(const char* text, int order) const {
        Field f = *this;
        f.message = text;
        f.rank = order;
        return f;
    }

private:
    constexpr Field With(Presence p) const {
        Field f = *this;
        f.presence = p;
        return f;
    }
};

template <class... F>
constexpr auto FieldList(F... fields) {
    return std::tuple<F...>{fields...};
}

namespace field_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
concept HasIsValid = requires(const T& v) {
    { v.IsValid() } -> std::convertible_to<bool>;
};

template <class Table, class Fn>
constexpr void EachField(const Table& table, Fn&& fn) {
    std::apply([&](const auto&... f) { (fn(f), ...); }, table);
}

}  // namespace field_detail

// Equal as saved: every field of the table equal, nested records by their own tables, and a
// NaN equal to a NaN (both are written as null). Members outside the table are not compared.
template <class T>
bool SavedEqual(const T& a, const T& b) {
    if constexpr (HasFields<T>) {
        bool equal = true;
        field_detail::EachField(FieldsOf<T>(), [&](const auto& f) {
            equal = equal && SavedEqual(a.*f.member, b.*f.member);
        });
        return equal;
    } else if constexpr (field_detail::IsVector<T>::value) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!SavedEqual(a[i], b[i]))
                return false;
        }
        return true;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return SavedEqual(a.x, b.x) && SavedEqual(a.y, b.y);
    } else if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else {
        return a == b;
    }
}

template <HasFields T>
bool FieldsEqual(const T& a, const T& b) {
    return SavedEqual(a, b);
}

template <class R>
bool FieldsHold(const R& record);

// Whether one field of `record` keeps its rule (see Field::check).
template <class R, class F>
bool FieldHolds(const R& record, const F& f) {
    using T = typename F::Value;
    const T& value = record.*f.member;
    using C = typename F::CheckType;
    if constexpr (!std::is_same_v<C, NoCheck>) {
        if constexpr (std::is_invocable_r_v<bool, const C&, const R&, const T&>)
            return f.check(record, value);
        else
            return f.check(value);
    } else if constexpr (field_detail::HasIsValid<T>) {
        return value.IsValid();
    } else if constexpr (HasFields<T>) {
        return FieldsHold(value);
    } else {
        return true;
    }
}

// Every field of the table keeps its rule.
template <class R>
bool FieldsHold(const R& record) {
    bool holds = true;
    field_detail::EachField(FieldsOf<R>(),
                            [&](const auto& f) { holds = holds && FieldHolds(record, f); });
    return holds;
}

// The message of the lowest-ranked field that carries a message and breaks its rule, or null.
template <class R>
const char* FirstBrokenMessage(const R& record) {
    const char* message = nullptr;
    int best = 0;
    field_detail::EachField(FieldsOf<R>(), [&](const auto& f) {
        if (f.message == nullptr || (message != nullptr && f.rank >= best))
            return;
        if (!FieldHolds(record, f)) {
            message = f.message;
            best = f.rank;
        }
    });
    return message;
}

}  // namespace engine
