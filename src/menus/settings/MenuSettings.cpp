/*
 * Fills the settings panel from the local save, the render system and the player's profile, and
 * carries out what its buttons, toggle and sliders ask for. Setup loads the controls; after that a
 * change of quality or vibration is applied and saved at once, while a moved volume goes to the
 * mixers at once and to the save when CloseSettings calls Exit on the sounds component. The panel,
 * its drawer and its pop-ups add a close action to the shared back handler on opening and take one
 * off on closing, so openings and closings have to pair up.
 */
#include "menus/settings/MenuSettings.h"

#include "core/audio/GameSoundMixers.h"
#include "core/data/DataController.h"
#include "core/data/utilities/ValidationUtilities.h"
#include "core/services/VibrationManager.h"
#include "core/storage/Storage.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/base/Log.h"
#include "engine/content/Registry.h"
#include "engine/net/UrlEncoding.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "flow/forms/PresentationLogin.h"
#include "menus/hub/MenuMenus.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(MenuSettings);
GF_BEHAVIOUR(MenuSettingsSounds);
// The operations listed here take no argument. SetQuality and ClickSocialMedia need one, so they
// are reached through wrappers that supply a fixed level or a stored address.
GF_OPERATION(MenuSettings, OpenSettings);
GF_OPERATION(MenuSettings, CloseSettings);
GF_OPERATION(MenuSettings, OpenSettingsOptions);
GF_OPERATION(MenuSettings, CloseSettingsOptions);
GF_OPERATION(MenuSettings, OpenSocialMedia);
GF_OPERATION(MenuSettings, CloseSocialMedia);
GF_OPERATION(MenuSettings, OpenSupport);
GF_OPERATION(MenuSettings, CloseSupport);
GF_OPERATION(MenuSettings, SetQualityLow);
GF_OPERATION(MenuSettings, SetQualityMedium);
GF_OPERATION(MenuSettings, SetQualityHigh);
GF_OPERATION(MenuSettings, Vibrate);
GF_OPERATION(MenuSettings, SwitchAccount);
GF_OPERATION(MenuSettings, ClickShare);
GF_OPERATION(MenuSettings, ClickSocialMediaSite);
GF_OPERATION(MenuSettings, ClickSocialMediaWhatsApp);
GF_OPERATION(MenuSettings, CopyUserIdToClipboard);
GF_OPERATION(MenuSettings, SendSupportEmail);
GF_OPERATION(MenuSettingsSounds, MusicValueChange);
GF_OPERATION(MenuSettingsSounds, VoiceOverValueChange);
GF_OPERATION(MenuSettingsSounds, EffectsValueChange);

namespace {

// Hands Back the action that closes what was just opened. Without a back handler nothing is
// registered and the panel still opens.
void PushModal(std::function<void()> close) {
    if (auto* back = MenuBackAction::Instance.Get()) back->AddModalAction(std::move(close));
}

// Names no action to remove, so the caller's own must be the latest one: nested panels close in
// the reverse order of opening.
void PopModal() {
    if (auto* back = MenuBackAction::Instance.Get()) back->RemoveModalAction();
}

// Null while there is no platform; callers test for it and then do nothing.
Device* TheDevice() {
    auto* platform = Platform::Current();
    return platform ? &platform->device() : nullptr;
}

} // namespace

void MenuSettings::Awake() {
    data = this;
}

void MenuSettings::OnDestroy() {
    // A newer panel may have registered itself in Awake before this one goes; its reference must
    // survive.
    if (data.Get() == this) data = nullptr;
}

void MenuSettings::Start() {
    // The options follow the save even before the menu start fills the rest of the panel.
    if (auto* toggle = vibrateToggle.Get())
        if (Storage::db && Storage::db->Data) toggle->SetIsOn(!Storage::db->Data->vibrateOff, false);
}

void MenuSettings::Setup() {
    if (auto* sounds = MenuSettingsSounds::data.Get()) sounds->Setup();
    if (!videoQualityConfirm.empty()) {
        // A quality level beyond the last mark shows the last one: level 5 with three marks gives
        // min(5, 2) = 2.
        int level = std::min(RenderSystem::Quality(), int(videoQualityConfirm.size()) - 1);
        // All marks are hidden first, so a repeated Setup cannot leave the mark of an earlier
        // level showing.
        for (auto& mark : videoQualityConfirm) AnimatorUtilities::AnimateElementByObject(mark, false);
        ShowQualityMark(level);
    }
    // The save holds the setting inverted, as "off". With no save loaded the inner test is false
    // and the switch shows on.
    if (auto* toggle = vibrateToggle.Get())
        toggle->SetIsOn(!(Storage::db && Storage::db->Data && Storage::db->Data->vibrateOff), false);
    auto* store = DataController::data.Get();
    if (auto* id = userIdText.Get()) {
        std::string shown;
        // The external id wins when there is one, otherwise the internal id is shown. Without a
        // profile the text is blanked rather than left at its authored content.
        if (store && store->user) shown = store->user->externalId.empty() ? store->user->id : store->user->externalId;
        id->SetText(shown);
    }
    if (auto* email = emailText.Get()) email->SetText(store && store->settings ? store->settings->supportEmail : "");
}

void MenuSettings::ShowQualityMark(int level) {
    if (level < 0 || level >= int(videoQualityConfirm.size())) return;
    // Remembered so that SetQuality knows which mark to hide at the next change.
    currentQuality = videoQualityConfirm[size_t(level)];
    AnimatorUtilities::AnimateElementByObject(currentQuality, VIDEO_QUALITY_CONFIRM_ANIMATION, true);
}

void MenuSettings::OpenSettings() {
    AnimatorUtilities::AnimateElement(SETTINGS, true);
    PushModal([this] { CloseSettings(); });
}

void MenuSettings::CloseSettings() {
    // The drawer goes with the panel, so the next opening starts closed.
    if (optionsIsOpened) CloseSettingsOptions();
    // The drawer was opened on top of the panel, so its close action had to be removed before
    // PopModal below removes the panel's own.
    AnimatorUtilities::AnimateElement(SETTINGS, false);
    PopModal();
    if (auto* sounds = MenuSettingsSounds::data.Get()) sounds->Exit();
}

void MenuSettings::OpenSettingsOptions() {
    // The same button opens and closes the drawer; a second press must not add a second close
    // action.
    if (optionsIsOpened) {
        CloseSettingsOptions();
        return;
    }
    optionsIsOpened = true;
    AnimatorUtilities::AnimateElement(SETTINGS_OPTIONS, true);
    PushModal([this] { CloseSettingsOptions(); });
}

void MenuSettings::CloseSettingsOptions() {
    optionsIsOpened = false;
    AnimatorUtilities::AnimateElement(SETTINGS_OPTIONS, false);
    PopModal();
}

void MenuSettings::OpenSocialMedia() {
    AnimatorUtilities::AnimateElement(SETTINGS_SOCIAL_MEDIA, true);
    PushModal([this] { CloseSocialMedia(); });
}

void MenuSettings::CloseSocialMedia() {
    AnimatorUtilities::AnimateElement(SETTINGS_SOCIAL_MEDIA, false);
    PopModal();
}

void MenuSettings::OpenSupport() {
    AnimatorUtilities::AnimateElement(SETTINGS_SUPPORT, true);
    PushModal([this] { CloseSupport(); });
}

void MenuSettings::CloseSupport() {
    AnimatorUtilities::AnimateElement(SETTINGS_SUPPORT, false);
    PopModal();
}

void MenuSettings::SetQuality(int index) {
    // A level without a mark is ignored entirely: it is neither applied nor saved.
    if (index < 0 || index >= int(videoQualityConfirm.size())) return;
    // The old mark has to go before ShowQualityMark replaces currentQuality with the new one.
    AnimatorUtilities::AnimateElementByObject(currentQuality, VIDEO_QUALITY_CONFIRM_ANIMATION, false);
    RenderSystem::SetQuality(index);
    if (Storage::db && Storage::db->Data) {
        Storage::db->Data->videoQuality = index;
        Storage::db->SaveGameData();
    }
    ShowQualityMark(index);
}

void MenuSettings::Vibrate() {
    auto* toggle = vibrateToggle.Get();
    if (!toggle || !Storage::db || !Storage::db->Data) return;
    // The toggle already holds its new state here. Switched on, it stores vibrateOff = false and
    // passes true to the haptics.
    Storage::db->Data->vibrateOff = !toggle->isOn;
    if (auto* haptics = VibrationManager::Instance.Get()) haptics->Active(!Storage::db->Data->vibrateOff);
    Storage::db->SaveGameData();
}

void MenuSettings::SwitchAccount() {
    if (auto* login = PresentationLogin::data.Get()) login->OpenLoginForm();
}

void MenuSettings::ClickShare() {
    StartTask(Share());
}

Task<> MenuSettings::Share() {
    // The capture waits for the end of the frame so that it reads a fully drawn picture. Device
    // and renderer are looked up after the wait, not held across it.
    co_await EndOfFrame{};
    auto* device = TheDevice();
    auto* render = RenderSystem::Current();
    if (!device || !render) co_return;
    // The desktop has no share sheet: the frame with the game's emblem on it is what is handed on.
    Picture picture;
    picture.rgba = render->CaptureFrame(picture.width, picture.height);
    std::string text = shareText ? shareText->text : std::string();
    ShareResult result = co_await device->SharePicture(picture, text);
    Log::Info("Share result: {}, selected app: {}", result.error.empty() ? "shared" : result.error, result.place);
}

void MenuSettings::ClickSocialMedia(const std::string& url) {
    if (auto* device = TheDevice(); device && !url.empty()) device->OpenAddress(url);
}

void MenuSettings::ClickSocialMediaWhatsApp() {
    auto* device = TheDevice();
    if (!device) return;
    // Tests for a prefix, so "pt" and "pt-BR" both take the Portuguese link, and any other
    // language takes the English one.
    bool portuguese = device->Language().rfind("pt", 0) == 0;
    ClickSocialMedia(portuguese ? whatsappPortuguese : whatsappEnglish);
}

void MenuSettings::CopyUserIdToClipboard() {
    auto* device = TheDevice();
    // Copies the text on display, so the player gets the same id that Setup chose to show.
    if (device && userIdText) device->CopyText(userIdText->text);
}

std::string MenuSettings::MyEscapeURL(std::string_view url) {
    return PercentEncode(url);
}

// Builds the link from its parts, or returns an empty string for a refused address. The check
// comes first because the split below relies on an "@": without one, both halves would be the
// whole text.
std::string MenuSettings::SupportMailLink(const std::string& address, const std::string& playerId) {
    if (!ValidationUtilities::IsValidEmail(address)) return {};
    // Both halves are escaped: a "?", "&", "," or "%" of the server's text stays part of the address.
    auto at = address.rfind('@');
    // Only the separating "@" is written literally. Splitting at the last one leaves any earlier
    // "@" in the first half, where it is encoded.
    std::string to = PercentEncode(std::string_view(address).substr(0, at)) + "@" +
                     PercentEncode(std::string_view(address).substr(at + 1));
    return "mailto:" + to + "?subject=" + MyEscapeURL("[Support] Gearfang (User: " + playerId + ")");
}

void MenuSettings::SendSupportEmail() {
    auto* store = DataController::data.Get();
    if (!store || !store->settings) return;
    // The subject carries the id from the label, so support sees what the player sees; without a
    // label the id is empty.
    std::string link = SupportMailLink(store->settings->supportEmail, userIdText ? userIdText->text : "");
    if (link.empty()) {
        Log::Warning("the server's support address is not one mail address; no mail is opened");
        return;
    }
    if (auto* device = TheDevice()) device->OpenAddress(link);
}

// --- Volumes ---

void MenuSettingsSounds::Awake() {
    data = this;
}

void MenuSettingsSounds::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void MenuSettingsSounds::Start() {
    Setup();
}

// Runs from this component's Start and again from MenuSettings::Setup, so it must be repeatable. A
// missing save or sounds record gives full volume on all three sliders.
void MenuSettingsSounds::Setup() {
    auto* save = Storage::db ? Storage::db->Data.get() : nullptr;
    const StorageSoundsData* sounds = save && save->sounds ? save->sounds.get() : nullptr;
    if (auto* s = musicSlider.Get()) s->SetValue(sounds ? sounds->musicVolPct : 1, false);
    if (auto* s = voiceOverSlider.Get()) s->SetValue(sounds ? sounds->voiceOverVolPct : 1, false);
    if (auto* s = effectsSlider.Get()) s->SetValue(sounds ? sounds->effectsVolPct : 1, false);
    // Cleared last, so that filling the sliders never counts as a move by the player.
    changed = false;
}

// One write per closing, however often the sliders moved; an untouched panel writes nothing.
void MenuSettingsSounds::Exit() {
    if (!changed) return;
    changed = false;
    if (auto* mixers = GameSoundMixers::data.Get()) mixers->SaveStorageSounds();
}

// Reaches the mixer on every change so the player hears the result while dragging. The save is
// left to Exit, as with the other two sliders.
void MenuSettingsSounds::MusicValueChange() {
    changed = true;
    if (auto* mixers = GameSoundMixers::data.Get(); mixers && musicSlider) mixers->SetMusicVolume(musicSlider->value);
}

void MenuSettingsSounds::VoiceOverValueChange() {
    changed = true;
    if (auto* mixers = GameSoundMixers::data.Get(); mixers && voiceOverSlider)
        mixers->SetVoiceOverVolume(voiceOverSlider->value);
}

void MenuSettingsSounds::EffectsValueChange() {
    changed = true;
    if (auto* mixers = GameSoundMixers::data.Get(); mixers && effectsSlider)
        mixers->SetEffectsVolume(effectsSlider->value);
}

} // namespace gf
