/*
 * Checks the helpers that point a LocalizedLabel at a table entry, fill in its variables and look
 * strings up directly, judged by the text that lands in the Label on the same node. Tables load on
 * demand, so a test either calls LoadTableNow and can redraw at once, or runs frames until the
 * table has arrived. A lookup that finds nothing shows the key itself, which several expectations
 * rely on.
 */
#include "core/ui/LocalizationUtilities.h"
#include "engine/text/Label.h"
#include "engine/text/Localization.h"
#include "engine/text/TextSystem.h"
#include "support/EngineTest.h"

namespace gf {
namespace {

using Table = LocalizationUtilities::TableName;

struct Utilities : test::EngineTest {
    // The strings are a member of this struct and are destroyed before the base class and its
    // world, so the destructor has to take them out of the world again.
    Utilities() { world->AddSubsystem(strings); }
    ~Utilities() override { world->RemoveSubsystem(strings); }

    LocalizedLabel& Make(StringRef entry) {
        // Reusing the active scene lets one test make several texts side by side; opening another
        // could drop the first.
        Scene& s = world->ActiveScene() ? *world->ActiveScene() : OpenScene();
        Node& n = s.CreateRoot("Text");
        // label follows the most recent call, so a test with two texts has to keep the first
        // pointer itself.
        label = &n.Add<Label>();
        auto& l = n.Add<LocalizedLabel>();
        l.SetEntry(std::move(entry));
        return l;
    }

    TextSystem fonts;
    Localization strings{"content", "en"}; // not the machine's language
    Label* label = nullptr;
};

TEST_F(Utilities, TableNamesAreTheTables) {
    const char* names[] = {"General", "Cars", "Presentation", "Tutorial", "Menu", "Race"};
    // The cast from 0 to 5 ties the order of the enum to this list: a table inserted in the middle
    // has to be added here at the same place.
    for (int i = 0; i < 6; ++i) {
        EXPECT_STREQ(LocalizationUtilities::Name(Table(i)), names[i]);
        EXPECT_TRUE(strings.HasTable(names[i]));
    }
}

TEST_F(Utilities, UpdateReferenceLowerCasesTheKey) {
    auto& text = Make({"Presentation", "retry"});
    // This overload keeps the table and changes the key; the one that takes a Table changes both.
    LocalizationUtilities::UpdateReference(text, "Connection-LOST");
    EXPECT_EQ(text.Entry(), (StringRef{"Presentation", "connection-lost"}));
    LocalizationUtilities::UpdateReference(text, Table::Race, "CHALLENGER");
    EXPECT_EQ(text.Entry(), (StringRef{"Race", "challenger"}));
    Frames(2);
    EXPECT_EQ(label->text, "A CHALLENGER APPEARS");
}

TEST_F(Utilities, NestedEntriesKeepTheirKeyAsGiven) {
    // Both tables are loaded up front because the sentence comes from Race and its variables from
    // Cars, and RefreshText below draws without waiting.
    strings.LoadTableNow("Race");
    strings.LoadTableNow("Cars");
    auto& text = Make({"Race", "challenger-detail"});
    LocalizationUtilities::SetLocalVariable(text, Table::Cars, "pilotName", "rattler-pilotname-simple");
    LocalizationUtilities::SetLocalVariable(text, Table::Cars, "carName", "Rattler-carname");
    LocalizationUtilities::RefreshText(text);
    EXPECT_EQ(label->text, "Vesna enters the race in the Rattler-carname!")
        << "a key with capitals is looked up as it stands and is not found";
    // Unlike UpdateReference, SetLocalVariable stores the key unchanged, so callers have to pass
    // it in the table's own spelling.
    EXPECT_EQ(std::get<StringRef>(text.Variables().at("carName")).key, "Rattler-carname");
}

TEST_F(Utilities, SettingAVariableAgainWithAnotherKindLeavesOne) {
    strings.LoadTableNow("Menu");
    strings.LoadTableNow("General");
    auto& text = Make({"Menu", "notenough-gold"});
    // The explicit type selects the integer overload; the name is later given an entry, a float
    // and a string as well.
    LocalizationUtilities::SetLocalVariable(text, "value", int32_t(12));
    LocalizationUtilities::RefreshText(text);
    EXPECT_EQ(label->text, "You need more 12.");
    LocalizationUtilities::SetLocalVariable(text, Table::General, "value", "coin-gold");
    // A name holds a single value whatever its kind. If the number stayed behind beside the entry,
    // two values would compete for one placeholder.
    ASSERT_EQ(text.Variables().size(), 1u);
    EXPECT_TRUE(std::holds_alternative<StringRef>(text.Variables().at("value")));
    LocalizationUtilities::SetLocalVariable(text, "value", 2.5f);
    LocalizationUtilities::SetLocalVariable(text, "value", "plenty");
    ASSERT_EQ(text.Variables().size(), 1u);
    LocalizationUtilities::SetLocalVariable(text, Table::General, "value", "coin-gold");
    LocalizationUtilities::RefreshText(text);
    EXPECT_EQ(label->text, "You need more gold.");
    LocalizationUtilities::RemoveLocalVariable(text, "value");
    EXPECT_TRUE(text.Variables().empty());
}

TEST_F(Utilities, RefreshWaitsForTheTableAndALanguageChangeRedrawsEveryText) {
    auto& text = Make({"General", "expired"});
    LocalizationUtilities::RefreshText(text);
    EXPECT_EQ(label->text, "") << "the table has not arrived yet";
    Frames(2);
    EXPECT_EQ(label->text, "Expired");
    // The next Make moves label on to the new text, so the first is kept here.
    Label* first = label;
    auto& other = Make({"General", "none"});
    (void)other;
    Frames(2);
    // No RefreshText follows: both texts have to redraw by themselves once the Spanish tables are
    // in.
    strings.SelectLanguage("es");
    Frames(2);
    EXPECT_EQ(first->text, "Caducado");
    EXPECT_EQ(label->text, "ninguno");
}

TEST_F(Utilities, TheDirectLookupNeverWaits) {
    // With the table not loaded yet, the call returns the key at once. Nothing else here asks for
    // Tutorial, so this lookup is also what sets the loading off for the next frame.
    EXPECT_EQ(LocalizationUtilities::GetLocalizedString(Table::Tutorial, "zodezov-river"), "zodezov-river");
    Frames(1);
    EXPECT_EQ(LocalizationUtilities::GetLocalizedString(Table::Tutorial, "zodezov-river"), "Zodezov River");
}

TEST_F(Utilities, ATakenTableIsLoadedAtOnceAndHandedOverAFrameLater) {
    // Two levels of absence: an empty optional means the task has not finished, a null pointer
    // inside it means it finished without a table.
    std::optional<const StringTable*> taken;
    Node& n = OpenScene().CreateRoot("Reader");
    struct Reader : Behaviour {
        std::optional<const StringTable*>* out = nullptr;
        Task<> Read() { *out = co_await LocalizationUtilities::TakeTable(Table::General); }
    };
    auto& reader = n.Add<Reader>();
    reader.out = &taken;
    // The task runs up to its co_await straight away, which loads the table; the assignment to out
    // waits for the resume in the next frame.
    reader.StartTask(reader.Read());
    EXPECT_TRUE(strings.IsLoaded("General"));
    EXPECT_FALSE(taken);
    Frames(1);
    ASSERT_TRUE(taken && *taken);
    EXPECT_EQ(*(*taken)->Find("coin-silver"), "silver");
    EXPECT_EQ(LocalizationUtilities::ReadEntry(Table::General, "coin-silver"), "silver");
    // ReadEntry reports an unknown key as nullopt, where a label would show the key.
    EXPECT_EQ(LocalizationUtilities::ReadEntry(Table::General, "nope"), std::nullopt);
}

} // namespace
} // namespace gf
