// Fields by name: the record mapper and the editor-set fields of components.
//
// A type lists its fields once:
//   struct CharacterRow {
//       std::string name;  int price = 0;  CharacterType type{};
//       static void Reflect(engine::FieldList<CharacterRow>& f) {
//           f("name", &CharacterRow::name)("price", &CharacterRow::price)("type",
//           &CharacterRow::type);
//       }
//   };
// and JSON objects fill it by field name (FromJson) and are written from it (ToJson).
// Enumerations are read from integers or member names and written as integers. A nested record
// may also be given as a string holding its JSON text, as the definition tables store them.
#pragma once

#include <concepts>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Enum.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

// What a load needs beside the values: where the errors go and how references are resolved.
struct LoadContext {
    std::string what;            // named in error lines: "template UI/Shop", "table Text/Upgrades"
    std::string field;           // the field being read, for error lines
    GameObject* root = nullptr;  // the tree that paths in reference fields start from
    // Reference fields resolve once the whole tree exists.
    std::vector<std::function<void()>> pendingReferences;
    int errors = 0;

    void Error(std::string_view message) {
        ++errors;
        Debug::LogError(what + ": field '" + field + "': " + std::string(message));
    }
};

// Live objects mapped to their copies while a tree is cloned.
struct CloneContext {
    std::unordered_map<const Object*, Object*> copies;
};

template <class T>
struct FieldCodec;  // Read(T&, const Json&, LoadContext&) -> bool, Write(const T&) -> Json,
                    // Copy(const T& from, T& to, CloneContext&)

template <class C>
class FieldList {
public:
    struct Field {
        std::string name;
        std::function<bool(C&, const Json&, LoadContext&)> read;
        std::function<Json(const C&)> write;
        std::function<void(const C&, C&, CloneContext&)> copy;
    };

    template <class F, class B>
    requires std::derived_from<C, B> || std::same_as<C, B> FieldList& operator()(
        std::string_view name, F B::*member) {
        F C::*m = member;
        fields_.push_back({std::string(name),
                           [m](C& obj, const Json& j, LoadContext& ctx) {
                               return FieldCodec<F>::Read(obj.*m, j, ctx);
                           },
                           [m](const C& obj) { return FieldCodec<F>::Write(obj.*m); },
                           [m](const C& from, C& to, CloneContext& ctx) {
                               FieldCodec<F>::Copy(from.*m, to.*m, ctx);
                           }});
        return *this;
    }

    const std::vector<Field>& fields() const { return fields_; }
    const Field* Find(std::string_view name) const {
        for (const auto& f : fields_)
            if (f.name == name) return &f;
        return nullptr;
    }

private:
    std::vector<Field> fields_;
};

template <class T>
concept Reflected = requires(FieldList<T>& f) {
    T::Reflect(f);
};

template <Reflected T>
const FieldList<T>& FieldsOf() {
    static const FieldList<T> list = [] {
        FieldList<T> f;
        T::Reflect(f);
        return f;
    }();
    return list;
}

// Fills `out` from a JSON object; fields the object lacks keep their values. With `strict`, a
// name the type does not know is an error; otherwise it is skipped. False if anything failed.
template <Reflected T>
bool ReadFields(T& out, const Json& j, LoadContext& ctx, bool strict = false) {
    if (!j.is_object()) {
        ctx.Error("expected an object");
        return false;
    }
    const auto& list = FieldsOf<T>();
    bool ok = true;
    std::string outer = ctx.field;
    for (auto it = j.begin(); it != j.end(); ++it) {
        ctx.field = outer.empty() ? it.key() : outer + "." + it.key();
        if (const auto* f = list.Find(it.key()))
            ok &= f->read(out, it.value(), ctx);
        else if (strict) {
            ctx.Error("no such field");
            ok = false;
        }
    }
    ctx.field = outer;
    return ok;
}

template <Reflected T>
Json WriteFields(const T& in) {
    Json j = Json::object();
    for (const auto& f : FieldsOf<T>().fields())
        j[f.name] = f.write(in);
    return j;
}

// The record mapper's entry points.
template <Reflected T>
bool FromJson(const Json& j, T& out, std::string_view what = "record") {
    LoadContext ctx;
    ctx.what = what;
    return ReadFields(out, j, ctx);
}
template <Reflected T>
Json ToJson(const T& in) {
    return WriteFields(in);
}

// ---- codecs ----

template <class T>
requires std::is_arithmetic_v<T>
struct FieldCodec<T> {
    static bool Read(T& v, const Json& j, LoadContext& ctx) {
        if (j.is_boolean()) {
            v = static_cast<T>(j.get<bool>());
            return true;
        }
        if (!j.is_number()) {
            ctx.Error("expected a number");
            return false;
        }
        if constexpr (std::is_same_v<T, bool>) {
            v = j.get<double>() != 0;
        } else if constexpr (std::is_integral_v<T>) {
            if (j.is_number_float()) {
                // A fraction is cut to its whole part; one the field cannot hold (or not a
                // number) is refused, since converting it would be undefined.
                const double d = j.get<double>();
                if (!(d > static_cast<double>(std::numeric_limits<T>::min()) - 1.0 &&
                      d < static_cast<double>(std::numeric_limits<T>::max()) + 1.0)) {
                    ctx.Error("the number is beyond the field's range");
                    return false;
                }
                v = static_cast<T>(d);
            } else {
                v = j.get<T>();
            }
        } else {
            v = j.get<T>();
        }
        return true;
    }
    static Json Write(const T& v) { return v; }
    static void Copy(const T& from, T& to, CloneContext&) { to = from; }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static bool Read(E& v, const Json& j, LoadContext& ctx) {
        using U = std::underlying_type_t<E>;
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<U>());
            return true;
        }
        if constexpr (NamedEnum<E>) {
            if (j.is_string()) {
                if (auto e = EnumParse<E>(j.get<std::string>())) {
                    v = *e;
                    return true;
                }
                ctx.Error("no member named '" + j.get<std::string>() + "'");
                return false;
            }
        }
        ctx.Error("expected an enumeration member");
        return false;
    }
    static Json Write(const E& v) { return static_cast<std::underlying_type_t<E>>(v); }
    static void Copy(const E& from, E& to, CloneContext&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(std::string& v, const Json& j, LoadContext& ctx) {
        if (j.is_string()) {
            v = j.get<std::string>();
            return true;
        }
        if (j.is_null()) {
            v.clear();
            return true;
        }
        ctx.Error("expected a text");
        return false;
    }
    static Json Write(const std::string& v) { return v; }
    static void Copy(const std::string& from, std::string& to, CloneContext&) { to = from; }
};

template <>
struct FieldCodec<Json> {
    static bool Read(Json& v, const Json& j, LoadContext&) {
        v = j;
        return true;
    }
    static Json Write(const Json& v) { return v; }
    static void Copy(const Json& from, Json& to, CloneContext&) { to = from; }
};

namespace detail {
// Reads fixed-size float vectors from [x, y, ...] or {"x":..., "y":...}.
template <size_t N>
bool ReadFloats(float (&out)[N], const Json& j, const char* const (&keys)[N], LoadContext& ctx) {
    if (j.is_array() && j.size() >= N - (N == 4 ? 1 : 0) && j.size() <= N) {
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                ctx.Error("expected numbers");
                return false;
            }
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        for (size_t i = 0; i < N; ++i)
            if (auto it = j.find(keys[i]); it != j.end() && it->is_number())
                out[i] = it->template get<float>();
        return true;
    }
    std::string message = "expected an array of ";
    message += std::to_string(N);
    message += " numbers";
    ctx.Error(message);
    return false;
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
    static bool Read(Vector2& v, const Json& j, LoadContext& ctx) {
        float f[2] = {v.x, v.y};
        static constexpr const char* keys[2] = {"x", "y"};
        if (!detail::ReadFloats(f, j, keys, ctx)) return false;
        v = {f[0], f[1]};
        return true;
    }
    static Json Write(const Vector2& v) { return Json::array({v.x, v.y}); }
    static void Copy(const Vector2& from, Vector2& to, CloneContext&) { to = from; }
};

template <>
struct FieldCodec<Vector3> {
    static bool Read(Vector3& v, const Json& j, LoadContext& ctx) {
        float f[3] = {v.x, v.y, v.z};
        static constexpr const char* keys[3] = {"x", "y", "z"};
        if (!detail::ReadFloats(f, j, keys, ctx)) return false;
        v = {f[0], f[1], f[2]};
        return true;
    }
    static Json Write(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
    static void Copy(const Vector3& from, Vector3& to, CloneContext&) { to = from; }
};

// Colours as [r, g, b] or [r, g, b, a] in 0..1, or {"r":..,"g":..,"b":..,"a":..}.
template <>
struct FieldCodec<Color> {
    static bool Read(Color& v, const Json& j, LoadContext& ctx) {
        float f[4] = {v.r, v.g, v.b, 1.0f};
        if (j.is_object()) f[3] = v.a;
        static constexpr const char* keys[4] = {"r", "g", "b", "a"};
        if (!detail::ReadFloats(f, j, keys, ctx)) return false;
        v = {f[0], f[1], f[2], f[3]};
        return true;
    }
    static Json Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
    static void Copy(const Color& from, Color& to, CloneContext&) { to = from; }
};

// Rotations as Euler angles in degrees [x, y, z].
template <>
struct FieldCodec<Quaternion> {
    static bool Read(Quaternion& v, const Json& j, LoadContext& ctx) {
        Vector3 e = v.EulerAngles();
        if (!FieldCodec<Vector3>::Read(e, j, ctx)) return false;
        v = Quaternion::Euler(e);
        return true;
    }
    static Json Write(const Quaternion& v) { return FieldCodec<Vector3>::Write(v.EulerAngles()); }
    static void Copy(const Quaternion& from, Quaternion& to, CloneContext&) { to = from; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(std::vector<T>& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v.clear();
            return true;
        }
        if (!j.is_array()) {
            ctx.Error("expected a list");
            return false;
        }
        v.clear();
        v.reserve(j.size());
        bool ok = true;
        // Read in place: a reference field inside an item resolves later through its address,
        // which the reserve above keeps stable.
        for (const Json& item : j) {
            if constexpr (std::is_same_v<T, bool>) {  // vector<bool> has no addressable items
                bool value{};
                ok &= FieldCodec<T>::Read(value, item, ctx);
                v.push_back(value);
            } else {
                ok &= FieldCodec<T>::Read(v.emplace_back(), item, ctx);
            }
        }
        return ok;
    }
    static Json Write(const std::vector<T>& v) {
        Json j = Json::array();
        for (const T& item : v)
            j.push_back(FieldCodec<T>::Write(item));
        return j;
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, CloneContext& ctx) {
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i)
            FieldCodec<T>::Copy(from[i], to[i], ctx);
    }
};

// Maps by text key, with the plain or the transparent comparison.
template <class T, class Less>
struct FieldCodec<std::map<std::string, T, Less>> {
    static bool Read(std::map<std::string, T, Less>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Error("expected an object");
            return false;
        }
        v.clear();
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it)
            ok &= FieldCodec<T>::Read(v[it.key()], *it, ctx);
        return ok;
    }
    static Json Write(const std::map<std::string, T, Less>& v) {
        Json j = Json::object();
        for (const auto& [k, item] : v)
            j[k] = FieldCodec<T>::Write(item);
        return j;
    }
    static void Copy(const std::map<std::string, T, Less>& from, std::map<std::string, T, Less>& to,
                     CloneContext& ctx) {
        to.clear();
        for (const auto& [k, item] : from)
            FieldCodec<T>::Copy(item, to[k], ctx);
    }
};

template <Reflected T>
struct FieldCodec<T> {
    static bool Read(T& v, const Json& j, LoadContext& ctx) {
        if (j.is_string()) {
            // A nested record stored as its own JSON text.
            auto parsed = ParseJson(j.get<std::string>(), ctx.what + " " + ctx.field);
            if (!parsed) {
                ++ctx.errors;
                return false;
            }
            return ReadFields(v, *parsed, ctx);
        }
        return ReadFields(v, j, ctx);
    }
    static Json Write(const T& v) { return WriteFields(v); }
    static void Copy(const T& from, T& to, CloneContext& ctx) {
        for (const auto& f : FieldsOf<T>().fields())
            f.copy(from, to, ctx);
    }
};

// The object at `path` below `root` ("" is the root itself); nullptr when there is none.
GameObject* ResolvePath(GameObject* root, std::string_view path);

namespace detail {
// The object itself, its transform, or the first component of type T on it.
template <class T>
Ref<T> PickFrom(GameObject* go) {
    if (go == nullptr) return {};
    if constexpr (std::is_same_v<T, GameObject>) {
        return Ref<T>(go);
    } else {
        for (const auto& c : go->components())
            if (T* t = dynamic_cast<T*>(c.get())) return Ref<T>(t, c.get());
        return {};
    }
}
}  // namespace detail

// A reference to another object or component of the same tree, given as its path from the
// tree's root ("Canvas/Slider"). Resolved once the whole tree exists.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(Ref<T>& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v.Reset();
            return true;
        }
        if (!j.is_string()) {
            ctx.Error("expected the path of an object");
            return false;
        }
        if (ctx.root == nullptr) {
            ctx.Error("object paths only work inside a template or scene");
            return false;
        }
        std::string path = j.get<std::string>();
        std::string field = ctx.field;
        ctx.pendingReferences.push_back([&v, path, field, &ctx] {
            GameObject* target = ResolvePath(ctx.root, path);
            v = detail::PickFrom<T>(target);
            if (!v) {
                ctx.field = field;
                ctx.Error(target ? "'" + path + "' has no component of the field's type"
                                 : "no object at '" + path + "'");
            }
        });
        return true;
    }
    static Json Write(const Ref<T>&) { return nullptr; }
    static void Copy(const Ref<T>& from, Ref<T>& to, CloneContext& ctx) {
        to = from;
        if constexpr (std::derived_from<T, Object>) {
            if (T* p = from.Get()) {
                auto it = ctx.copies.find(p);
                if (it != ctx.copies.end()) to = Ref<T>(dynamic_cast<T*>(it->second));
            }
        }
    }
};

// A reference to another template, by its resource path.
struct TemplateRef {
    std::string path;
    bool empty() const { return path.empty(); }
    // Instantiates the template; nullptr (logged) when it is missing or empty.
    GameObject* Instantiate(Transform* parent = nullptr) const;
};

template <>
struct FieldCodec<TemplateRef> {
    static bool Read(TemplateRef& v, const Json& j, LoadContext& ctx) {
        return FieldCodec<std::string>::Read(v.path, j, ctx);
    }
    static Json Write(const TemplateRef& v) { return v.path; }
    static void Copy(const TemplateRef& from, TemplateRef& to, CloneContext&) { to = from; }
};

}  // namespace engine
