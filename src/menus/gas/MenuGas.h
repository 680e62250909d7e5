#pragma once
// The story's gas: the server keeps only when the tank is full again, so the amount, the countdown to the next
// unit and the "+" refill offer all follow from that date and the clock. The panel also shows the gas a story
// race spends as it starts.
//
//   <MenuGas coinsScript="Counter" gasCostText="Spent/Text" timer="Timer"/>
//   <MenuGasFree freeObject="Plus" gasAddValueText="Plus/Label"/>

#include "core/data/records/SettingsDataStory.h"
#include "core/data/utilities/DateUtilities.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/Label.h"

#include <memory>
#include <string_view>

namespace gf {

class MenuMoneyCoin;
class MenuTimer;
struct StorySceneData;

struct MenuGasValues {
    /// Whole units in the tank now, 0 to the tank's size.
    int gas = 0;
    /// Milliseconds until full, plus 1; negative once full.
    float expiresTime = 0;
    int minutesToGain = 0;
};

class MenuGas final : public Behaviour {
public:
    static constexpr const char* MENU_GAS_TAG = "MenuGas";
    static constexpr const char* MENU_GAS_RACE_TAG = "GasolineNumber";
    static inline Ref<MenuGas> data;

    Ref<MenuMoneyCoin> coinsScript;
    Ref<Label> gasCostText;
    Ref<MenuTimer> timer;
    FIELDS(coinsScript, gasCostText, timer)

    int currentGas = 0;
    int UserGas() const { return currentGas; }

    /// The story map opens or is returned to.
    void Open();
    void Close();
    void UpdateGasValue();
    MenuGasValues CalculateCurrentGas() const;
    /// The tank at `now` when it is full at `completeAt`; a date that is empty or does not parse is past.
    static MenuGasValues CalculateGas(const SettingsDataStoryGas& settings, std::string_view completeAt, DateTime now);
    void UpdateValues(int value);
    void SetTimer();
    void CompleteTimer();
    /// Shows the gas spent and starts the selected stage's race; the stage is the one selected now.
    void Race(int gasCost);
    /// The same for a stage taken earlier, such as at the press that went on to an advert.
    void Race(int gasCost, std::shared_ptr<StorySceneData> stage);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Task<> Setup();
    Task<> ResetTimer();
    Task<> GoToRace(bool skipAnimation, std::shared_ptr<StorySceneData> stage);
};

class MenuGasFree final : public Behaviour {
public:
    static inline Ref<MenuGasFree> Instance;

    Ref<Node> freeObject;
    Ref<Label> gasAddValueText;
    FIELDS(freeObject, gasAddValueText)

    void Setup();
    /// "+" and what an advert adds, while the tank has room.
    void UpdateValues(int value);
    /// The "+" button: a rewarded advert, then the refill.
    void Click();
    void CheckAddGas(bool watched);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Task<> AddGas();
};

} // namespace gf
