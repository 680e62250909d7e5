#pragma once
// The overlay's loading bar. In "data" mode it creeps up by itself while the start-up waits for the
// server; in plain mode ("") its caller sets the progress. The bar never moves back unless forced.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"

#include <string>

namespace gf {

class PresentationLoading final : public Behaviour {
public:
    static constexpr const char* LOADING_TAG = "Loading";
    /// The splash logo, which gives way to the bar.
    static constexpr const char* PRESENTATION_LOGO_TAG = "PresentationLogo";
    static constexpr const char* DATA_TYPE = "data";

    static inline Ref<PresentationLoading> data;

    /// A filled image: its fill amount 0..1 is the bar.
    Ref<Image> progressFill;
    /// Where the "data" creep stops, and how fast it goes (progress a second).
    float dataProgressPercentage = 0.5f;
    float dataProgressSpeed = 0.4f;
    FIELDS(progressFill, dataProgressPercentage, dataProgressSpeed)

    /// Set once the show tween has ended.
    bool loading = false;
    float loadingProgress = 0;
    /// "data" or "".
    std::string type;

    /// Shows the bar from empty in the given mode; a bar already shown keeps its progress and mode.
    Task<> Show(std::string type);
    Task<> Hide();
    /// Ends the "data" creep; sets the progress when forced or higher than now.
    void SetProgress(float value, bool force);
    float LoadingProgress() const { return loadingProgress; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};

} // namespace gf
