#pragma once
// JSON for records that list their FIELDS: keys map to field names one to one, unknown keys are ignored and
// missing keys leave the field as it is. A std::optional field is absent until its key is read (absent
// differs from empty); a std::shared_ptr field is a record that others may alias, null for JSON null.
// Enumerations travel as lower-case words ("car_item" for CarItem), or as numbers. A null text, list or
// record reads as empty; a null number, switch or enumeration is an error.
//
//   UserData user;
//   std::string error;
//   if (!ReadJson(body, user, error)) ...
//   std::string text = WriteJson(user);

#include "engine/content/ContentReader.h"
#include "engine/content/Fields.h"

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <rapidjson/document.h>
#include <string>
#include <type_traits>
#include <vector>

namespace gf {

/// An enumeration's identifier as the wire writes it: "CarItem" -> "car_item".
std::string WireName(std::string_view identifier);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

/// Specialised to true for a record that a list leaves out, reading on, when the record names an enumeration
/// word this build does not know: a newer server may offer what an older client cannot show, and one such
/// entry must not cost the whole document. A record's header may declare it without this one.
template <class T>
struct JsonDropsUnknownWords {
    static constexpr bool value = false;
};

class JsonReader {
public:
    /// What the records read from one text may take, lists and maps counted at their element size: a short
    /// list of empty objects can stand for a list of large records, so the text's size alone bounds nothing.
    static constexpr std::size_t kMaxRecordBytes = std::size_t(64) << 20;

    explicit JsonReader(const rapidjson::Value& object, std::string path = {})
        : object(object), path(std::move(path)) {}
    /// Reads a record inside another, out of the same allowance.
    JsonReader(const rapidjson::Value& object, std::string path, std::size_t& room, std::vector<std::string>& dropped)
        : object(object), path(std::move(path)), room(room), dropped(dropped) {}

    template <class T>
    void operator()(const char* name, T& field) {
        if (!error.empty() || !object.IsObject()) return;
        auto it = object.FindMember(name);
        if (it == object.MemberEnd()) return;
        Read(it->value, field, path.empty() ? std::string(name) : path + "." + name);
    }

    /// Empty while everything read matched its field's type.
    std::string error;
    /// Set with the error when what failed was an enumeration word this build does not know.
    bool unknownWord = false;
    /// Where the lists left such an entry out; the outermost reader's.
    const std::vector<std::string>& Dropped() const { return dropped; }

    template <class T>
    void Read(const rapidjson::Value& v, T& out, const std::string& at) {
        if (!error.empty()) return;
        // A server's null for a text, list or record means "none": the field goes back to empty.
        if constexpr (std::is_same_v<T, std::string> || IsVector<T>::value || IsStringMap<T>::value ||
                      (Described<T> && std::is_default_constructible_v<T>)) {
            if (v.IsNull()) {
                out = T{};
                return;
            }
        }
        if constexpr (std::is_same_v<T, bool>) {
            if (v.IsBool())
                out = v.GetBool();
            else
                Fail(at, "true or false");
        } else if constexpr (std::is_enum_v<T>) {
            ReadEnum(v, out, at);
        } else if constexpr (std::is_integral_v<T>) {
            if (v.IsInt64() && v.GetInt64() >= int64_t(std::numeric_limits<T>::min()) &&
                (v.GetInt64() <= 0 || uint64_t(v.GetInt64()) <= uint64_t(std::numeric_limits<T>::max())))
                out = T(v.GetInt64());
            else if (v.IsUint64() && v.GetUint64() <= uint64_t(std::numeric_limits<T>::max()))
                out = T(v.GetUint64());
            else
                Fail(at, "a whole number in range");
        } else if constexpr (std::is_floating_point_v<T>) {
            // Beyond the field's range a number would read as infinity, which no reply means.
            if (v.IsNumber() && std::abs(v.GetDouble()) <= double(std::numeric_limits<T>::max()))
                out = T(v.GetDouble());
            else
                Fail(at, "a number in range");
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (v.IsString())
                out.assign(v.GetString(), v.GetStringLength());
            else
                Fail(at, "a text");
        } else if constexpr (IsOptional<T>::value) {
            if (v.IsNull()) {
                out.reset();
                return;
            }
            if (!out) out.emplace();
            Read(v, *out, at);
        } else if constexpr (IsSharedPtr<T>::value) {
            if (v.IsNull()) {
                out.reset();
                return;
            }
            if (!out) out = std::make_shared<typename T::element_type>();
            Read(v, *out, at);
        } else if constexpr (IsVector<T>::value) {
            if (!v.IsArray()) return Fail(at, "a list");
            if (!Spend(v.Size(), sizeof(typename T::value_type), at)) return;
            out.clear();
            out.resize(v.Size());
            std::size_t kept = 0;
            for (rapidjson::SizeType i = 0; i < v.Size() && error.empty(); ++i) {
                std::string item = at + "[" + std::to_string(i) + "]";
                if constexpr (std::is_same_v<typename T::value_type, bool>) {
                    bool flag = false; // std::vector<bool> hands out proxies, not bool&
                    Read(v[i], flag, item);
                    out[kept++] = flag;
                } else {
                    Read(v[i], out[kept], item);
                    if constexpr (JsonDropsUnknownWords<typename T::value_type>::value) {
                        if (!error.empty() && unknownWord) {
                            error.clear();
                            unknownWord = false;
                            out[kept] = {};
                            dropped.push_back(std::move(item));
                            continue;
                        }
                    }
                    ++kept;
                }
            }
            out.resize(kept);
        } else if constexpr (IsStringMap<T>::value) {
            if (!v.IsObject()) return Fail(at, "an object");
            if (!Spend(v.MemberCount(), sizeof(typename T::value_type) + 4 * sizeof(void*), at)) return;
            out.clear();
            for (auto m = v.MemberBegin(); m != v.MemberEnd() && error.empty(); ++m) {
                std::string key(m->name.GetString(), m->name.GetStringLength());
                Read(m->value, out[key], at + "." + key);
            }
        } else if constexpr (Described<T>) {
            if (!v.IsObject()) return Fail(at, "an object");
            JsonReader inner(v, at, room, dropped);
            out.VisitFields(inner);
            if (!inner.error.empty()) {
                error = inner.error;
                unknownWord = inner.unknownWord;
            }
        } else {
            static_assert(sizeof(T) == 0, "this field type has no JSON form");
        }
    }

private:
    template <class E>
    void ReadEnum(const rapidjson::Value& v, E& out, const std::string& at) {
        if (v.IsInt()) {
            out = E(v.GetInt());
            return;
        }
        if constexpr (NamedEnum<E>) {
            if (v.IsString()) {
                std::string_view text(v.GetString(), v.GetStringLength());
                int i = 0;
                for (const char* n : EnumNames<E>::names) {
                    if (text == WireName(n) || text == n) {
                        out = E(i);
                        return;
                    }
                    ++i;
                }
                Fail(at, "one of its names");
                unknownWord = true;
                return;
            }
        }
        Fail(at, "one of its names");
    }
    void Fail(const std::string& at, const char* wanted) { error = "'" + at + "' is not " + wanted; }
    bool Spend(std::size_t count, std::size_t each, const std::string& at) {
        if (count > room / each) {
            error = "'" + at + "' is too large";
            return false;
        }
        room -= count * each;
        return true;
    }

    const rapidjson::Value& object;
    std::string path;
    std::size_t ownRoom = kMaxRecordBytes;
    std::size_t& room = ownRoom; // the outermost reader's
    std::vector<std::string> ownDropped;
    std::vector<std::string>& dropped = ownDropped; // the outermost reader's
};

/// JSON text, written as it goes: commas and escapes are its business.
class JsonText {
public:
    void Null() { Value("null"); }
    void Bool(bool v) { Value(v ? "true" : "false"); }
    void Int64(int64_t v) { Value(std::to_string(v)); }
    void Uint64(uint64_t v) { Value(std::to_string(v)); }
    /// The shortest text that reads back as the same number, whatever the locale.
    void Double(double v);
    void Float(float v);
    void String(std::string_view v);
    void Key(std::string_view name);
    void StartObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void StartArray() { Open('['); }
    void EndArray() { Close(']'); }
    const std::string& Text() const { return out; }

private:
    void Separate();
    void Value(std::string_view v) {
        Separate();
        out += v;
    }
    void Open(char c) {
        Separate();
        out += c;
        first.push_back(true);
    }
    void Close(char c) {
        out += c;
        first.pop_back();
    }
    std::string out;
    std::vector<bool> first; // per open container: nothing written in it yet
    bool afterKey = false;
};

class JsonWriter {
public:
    explicit JsonWriter(JsonText& w) : w(w) {}

    template <class T>
    void operator()(const char* name, T& field) {
        if constexpr (IsOptional<T>::value) {
            if (!field) return; // absent stays absent
        }
        w.Key(name);
        Write(field);
    }

    template <class T>
    void Write(const T& v) {
        if constexpr (std::is_same_v<T, bool>)
            w.Bool(v);
        else if constexpr (std::is_enum_v<T>) {
            int i = int(v);
            if constexpr (NamedEnum<T>) {
                if (i >= 0 && i < int(std::size(EnumNames<T>::names))) {
                    w.String(WireName(EnumNames<T>::names[i]));
                    return;
                }
            }
            w.Int64(i);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
            w.Int64(int64_t(v));
        else if constexpr (std::is_integral_v<T>)
            w.Uint64(uint64_t(v));
        else if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(v))
                w.Null(); // JSON has no NaN or infinity
            else if constexpr (std::is_same_v<T, float>)
                w.Float(v);
            else
                w.Double(double(v));
        } else if constexpr (std::is_same_v<T, std::string>)
            w.String(v);
        else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
            if (v)
                Write(*v);
            else
                w.Null();
        } else if constexpr (IsVector<T>::value) {
            w.StartArray();
            for (const auto& item : v) Write(item);
            w.EndArray();
        } else if constexpr (IsStringMap<T>::value) {
            w.StartObject();
            for (auto& [key, item] : v) {
                w.Key(key);
                Write(item);
            }
            w.EndObject();
        } else if constexpr (Described<T>) {
            w.StartObject();
            const_cast<T&>(v).VisitFields(*this);
            w.EndObject();
        } else {
            static_assert(sizeof(T) == 0, "this field type has no JSON form");
        }
    }

private:
    JsonText& w;
};

/// The longest text ParseJson takes: its tree takes several times the text's size, and far more when deeply
/// nested.
constexpr std::size_t kMaxJsonBytes = std::size_t(8) << 20;

/// Parses JSON text; false with a reason for text that is no JSON or longer than kMaxJsonBytes. Deep
/// nesting cannot exhaust the stack.
bool ParseJson(std::string_view text, rapidjson::Document& doc, std::string& error);

/// Parses text into a record; false with a reason for text that is no JSON, too large, or of the wrong shape.
/// `dropped`, when given, receives where a list left out an entry for an enumeration word this build does
/// not know (JsonDropsUnknownWords), so that a reader that must be strict can refuse it.
template <class T>
bool ReadJson(std::string_view text, T& record, std::string& error, std::vector<std::string>* dropped = nullptr) {
    rapidjson::Document doc;
    if (!ParseJson(text, doc, error)) return false;
    JsonReader reader(doc);
    reader.Read(doc, record, "");
    error = reader.error;
    if (dropped) *dropped = reader.Dropped();
    return error.empty();
}

template <class T>
std::string WriteJson(const T& record) {
    JsonText text;
    JsonWriter(text).Write(record);
    return text.Text();
}

} // namespace gf
