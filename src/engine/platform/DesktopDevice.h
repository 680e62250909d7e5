#pragma once
// The desktop's device services. Shared pictures are saved in the data folder and their place reported.

#include "engine/platform/Device.h"

#include <filesystem>
#include <functional>

namespace gf {

class DesktopDevice final : public Device {
public:
    explicit DesktopDevice(std::filesystem::path dataFolder);

    /// Hands an accepted address to the system; SDL_OpenURL by default. Tests set their own.
    std::function<bool(const std::string&)> opener;
    /// Ends the application; by default it posts a quit event to the window's queue.
    std::function<void()> quitter;

    std::string DeviceId() override;
    std::string Language() override;
    std::string OperatingSystem() override;
    std::vector<NetworkInterface> NetworkInterfaces() override;
    Pending<ShareResult> SharePicture(const Picture& picture, const std::string& text) override;
    bool OpenAddress(const std::string& address) override;
    bool CopyText(const std::string& text) override;
    void Quit() override;

    bool QuitRequested() const { return quitRequested; }

private:
    std::filesystem::path dataFolder;
    std::string deviceId;
    bool quitRequested = false;
};

} // namespace gf
