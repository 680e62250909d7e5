#pragma once
// The persistent realtime object's controller. While it exists a race scene is never stand-alone: races
// are started and reported by the game modes. No realtime room service is linked yet, so it is never
// connected and every race runs offline.
//
//   <Node name="Realtime"><PhotonController/></Node>   (once, in the first scene; it stays across loads)

#include "engine/scene/Behaviour.h"

namespace gf {

class PhotonController final : public Behaviour {
public:
    static inline Ref<PhotonController> Instance;

    bool IsConnected() const { return false; }
    bool IsConnectedAndReady() const { return false; }
    /// Nothing to leave while never connected.
    void DisconnectFromPhoton() {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace gf
