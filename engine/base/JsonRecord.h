#pragma once
// JSON for every record with a field table (engine/base/FieldTable.h): the writer puts each
// field under its key in table order, the reader takes each key that is there. Included only by
// .cpp files, so that the JSON library stays out of the headers.
//
// With this header, `engine::Json j = record;` and `j.get<Record>()` work for every such record.
//
// Reading: a missing key keeps the value the record had (a record read on its own starts from
// its constructor); a key the table does not know is ignored; a value of the wrong shape throws
// JsonShapeError; null means what the field's Presence says.

#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/FieldTable.h"
#include "engine/base/Json.h"

namespace engine {

// What a read found missing: the keys of the record under which a required part was null.
struct ReadReport {
    std::vector<std::string_view> missing;

    bool Any() const { return !missing.empty(); }
    bool Has(std::string_view key) const {
        for (std::string_view k : missing) {
            if (k == key)
                return true;
        }
        return false;
    }
};

template <class R>
void ReadRecord(const Json& j, R& record, ReadReport* report = nullptr);
template <class R>
void WriteRecord(Json& j, const R& record);

namespace json_record {

[[noreturn]] inline void Fail(std::string_view key, const char* what) {
    throw JsonShapeError("JSON key '" + std::string(key) + "': " + what);
}

inline double FloatValue(float v, FloatText text) {
    return text == FloatText::Shortest ? JsonFloat(v) : static_cast<double>(v);
}

template <class T>
Json WriteValue(const T& v, FloatText text) {
    if constexpr (HasFields<T>) {
        Json j;
        WriteRecord(j, v);
        return j;
    } else if constexpr (field_detail::IsVector<T>::value) {
        Json a = Json::array();
        for (const auto& e : v)
            a.push_back(WriteValue(e, text));
        return a;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        // Positions are written in their shortest form unless the field says otherwise.
        const FloatText t = text == FloatText::Default ? FloatText::Shortest : text;
        Json o = Json::object();
        o["x"] = FloatValue(v.x, t);
        o["y"] = FloatValue(v.y, t);
        return o;
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(FloatValue(v, text));
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(v));
    } else {
        return Json(v);
    }
}

template <class T>
void ReadValue(const Json& v, std::string_view key, T& out, bool saturate, ReadReport* report);

// A nested record: an object, read over a new record so that its missing keys take the
// record's own new values.
template <class T>
void ReadNested(const Json& v, std::string_view key, T& out, ReadReport* report) {
    if (!v.is_object())
        Fail(key, "expected an object");
    T fresh{};
    ReadRecord(v, fresh, report);
    out = std::move(fresh);
}

template <class E>
void ReadList(const Json& v, std::string_view key, std::vector<E>& out, ReadReport* report) {
    if (!v.is_array())
        Fail(key, "expected an array");
    std::vector<E> items;
    items.reserve(v.size());
    for (const auto& element : v) {
        E item{};
        if constexpr (HasFields<E>) {
            if (!element.is_object())
                Fail(key, "expected a list of objects");
        }
        ReadValue(element, key, item, false, report);
        items.push_back(std::move(item));
    }
    out = std::move(items);
}

template <class T>
void ReadValue(const Json& v, std::string_view key, T& out, bool saturate, ReadReport* report) {
    if constexpr (HasFields<T>) {
        ReadNested(v, key, out, report);
    } else if constexpr (field_detail::IsVector<T>::value) {
        ReadList(v, key, out, report);
    } else if constexpr (std::is_same_v<T, Vec2>) {
        if (!v.is_object())
            Fail(key, "expected an object");
        ReadKey(v, "x", out.x);
        ReadKey(v, "y", out.y);
    } else if constexpr (std::is_same_v<T, float>) {
        if (!saturate) {
            json_detail::ReadValue(v, key, out);
            return;
        }
        // Read through a double: beyond the float range is an infinity, not a shape error.
        double d = out;
        json_detail::ReadValue(v, key, d);
        constexpr double limit = std::numeric_limits<float>::max();
        out = d > limit    ? std::numeric_limits<float>::infinity()
              : d < -limit ? -std::numeric_limits<float>::infinity()
                           : static_cast<float>(d);
    } else {
        json_detail::ReadValue(v, key, out);
    }
}

template <class T>
bool HoldsNull(const Json& v) {
    if (v.is_null())
        return true;
    if constexpr (field_detail::IsVector<T>::value) {
        if (v.is_array()) {
            for (const auto& e : v) {
                if (e.is_null())
                    return true;
            }
        }
    }
    return false;
}

template <class R, class F>
void NoteMissing(const F& f, R& record, ReadReport* report) {
    if (f.missingFlag != nullptr)
        record.*f.missingFlag = true;
    if (report != nullptr)
        report->missing.push_back(f.key);
}

template <class R, class F>
void ReadField(const Json& v, const F& f, R& record, ReadReport* report) {
    using T = typename F::Value;
    T& out = record.*f.member;
    if (f.presence == Presence::Required && HoldsNull<T>(v)) {
        out = T{};
        NoteMissing(f, record, report);
        return;
    }
    if (v.is_null()) {
        if (f.presence == Presence::NullIsNew) {
            out = T{};
            return;
        }
        if (f.presence == Presence::NotNull)
            Fail(f.key, "expected a value, not null");
    }
    // A required part missing deeper inside counts as this field's part missing.
    ReadReport inner;
    ReadValue(v, f.key, out, f.saturate, &inner);
    if (inner.Any())
        NoteMissing(f, record, report);
}

}  // namespace json_record

template <class R>
void WriteRecord(Json& j, const R& record) {
    j = Json::object();
    field_detail::EachField(FieldsOf<R>(), [&](const auto& f) {
        j[std::string(f.key)] = json_record::WriteValue(record.*f.member, f.floatText);
    });
}

// Reads every key of the table that `j` holds into `record`. Throws JsonShapeError when `j` is
// not an object or a value has the wrong shape; a required part given as null is noted in
// `report` (when given) under the key of this record that holds it.
template <class R>
void ReadRecord(const Json& j, R& record, ReadReport* report) {
    if (!j.is_object())
        throw JsonShapeError("expected a JSON object");
    field_detail::EachField(FieldsOf<R>(), [&](const auto& f) {
        const auto it = j.find(f.key);
        if (it != j.end())
            json_record::ReadField(*it, f, record, report);
    });
}

}  // namespace engine

// Every record with a table converts to and from engine::Json directly.
namespace nlohmann {
template <class T>
struct adl_serializer<T, std::enable_if_t<engine::HasFields<T>>> {
    template <class J>
    static void to_json(J& j, const T& value) {
        engine::WriteRecord(j, value);
    }
    template <class J>
    static void from_json(const J& j, T& value) {
        engine::ReadRecord(j, value);
    }
};
}  // namespace nlohmann
