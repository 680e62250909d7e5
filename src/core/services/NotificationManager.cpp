/*
 * Plans local reminders and hands them to the platform's back end. Setup has to come first: its
 * task reads the texts, picks `deviceScript` and renews the inactivity reminders. Until that back
 * end exists, the store and onboarding calls return without scheduling. New reminders go out
 * through Send, and the id it returns is kept in a slot so that a later call can cancel it.
 */
#include "core/services/NotificationManager.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/Registry.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(NotificationManager);

namespace {

constexpr std::chrono::milliseconds Days(double days) {
    // The result is in whole milliseconds with any fraction cut off: Days(1.5) gives 129,600,000
    // ms.
    return std::chrono::milliseconds(int64_t(days * 86400000.0));
}

} // namespace

void NotificationManager::Awake() {
    // The first manager keeps the slot; a later one destroys its own node and leaves `data` alone.
    if (data && data.Get() != this) {
        Destroy(node());
        return;
    }
    data = this;
}

void NotificationManager::Start() {
    if (data.Get() != this) return;
    // The topmost node is the one kept, so everything under the same root survives scene loads
    // too.
    Node* root = &node();
    while (root->Parent()) root = root->Parent();
    if (auto* world = World::CurrentOrNull(); world && root->GetScene() && root->GetScene()->Index() != -1)
        world->DontDestroyOnLoad(*root);
}

void NotificationManager::OnDestroy() {
    // The end of a duplicate must not clear the slot of the manager still in use.
    if (data.Get() == this) data = nullptr;
}

std::vector<NotificationTextsSettings> NotificationManager::ReadTexts(LocalizationUtilities::TableName table,
                                                                      const std::string& tag) {
    std::vector<NotificationTextsSettings> texts;
    // Numbering starts at 1 and stops at the first gap: with titles 1, 2 and 4 present, two texts
    // come back. A missing message does not end the list; Send puts an empty one in its place.
    for (int n = 1;; ++n) {
        auto title = LocalizationUtilities::ReadEntry(table, tag + "-title-" + std::to_string(n));
        if (!title) break;
        texts.push_back({*title, LocalizationUtilities::ReadEntry(table, tag + "-text-" + std::to_string(n))});
    }
    return texts;
}

void NotificationManager::Setup(const SettingsDataNotificationsConfigs& settings) {
    StartTask(SetupTask(settings));
}

// `settings` is taken by value because the task can outlast the call to Setup, and with it the
// caller's object.
Task<> NotificationManager::SetupTask(SettingsDataNotificationsConfigs settings) {
    // ReadTexts looks its keys up in this table, so the wait has to come before the loops.
    co_await LocalizationUtilities::TakeTable(localizedStringTable);
    for (auto* category : {&smallInactivityTexts, &mediumInactivityTexts, &greatInactivityTexts, &storeStartPackTexts,
                           &storeSpecialOfferChestTexts, &storeSpecialOfferGoldTexts, &storeSpecialOfferItemTexts,
                           &storeDailyDealChestTexts, &storeDailyDealGoldTexts})
        category->texts = ReadTexts(localizedStringTable, category->tag);
    for (auto& category : onboardingTexts) category.texts = ReadTexts(localizedStringTable, category.tag);

    auto* platform = Platform::Current();
    PlatformKind kind = platform ? platform->Kind() : PlatformKind::Desktop;
    if (deviceScript) {
        // Set up again: the back end stays, and clears and renews as at a start.
    } else if (kind == PlatformKind::Android || kind == PlatformKind::Desktop)
        // The desktop's notification service stands in for Android's, so reminders run there in full.
        deviceScript = &node().Add<NotificationDeviceAndroid>();
    else if (kind == PlatformKind::IOS)
        deviceScript = &node().Add<NotificationDeviceIos>();
    if (!deviceScript) co_return;
    // This comes before any scheduling, because the Android back end clears every reminder here.
    // On a repeated Setup that includes the store and onboarding ones, which this task does not
    // renew.
    deviceScript->Setup();
    smallInactivityId = ScheduleInactivity(settings.smallInactivityDays, smallInactivityId, smallInactivityTexts);
    mediumInactivityId = ScheduleInactivity(settings.mediumInactivityDays, mediumInactivityId, mediumInactivityTexts);
    greatInactivityId = ScheduleInactivity(settings.greatInactivityDays, greatInactivityId, greatInactivityTexts);
}

int NotificationManager::Send(const NotificationSettings& category, DateTime date) {
    // `texts` must not be empty, as one entry is picked by index; each caller tests for that
    // first.
    const auto& pair = category.texts[Random::Global().Range(0, int(category.texts.size()))];
    return deviceScript->SendNotification(
        {pair.title, pair.message.value_or(""), category.smallIcon, category.largeIcon}, date);
}

int NotificationManager::ScheduleInactivity(int days, int previousId, const NotificationSettings& category) {
    // A setting of 0 days, or a category without texts, gives no reminder and puts 0 in the slot.
    if (days == 0 || category.texts.empty()) return 0;
    deviceScript->CancelNotification(previousId);
    // Counted from now: with 3 days, a player who starts the game on day 2 has the reminder moved
    // to day 5.
    return Send(category, clock() + Days(days));
}

void NotificationManager::ScheduleStoreUpdate(const SettingsDataStore& storeSettings, bool startPack) {
    if (!deviceScript) return;
    // The old reminder goes before the new data is looked at, so the early returns below leave no
    // store reminder pending.
    deviceScript->CancelNotification(storeUpdateId);
    const auto& daily = storeSettings.dailyDeal;
    const auto& special = storeSettings.specialOffer;
    // Both lists need an item before front() may be used; the offer counts as changing when the
    // first ids differ.
    bool specialChanges = !special.today.empty() && !special.next.empty() &&
                          special.today.front().changeableId != special.next.front().changeableId;

    // The start pack wins over a changing special offer, which wins over a free item in the next
    // daily deals. `category` chooses the wording, and `expiring` is an item of today whose end
    // sets the time.
    const NotificationSettings* category = nullptr;
    const SettingsDataStoreItem* expiring = nullptr;
    if (startPack) {
        category = &storeStartPackTexts;
        if (!daily.today.empty()) expiring = &daily.today.front();
    } else if (specialChanges) {
        // A type other than these three leaves `category` null, and no reminder is sent.
        const std::string& type = special.next.front().type;
        if (type == "chest")
            category = &storeSpecialOfferChestTexts;
        else if (type == "gold")
            category = &storeSpecialOfferGoldTexts;
        else if (type == "car_item")
            category = &storeSpecialOfferItemTexts;
        expiring = &special.today.front();
    } else {
        auto free = std::find_if(daily.next.begin(), daily.next.end(),
                                 [](const SettingsDataStoreItem& item) { return item.costType == CostType::Free; });
        if (free != daily.next.end()) {
            if (free->type == "chest")
                category = &storeDailyDealChestTexts;
            else if (free->type == "gold")
                category = &storeDailyDealGoldTexts;
        }
        if (!daily.today.empty()) expiring = &daily.today.front();
    }
    // Server data without the item or its date skips the reminder.
    if (!category || category->texts.empty() || !expiring || !expiring->expiresAt) return;
    auto when = DateUtilities::ParseDate(*expiring->expiresAt);
    if (!when) {
        Log::Warning("notifications: store reminder skipped, the expiry date does not read");
        return;
    }
    storeUpdateId = Send(*category, *when);
}

void NotificationManager::ScheduleOnboarding(const std::string& userDateCreated) {
    if (!deviceScript) return;
    auto created = DateUtilities::ParseDate(userDateCreated);
    if (!created) {
        Log::Warning("notifications: onboarding reminders skipped, the creation date does not read");
        return;
    }
    // Age of the account in days, with fractions; 86400 is the seconds in a day.
    double age = std::chrono::duration<double>(clock() - *created).count() / 86400.0;
    // The limit of 5 matches the slots in `onboardingDay`. For an account 2.5 days old, days 1 and
    // 2 are skipped, and 3, 4 and 5 come due in 0.5, 1.5 and 2.5 days.
    for (int n = 1; n <= 5 && n <= int(onboardingTexts.size()); ++n) {
        if (age >= n) continue;
        const auto& category = onboardingTexts[n - 1];
        if (category.texts.empty()) continue;
        deviceScript->CancelNotification(onboardingDay[n - 1]);
        // Counted from the creation date, not from now, so calling again on a later day gives the
        // same moments.
        onboardingDay[n - 1] = Send(category, *created + Days(n));
    }
}

} // namespace gf
