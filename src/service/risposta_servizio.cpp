#include "service/risposta_servizio.h"

#include <pugixml.hpp>

namespace tizzo {

namespace {

// Deeper than any answer of the catalogue; bounds the walk on a hostile body.
constexpr int kMaxDepth = 64;

bool allWhite(const char* s) {
    for (; *s; ++s)
        if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r') return false;
    return true;
}

bool convert(const pugi::xml_node& node, RispostaServizio& out, int depth) {
    if (depth > kMaxDepth) return false;
    out.name = node.name();
    for (const pugi::xml_attribute& a : node.attributes()) out.properties[a.name()] = a.value();
    std::string text;
    bool hasText = false;
    for (const pugi::xml_node& c : node.children()) {
        switch (c.type()) {
            case pugi::node_element:
                out.child.emplace_back();
                if (!convert(c, out.child.back(), depth + 1)) return false;
                break;
            case pugi::node_pcdata:
            case pugi::node_cdata:
                // Runs of white space alone are layout, not text.
                if (!allWhite(c.value())) {
                    text += c.value();
                    hasText = true;
                }
                break;
            default:
                break;
        }
    }
    if (hasText) out.value = std::move(text);
    return true;
}

}  // namespace

std::optional<RispostaServizio> parseRisposta(std::string_view body) {
    pugi::xml_document doc;
    // Whitespace-only text runs are dropped by the parser; entities and character references
    // (also above 255, as UTF-8) are decoded. The encoding follows the byte-order mark or the
    // declaration (a Latin-1 answer becomes UTF-8), else UTF-8.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(body.data(), body.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed) return std::nullopt;
    const pugi::xml_node root = doc.document_element();
    if (!root) return std::nullopt;
    RispostaServizio out;
    if (!convert(root, out, 0)) return std::nullopt;
    return out;
}

}  // namespace tizzo
