#pragma once
// The settings panel: graphics quality, vibration and three volumes kept in the local save and applied at once,
// the player's id with a copy button, sharing the game, social links, the support mail and switching account.
// Account deletion and redeem codes have pop-ups of their own (MenuSettingsAccount, MenuRedeemCode).
//
//   <MenuSettings videoQualityConfirm="Quality/Low/Mark; Quality/Medium/Mark; Quality/High/Mark"
//                 vibrateToggle="Vibrate/Switch" userIdText="Id/Text" emailText="Support/Address"/>

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <string>
#include <vector>

namespace gf {

class MenuSettings final : public Behaviour {
public:
    static constexpr const char* SETTINGS = "Settings";
    static constexpr const char* SETTINGS_OPTIONS = "SettingsOptions";
    static constexpr const char* SETTINGS_SOCIAL_MEDIA = "SocialMedia";
    static constexpr const char* SETTINGS_SUPPORT = "Support";
    static constexpr const char* VIDEO_QUALITY_CONFIRM_ANIMATION = "VideoQualityConfirm";

    static inline Ref<MenuSettings> data;

    Ref<Label> shareText;
    /// One mark per quality level, index = level.
    std::vector<Ref<Node>> videoQualityConfirm;
    Ref<Toggle> vibrateToggle;
    Ref<Image> shareImage;
    std::string whatsappPortuguese, whatsappEnglish;
    Ref<Label> userIdText;
    Ref<Label> emailText;
    /// The game's own page, behind the social button.
    std::string siteUrl;
    FIELDS(shareText, videoQualityConfirm, vibrateToggle, shareImage, whatsappPortuguese, whatsappEnglish, userIdText,
           emailText, siteUrl)

    Ref<Node> currentQuality;
    bool optionsIsOpened = false;

    /// Menu start: fills the panel from the save, the engine and the profile.
    void Setup();

    void OpenSettings();
    void CloseSettings();
    void OpenSettingsOptions();
    void CloseSettingsOptions();
    void OpenSocialMedia();
    void CloseSocialMedia();
    void OpenSupport();
    void CloseSupport();

    void SetQuality(int index);
    void SetQualityLow() { SetQuality(0); }
    void SetQualityMedium() { SetQuality(1); }
    void SetQualityHigh() { SetQuality(2); }
    /// The vibration toggle changed.
    void Vibrate();
    void SwitchAccount();
    void ClickShare();
    void ClickSocialMedia(const std::string& url);
    void ClickSocialMediaWhatsApp();
    void ClickSocialMediaSite() { ClickSocialMedia(siteUrl); }
    void CopyUserIdToClipboard();
    void SendSupportEmail();

    /// Percent-encodes a text; spaces become "%20", never "+".
    static std::string MyEscapeURL(std::string_view url);
    /// The support mail link for an address and a player id, or "" when the address is not one bare address:
    /// what the server sends is escaped, so it can add no recipient, header or body.
    static std::string SupportMailLink(const std::string& address, const std::string& playerId);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Task<> Share();
    void ShowQualityMark(int level);
};

class MenuSettingsSounds final : public Behaviour {
public:
    static inline Ref<MenuSettingsSounds> data;

    Ref<Slider> musicSlider, voiceOverSlider, effectsSlider;
    FIELDS(musicSlider, voiceOverSlider, effectsSlider)

    /// A volume moved since the last save.
    bool changed = false;

    /// The sliders take the saved fractions, 1 without a sounds record.
    void Setup();
    /// The panel closes: a moved volume is written to the save.
    void Exit();
    void MusicValueChange();
    void VoiceOverValueChange();
    void EffectsValueChange();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace gf
