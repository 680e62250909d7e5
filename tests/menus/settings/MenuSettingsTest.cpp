#include "menus/settings/MenuSettings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gf {
namespace {

TEST(MenuSettings, TheSupportMailCarriesOneRecipientAndItsSubjectWhateverTheServerSends) {
    EXPECT_EQ(MenuSettings::SupportMailLink("support@gearfang.example", "abc 12"),
              "mailto:support@gearfang.example?subject=%5BSupport%5D%20Gearfang%20%28User%3A%20abc%2012%29");
    // Texts that would add a recipient, a header or a body if pasted into the link as they stand.
    const char* escaped[] = {"a?cc=boss@evil.example@gearfang.example", "help&body=hi@gearfang.example",
                             "x%0Abcc@gearfang.example", "support@gearfang.example?body=hello"};
    for (const char* address : escaped) {
        std::string link = MenuSettings::SupportMailLink(address, "id");
        SCOPED_TRACE(address);
        if (link.empty()) continue; // refused outright is as safe
        std::string to = link.substr(7, link.find("?subject=") - 7);
        EXPECT_EQ(to.find_first_of("?&,;=\r\n"), std::string::npos) << to;
        EXPECT_EQ(std::count(link.begin(), link.end(), '?'), 1);
        EXPECT_EQ(to.find("%0A"), std::string::npos); // the "%" itself is escaped
    }
    // Not one bare address: no mail opens at all.
    for (const char* address :
         {"", "a@b.example, c@d.example", "Boss <boss@evil.example>", "a@b.example\r\nBcc: c@d", "nobody"})
        EXPECT_EQ(MenuSettings::SupportMailLink(address, "id"), "") << address;
}

TEST(MenuSettings, EscapedSpacesAreNeverPluses) {
    EXPECT_EQ(MenuSettings::MyEscapeURL("a b+c"), "a%20b%2Bc");
    EXPECT_EQ(MenuSettings::MyEscapeURL("[Support] x"), "%5BSupport%5D%20x");
}

} // namespace
} // namespace gf
