/*
 * Checks how parseRisposta turns the body of an answer into a tree, and how that tree is read.
 * Children are found by position, not by name, and their text comes out as UTF-8 whatever the
 * encoding of the body. A body that is no complete answer gives no tree at all, so callers test
 * the result before they ask it for success or for values.
 */
#include "service/risposta_servizio.h"

#include <gtest/gtest.h>

namespace tizzo {
namespace {

// figlio and valore count from 1 while the child vector counts from 0: the list is figlio(3), and
// its first row is child[0], whose second field is valore(2).
TEST(RispostaServizio, ReadsChildrenByPositionWhateverTheirNames) {
    auto r = parseRisposta(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<a><x>True</x><y>7</y>"
        "<lista><r><f>1</f><f>uno</f></r><r><f>2</f><f/></r></lista></a>");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->successo());
    EXPECT_EQ(r->valore(2), "7");
    const RispostaServizio* lista = r->figlio(3);
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->child.size(), 2u);
    EXPECT_EQ(lista->child[0].valore(2), "uno");
    // An empty element is there but has no value, whereas a position past the end gives a null
    // figlio and an empty valore.
    EXPECT_FALSE(lista->child[1].figlio(2)->value.has_value());
    EXPECT_EQ(r->figlio(4), nullptr);
    EXPECT_EQ(r->valore(9), "");
}

TEST(RispostaServizio, DecodesTextAsTheAnswersRelyOn) {
    struct Case {
        const char* body;
        std::optional<std::string> value;  // of child 1
    };
    // Text made only of blanks counts as no value, but blanks around real text stay: in " a <b/>
    // c" the pieces " a " and " c" are joined, which leaves two spaces in the middle.
    const Case cases[] = {
        {"<r><v>&lt;&gt;&amp;&quot;&apos;</v></r>", "<>&\"'"},
        {"<r><v>&#233;&#xE8;</v></r>", "\xC3\xA9\xC3\xA8"},  // up to 255: the Latin-1 letter
        {"<r><v>&#8364;</v></r>", "\xE2\x82\xAC"},           // above 255: its UTF-8 character
        {"<r><v>caff&egrave;</v></r>", "caff&egrave;"},      // unknown named entity kept
        {"<r><v/></r>", std::nullopt},
        {"<r><v>   \n\t </v></r>", std::nullopt},
        {"<r><v> a <b/> c</v></r>", " a  c"},
        {"<r><v><![CDATA[x<y]]></v></r>", "x<y"},
        {"<r><v>True</v></r>", "True"},
        {"text before the root <r><v>True</v></r>", "True"},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?><!DOCTYPE r><r><v>True</v></r>", "True"},
        {"<r><v>a<!-- note -->b<?pi x?>c</v></r>", "abc"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><v>caff\xE8</v></r>", "caff\xC3\xA8"},
    };
    for (const Case& c : cases) {
        auto r = parseRisposta(c.body);
        ASSERT_TRUE(r) << c.body;
        ASSERT_NE(r->figlio(1), nullptr) << c.body;
        EXPECT_EQ(r->figlio(1)->value, c.value) << c.body;
    }
}

TEST(RispostaServizio, DecodesAttributes) {
    auto r = parseRisposta("<r k=\"&#233;&amp;&#x20AC;\"><v/></r>");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->properties.at("k"), "\xC3\xA9&\xE2\x82\xAC");
}

TEST(RispostaServizio, FailsOnBodiesThatAreNotAnAnswer) {
    const char* bodies[] = {
        "",
        "   ",
        "<r><v>True</v>",  // truncated
        "<html><body><p>500 Internal Server Error<br></p></body></html>",
        "Service Unavailable",
    };
    for (const char* b : bodies) EXPECT_FALSE(parseRisposta(b)) << b;
    // These tags are balanced, so it is the depth alone that makes the parser refuse the body.
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += "<a>";
    for (int i = 0; i < 10000; ++i) deep += "</a>";
    EXPECT_FALSE(parseRisposta(deep));
}

// Blanks are not trimmed and a grandchild's text does not count. Each of these bodies must parse,
// since the result is dereferenced without a check.
TEST(RispostaServizio, SuccessIsExactlyTrue) {
    for (const char* b : {"<r><v>true</v></r>", "<r><v>False</v></r>", "<r><v> True </v></r>",
                          "<r/>", "<r><v><x>True</x></v></r>"})
        EXPECT_FALSE(parseRisposta(b)->successo()) << b;
}

TEST(RispostaServizio, ContestCodeFlagTakesEitherCase) {
    const std::pair<const char*, bool> cases[] = {
        {"True", true}, {"true", true}, {"TRUE", false}, {"1", false}, {"", false}};
    for (const auto& [text, expected] : cases) {
        // The six elements before it only bring the flag to position 7.
        auto r =
            parseRisposta(std::string("<r><a>True</a><b/><c/><d/><e/><f/><g>") + text + "</g></r>");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->vero(7), expected) << text;
    }
}

}  // namespace
}  // namespace tizzo
