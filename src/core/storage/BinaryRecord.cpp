/*
 * Writes and reads the byte layout for record graphs and checks parsed values for binding. The
 * encoder emits the header and the library on construction; what a record refers to by id is
 * queued and written by Drain, which has to run before Finish. The decoder works in two stages:
 * Parse fills a table of objects by id, and only then does binding follow the references through
 * Get and the helpers at the end. Malformed input at either stage ends in a BinaryRecordError.
 */
#include "core/storage/BinaryRecord.h"

namespace gf::nrbf {
namespace {

// The root object takes id 1 and the library 2, so NewId hands out ids from 3 on and none of them
// collide.
constexpr std::int32_t kLibraryId = 2;

// Being noreturn, it can end a function or a switch branch that would otherwise owe a value.
[[noreturn]] void Fail(const std::string& why) {
    throw BinaryRecordError(why);
}

// The types that can stand as a value: 4 is a gap in the enumeration, and Null and PrimitiveString
// lie above UInt64, so all three are refused.
bool IsValuePrimitive(std::uint8_t t) {
    return t >= Boolean && t <= UInt64 && t != 4;
}

} // namespace

// The closing brackets match the two that end kListPrefix. The encoder writes this exact string
// and the decoder compares against it, so a changed spelling would make lists in existing saves
// unreadable.
std::string ListClassName(const std::string& element) {
    return std::string(kListPrefix) + element + "]]";
}

// ---- Encoder ----

Encoder::Encoder() : nextId(kLibraryId + 1), libraryId(kLibraryId) {
    // The header is the root id, a header id of -1 and version 1.0. The library record follows at
    // once because class records name it by id, and the decoder refuses a library it has not yet
    // seen.
    U8(SerializedStreamHeader);
    I32(kRootId);
    I32(-1);
    I32(1);
    I32(0);
    U8(BinaryLibrary);
    I32(libraryId);
    Text(kLibraryName);
}

std::string Encoder::Finish() {
    U8(MessageEnd);
    // The buffer is moved out, so the encoder is finished after this call.
    return std::move(out);
}

void Encoder::I32(std::int32_t v) {
    // Low byte first, whatever the host's byte order: 258 becomes 02 01 00 00. The shift works on
    // the unsigned value so that negative numbers keep their bit pattern.
    auto u = std::uint32_t(v);
    for (int i = 0; i < 4; ++i) U8(std::uint8_t(u >> (8 * i)));
}

void Encoder::I64(std::int64_t v) {
    auto u = std::uint64_t(v);
    for (int i = 0; i < 8; ++i) U8(std::uint8_t(u >> (8 * i)));
}

void Encoder::F32(float v) {
    std::uint32_t u;
    // Copies the bits unchanged, so every float, NaN included, travels as its 32-bit pattern.
    std::memcpy(&u, &v, 4);
    I32(std::int32_t(u));
}

void Encoder::F64(double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    I64(std::int64_t(u));
}

void Encoder::Text(std::string_view text) {
    // Length in bytes, seven bits at a time, low bits first.
    auto n = std::uint32_t(text.size());
    // A length of 300 gives 0xac, its low seven bits with the continuation bit, then 0x02. The
    // test comes last so that an empty string still writes its one zero length byte.
    do {
        std::uint8_t b = n & 0x7f;
        n >>= 7;
        U8(n ? b | 0x80 : b);
    } while (n);
    out.append(text);
}

void Encoder::Drain() {
    while (!queue.empty()) {
        // The task leaves the queue before it runs because it may queue more, as a list of records
        // does for its elements. The loop goes on until those are written too.
        auto write = std::move(queue.front());
        queue.pop_front();
        write();
    }
}

void Encoder::StringRecord(std::string_view text) {
    U8(BinaryObjectString);
    // Each string gets its own id, so equal strings are written in full each time and never
    // shared.
    I32(NewId());
    Text(text);
}

void Encoder::ClassHeader(std::int32_t id, const std::string& name, const std::vector<std::string>& names,
                          const std::vector<MemberType>& types, bool system) {
    // The id stored for a class is that of the first object written with it. If objects 5 and 6
    // share a class, 5 carries the full description and 6 only points back to 5. Names and types
    // are ignored the second time, so one class name must always come with the same members.
    if (auto known = classIds.find(name); known != classIds.end()) {
        U8(ClassWithId);
        I32(id);
        I32(known->second);
        return;
    }
    classIds[name] = id;
    U8(system ? SystemClassWithMembersAndTypes : ClassWithMembersAndTypes);
    I32(id);
    Text(name);
    I32(std::int32_t(names.size()));
    for (auto& n : names) Text(n);
    // All type bytes come first and the details follow in a second pass; ReadClass reads them in
    // the same two passes. Strings and string arrays have no details.
    for (auto& t : types) U8(t.binary);
    for (auto& t : types) {
        if (t.binary == Primitive || t.binary == PrimitiveArray) U8(t.primitive);
        if (t.binary == SystemClass || t.binary == Class) Text(t.className);
        if (t.binary == Class) I32(libraryId);
    }
    if (!system) I32(libraryId);
}

// ---- Decoder ----

Decoder::Decoder(std::string_view bytes, std::set<std::string> knownClasses)
    : in(bytes), known(std::move(knownClasses)) {}

void Decoder::Need(std::size_t n) const {
    // pos never passes the end, so the subtraction cannot wrap; adding n to pos instead could
    // overflow.
    if (n > in.size() - pos) Fail("the stream ends early");
}

std::uint8_t Decoder::U8() {
    Need(1);
    return std::uint8_t(in[pos++]);
}

std::int32_t Decoder::I32() {
    Need(4);
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= std::uint32_t(std::uint8_t(in[pos++])) << (8 * i);
    return std::int32_t(u);
}

std::int64_t Decoder::I64() {
    Need(8);
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= std::uint64_t(std::uint8_t(in[pos++])) << (8 * i);
    return std::int64_t(u);
}

std::string Decoder::Text() {
    std::uint32_t n = 0;
    for (int shift = 0;; shift += 7) {
        if (shift > 28) Fail("a string length is malformed");
        std::uint8_t b = U8();
        // The fifth byte supplies bits 28 and up. Capping it at 7 keeps the length within 31 bits
        // and also rules out a sixth byte.
        if (shift == 28 && b > 0x07) Fail("a string length is malformed");
        n |= std::uint32_t(b & 0x7f) << shift;
        if (!(b & 0x80)) break;
    }
    // The limit and the remaining input are both checked before the string is allocated.
    if (n > kMaxStringBytes) Fail("a string is too long");
    Need(n);
    std::string s(in.substr(pos, n));
    pos += n;
    return s;
}

void Decoder::AddValues(std::size_t n) {
    // Called before the values are read, so a huge declared count fails early. valueCount never
    // exceeds the limit, which keeps the subtraction from wrapping.
    if (n > kMaxValues - valueCount) Fail("the stream holds too many values");
    valueCount += n;
}

Value Decoder::ReadPrimitive(PrimitiveType type) {
    Value v;
    v.kind = Value::Kind::Primitive;
    v.primitive = type;
    // Every type must consume its exact bytes, even those no member binds to, such as Decimal and
    // TimeSpan; otherwise the next record would be read from the wrong place.
    switch (type) {
    case Boolean:
    case Byte:
        v.integer = U8();
        break;
    case SByte:
        v.integer = std::int8_t(U8());
        break;
    case Char: {
        // One UTF-8 encoded character.
        std::uint8_t lead = U8();
        int extra = lead < 0x80 ? 0 : lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : -1;
        if (extra < 0) Fail("a character is malformed");
        v.integer = lead;
        for (int i = 0; i < extra; ++i) v.integer = (v.integer << 6) | (U8() & 0x3f);
        break;
    }
    case Decimal:
        v.real = std::strtod(Text().c_str(), nullptr);
        break;
    case Double: {
        std::uint64_t u = std::uint64_t(I64());
        std::memcpy(&v.real, &u, 8);
        break;
    }
    case Single: {
        std::uint32_t u = std::uint32_t(I32());
        float f;
        std::memcpy(&f, &u, 4);
        v.real = f;
        break;
    }
    case Int16:
        v.integer = std::int16_t(std::uint16_t(U8() | (U8() << 8)));
        break;
    case UInt16:
        v.integer = std::uint16_t(U8() | (U8() << 8));
        break;
    case Int32:
        v.integer = I32();
        break;
    case UInt32:
        // The cast keeps large values positive: 0xffffffff becomes 4294967295, not -1.
        v.integer = std::uint32_t(I32());
        break;
    case Int64:
    case TimeSpan:
    case DateTime:
        v.integer = I64();
        break;
    case UInt64:
        // Above INT64_MAX the signed copy turns negative, so the unsigned value is kept for
        // Integer to test.
        v.unsignedInteger = std::uint64_t(I64());
        v.integer = std::int64_t(v.unsignedInteger);
        break;
    default:
        Fail("an unknown primitive type");
    }
    return v;
}

MemberType Decoder::ReadMemberType(BinaryType binary) {
    MemberType t;
    t.binary = binary;
    switch (binary) {
    case nrbf::Primitive:
    case PrimitiveArray:
        t.primitive = PrimitiveType(U8());
        if (!IsValuePrimitive(t.primitive)) Fail("an unknown primitive type");
        break;
    case String:
    case Object:
    case ObjectArray:
    case StringArray:
        break;
    case SystemClass:
        t.className = Text();
        break;
    case Class:
        t.className = Text();
        // The class name is not checked against the known classes here; that happens in ReadClass
        // when an object of the class arrives.
        if (!libraries.count(I32())) Fail("a member names an undeclared library");
        break;
    default:
        Fail("an unknown member type");
    }
    return t;
}

std::int32_t Decoder::Store(std::int32_t id, Entry object) {
    // Ids are unique across strings, arrays and classes. An object is stored only after its
    // contents are read, so nested objects enter the table before their container.
    if (id == 0 || !objects.emplace(id, std::move(object)).second) Fail("an object id is repeated or zero");
    return id;
}

const Entry& Decoder::Get(std::int32_t id) const {
    // Meant for use after parsing, when references to objects that come later in the stream can be
    // resolved as well.
    auto found = objects.find(id);
    if (found == objects.end()) Fail("a reference to a missing object");
    return found->second;
}

void Decoder::Spend(std::size_t n) const {
    // Parsing counts a shared object once, binding counts it at each use. A list of 1000
    // references to one record with a 100-element list costs over 100000 here and fails at the
    // limit of 65536.
    if (n > kMaxValues - spent) Fail("the record would grow too large");
    spent += n;
}

Value Decoder::ReadValue(int depth, std::size_t* extraNulls) {
    if (depth > kMaxDepth) Fail("records nest too deeply");
    // Loops only to step over library records, which may stand in front of the value.
    for (;;) {
        std::uint8_t record = U8();
        Value v;
        switch (record) {
        case BinaryLibrary: {
            std::int32_t id = I32();
            Text();
            libraries.insert(id);
            continue;
        }
        case ObjectNull:
            return v;
        case ObjectNullMultiple256:
        case ObjectNullMultiple: {
            std::int64_t n = record == ObjectNullMultiple256 ? U8() : I32();
            // Class members pass no extraNulls, since a run there would cover several members at
            // once.
            if (!extraNulls || n < 1) Fail("a run of nulls outside an array");
            *extraNulls = std::size_t(n - 1);
            return v;
        }
        case MemberReference:
            v.kind = Value::Kind::Reference;
            v.ref = I32();
            return v;
        case MemberPrimitiveTyped: {
            auto type = PrimitiveType(U8());
            if (!IsValuePrimitive(type)) Fail("an unknown primitive type");
            return ReadPrimitive(type);
        }
        default:
            v.kind = Value::Kind::Reference;
            // An object written in place is stored and returned as a reference, so binding sees no
            // difference between it and one written later.
            v.ref = ReadObject(record, depth + 1);
            return v;
        }
    }
}

std::int32_t Decoder::ReadObject(std::uint8_t record, int depth) {
    if (depth > kMaxDepth) Fail("records nest too deeply");
    switch (record) {
    case BinaryObjectString: {
        std::int32_t id = I32();
        Entry s;
        s.text = Text();
        return Store(id, std::move(s));
    }
    case ClassWithId:
    case SystemClassWithMembersAndTypes:
    case ClassWithMembersAndTypes:
        return ReadClass(record, depth);
    case BinaryArray:
    case ArraySinglePrimitive:
    case ArraySingleObject:
    case ArraySingleString:
        return ReadArray(record, depth);
    case SystemClassWithMembers:
    case ClassWithMembers:
        // Without the types there is no telling how many bytes each member takes, so the record
        // cannot even be skipped.
        Fail("a class without member types");
    default:
        Fail("an unexpected record");
    }
}

std::int32_t Decoder::ReadClass(std::uint8_t record, int depth) {
    std::int32_t id = I32();
    std::shared_ptr<const ClassInfo> info;
    if (record == ClassWithId) {
        auto found = classes.find(I32());
        if (found == classes.end()) Fail("a class refers to missing metadata");
        info = found->second;
    } else {
        auto made = std::make_shared<ClassInfo>();
        made->name = Text();
        // Tested before the members are read, so a class outside the expected set ends the parse
        // at its name.
        if (!known.count(made->name)) Fail("an unknown class: " + made->name);
        std::int32_t count = I32();
        if (count < 0 || std::size_t(count) > kMaxMembers) Fail("a class has too many members");
        for (std::int32_t i = 0; i < count; ++i) made->names.push_back(Text());
        std::vector<BinaryType> binaries;
        for (std::int32_t i = 0; i < count; ++i) binaries.push_back(BinaryType(U8()));
        for (auto b : binaries) made->types.push_back(ReadMemberType(b));
        // Only the non-system form ends with a library id; the short circuit keeps the other from
        // reading four bytes too many.
        if (record == ClassWithMembersAndTypes && !libraries.count(I32())) Fail("a class in an undeclared library");
        info = made;
        // Registered before the members are read, because a nested object of the same class may
        // already refer to this id.
        classes[id] = info;
    }
    AddValues(info->names.size());
    Entry object;
    object.kind = Entry::Kind::Class;
    object.info = info;
    // One value is pushed per type, which keeps values parallel to names; MemberBinder and
    // Elements index both with the same i. Primitives have no record byte of their own and are
    // read directly.
    for (auto& type : info->types)
        object.values.push_back(type.binary == nrbf::Primitive ? ReadPrimitive(type.primitive) : ReadValue(depth));
    return Store(id, std::move(object));
}

std::int32_t Decoder::ReadArray(std::uint8_t record, int depth) {
    std::int32_t id = I32();
    MemberType element;
    if (record == BinaryArray) {
        if (U8() != 0) Fail("only single-dimensional arrays are read");
        if (I32() != 1) Fail("only single-dimensional arrays are read");
    }
    std::int32_t length = I32();
    if (length < 0) Fail("a negative array length");
    if (record == BinaryArray)
        element = ReadMemberType(BinaryType(U8()));
    else if (record == ArraySinglePrimitive)
        element = ReadMemberType(nrbf::Primitive);
    else
        element.binary = record == ArraySingleString ? String : Object;
    AddValues(std::size_t(length));
    Entry array;
    array.kind = Entry::Kind::Array;
    // The reservation is capped by the bytes left, as a short input can declare a long array.
    array.values.reserve(std::min<std::size_t>(std::size_t(length), in.size() - pos));
    while (array.values.size() < std::size_t(length)) {
        if (element.binary == nrbf::Primitive) {
            array.values.push_back(ReadPrimitive(element.primitive));
            continue;
        }
        std::size_t nulls = 0;
        array.values.push_back(ReadValue(depth, &nulls));
        // With length 5, one string and then a run of 4 nulls, ReadValue returns the first null
        // and leaves 3. The array then holds 2, the 3 just fit, and resize adds them as null
        // values.
        if (nulls > std::size_t(length) - array.values.size()) Fail("a run of nulls past the end of an array");
        array.values.resize(array.values.size() + nulls);
    }
    return Store(id, std::move(array));
}

const Entry& Decoder::Parse() {
    if (in.size() > kMaxInputBytes) Fail("the stream is too large");
    if (U8() != SerializedStreamHeader) Fail("no stream header");
    rootId = I32();
    I32();
    // The two reads happen in order, major version then minor, because the right side of the test
    // runs only after the left.
    if (I32() != 1 || I32() != 0) Fail("an unknown stream version");
    for (;;) {
        std::uint8_t record = U8();
        // Bytes after the end record are ignored; a stream without one fails when the input runs
        // out.
        if (record == MessageEnd) break;
        if (record == BinaryLibrary) {
            std::int32_t id = I32();
            Text();
            libraries.insert(id);
            continue;
        }
        ReadObject(record, 0);
    }
    // Looked up last, since the root may stand anywhere in the stream. The reference points into
    // the decoder's table and lives only as long as the decoder.
    return Get(rootId);
}

// ---- Binding helpers ----

const Entry& ClassObject(const Decoder& d, const Value& v, const std::string& name) {
    // Null fails here too, so callers with optional records test for it first.
    if (v.kind != Value::Kind::Reference) Fail("a member has the wrong type");
    const Entry& object = d.Get(v.ref);
    if (object.kind != Entry::Kind::Class || object.info->name != name) Fail("a member holds another class");
    return object;
}

std::int64_t Integer(const Value& v, std::int64_t lo, std::int64_t hi) {
    if (v.kind != Value::Kind::Primitive) Fail("a member has the wrong type");
    // Any integer width is accepted as long as the value fits: a Byte may fill an int32 member,
    // while an Int64 of 5000000000 fails its range.
    switch (v.primitive) {
    case Byte:
    case SByte:
    case Int16:
    case UInt16:
    case Int32:
    case UInt32:
    case Int64:
        break;
    case UInt64:
        if (v.unsignedInteger > std::uint64_t(INT64_MAX)) Fail("a number is out of range");
        break;
    default:
        Fail("a member has the wrong type");
    }
    if (v.integer < lo || v.integer > hi) Fail("a number is out of range");
    return v.integer;
}

std::string_view StringValue(const Decoder& d, const Value& v) {
    // Null is refused as well; Bind handles it beforehand. The view returned points into the
    // decoder's entry, so it must be copied to outlive it.
    if (v.kind != Value::Kind::Reference) Fail("a member has the wrong type");
    const Entry& object = d.Get(v.ref);
    if (object.kind != Entry::Kind::String) Fail("a member has the wrong type");
    return object.text;
}

std::vector<Value> Elements(const Decoder& d, const Value& v, const std::string& listName) {
    if (v.kind != Value::Kind::Reference) Fail("a member has the wrong type");
    const Entry& object = d.Get(v.ref);
    // A plain array is accepted even where a list is expected. An empty listName, used for string
    // vectors, allows nothing else.
    if (object.kind == Entry::Kind::Array) return object.values;
    if (object.kind != Entry::Kind::Class || listName.empty() || object.info->name != listName)
        Fail("a member holds another class");
    const Value* items = nullptr;
    const Value* size = nullptr;
    for (std::size_t i = 0; i < object.info->names.size(); ++i) {
        if (object.info->names[i] == "_items") items = &object.values[i];
        if (object.info->names[i] == "_size") size = &object.values[i];
    }
    if (!items || !size) Fail("a list without its items");
    if (items->kind == Value::Kind::Null) return {};
    if (items->kind != Value::Kind::Reference) Fail("a list without its items");
    const Entry& array = d.Get(items->ref);
    if (array.kind != Entry::Kind::Array) Fail("a list without its items");
    // A backing array may have spare slots: with 4 slots and a size of 3, the first 3 are
    // returned. A negative size, or one beyond the array, fails in Integer.
    auto count = std::size_t(Integer(*size, 0, std::int64_t(array.values.size())));
    return {array.values.begin(), array.values.begin() + std::ptrdiff_t(count)};
}

} // namespace gf::nrbf
