#include "storage/migrazioni.h"

namespace tizzo::server {
namespace {
const Migrazione::Registra accounts(
    "0010_accounts",
    {
        // Every id ever handed out, so that none is reused after an account is deleted.
        "CREATE TABLE account_ids (id INTEGER PRIMARY KEY)",
        "CREATE TABLE accounts ("
        " id INTEGER PRIMARY KEY REFERENCES account_ids(id),"
        " mail TEXT NOT NULL, mail_key TEXT NOT NULL UNIQUE,"
        " nick TEXT NOT NULL, nick_key TEXT NOT NULL UNIQUE,"
        " nome TEXT NOT NULL DEFAULT '', cognome TEXT NOT NULL DEFAULT '', birth_date TEXT NOT "
        "NULL DEFAULT '',"
        " privacy1 INTEGER NOT NULL DEFAULT 0, privacy2 INTEGER NOT NULL DEFAULT 0,"
        " privacy3 INTEGER NOT NULL DEFAULT 0, privacy4 INTEGER NOT NULL DEFAULT 0,"
        " fb_id TEXT UNIQUE,"
        " code TEXT NOT NULL DEFAULT '',"
        " level INTEGER NOT NULL DEFAULT 1 CHECK (level BETWEEN 1 AND 10),"
        " house INTEGER NOT NULL DEFAULT 0,"
        " created_at INTEGER NOT NULL)",
        // A push token belongs to one account: the newest login takes it.
        "CREATE TABLE device_tokens ("
        " token TEXT PRIMARY KEY,"
        " account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
        " device_type INTEGER NOT NULL DEFAULT 0,"
        " updated_at INTEGER NOT NULL)",
        "CREATE INDEX device_tokens_account ON device_tokens(account_id)",
        // Pending pushes, one row per device; a device's feed read acknowledges up to a sequence.
        // (One statement over four lines among one-line ones: no comma is missing.)
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
        "CREATE TABLE push_feed ("
        " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
        " token TEXT NOT NULL REFERENCES device_tokens(token) ON DELETE CASCADE ON UPDATE CASCADE,"
        " extra TEXT NOT NULL, alert TEXT NOT NULL, created_at INTEGER NOT NULL)",
        "CREATE INDEX push_feed_token ON push_feed(token, seq)",
        // Mail the service would send (recover-nickname); the operator lists it.
        "CREATE TABLE outbox ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " mail TEXT NOT NULL, subject TEXT NOT NULL, body TEXT NOT NULL, created_at INTEGER NOT "
        "NULL)",
    });
}  // namespace
}  // namespace tizzo::server
