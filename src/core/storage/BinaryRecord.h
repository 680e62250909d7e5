#pragma once
// Record graphs in the published .NET binary record layout (MS-NRBF): a header, one library, each record
// as a class with its member names and types, strings inline, nested records, arrays and lists written
// after the record that refers to them. Reading goes by member name: unknown members are skipped, missing
// ones keep their defaults, and only the classes that the records name are accepted.
//
// A record type lists its members with FIELDS and names its class:
//   struct StorageAuthData { static constexpr const char* recordName = "StorageAuthData"; ... FIELDS(...) };
// Member types: bool, int32, int64, float, double, std::string, std::optional<std::string> (null when
// absent), BinaryDate, std::shared_ptr<Record> (null when absent), std::vector<std::string> (a string array),
// std::vector<int32_t> and std::vector<Record> (generic lists).

#include "engine/content/Fields.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace gf {

/// A date as the layout stores it: 100 ns ticks since 0001-01-01 in the low 62 bits, the kind in the top two.
struct BinaryDate {
    std::int64_t raw = 0;
    bool operator==(const BinaryDate&) const = default;
};

/// A stream that cannot be read: truncated, mistyped, too large or naming a class we do not know.
struct BinaryRecordError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace nrbf {

enum Record : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    PrimitiveString = 18,
};

/// The library that our own record classes belong to.
inline constexpr const char* kLibraryName = "Gearfang, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr const char* kSystemInt32 =
    "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr const char* kListPrefix = "System.Collections.Generic.List`1[[";

// Limits far above what a save holds, so that a damaged or hostile file fails before it costs much.
inline constexpr std::size_t kMaxInputBytes = 1 << 20;
inline constexpr std::size_t kMaxStringBytes = 1 << 16;
inline constexpr std::size_t kMaxValues = 1 << 16;
inline constexpr std::size_t kMaxMembers = 256;
inline constexpr int kMaxDepth = 32;

template <class T>
struct IsSharedRecord : std::false_type {};
template <class T>
struct IsSharedRecord<std::shared_ptr<T>> : std::bool_constant<Described<T>> {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

/// The generic list class for elements of the given assembly-qualified type.
std::string ListClassName(const std::string& element);
template <class E>
std::string ListClassNameOf() {
    if constexpr (std::is_same_v<E, std::int32_t>)
        return ListClassName(kSystemInt32);
    else
        return ListClassName(std::string(E::recordName) + ", " + kLibraryName);
}

// ---- Writing ----

struct MemberType {
    BinaryType binary = Primitive;
    PrimitiveType primitive = Int32;
    std::string className;
};

class Encoder {
public:
    static constexpr std::int32_t kRootId = 1;
    Encoder();
    std::string Finish();

    void U8(std::uint8_t v) { out.push_back(char(v)); }
    void I32(std::int32_t v);
    void I64(std::int64_t v);
    void F32(float v);
    void F64(double v);
    void Text(std::string_view text);
    std::int32_t NewId() { return nextId++; }
    std::int32_t Library() const { return libraryId; }
    /// Runs once the records before it are written, in the order asked.
    void Later(std::function<void()> write) { queue.push_back(std::move(write)); }
    void Drain();
    void StringRecord(std::string_view text);
    /// Starts a class record: the full description the first time a class is written, its id afterwards.
    void ClassHeader(std::int32_t id, const std::string& name, const std::vector<std::string>& names,
                     const std::vector<MemberType>& types, bool system);

private:
    std::string out;
    std::int32_t nextId = 1;
    std::int32_t libraryId = 0;
    std::deque<std::function<void()>> queue;
    std::map<std::string, std::int32_t> classIds;
};

template <class T>
MemberType TypeOf() {
    if constexpr (std::is_same_v<T, bool>)
        return {Primitive, Boolean, {}};
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return {Primitive, Int32, {}};
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return {Primitive, Int64, {}};
    else if constexpr (std::is_same_v<T, float>)
        return {Primitive, Single, {}};
    else if constexpr (std::is_same_v<T, double>)
        return {Primitive, Double, {}};
    else if constexpr (std::is_same_v<T, BinaryDate>)
        return {Primitive, DateTime, {}};
    else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>)
        return {String, Int32, {}};
    else if constexpr (IsSharedRecord<T>::value)
        return {Class, Int32, T::element_type::recordName};
    else if constexpr (std::is_same_v<T, std::vector<std::string>>)
        return {StringArray, Int32, {}};
    else if constexpr (IsVector<T>::value)
        return {SystemClass, Int32, ListClassNameOf<typename T::value_type>()};
    else
        static_assert(sizeof(T) == 0, "no binary record form for this member type");
}

template <class T>
void WriteRecordObject(Encoder& e, std::int32_t id, const T& record);

template <class E>
void WriteList(Encoder& e, std::int32_t id, const std::vector<E>& list) {
    std::vector<MemberType> types(3);
    if constexpr (std::is_same_v<E, std::int32_t>)
        types[0] = {PrimitiveArray, Int32, {}};
    else
        types[0] = {Class, Int32, std::string(E::recordName) + "[]"};
    e.ClassHeader(id, ListClassNameOf<E>(), {"_items", "_size", "_version"}, types, true);
    std::int32_t items = e.NewId();
    e.U8(MemberReference);
    e.I32(items);
    e.I32(std::int32_t(list.size()));
    e.I32(0);
    e.Later([&e, &list, items] {
        if constexpr (std::is_same_v<E, std::int32_t>) {
            e.U8(ArraySinglePrimitive);
            e.I32(items);
            e.I32(std::int32_t(list.size()));
            e.U8(Int32);
            for (std::int32_t v : list) e.I32(v);
        } else {
            e.U8(BinaryArray);
            e.I32(items);
            e.U8(0); // single-dimensional
            e.I32(1);
            e.I32(std::int32_t(list.size()));
            e.U8(Class);
            e.Text(E::recordName);
            e.I32(e.Library());
            for (const E& element : list) {
                std::int32_t ref = e.NewId();
                e.U8(MemberReference);
                e.I32(ref);
                e.Later([&e, &element, ref] { WriteRecordObject(e, ref, element); });
            }
        }
    });
}

template <class T>
void WriteValue(Encoder& e, const T& v) {
    if constexpr (std::is_same_v<T, bool>)
        e.U8(v ? 1 : 0);
    else if constexpr (std::is_same_v<T, std::int32_t>)
        e.I32(v);
    else if constexpr (std::is_same_v<T, std::int64_t>)
        e.I64(v);
    else if constexpr (std::is_same_v<T, float>)
        e.F32(v);
    else if constexpr (std::is_same_v<T, double>)
        e.F64(v);
    else if constexpr (std::is_same_v<T, BinaryDate>)
        e.I64(v.raw);
    else if constexpr (std::is_same_v<T, std::string>)
        e.StringRecord(v);
    else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (v)
            e.StringRecord(*v);
        else
            e.U8(ObjectNull);
    } else if constexpr (IsSharedRecord<T>::value) {
        if (!v) {
            e.U8(ObjectNull);
            return;
        }
        std::int32_t id = e.NewId();
        e.U8(MemberReference);
        e.I32(id);
        e.Later([&e, record = v.get(), id] { WriteRecordObject(e, id, *record); });
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        std::int32_t id = e.NewId();
        e.U8(MemberReference);
        e.I32(id);
        e.Later([&e, &v, id] {
            e.U8(ArraySingleString);
            e.I32(id);
            e.I32(std::int32_t(v.size()));
            for (const std::string& s : v) e.StringRecord(s);
        });
    } else {
        std::int32_t id = e.NewId();
        e.U8(MemberReference);
        e.I32(id);
        e.Later([&e, &v, id] { WriteList(e, id, v); });
    }
}

struct MemberCollector {
    std::vector<std::string> names;
    std::vector<MemberType> types;
    template <class T>
    void operator()(const char* name, T&) {
        names.emplace_back(name);
        types.push_back(TypeOf<T>());
    }
};

struct MemberWriter {
    Encoder& e;
    template <class T>
    void operator()(const char*, T& v) {
        WriteValue(e, v);
    }
};

template <class T>
void WriteRecordObject(Encoder& e, std::int32_t id, const T& record) {
    // The field lists take a mutable record; writing only reads it.
    T& r = const_cast<T&>(record);
    MemberCollector members;
    r.VisitFields(members);
    e.ClassHeader(id, T::recordName, members.names, members.types, false);
    MemberWriter writer{e};
    r.VisitFields(writer);
}

/// The whole stream for a record and everything it refers to.
template <class T>
std::string WriteBinaryRecord(const T& root) {
    Encoder e;
    WriteRecordObject(e, Encoder::kRootId, root);
    e.Drain();
    return e.Finish();
}

// ---- Reading ----

struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    PrimitiveType primitive = Null;
    std::int64_t integer = 0;
    std::uint64_t unsignedInteger = 0;
    double real = 0;
    std::int32_t ref = 0;
};

struct ClassInfo {
    std::string name;
    std::vector<std::string> names;
    std::vector<MemberType> types;
};

struct Entry {
    enum class Kind : std::uint8_t { Class, Array, String };
    Kind kind = Kind::String;
    std::shared_ptr<const ClassInfo> info;
    std::vector<Value> values;
    std::string text;
};

/// Parses a stream into its objects, checking every length against the input and the limits.
class Decoder {
public:
    Decoder(std::string_view bytes, std::set<std::string> knownClasses);
    /// The root object; throws BinaryRecordError.
    const Entry& Parse();
    const Entry& Get(std::int32_t id) const;
    /// Counts what binding makes: records shared by many references must not multiply past the limits.
    void Spend(std::size_t n) const;

private:
    std::uint8_t U8();
    std::int32_t I32();
    std::int64_t I64();
    std::string Text();
    void Need(std::size_t n) const;
    Value ReadPrimitive(PrimitiveType type);
    MemberType ReadMemberType(BinaryType binary);
    /// Reads one record where a value is expected; nulls beyond the first go to `extraNulls`.
    Value ReadValue(int depth, std::size_t* extraNulls = nullptr);
    /// Reads an object record whose type byte is already read; returns its id.
    std::int32_t ReadObject(std::uint8_t record, int depth);
    std::int32_t ReadClass(std::uint8_t record, int depth);
    std::int32_t ReadArray(std::uint8_t record, int depth);
    void AddValues(std::size_t n);
    std::int32_t Store(std::int32_t id, Entry object);

    std::string_view in;
    std::size_t pos = 0;
    std::set<std::string> known;
    std::map<std::int32_t, Entry> objects;
    std::map<std::int32_t, std::shared_ptr<const ClassInfo>> classes;
    std::set<std::int32_t> libraries;
    std::size_t valueCount = 0;
    mutable std::size_t spent = 0;
    std::int32_t rootId = 0;
};

template <class T>
void Bind(const Decoder& d, const Value& v, T& out, int depth);

struct MemberBinder {
    const Decoder& d;
    const Entry& object;
    int depth;
    template <class T>
    void operator()(const char* name, T& field) {
        auto& names = object.info->names;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return Bind(d, object.values[i], field, depth);
    }
};

const Entry& ClassObject(const Decoder& d, const Value& v, const std::string& name);
std::int64_t Integer(const Value& v, std::int64_t lo, std::int64_t hi);
std::string_view StringValue(const Decoder& d, const Value& v);
/// The elements of an array, or of a generic list's backing array cut to its size.
std::vector<Value> Elements(const Decoder& d, const Value& v, const std::string& listName);

template <class T>
void BindRecord(const Decoder& d, const Entry& object, T& out, int depth) {
    if (depth > kMaxDepth) throw BinaryRecordError("records nest too deeply");
    d.Spend(1);
    MemberBinder binder{d, object, depth + 1};
    out.VisitFields(binder);
}

template <class T>
void Bind(const Decoder& d, const Value& v, T& out, int depth) {
    using K = Value::Kind;
    auto primitive = [&](PrimitiveType want) {
        if (v.kind != K::Primitive || v.primitive != want) throw BinaryRecordError("a member has the wrong type");
    };
    if constexpr (std::is_same_v<T, bool>) {
        primitive(Boolean);
        out = v.integer != 0;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        out = std::int32_t(Integer(v, INT32_MIN, INT32_MAX));
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        out = Integer(v, INT64_MIN, INT64_MAX);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        if (v.kind != K::Primitive || (v.primitive != Single && v.primitive != Double))
            throw BinaryRecordError("a member has the wrong type");
        out = T(v.real);
    } else if constexpr (std::is_same_v<T, BinaryDate>) {
        primitive(DateTime);
        out.raw = v.integer;
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = v.kind == K::Null ? std::string() : std::string(StringValue(d, v));
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (v.kind == K::Null)
            out.reset();
        else
            out = std::string(StringValue(d, v));
    } else if constexpr (IsSharedRecord<T>::value) {
        using R = typename T::element_type;
        if (v.kind == K::Null) {
            out.reset();
            return;
        }
        auto record = std::make_shared<R>();
        BindRecord(d, ClassObject(d, v, R::recordName), *record, depth);
        out = std::move(record);
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        out.clear();
        if (v.kind == K::Null) return;
        std::string listName;
        if constexpr (!std::is_same_v<E, std::string>) listName = ListClassNameOf<E>();
        auto elements = Elements(d, v, listName);
        d.Spend(elements.size());
        for (const Value& element : elements) {
            if constexpr (std::is_same_v<E, std::string> || std::is_same_v<E, std::int32_t>) {
                E item{};
                Bind(d, element, item, depth + 1);
                out.push_back(std::move(item));
            } else {
                // A null entry of a list of records carries nothing: it is dropped.
                if (element.kind == K::Null) continue;
                E item{};
                BindRecord(d, ClassObject(d, element, E::recordName), item, depth + 1);
                out.push_back(std::move(item));
            }
        }
    } else {
        static_assert(sizeof(T) == 0, "no binary record form for this member type");
    }
}

/// The class names a record type may contain, its own included.
template <class T>
void CollectClasses(std::set<std::string>& names);

struct ClassCollector {
    std::set<std::string>& names;
    template <class T>
    void operator()(const char*, T&) {
        if constexpr (IsSharedRecord<T>::value)
            CollectClasses<typename T::element_type>(names);
        else if constexpr (IsVector<T>::value && !std::is_same_v<T, std::vector<std::string>>) {
            using E = typename T::value_type;
            names.insert(ListClassNameOf<E>());
            if constexpr (Described<E>) CollectClasses<E>(names);
        }
    }
};

template <class T>
void CollectClasses(std::set<std::string>& names) {
    if (!names.insert(T::recordName).second) return;
    T probe{};
    ClassCollector collector{names};
    probe.VisitFields(collector);
}

} // namespace nrbf

/// Reads a record written by WriteBinaryRecord, or by anything else that writes the layout; throws
/// BinaryRecordError when the bytes are not a readable record of this type.
template <class T>
T ReadBinaryRecord(std::string_view bytes) {
    std::set<std::string> known;
    nrbf::CollectClasses<T>(known);
    nrbf::Decoder decoder(bytes, std::move(known));
    const nrbf::Entry& root = decoder.Parse();
    if (root.kind != nrbf::Entry::Kind::Class || root.info->name != T::recordName)
        throw BinaryRecordError("the stream holds another class");
    T out{};
    nrbf::BindRecord(decoder, root, out, 0);
    return out;
}

using nrbf::WriteBinaryRecord;

} // namespace gf
