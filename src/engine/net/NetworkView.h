#pragma once
// A network view: the identity of one object across the machines of a room. Every machine knows it by the
// same view id and the same owner; remote calls go to a view's handlers by name, with their true sender,
// and the owner's serialize callback sends its pose at the room's send rate while the copies read it.
//
// A view in a scene's content carries a fixed id below rooms::kViewsPerActor, shared by every machine;
// objects made through Instantiate get ids their owner hands out.
//
//   <NetworkView viewID="1"/>

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/net/RoomProtocol.h"
#include "engine/scene/Behaviour.h"

#include <functional>
#include <map>
#include <string>

namespace gf {

class Node;
class RoomClient;

using RpcTarget = rooms::Target;

/// One remote call as its handler sees it, with typed reads that answer null for a missing argument or
/// one of another type, and for numbers that are not finite.
struct NetCall {
    /// The actor that sent it, as the room service vouches; never what the message says of itself.
    int sender = 0;
    const rooms::Args& args;

    std::optional<int32_t> Int(std::size_t i) const { return Get<int32_t>(i); }
    std::optional<bool> Bool(std::size_t i) const { return Get<bool>(i); }
    std::optional<float> Float(std::size_t i) const;
    const std::string* Text(std::size_t i) const { return Ptr<std::string>(i); }
    const std::vector<int32_t>* Ints(std::size_t i) const { return Ptr<std::vector<int32_t>>(i); }
    const std::vector<std::string>* Texts(std::size_t i) const { return Ptr<std::vector<std::string>>(i); }

private:
    template <class T>
    std::optional<T> Get(std::size_t i) const {
        if (i >= args.size()) return std::nullopt;
        if (auto* v = std::get_if<T>(&args[i])) return *v;
        return std::nullopt;
    }
    template <class T>
    const T* Ptr(std::size_t i) const {
        return i < args.size() ? std::get_if<T>(&args[i]) : nullptr;
    }
};

/// The pose a view's owner sends, newest wins.
struct NetPose {
    Vec2 position;
    float rotation = 0;
    Vec2 velocity;
    float angularVelocity = 0;
};

class NetworkView final : public Behaviour {
public:
    int viewID = 0;
    FIELDS(viewID)

    /// The actor that owns the object; 0 for a scene view, which the room's master speaks for.
    int ownerActor = 0;
    /// The template path the object was made from; "" for a scene view.
    std::string prefab;

    /// The owner's machine simulates the object.
    bool IsMine() const;
    bool IsSceneView() const { return ownerActor == 0; }

    /// Registers the handler of a remote call by name; a second registration replaces the first.
    void On(const std::string& method, std::function<void(const NetCall&)> handler);
    /// Sends a call; dropped while not in a room. The All targets also run it here, in the room's order.
    void RPC(const std::string& method, RpcTarget target, rooms::Args args = {});

    /// The owner's pose to send; unset: nothing is sent.
    std::function<NetPose()> onSerialize;
    /// A copy's newest pose, with the owner's send time in seconds.
    std::function<void(const NetPose&, double sentTime)> onDeserialize;

    static NetworkView* Find(int viewId);
    /// Gives the view its id on every machine; a scene view's comes from its content.
    void SetViewId(int id);

    /// The client every view sends through unless one is given; the realtime controller sets it.
    static inline RoomClient* defaultClient = nullptr;
    /// This view's own client, for a machine that holds several (tests).
    RoomClient* client = nullptr;

    /// The room delivered a call for this view.
    void Receive(const std::string& method, int sender, const rooms::Args& args);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::map<std::string, std::function<void(const NetCall&)>, std::less<>> handlers;
    bool registered = false;
};

} // namespace gf
