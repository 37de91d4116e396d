/*
 * Calls the page builders directly, with no service running, and searches the HTML they return.
 * The checks cover escaping of typed text, the frame the documents share and the wording that
 * depends on a contest's facts.
 */
#include <gtest/gtest.h>

#include "pages/account_pages.h"
#include "pages/html_page.h"
#include "pages/legal_pages.h"

namespace tizzo::server {
namespace {

TEST(HtmlPages, EscapeEverySpecialCharacter) {
    // The expected text also rules out double escaping: replacing & after < would give &amp;lt;
    // instead of &lt;.
    EXPECT_EQ(escapeHtml("a<b>&\"'c"), "a&lt;b&gt;&amp;&quot;&#39;c");
    // Accented letters are several bytes in UTF-8 and must pass through untouched.
    EXPECT_EQ(escapeHtml("perché è già"), "perché è già");
}

TEST(HtmlPages, WhatThePlayerTypedComesBackInertInTheForm) {
    const std::string mail = "\"><script>alert(1)</script>@x.it";
    const std::string nick = "'onfocus='x' <b>";
    // These three outcomes show the form again with the typed values in it, which is where markup
    // could slip through.
    for (auto outcome :
         {DeleteOutcome::Missing, DeleteOutcome::NotConfirmed, DeleteOutcome::NoMatch}) {
        const std::string page = deleteAccountPage(outcome, mail, nick);
        EXPECT_EQ(page.find("<script"), std::string::npos);
        EXPECT_EQ(page.find("<b>"), std::string::npos);
        // Only the quote has to change: the word onfocus may remain as plain text inside the
        // value.
        EXPECT_EQ(page.find("'onfocus"), std::string::npos);
        // The typed quote right after value=" must arrive as &quot;, or it would close the
        // attribute early.
        EXPECT_NE(page.find("value=\"&quot;&gt;&lt;script&gt;"), std::string::npos);
        EXPECT_NE(page.find("name=\"conferma\""), std::string::npos);
    }
    // The done page shows nothing of what was typed.
    EXPECT_EQ(deleteAccountPage(DeleteOutcome::Deleted, mail, nick).find("script"),
              std::string::npos);
}

TEST(HtmlPages, LegalPagesAreItalianDocuments) {
    const std::string pages[] = {
        privacyPage(),
        privacyCommercialePage(),
        privacyContestPage(),
        regolamentoPage(4, ContestFacts{4, 1, "01/03/2027", "31/03/2027", true}),
        regolamentoPage(9, std::nullopt),
        recoverNicknamePage(false),
        recoverNicknamePage(true)};
    for (const std::string& p : pages) {
        // Searching backwards from position 0 can match only at the very start, so 0 means the
        // page begins with the doctype.
        EXPECT_EQ(p.rfind("<!DOCTYPE html>", 0), 0u);
        EXPECT_NE(p.find("<html lang=\"it\">"), std::string::npos);
        EXPECT_NE(p.find("</html>"), std::string::npos);
    }
    // An end date holding markup shows that the contest's dates are escaped too.
    const std::string reg = regolamentoPage(4, ContestFacts{4, 1, "01/03/2027", "<x>", false});
    EXPECT_NE(reg.find("dal 01/03/2027 al &lt;x&gt;"), std::string::npos);
    EXPECT_NE(reg.find("Il concorso è chiuso."), std::string::npos);
    EXPECT_NE(reg.find("18 anni"), std::string::npos);  // type 1 collects the player's data
    EXPECT_EQ(regolamentoPage(4, ContestFacts{4, 2, "", "", true}).find("18 anni"),
              std::string::npos);
    EXPECT_NE(regolamentoPage(9, std::nullopt).find("Non esiste"), std::string::npos);
}

}  // namespace
}  // namespace tizzo::server
