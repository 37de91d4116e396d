/*
 * Writes the privacy notices, the marketing consent and the contest regulation as full Italian
 * pages. The three privacy functions are fixed text: an introduction, the shared controller
 * section, the page's own sections, then the shared rights section. regolamentoPage is the one
 * that varies, with its wording chosen from the contest number and the ContestFacts it receives.
 * All of them finish in htmlPage, which copies the body unescaped, so the operator's dates are
 * escaped here first.
 */
#include "pages/legal_pages.h"

#include "pages/html_page.h"

namespace tizzo::server {

namespace {

// Shared by the three privacy pages, so one edit changes them all. It is complete markup with its
// own heading and closed paragraph, and can be appended between any two sections.
const char* const kTitolare =
    "<h2>Titolare del trattamento</h2>\n"
    "<p>Titolare del trattamento è Rovenza, la catena di ristoranti che offre il gioco "
    "Tizzo Fumaro. Per ogni richiesta sui tuoi dati puoi rivolgerti al personale di "
    "qualsiasi ristorante Rovenza o al servizio clienti indicato nel sito della catena.</p>\n";

// Closes each of the three privacy pages. It tells the reader that deleting the account also
// removes profile, scores, challenges and vouchers, as the delete-account page does, so the two
// texts have to stay in agreement.
const char* const kDiritti =
    "<h2>I tuoi diritti</h2>\n"
    "<p>In ogni momento puoi chiedere l'accesso ai tuoi dati, la loro rettifica o "
    "cancellazione, la limitazione del trattamento, la portabilità dei dati e opporti al "
    "trattamento, come previsto dagli articoli 15-22 del Regolamento (UE) 2016/679. "
    "Puoi revocare un consenso già dato senza che ciò tocchi la liceità del trattamento "
    "svolto prima della revoca. Hai inoltre il diritto di proporre reclamo al Garante per la "
    "protezione dei dati personali.</p>\n"
    "<p>Puoi eliminare da solo il tuo account dalla pagina <em>Elimina account</em> "
    "raggiungibile dal pannello di accesso del gioco: l'eliminazione cancella il profilo, i "
    "punteggi, le sfide e i buoni sconto collegati.</p>\n";

// "2027-03-01" as an Italian reader writes it, "01/03/2027"; any other text as it is.
std::string italianDate(const std::string& d) {
    // The length is tested first, so the reads at 4 and 7 stay in range even for an empty string.
    // Only the length and the two dashes are checked, not the digits, so the result is still free
    // text and callers escape it.
    const bool iso = d.size() == 10 && d[4] == '-' && d[7] == '-';
    // Day, month and year are cut at offsets 8, 5 and 0: "2026-11-05" gives "05", "11" and "2026",
    // joined as "05/11/2026".
    return iso ? d.substr(8, 2) + "/" + d.substr(5, 2) + "/" + d.substr(0, 4) : d;
}

}  // namespace

std::string privacyPage() {
    std::string body =
        "<p>Questa informativa spiega come trattiamo i dati personali di chi crea un account "
        "nel gioco Tizzo Fumaro e ne usa i servizi online (classifiche, sfide, buoni sconto e "
        "notifiche), ai sensi del Regolamento (UE) 2016/679 (GDPR).</p>\n";
    body += kTitolare;
    // The list of data and the 30 days for backups are literals that nothing here derives from the
    // stored data or its settings. A change in what the service keeps must be carried into this
    // text by hand.
    body +=
        "<h2>Quali dati raccogliamo</h2>\n<ul>\n"
        "<li>l'indirizzo e-mail e il nickname che scegli alla registrazione;</li>\n"
        "<li>se accedi con Facebook, l'identificativo del tuo profilo Facebook e, per proporti "
        "sfide, l'elenco degli amici che giocano anch'essi a Tizzo Fumaro;</li>\n"
        "<li>i punteggi, il livello raggiunto e le sfide giocate;</li>\n"
        "<li>il codice che il tuo dispositivo usa per ricevere le notifiche, il tipo di "
        "dispositivo e il suo identificativo, se il sistema lo fornisce.</li>\n</ul>\n"
        "<h2>Perché li trattiamo</h2>\n"
        "<p>Usiamo questi dati solo per far funzionare il tuo account: riconoscerti quando "
        "accedi, mostrare il tuo nickname nelle classifiche e nelle sfide, inviarti le "
        "notifiche delle sfide e dei buoni sconto e, se lo chiedi, ricordarti il nickname "
        "all'indirizzo e-mail registrato. La base giuridica è il tuo consenso e l'esecuzione "
        "del servizio che hai richiesto. Senza questo consenso non è possibile creare un "
        "account; puoi comunque giocare senza account.</p>\n"
        "<h2>Chi vede i tuoi dati</h2>\n"
        "<p>Gli altri giocatori vedono soltanto il tuo nickname, i tuoi punteggi e l'esito "
        "delle sfide. L'indirizzo e-mail non viene mai mostrato ad altri giocatori né ceduto a "
        "terzi. I dati sono conservati sui server del servizio e trattati solo da personale "
        "autorizzato.</p>\n"
        "<h2>Per quanto tempo</h2>\n"
        "<p>Conserviamo i dati finché il tuo account esiste. Quando elimini l'account i dati "
        "vengono cancellati; le copie di sicurezza che ancora li contengono vengono "
        "sovrascritte entro 30 giorni.</p>\n";
    body += kDiritti;
    return htmlPage("Informativa sulla privacy", body);
}

std::string privacyCommercialePage() {
    std::string body =
        "<p>Questo consenso è facoltativo: senza di esso puoi usare il gioco e tutti i suoi "
        "servizi online.</p>\n";
    body += kTitolare;
    // This consent is described as separate from the account's own: it covers e-mail and nickname
    // only, and withdrawing it does not require deleting the account.
    body +=
        "<h2>A cosa serve il consenso</h2>\n"
        "<p>Se acconsenti, Rovenza può scriverti all'indirizzo e-mail del tuo account per "
        "informarti su novità, promozioni, eventi e concorsi dei ristoranti Rovenza e del "
        "gioco Tizzo Fumaro. Non usiamo i tuoi dati per profilazione e non li cediamo a terzi "
        "per le loro comunicazioni commerciali.</p>\n"
        "<h2>Quali dati usiamo</h2>\n"
        "<p>Solo l'indirizzo e-mail e il nickname del tuo account.</p>\n"
        "<h2>Per quanto tempo</h2>\n"
        "<p>Finché non revochi il consenso o non elimini l'account. Puoi revocarlo in ogni "
        "momento dal profilo nel gioco, togliendo la spunta del consenso alle comunicazioni "
        "commerciali, oppure seguendo le istruzioni in fondo a ogni nostro messaggio.</p>\n";
    body += kDiritti;
    return htmlPage("Consenso alle comunicazioni commerciali", body);
}

std::string privacyContestPage() {
    std::string body =
        "<p>Durante alcuni concorsi, per assegnare e consegnare i premi, ti chiediamo dati in "
        "più rispetto a quelli del tuo account.</p>\n";
    body += kTitolare;
    // The name, surname and birth date listed here are the same ones regolamentoPage asks for when
    // a contest collects data; keep both lists equal.
    body +=
        "<h2>Quali dati raccogliamo</h2>\n"
        "<p>Nome, cognome e data di nascita, insieme all'indirizzo e-mail e al nickname del "
        "tuo account e ai punteggi che ottieni durante il concorso.</p>\n"
        "<h2>Perché li trattiamo</h2>\n"
        "<p>Per verificare che tu possa partecipare (per esempio l'età minima prevista dal "
        "regolamento), per stilare la classifica del concorso, per contattare i vincitori e "
        "consegnare i premi, e per adempiere agli obblighi di legge sui concorsi a premio. La "
        "base giuridica è il tuo consenso e la partecipazione al concorso che hai "
        "chiesto.</p>\n"
        "<h2>Per quanto tempo</h2>\n"
        "<p>Per la durata del concorso e per il tempo che la legge richiede di conservare la "
        "documentazione dei concorsi a premio; poi vengono cancellati. Se elimini l'account "
        "prima, cancelliamo subito i dati che la legge non ci obbliga a tenere.</p>\n";
    body += kDiritti;
    return htmlPage("Informativa privacy del concorso", body);
}

std::string regolamentoPage(long long number, const std::optional<ContestFacts>& facts) {
    // Taken from the argument, not from facts->number, so it is available even when facts is
    // empty. It holds only digits and perhaps a minus sign, so it needs no escaping.
    const std::string n = std::to_string(number);
    // Returning here is what makes every later facts-> access valid.
    if (!facts) {
        return htmlPage("Regolamento",
                        "<p class=\"avviso\">Non esiste un concorso o una promozione numero " + n +
                            ". Controlla di aver aperto il regolamento dal gioco.</p>\n");
    }
    std::string periodo;
    // Three wordings. With "2027-03-01" and "2027-03-31" the period reads "dal 01/03/2027 al
    // 31/03/2027"; with the start alone it runs until the closing announced in the game; without a
    // start the general phrase is used, even if an end date is present. Escaping comes after
    // italianDate, since text in another form passes through it unchanged.
    if (!facts->from.empty() && !facts->to.empty())
        periodo = "dal " + escapeHtml(italianDate(facts->from)) + " al " +
                  escapeHtml(italianDate(facts->to));
    else if (!facts->from.empty())
        periodo = "dal " + escapeHtml(italianDate(facts->from)) +
                  " fino alla chiusura annunciata nel gioco";
    else
        periodo = "nel periodo annunciato all'avvio del gioco";
    // Decides two passages below, the entry conditions and the privacy section, so that they
    // agree. Any type other than 1 and 3 gets the shorter wording.
    const bool raccoglieDati = facts->type == 1 || facts->type == 3;

    std::string body;
    // The banner follows the running flag alone and is not compared with the dates. The
    // std::string wrapper is needed because two character pointers cannot be joined with +.
    body += "<p class=\"avviso\">" +
            std::string(facts->running ? "Il concorso è in corso." : "Il concorso è chiuso.") +
            "</p>\n";
    body +=
        "<h2>1. Promotore</h2>\n<p>Il concorso è promosso da Rovenza, catena di ristoranti, "
        "attraverso il gioco Tizzo Fumaro.</p>\n"
        "<h2>2. Durata</h2>\n<p>Il concorso numero " +
        n + " si svolge " + periodo +
        ". Valgono solo i punteggi inviati dal gioco in questo periodo.</p>\n"
        "<h2>3. Chi può partecipare</h2>\n<p>Possono partecipare i giocatori con un account "
        "Tizzo Fumaro che hanno accettato l'informativa sulla privacy";
    // The literal above leaves its sentence and paragraph open, so both branches must end the
    // sentence and close the paragraph.
    body += raccoglieDati ? ", hanno compiuto 18 anni e hanno completato nel profilo nome, "
                            "cognome e data di nascita, accettando il regolamento e "
                            "l'informativa privacy del concorso.</p>\n"
                          : ".</p>\n";
    // The rules on best score and ties match how IndiceRank orders entries: it replaces a score
    // only with a higher one and sorts equal ones by earlier time, so 900 points reached at second
    // 100 rank ahead of 900 at second 160. A change to either needs the other changed too.
    body +=
        "<h2>4. Come si partecipa</h2>\n<p>Gioca le partite classiche di Tizzo Fumaro mentre "
        "il concorso è attivo: ogni livello vinto invia il punteggio alla classifica del "
        "concorso, che tiene il punteggio migliore di ciascun giocatore. A parità di punteggio "
        "si classifica prima chi lo ha ottenuto per primo. La classifica è visibile nel gioco, "
        "alla voce Classifiche.</p>\n"
        "<h2>5. Premi</h2>\n<p>I premi e il numero dei vincitori sono annunciati nell'immagine "
        "del concorso mostrata all'avvio del gioco e nei ristoranti Rovenza. I premi non sono "
        "convertibili in denaro.</p>\n"
        "<h2>6. Vincitori</h2>\n<p>Alla chiusura vincono i primi classificati. I vincitori "
        "vengono avvisati all'indirizzo e-mail del loro account e devono rispondere entro 15 "
        "giorni; in mancanza di risposta il premio passa al classificato successivo.</p>\n"
        "<h2>7. Correttezza</h2>\n<p>Punteggi ottenuti con mezzi diversi dal gioco, con più "
        "account della stessa persona o manomettendo il gioco vengono annullati e l'account "
        "escluso dal concorso.</p>\n"
        "<h2>8. Privacy</h2>\n<p>I dati dei partecipanti sono trattati come descritto "
        "nell'informativa privacy del gioco";
    // Completes the privacy sentence left open above; the contest notice is mentioned only when
    // the contest collects personal data.
    body += raccoglieDati ? " e in quella del concorso.</p>\n" : ".</p>\n";
    return htmlPage("Regolamento del concorso " + n, body);
}

}  // namespace tizzo::server
