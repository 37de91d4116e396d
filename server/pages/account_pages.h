#pragma once

#include <string>

namespace tizzo::server {

// The two account pages the game opens in the browser.

// The recover-nickname form; after a submission it shows the same notice whether or not the
// address belongs to an account, so the page cannot be used to probe addresses.
std::string recoverNicknamePage(bool submitted);

enum class DeleteOutcome {
    Blank,         // the form, first visit
    Missing,       // a field left empty
    NotConfirmed,  // the confirmation box not ticked
    NoMatch,       // no account has this e-mail and nickname
    Deleted,
};

// The delete-account form, refilled with what the player typed (escaped) after a refusal.
std::string deleteAccountPage(DeleteOutcome outcome, const std::string& mail,
                              const std::string& nick);

// The e-mails these pages queue in the outbox.
struct Mail {
    std::string subject;
    std::string body;
};
Mail nicknameReminderMail(const std::string& nick);
Mail accountDeletedMail(const std::string& nick);

}  // namespace tizzo::server
