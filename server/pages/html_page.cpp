/*
 * Turns plain text into HTML-ready text and wraps a ready body in the common page frame. htmlPage
 * escapes the title itself but copies the body untouched, so callers must run escapeHtml on any
 * outside text before adding it to the body.
 */
#include "pages/html_page.h"

namespace tizzo::server {

std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Each input character is handled once, so the ampersands written here are not escaped again;
    // a second call on the result would do that. Bytes of multi-byte UTF-8 characters match no
    // case and pass through whole.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string htmlPage(std::string_view title, std::string_view body) {
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"it\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    page += escapeHtml(title);
    // The avviso and errore classes and the h2 rule serve markup built by the page functions, so
    // renaming one means changing those too. The input rule names email and text, which keeps the
    // full width off checkboxes.
    page +=
        " - Tizzo Fumaro</title>\n<style>\n"
        "body{font-family:Georgia,'Roboto Slab',serif;background:#2b1a12;color:#2b1a12;"
        "margin:0;padding:1em}\n"
        "main{max-width:44em;margin:0 auto;background:#fdf6ec;padding:1.5em 2em;"
        "border-radius:8px}\n"
        "h1{color:#b8360f;font-size:1.6em}h2{color:#7a2a0c;font-size:1.15em;margin-top:1.6em}\n"
        "label{display:block;margin-top:1em;font-weight:bold}\n"
        "input[type=email],input[type=text]{width:100%;padding:.5em;font-size:1em;"
        "box-sizing:border-box}\n"
        "button{margin-top:1.2em;padding:.6em 1.4em;font-size:1em;background:#b8360f;"
        "color:#fff;border:0;border-radius:4px}\n"
        ".avviso{background:#fff1c9;border-left:4px solid #d9a400;padding:.6em 1em}\n"
        ".errore{background:#fbe1dc;border-left:4px solid #b8360f;padding:.6em 1em}\n"
        "</style>\n</head>\n<body>\n<main>\n<h1>";
    page += escapeHtml(title);
    page += "</h1>\n";
    page += body;
    page += "\n</main>\n</body>\n</html>\n";
    return page;
}

}  // namespace tizzo::server
