/*
 * Exercises the string tables from lookup to the text a label shows, against the shipped files in
 * English and Spanish. A table asked for in one frame is there in the next, so tests either step
 * frames or call LoadTableNow before reading entries. On top of that come the choice of language,
 * the filling in of variables, and the two kinds of label text that follow a table. The last tests
 * cover errors in content and the consistency of the files themselves.
 */
#include "TextFixture.h"
#include "engine/base/Log.h"
#include "engine/content/Registry.h"
#include "engine/text/Label.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/text/Utf8.h"

namespace gf {
namespace {

using Strings = test::TextTest;

TEST_F(Strings, TablesArriveInTheFrameAfterTheyAreAskedFor) {
    EXPECT_FALSE(strings.IsLoaded("General"));
    // This lookup cannot wait for the file, so it hands back the key, and the table is in place
    // one frame later.
    EXPECT_EQ(strings.LookupOrKey("General", "coin-gold"), "coin-gold") << "not ready: the key";
    Frames(1);
    EXPECT_TRUE(strings.IsLoaded("General"));
    EXPECT_EQ(strings.LookupOrKey("General", "coin-gold"), "gold");
    EXPECT_EQ(strings.LookupOrKey("General", "no-such-entry"), "no-such-entry");
    // Find reports a missing entry or table as an empty result, where LookupOrKey would pass the
    // key off as text.
    EXPECT_FALSE(strings.Find("General", "no-such-entry"));
    EXPECT_FALSE(strings.Find("Nonsense", "none"));
}

TEST_F(Strings, LanguagesFromSettingsAndLocalesFallBackToEnglish) {
    struct Row {
        const char* asked;
        const char* chosen;
    };
    // The region, the encoding, the separator and the letter case are all ignored: "es_ES.UTF-8"
    // and "es-MX" both choose "es".
    for (Row row : {Row{"es", "es"}, Row{"es_ES.UTF-8", "es"}, Row{"es-MX", "es"}, Row{"EN_gb", "en"}}) {
        EXPECT_TRUE(strings.SelectLanguage(row.asked)) << row.asked;
        EXPECT_EQ(strings.Language(), row.chosen) << row.asked;
    }
    // The refusal leaves "en" from the loop's last row in place.
    EXPECT_FALSE(strings.SelectLanguage("tlh"));
    EXPECT_EQ(strings.Language(), "en") << "an unknown language changes nothing";
    strings.SelectStartLanguage("es");
    EXPECT_EQ(strings.Language(), "es");

    // Loading at once skips the wait for a frame, so the results below can be dereferenced
    // directly.
    strings.LoadTableNow("General");
    strings.LoadTableNow("Cars");
    EXPECT_EQ(*strings.Find("General", "coin-gold"), "oro");
    EXPECT_EQ(*strings.Find("General", "max"), "MÁX");
    EXPECT_EQ(*strings.Find("General", "attributes-shield"), "cartas de escudo");
    // The fallback works entry by entry: General exists in Spanish, and just the missing entry
    // comes from English.
    EXPECT_EQ(*strings.Find("General", "countdown"), "{value1}{simb1} {value2}{simb2}")
        << "an entry Spanish leaves out: English";
    EXPECT_EQ(*strings.Find("Cars", "rattler-carname"), "Rattler") << "a table Spanish leaves out: English";
}

TEST_F(Strings, WithoutASettingTheSystemLanguageApplies) {
    // The environment belongs to the whole process, so LANG is kept here and put back at the end.
    std::string saved = getenv("LANG") ? getenv("LANG") : "";
    // These variables can take precedence over LANG, so they are removed to let LANG alone decide.
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) unsetenv(v);
    setenv("LANG", "es_AR.UTF-8", 1);
    strings.SelectStartLanguage();
    EXPECT_EQ(strings.Language(), "es");
    strings.SelectStartLanguage("en");
    EXPECT_EQ(strings.Language(), "en") << "a setting wins";
    // The order is the setting, then the system language, then English. An unknown setting moves
    // on to LANG, still es_AR here.
    strings.SelectStartLanguage("xx");
    EXPECT_EQ(strings.Language(), "es") << "a setting of no known language is passed over";
    setenv("LANG", "ja_JP.UTF-8", 1);
    strings.SelectStartLanguage();
    EXPECT_EQ(strings.Language(), "en") << "a language without strings: the fallback";
    setenv("LANG", saved.c_str(), 1);
}

TEST_F(Strings, FormatsNamedVariablesWithoutTheLocale) {
    strings.SelectLanguage("es");
    strings.LoadTableNow("General");
    // The values cover text, a whole number, a fraction and a reference to another entry, which is
    // looked up in the current language: "coin-silver" becomes "plata".
    TextVariables v{{"name", std::string("Vesna")},
                    {"count", int32_t(-3)},
                    {"ratio", 1.5f},
                    {"coin", StringRef{"General", "coin-silver"}}};
    // The fraction keeps its point, though Spanish writing would use a comma.
    EXPECT_EQ(strings.Format("{name} has {count} {coin} at {ratio}x", v), "Vesna has -3 plata at 1.5x");
    // Doubled braces give one plain brace, while an unknown name and a brace that is not closed
    // stay as written.
    EXPECT_EQ(strings.Format("{{name}} {missing} {name", v), "{name} {missing} {name");
    // A count's word agrees with it, whichever type the count was given as.
    for (auto [count, said] :
         std::initializer_list<std::pair<TextVariable, const char*>>{{int32_t(1), "Win 1 race"},
                                                                     {int32_t(3), "Win 3 races"},
                                                                     {int32_t(0), "Win 0 races"},
                                                                     {std::string("1"), "Win 1 race"},
                                                                     {std::string("12"), "Win 12 races"},
                                                                     {1.0f, "Win 1 race"}})
        EXPECT_EQ(strings.Format("Win {value} {value:race|races}", {{"value", count}}), said);
    // Without a value there is no count to choose by, so the placeholder stays whole. With a
    // single form and no bar, that form is used even for 2.
    EXPECT_EQ(strings.Format("{missing:race|races} {value:races}", {{"value", int32_t(2)}}),
              "{missing:race|races} races");
    // Just General has been loaded in Spanish so far, so Cars cannot answer yet.
    EXPECT_EQ(strings.Format("{coin}", {{"coin", StringRef{"Cars", "rattler-carname"}}}), "rattler-carname")
        << "a nested entry whose table is not loaded shows its key";
    // After the change of language the table is loaded again, so the entries below come from
    // English.
    strings.SelectLanguage("en");
    strings.LoadTableNow("Cars");
    TextVariables pilot{{"pilotName", std::string("June")},
                        {"carName", StringRef{"Cars", "eleanor-carname"}},
                        {"description", StringRef{"Cars", "eleanor-description"}}};
    // The description has placeholders of its own, and one of them is filled by carName, itself a
    // reference. Both levels must be resolved for no brace to remain.
    std::string told = strings.Format("{description}", pilot);
    EXPECT_EQ(told.find('{'), std::string::npos) << "a nested entry takes the same variables: " << told;
    EXPECT_NE(told.find("June has run mail"), std::string::npos) << told;
    EXPECT_NE(told.find("The Eleanor was"), std::string::npos) << told;
}

TEST_F(Strings, ALocalizedLabelRedrawsOnLanguageAndVariableChanges) {
    Scene& s = OpenScene();
    Node& n = s.CreateRoot("Level");
    auto& label = n.Add<Label>();
    auto& localized = n.Add<LocalizedLabel>();
    // The entry names a table that is not loaded yet, and the variable is kept until the text can
    // be formatted.
    localized.SetEntry({"Menu", "level"});
    localized.SetVariable("level", int32_t(7));
    Frames(2); // the table arrives, then the label redraws before drawing
    EXPECT_EQ(label.text, "LEVEL 7");

    strings.SelectLanguage("es");
    // The label keeps its last good text during the change, so players see neither a key nor a
    // blank.
    EXPECT_EQ(label.text, "LEVEL 7") << "the old text stays until the new table is there";
    Frames(2);
    EXPECT_EQ(label.text, "NIVEL 7");

    // The table is already there, so one frame is enough for the new value.
    localized.SetVariable("level", int32_t(8));
    Frames(1);
    EXPECT_EQ(label.text, "NIVEL 8");

    // The key alone changes and the table stays "Menu". Refresh then writes the text at once, with
    // no frame in between.
    localized.SetKey("alert-default");
    localized.RemoveVariable("level");
    localized.Refresh();
    EXPECT_EQ(label.text, "Algo ha salido mal. Inténtalo de nuevo.");
}

TEST_F(Strings, ALabelWhoseTextNamesAnEntryShowsIt) {
    Scene& s = OpenScene();
    struct Row {
        const char* xml;
        std::string english, spanish;
    };
    // In order: an entry with a translation, the same text marked literal, a slash that names no
    // table, and an entry whose table Spanish lacks. Only the first may change with the language.
    std::vector<Row> rows = {
        {R"(<Label text="Race/challenger"/>)", "A CHALLENGER APPEARS", "¡UN RIVAL APARECE!"},
        {R"(<Label text="Race/challenger" literal="true"/>)", "Race/challenger", "Race/challenger"},
        {R"(<Label text="1/2"/>)", "1/2", "1/2"},
        {R"(<Label text="Cars/rattler-carname"/>)", "Rattler", "Rattler"},
    };
    std::vector<Label*> labels;
    for (auto& row : rows) {
        Label* label = nullptr;
        EXPECT_TRUE(Read(s.CreateRoot("L"), row.xml, label).empty());
        labels.push_back(label);
    }
    Frames(1);
    // The comparison uses the laid-out text, because that is what is shown; the label's own text
    // still names the entry.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(Utf8::Encode(labels[i]->CurrentLayout().text), rows[i].english);
    strings.SelectLanguage("es");
    EXPECT_EQ(Utf8::Encode(labels[0]->CurrentLayout().text), rows[0].english) << "no key shows while Spanish loads";
    Frames(1);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(Utf8::Encode(labels[i]->CurrentLayout().text), rows[i].spanish);

    // The error below is intended, so it is announced before it is logged.
    test::ExpectErrors(1);
    Label* broken = nullptr;
    Read(s.CreateRoot("Broken"), R"(<Label text="Race/no-such-key"/>)", broken);
    EXPECT_NE(Log::LastError().find("Broken"), std::string::npos) << "the error names the node";
    EXPECT_NE(Log::LastError().find("no-such-key"), std::string::npos);
}

TEST_F(Strings, ContentNamingAnUnknownEntryIsAnErrorWithFileAndLine) {
    const char* xml = "<Node>\n"
                      "  <LocalizedLabel entry=\"Race/challenger\"/>\n"
                      "  <LocalizedLabel entry=\"Race/no-such-key\"/>\n"
                      "  <LocalizedLabel entry=\"Nowhere/none\"/>\n"
                      "  <LocalizedLabel entry=\"no-table\"/>\n"
                      "</Node>\n";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml));
    // The context gets the same text as the parser, so the line numbers it reports match the
    // elements.
    ContentContext context("scenes/Test.xml", xml);
    Scene& s = OpenScene();
    Node& n = s.CreateRoot("N");
    for (auto element : doc.child("Node").children()) {
        auto& localized = n.Add<LocalizedLabel>();
        // Each element has its own reader, but they share one context, so the errors gather there
        // in document order.
        ContentReader reader(element, context, &n);
        localized.VisitFields(reader);
        reader.Finish();
    }
    ASSERT_EQ(context.Errors().size(), 3u);
    EXPECT_EQ(context.Errors()[0], "scenes/Test.xml:3: the table 'Race' has no entry 'no-such-key'");
    EXPECT_EQ(context.Errors()[1], "scenes/Test.xml:4: there is no string table 'Nowhere'");
    EXPECT_NE(context.Errors()[2].find("scenes/Test.xml:5:"), std::string::npos);
}

TEST_F(Strings, TheShippedStringFilesAreClean) {
    // The comparison includes the order of the tables, so adding or moving one means changing this
    // list.
    EXPECT_EQ(strings.TableNames(),
              (std::vector<std::string>{"General", "Cars", "Presentation", "Tutorial", "Menu", "Race"}));
    // The check returns one text per problem, and comparing with an empty list prints them when it
    // fails.
    EXPECT_EQ(strings.CheckFiles(), std::vector<std::string>{});
}

} // namespace
} // namespace gf
