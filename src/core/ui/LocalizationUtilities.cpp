/*
 * Static helpers over LocalizedLabel and the current Localization that hold no state of their own.
 * Where a TableName is given, Name turns it into the string the text system uses. The lookups have
 * a fallback for when no localisation runs: the key itself, a null table or an empty optional.
 */
#include "core/ui/LocalizationUtilities.h"

namespace gf {
namespace {

// Changes A to Z alone, whatever the locale: "Car_01" becomes "car_01".
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

void Replace(LocalizedLabel& text, const std::string& tag, TextVariable value) {
    text.RemoveVariable(tag);
    text.SetVariable(tag, std::move(value));
}

} // namespace

const char* LocalizationUtilities::Name(TableName table) {
    // The enum value is the index, so the name list must keep the enum's order and the values must
    // have no gaps.
    return EnumNames<TableName>::names[int(table)];
}

void LocalizationUtilities::UpdateReference(LocalizedLabel& text, const std::string& tag) {
    text.SetKey(Lower(tag));
}

void LocalizationUtilities::UpdateReference(LocalizedLabel& text, TableName table, const std::string& tag) {
    text.SetEntry({Name(table), Lower(tag)});
}

void LocalizationUtilities::SetLocalVariable(LocalizedLabel& text, const std::string& tag, const std::string& value) {
    Replace(text, tag, value);
}

void LocalizationUtilities::SetLocalVariable(LocalizedLabel& text, const std::string& tag, int32_t value) {
    Replace(text, tag, value);
}

void LocalizationUtilities::SetLocalVariable(LocalizedLabel& text, const std::string& tag, float value) {
    Replace(text, tag, value);
}

void LocalizationUtilities::SetLocalVariable(LocalizedLabel& text, TableName table, const std::string& tag,
                                             const std::string& value) {
    Replace(text, tag, StringRef{Name(table), value});
}

void LocalizationUtilities::RemoveLocalVariable(LocalizedLabel& text, const std::string& tag) {
    text.RemoveVariable(tag);
}

void LocalizationUtilities::RefreshText(LocalizedLabel& text) {
    text.Refresh();
}

std::string LocalizationUtilities::GetLocalizedString(TableName table, const std::string& key) {
    auto* l = Localization::Current();
    if (!l) return key;
    return l->LookupOrKey(Name(table), key);
}

Task<const StringTable*> LocalizationUtilities::TakeTable(TableName table) {
    auto* l = Localization::Current();
    // The load comes before the wait, and the wait happens even when the table is null, so the
    // result arrives a frame later in both cases.
    const StringTable* t = l ? l->LoadTableNow(Name(table)) : nullptr;
    co_await NextFrame();
    co_return t;
}

std::optional<std::string> LocalizationUtilities::ReadEntry(TableName table, const std::string& key) {
    auto* l = Localization::Current();
    if (!l) return std::nullopt;
    // A missing entry can be told apart here, where GetLocalizedString would hand back the key.
    return l->Find(Name(table), key);
}

} // namespace gf
