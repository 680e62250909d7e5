/*
 * A coroutine and a button handler meet on the `active` flag: StartTerms raises it and waits,
 * ClickAgree lowers it and so lets the waiting caller go on.
 */
#include "flow/presentation/PrivacyTerms.h"

#include "core/storage/Storage.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/util/WebAddress.h"
#include "engine/content/Registry.h"
#include "engine/platform/Platform.h"

namespace gf {

GF_BEHAVIOUR(PrivacyTerms);
GF_OPERATION(PrivacyTerms, ClickAgree);

void PrivacyTerms::Awake() {
    Instance = this;
}

void PrivacyTerms::OnDestroy() {
    // A newer instance that has taken the slot stays registered.
    if (Instance.Get() == this) Instance = nullptr;
}

Task<> PrivacyTerms::StartTerms() {
    auto* storage = Storage::db.Get();
    if (storage && storage->Data && storage->Data->agreePrivacyTerms) co_return;
    active = true;
    co_await SecondsRealtime(TERMS_DELAY);
    ShowTerms();
    co_await WaitUntil([this] { return !active; });
}

void PrivacyTerms::ShowTerms() {
    AnimatorUtilities::AnimateElement(TERMS_TAG, true);
}

void PrivacyTerms::ClickAgree() {
    if (auto* storage = Storage::db.Get()) {
        // The start-up can wait here before any save data exists, so the agreement creates its own
        // record to be written into.
        if (!storage->Data) storage->Data = Storage::CreateStorage();
        storage->Data->agreePrivacyTerms = true;
        storage->SaveGameData();
    }
    AnimatorUtilities::AnimateElement(TERMS_TAG, false);
    active = false;
}

void PrivacyTerms::ClickUrlExternal(std::string url) {
    OpenWebAddress(url);
}

} // namespace gf
