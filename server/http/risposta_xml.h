#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tizzo::server {

// The one writer of catalogue answers. The client reads answers by position only, so an
// answer is a tree of elements in order: fields (text, empty text gives a self-closing
// element), placeholders (children the client skips) and lists of records. Text goes out
// as raw UTF-8 with the five named references only; tag names are letters and digits.
class ElementoXml {
public:
    explicit ElementoXml(const std::string& nome);

    // A field with text; an empty text writes a self-closing element.
    ElementoXml& campo(std::string_view nome, std::string_view testo);
    ElementoXml& campo(std::string_view nome, long long numero);
    // A child that the client does not read: present so the later ones keep their position.
    ElementoXml& segnaposto(std::string_view nome = "nd");
    // A child element with children of its own (a list, a record); written self-closing when
    // it stays empty.
    ElementoXml& figlio(std::string_view nome);

    std::string xml() const;  // with the XML declaration
    void scrivi(std::string& out) const;

private:
    std::string nome_;
    std::string testo_;
    std::vector<std::unique_ptr<ElementoXml>> figli_;  // stable: a child stays where it is
};

// The usual negative answer of a flagged endpoint: child 1 "False".
std::string rispostaNegativa();

// Text made safe for an answer: invalid UTF-8 and control characters become '?'.
std::string testoSicuro(std::string_view s);

}  // namespace tizzo::server

namespace tizzo::server {
// Child 1 only: "True" or "False".
std::string rispostaEsito(bool ok);
// A refusal with its code as child 2.
std::string rispostaRifiuto(int codice);
}  // namespace tizzo::server
