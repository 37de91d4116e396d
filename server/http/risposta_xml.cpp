/*
 * Builds answers as a tree of elements and writes it depth first into one string. Text is cleaned
 * when a field is added but escaped only while the tree is written, so `testo_` holds it
 * unescaped. Tag names are checked as each element is constructed. The free functions at the end
 * build a `risposta` root whose first child is `esito`.
 */
#include "http/risposta_xml.h"

#include <stdexcept>

#include "http/parametri.h"

namespace tizzo::server {

namespace {
// `scrivi` puts names out unescaped, so one that could break the markup throws here: "a1" passes,
// "1a" and "a-b" do not.
std::string nomeValido(std::string_view nome) {
    if (nome.empty()) throw std::logic_error("empty tag name");
    for (char c : nome) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!ok) throw std::logic_error("tag names hold letters and digits only");
    }
    if (nome[0] >= '0' && nome[0] <= '9') throw std::logic_error("tag names start with a letter");
    return std::string(nome);
}

// A single pass over the input, so the ampersands of the references it writes are not escaped
// again.
void escape(std::string& out, std::string_view testo) {
    for (char c : testo) {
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
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
}
}  // namespace

std::string testoSicuro(std::string_view s) {
    if (testoValido(s)) return std::string(s);
    // Rare: something unreadable reached storage. Keep the ASCII, mark the rest.
    std::string out;
    for (char c : s) {
        auto u = static_cast<unsigned char>(c);
        out += (u >= 0x20 && u < 0x7f) || c == '\t' || c == '\n' ? c : '?';
    }
    return out;
}

ElementoXml::ElementoXml(const std::string& nome) : nome_(nomeValido(nome)) {}

ElementoXml& ElementoXml::campo(std::string_view nome, std::string_view testo) {
    auto e = std::make_unique<ElementoXml>(std::string(nome));
    e->testo_ = testoSicuro(testo);
    figli_.push_back(std::move(e));
    return *this;
}

ElementoXml& ElementoXml::campo(std::string_view nome, long long numero) {
    return campo(nome, std::to_string(numero));
}

ElementoXml& ElementoXml::segnaposto(std::string_view nome) {
    return campo(nome, "");
}

// Returns the new child, where `campo` returns this element: calls chained on the result fill the
// child.
ElementoXml& ElementoXml::figlio(std::string_view nome) {
    figli_.push_back(std::make_unique<ElementoXml>(std::string(nome)));
    return *figli_.back();
}

void ElementoXml::scrivi(std::string& out) const {
    out += '<';
    out += nome_;
    if (testo_.empty() && figli_.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    escape(out, testo_);
    // Children follow the element's own text, in the order they were added.
    for (const auto& f : figli_) f->scrivi(out);
    out += "</";
    out += nome_;
    out += '>';
}

std::string ElementoXml::xml() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    scrivi(out);
    out += '\n';
    return out;
}

std::string rispostaNegativa() {
    ElementoXml r("risposta");
    r.campo("esito", "False");
    return r.xml();
}

}  // namespace tizzo::server

namespace tizzo::server {
std::string rispostaEsito(bool ok) {
    ElementoXml r("risposta");
    r.campo("esito", ok ? "True" : "False");
    return r.xml();
}
// The order of the calls fixes the positions: for 7, `esito` "False" comes first, then `codice`
// "7".
std::string rispostaRifiuto(int codice) {
    ElementoXml r("risposta");
    r.campo("esito", "False").campo("codice", codice);
    return r.xml();
}
}  // namespace tizzo::server
