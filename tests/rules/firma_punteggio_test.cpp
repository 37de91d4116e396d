/*
 * Checks md5Maiuscolo against the well-known MD5 digests of "" and "abc" in upper-case hex, and
 * pins firmaPunteggio for two inputs.
 */
#include "rules/firma_punteggio.h"

#include <gtest/gtest.h>

namespace tizzo {
namespace {

TEST(Servizio, ScoreSignature) {
    EXPECT_EQ(md5Maiuscolo(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(md5Maiuscolo("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(firmaPunteggio(1234, "abcdefgh"), "DDA4DBD7CB28A1EA81725938798A17FC");
    EXPECT_EQ(firmaPunteggio(2150, "Xq7!pLm9"), "8DECB6972F8410A77260E689F431894E");
}

}  // namespace
}  // namespace tizzo
