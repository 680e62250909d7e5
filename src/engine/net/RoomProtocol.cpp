#include "engine/net/RoomProtocol.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace gf::rooms {
namespace {

enum class ValueTag : uint8_t { Int = 0, Float = 1, Bool = 2, String = 3, Ints = 4, Floats = 5, Strings = 6 };

class Writer {
public:
    void U8(uint8_t v) { out.push_back(v); }
    void U16(uint16_t v) {
        for (int i = 0; i < 2; ++i) out.push_back(uint8_t(v >> (8 * i)));
    }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(uint32_t(v)); }
    void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void Str(const std::string& s) {
        U16(uint16_t(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }
    void Val(const Value& value) {
        U8(uint8_t(value.index()));
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int32_t>)
                    I32(v);
                else if constexpr (std::is_same_v<T, float>)
                    F32(v);
                else if constexpr (std::is_same_v<T, bool>)
                    Bool(v);
                else if constexpr (std::is_same_v<T, std::string>)
                    Str(v);
                else {
                    U16(uint16_t(v.size()));
                    for (const auto& e : v) {
                        if constexpr (std::is_same_v<T, std::vector<int32_t>>)
                            I32(e);
                        else if constexpr (std::is_same_v<T, std::vector<float>>)
                            F32(e);
                        else
                            Str(e);
                    }
                }
            },
            value);
    }
    void ArgList(const Args& args) {
        U8(uint8_t(args.size()));
        for (const Value& v : args) Val(v);
    }
    void Props(const Properties& props) {
        U8(uint8_t(props.size()));
        for (const auto& [key, v] : props) {
            Str(key);
            Val(v);
        }
    }
    void ActorRecord(const Actor& a) {
        I32(a.number);
        Str(a.user);
        Props(a.properties);
    }

    std::vector<uint8_t> out;
};

class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : in(bytes) {}

    bool ok = true;
    bool Done() const { return ok && at == in.size(); }

    uint8_t U8() {
        if (!Need(1)) return 0;
        return in[at++];
    }
    uint16_t U16() {
        if (!Need(2)) return 0;
        uint16_t v = uint16_t(in[at] | (in[at + 1] << 8));
        at += 2;
        return v;
    }
    uint32_t U32() {
        if (!Need(4)) return 0;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(in[at + i]) << (8 * i);
        at += 4;
        return v;
    }
    int32_t I32() { return int32_t(U32()); }
    float F32() {
        float v = std::bit_cast<float>(U32());
        if (!std::isfinite(v)) Fail();
        return ok ? v : 0.0f;
    }
    bool Bool() {
        uint8_t v = U8();
        if (v > 1) Fail();
        return v == 1;
    }
    std::string Str(size_t bound) {
        uint16_t n = U16();
        if (n > bound || !Need(n)) {
            Fail();
            return {};
        }
        std::string s(reinterpret_cast<const char*>(in.data() + at), n);
        at += n;
        return s;
    }
    /// A count no larger than the bound nor than what is left at the smallest element size.
    size_t Count(size_t n, size_t bound, size_t elementSize) {
        if (n > bound || n * elementSize > in.size() - at) {
            Fail();
            return 0;
        }
        return n;
    }
    Value Val() {
        uint8_t tag = U8();
        if (!ok) return 0;
        switch (ValueTag(tag)) {
        case ValueTag::Int:
            return I32();
        case ValueTag::Float:
            return F32();
        case ValueTag::Bool:
            return Bool();
        case ValueTag::String:
            return Str(kMaxString);
        case ValueTag::Ints: {
            std::vector<int32_t> v(Count(U16(), kMaxArray, 4));
            for (auto& e : v) e = I32();
            return v;
        }
        case ValueTag::Floats: {
            std::vector<float> v(Count(U16(), kMaxArray, 4));
            for (auto& e : v) e = F32();
            return v;
        }
        case ValueTag::Strings: {
            std::vector<std::string> v(Count(U16(), kMaxArray, 2));
            for (auto& e : v) e = Str(kMaxString);
            return v;
        }
        }
        Fail();
        return 0;
    }
    Args ArgList() {
        Args args(Count(U8(), kMaxArgs, 2));
        for (auto& v : args) v = Val();
        return args;
    }
    Properties Props() {
        Properties props;
        size_t n = Count(U8(), kMaxProperties, 4);
        for (size_t i = 0; i < n && ok; ++i) {
            std::string key = Str(kMaxName);
            Value v = Val();
            // Keys come sorted and once each, as they are written: one packet has one reading.
            if (key.empty() || (!props.empty() && key <= props.rbegin()->first)) {
                Fail();
                break;
            }
            props.emplace_hint(props.end(), std::move(key), std::move(v));
        }
        return props;
    }
    Actor ActorRecord() {
        Actor a;
        a.number = I32();
        a.user = Str(kMaxName);
        a.properties = Props();
        return a;
    }
    void Fail() { ok = false; }

private:
    bool Need(size_t n) {
        if (!ok || n > in.size() - at) {
            ok = false;
            return false;
        }
        return true;
    }

    std::span<const uint8_t> in;
    size_t at = 0;
};

void Write(Writer& w, const Hello& m) {
    w.U16(m.version);
    w.Str(m.token);
}
void Write(Writer& w, const CreateRoom& m) {
    w.U8(m.maxPlayers);
    w.Bool(m.visible);
    w.Bool(m.open);
    w.Props(m.properties);
    w.U8(uint8_t(m.lobbyProperties.size()));
    for (const auto& p : m.lobbyProperties) w.Str(p);
}
void Write(Writer& w, const JoinRoom& m) {
    w.Str(m.room);
}
void Write(Writer& w, const JoinRandom& m) {
    w.U8(m.expectedMaxPlayers);
    w.Str(m.filter);
}
void Write(Writer&, const LeaveRoom&) {}
void Write(Writer& w, const SetRoomProperties& m) {
    w.Props(m.properties);
    w.U8(uint8_t((m.open ? 1 : 0) | (m.open.value_or(false) ? 2 : 0) | (m.visible ? 4 : 0) |
                 (m.visible.value_or(false) ? 8 : 0)));
}
void Write(Writer& w, const SetActorProperties& m) {
    w.Props(m.properties);
}
void Write(Writer& w, const SendCall& m) {
    w.U8(uint8_t(m.target));
    w.U32(m.view);
    w.Str(m.name);
    w.ArgList(m.args);
}
void Write(Writer& w, const SendInstantiate& m) {
    w.U32(m.view);
    w.Str(m.path);
    w.ArgList(m.data);
}
void Write(Writer& w, const SendDestroy& m) {
    w.U32(m.view);
}
void Write(Writer& w, const SendLoadLevel& m) {
    w.Str(m.level);
}
void WritePoseValues(Writer& w, const std::vector<float>& values) {
    w.U8(uint8_t(values.size()));
    for (float v : values) w.F32(v);
}
void Write(Writer& w, const SendPose& m) {
    w.U32(m.view);
    w.U32(m.sequence);
    w.U32(m.timeMs);
    WritePoseValues(w, m.values);
}
void Write(Writer& w, const Welcome& m) {
    w.Str(m.user);
}
void Write(Writer& w, const Refused& m) {
    w.U8(m.request);
    w.U16(uint16_t(m.code));
    w.Str(m.message);
}
void Write(Writer& w, const Joined& m) {
    w.Str(m.room);
    w.I32(m.actor);
    w.I32(m.master);
    w.U8(m.maxPlayers);
    w.Bool(m.open);
    w.Bool(m.visible);
    w.Bool(m.created);
    w.Props(m.properties);
    w.U8(uint8_t(m.actors.size()));
    for (const Actor& a : m.actors) w.ActorRecord(a);
}
void Write(Writer& w, const ActorEntered& m) {
    w.ActorRecord(m.actor);
}
void Write(Writer& w, const ActorLeft& m) {
    w.I32(m.actor);
    w.I32(m.master);
}
void Write(Writer&, const LeftRoom&) {}
void Write(Writer& w, const RoomChanged& m) {
    w.Props(m.properties);
    w.Bool(m.open);
    w.Bool(m.visible);
}
void Write(Writer& w, const ActorChanged& m) {
    w.I32(m.actor);
    w.Props(m.properties);
}
void Write(Writer& w, const Call& m) {
    w.I32(m.sender);
    w.U32(m.view);
    w.Str(m.name);
    w.ArgList(m.args);
}
void Write(Writer& w, const Instantiated& m) {
    w.I32(m.owner);
    w.U32(m.view);
    w.Str(m.path);
    w.ArgList(m.data);
}
void Write(Writer& w, const Destroyed& m) {
    w.U32(m.view);
}
void Write(Writer& w, const LoadLevel& m) {
    w.I32(m.sender);
    w.Str(m.level);
}
void Write(Writer& w, const Pose& m) {
    w.I32(m.sender);
    w.U32(m.view);
    w.U32(m.sequence);
    w.U32(m.timeMs);
    WritePoseValues(w, m.values);
}

void Read(Reader& r, Hello& m) {
    m.version = r.U16();
    m.token = r.Str(kMaxString);
}
void Read(Reader& r, CreateRoom& m) {
    m.maxPlayers = r.U8();
    m.visible = r.Bool();
    m.open = r.Bool();
    m.properties = r.Props();
    m.lobbyProperties.resize(r.Count(r.U8(), kMaxProperties, 2));
    for (auto& p : m.lobbyProperties) p = r.Str(kMaxName);
}
void Read(Reader& r, JoinRoom& m) {
    m.room = r.Str(kMaxName);
}
void Read(Reader& r, JoinRandom& m) {
    m.expectedMaxPlayers = r.U8();
    m.filter = r.Str(kMaxFilter);
}
void Read(Reader&, LeaveRoom&) {}
void Read(Reader& r, SetRoomProperties& m) {
    m.properties = r.Props();
    uint8_t flags = r.U8();
    // A value without its presence bit would be read as absent and written back otherwise.
    if ((flags & ~0x0f) || ((flags & 2) && !(flags & 1)) || ((flags & 8) && !(flags & 4))) r.Fail();
    if (flags & 1) m.open = (flags & 2) != 0;
    if (flags & 4) m.visible = (flags & 8) != 0;
}
void Read(Reader& r, SetActorProperties& m) {
    m.properties = r.Props();
}
void Read(Reader& r, SendCall& m) {
    uint8_t target = r.U8();
    if (target > uint8_t(Target::OthersBuffered)) r.Fail();
    m.target = Target(target);
    m.view = r.U32();
    m.name = r.Str(kMaxName);
    m.args = r.ArgList();
}
void Read(Reader& r, SendInstantiate& m) {
    m.view = r.U32();
    m.path = r.Str(kMaxString);
    m.data = r.ArgList();
}
void Read(Reader& r, SendDestroy& m) {
    m.view = r.U32();
}
void Read(Reader& r, SendLoadLevel& m) {
    m.level = r.Str(kMaxString);
}
std::vector<float> ReadPoseValues(Reader& r) {
    std::vector<float> values(r.Count(r.U8(), kMaxPoseValues, 4));
    for (float& v : values) v = r.F32();
    return values;
}
void Read(Reader& r, SendPose& m) {
    m.view = r.U32();
    m.sequence = r.U32();
    m.timeMs = r.U32();
    m.values = ReadPoseValues(r);
}
void Read(Reader& r, Welcome& m) {
    m.user = r.Str(kMaxName);
}
void Read(Reader& r, Refused& m) {
    m.request = r.U8();
    m.code = Refusal(int16_t(r.U16()));
    m.message = r.Str(kMaxString);
}
void Read(Reader& r, Joined& m) {
    m.room = r.Str(kMaxName);
    m.actor = r.I32();
    m.master = r.I32();
    m.maxPlayers = r.U8();
    m.open = r.Bool();
    m.visible = r.Bool();
    m.created = r.Bool();
    m.properties = r.Props();
    m.actors.resize(r.Count(r.U8(), kMaxActors, 7));
    for (auto& a : m.actors) a = r.ActorRecord();
}
void Read(Reader& r, ActorEntered& m) {
    m.actor = r.ActorRecord();
}
void Read(Reader& r, ActorLeft& m) {
    m.actor = r.I32();
    m.master = r.I32();
}
void Read(Reader&, LeftRoom&) {}
void Read(Reader& r, RoomChanged& m) {
    m.properties = r.Props();
    m.open = r.Bool();
    m.visible = r.Bool();
}
void Read(Reader& r, ActorChanged& m) {
    m.actor = r.I32();
    m.properties = r.Props();
}
void Read(Reader& r, Call& m) {
    m.sender = r.I32();
    m.view = r.U32();
    m.name = r.Str(kMaxName);
    m.args = r.ArgList();
}
void Read(Reader& r, Instantiated& m) {
    m.owner = r.I32();
    m.view = r.U32();
    m.path = r.Str(kMaxString);
    m.data = r.ArgList();
}
void Read(Reader& r, Destroyed& m) {
    m.view = r.U32();
}
void Read(Reader& r, LoadLevel& m) {
    m.sender = r.I32();
    m.level = r.Str(kMaxString);
}
void Read(Reader& r, Pose& m) {
    m.sender = r.I32();
    m.view = r.U32();
    m.sequence = r.U32();
    m.timeMs = r.U32();
    m.values = ReadPoseValues(r);
}

template <size_t I = 0>
std::optional<Message> ReadKind(Reader& r, size_t kind) {
    if constexpr (I < std::variant_size_v<Message>) {
        if (kind == I) {
            std::variant_alternative_t<I, Message> m;
            Read(r, m);
            if (!r.Done()) return std::nullopt;
            return Message(std::in_place_index<I>, std::move(m));
        }
        return ReadKind<I + 1>(r, kind);
    } else {
        return std::nullopt;
    }
}

} // namespace

std::vector<uint8_t> Encode(const Message& message) {
    Writer w;
    w.U8(uint8_t(message.index()));
    std::visit([&](const auto& m) { Write(w, m); }, message);
    return std::move(w.out);
}

std::optional<Message> Decode(std::span<const uint8_t> packet) {
    if (packet.empty() || packet.size() > kMaxPacket) return std::nullopt;
    Reader r(packet);
    size_t kind = r.U8();
    return ReadKind(r, kind);
}

} // namespace gf::rooms
