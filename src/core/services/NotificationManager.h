#pragma once
// Reminders on the phone: three for inactivity, renewed at every start; one for the next store rotation; and
// one for each of the first days after the account was made. Texts come from a string table, one picked at
// random per reminder; each slot keeps the id of its notification so that scheduling again replaces it.
//
//   <Include template="services/notifications"/>   (once, in the first scene; it stays across scene loads)

#include "core/data/records/SettingsData.h"
#include "core/data/records/SettingsDataStore.h"
#include "core/data/utilities/DateUtilities.h"
#include "core/services/NotificationDevice.h"
#include "core/ui/LocalizationUtilities.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gf {

struct NotificationTextsSettings {
    std::string title;
    std::optional<std::string> message;
};

/// One reminder category.
struct NotificationSettings {
    /// Key prefix of the texts: tag-title-1, tag-text-1, tag-title-2 ...
    std::string tag;
    std::string smallIcon, largeIcon;
    FIELDS(tag, smallIcon, largeIcon)
    std::vector<NotificationTextsSettings> texts;
};

class NotificationManager final : public Behaviour {
public:
    static inline Ref<NotificationManager> data;

    LocalizationUtilities::TableName localizedStringTable = LocalizationUtilities::TableName::Menu;
    NotificationSettings smallInactivityTexts, mediumInactivityTexts, greatInactivityTexts;
    NotificationSettings storeStartPackTexts;
    NotificationSettings storeSpecialOfferChestTexts, storeSpecialOfferGoldTexts, storeSpecialOfferItemTexts;
    NotificationSettings storeDailyDealChestTexts, storeDailyDealGoldTexts;
    std::vector<NotificationSettings> onboardingTexts;
    FIELDS(localizedStringTable, smallInactivityTexts, mediumInactivityTexts, greatInactivityTexts, storeStartPackTexts,
           storeSpecialOfferChestTexts, storeSpecialOfferGoldTexts, storeSpecialOfferItemTexts,
           storeDailyDealChestTexts, storeDailyDealGoldTexts, onboardingTexts)

    int smallInactivityId = 0, mediumInactivityId = 0, greatInactivityId = 0, storeUpdateId = 0;
    std::array<int, 5> onboardingDay{};
    Ref<NotificationDevice> deviceScript;

    /// What "now" is; tests set their own.
    std::function<DateTime()> clock = [] { return DateUtilities::Now(); };

    /// Loads the texts, adds the platform's back end and renews the inactivity reminders.
    void Setup(const SettingsDataNotificationsConfigs& settings);
    /// Replaces the store reminder with one for the moment the current offer rotates.
    void ScheduleStoreUpdate(const SettingsDataStore& storeSettings, bool startPack);
    /// Reminders for the onboarding days still ahead of the account's creation date.
    void ScheduleOnboarding(const std::string& userDateCreated);

    /// The texts of `tag` in a taken table, up to the first missing title.
    static std::vector<NotificationTextsSettings> ReadTexts(LocalizationUtilities::TableName table,
                                                            const std::string& tag);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Task<> SetupTask(SettingsDataNotificationsConfigs settings);
    int ScheduleInactivity(int days, int previousId, const NotificationSettings& category);
    int Send(const NotificationSettings& category, DateTime date);
};

} // namespace gf
