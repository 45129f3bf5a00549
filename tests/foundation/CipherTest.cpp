/*
 * Checks the save encryption from two sides: against digests and cipher texts recorded in advance,
 * and live against the openssl tool when it is installed. Helper takes strings and a pass phrase,
 * while SaveCipher takes raw bytes and a key. The tests pin the chain between them: the MD5 digest
 * of the pass phrase is the key, the padded text is enciphered in 8-byte blocks, and the result is
 * written as Base64. Unreadable input gives an empty result, with a ReadFault that tells bad
 * Base64 from text that does not decipher.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/Helper.h"
#include "foundation/SaveCipher.h"
#include "tests/foundation/OracleCommand.h"

namespace {

using foundation_test::HasOpensslCommand;
using foundation_test::RunCommand;

std::string Hex(const SaveCipher::Key& key) {
    return foundation_test::HexOf(key);
}

// The span borrows the string's storage, so the text must outlive it. A temporary argument lasts
// only to the end of the full expression that makes the call.
std::span<const unsigned char> BytesOf(const std::string& text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

TEST(Md5, MatchesThePublishedDigests) {
    EXPECT_EQ(Hex(SaveCipher::Md5("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Hex(SaveCipher::Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Hex(SaveCipher::Md5("message digest")), "f96b697d7cb7938d525a2f31aaf161d0");
}

// Recorded once with the command line tool:
//   K=$(printf '%s' 'test#pass@1' | openssl md5 -r | cut -d' ' -f1)     # ccc37a7a1c2569a97a6857f3f6ff8c45
//   printf 'Sprint 7.5 caf\xc3\xa9' | openssl enc -des-ede -nosalt -K $K -a -A
//   printf '12345678' | openssl enc -des-ede -nosalt -K $K -a -A
TEST(Cipher, MatchesTheRecordedVectors) {
    EXPECT_EQ(Hex(SaveCipher::Md5("test#pass@1")), "ccc37a7a1c2569a97a6857f3f6ff8c45");
    // The text is 16 bytes in UTF-8, so a full padding block brings it to 24 bytes, or 32 Base64
    // characters. The next vector goes from 8 to 16 bytes. Blocks are enciphered independently, so
    // both cipher texts end in the same eight bytes, the enciphered padding block.
    EXPECT_EQ(Helper::Encrypt("Sprint 7.5 caf\xc3\xa9", "test#pass@1"), "0bh4e4J8dkw9BbG/frwgIM47Bn2fUBPy");
    EXPECT_EQ(Helper::Encrypt("12345678", "test#pass@1"), "UTx9wDx5HTPOOwZ9n1AT8g==");
    EXPECT_EQ(Helper::Decrypt("0bh4e4J8dkw9BbG/frwgIM47Bn2fUBPy", "test#pass@1"), "Sprint 7.5 caf\xc3\xa9");
}

// The live oracle: the key digest and the cipher both come from the openssl tool, on texts of every
// padding length, with a line of XML and multi-byte characters.
TEST(Cipher, AgreesWithTheOpensslCommandLine) {
    if (!HasOpensslCommand()) GTEST_SKIP() << "the openssl command is not installed";
    // The process id keeps test runs that overlap from sharing files.
    std::string dir = std::filesystem::temp_directory_path() / ("cipher-oracle-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string passPhrase = "7x#pq@2kz9m";
    { std::ofstream(dir + "/pass", std::ios::binary) << passPhrase; }
    auto digest = RunCommand("openssl dgst -md5 -r " + dir + "/pass | cut -d' ' -f1");
    ASSERT_TRUE(digest);
    // Keeps the 32 hex digits and drops the newline after them, which would otherwise split the
    // openssl command built from this key.
    std::string key = digest->substr(0, 32);
    EXPECT_EQ(key, Hex(SaveCipher::Md5(passPhrase)));

    std::string plain;
    // The text grows to 3, 5, 8, 12, 15 and 18 bytes, which takes 5, 3, 8, 4, 1 and 6 bytes of
    // padding.
    for (const char* chunk : {"<a>", "\xc3\xa9", "1.5", "</a>", "\xe2\x82\xac", "xyz"}) {
        plain += chunk;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before openssl reads it.
        std::ofstream(dir + "/plain", std::ios::binary | std::ios::trunc) << plain;
        // With -A the Base64 comes out as one line without a newline, so the output can be
        // compared as it is.
        auto oracle = RunCommand("openssl enc -des-ede -nosalt -K " + key + " -a -A -in " + dir + "/plain");
        ASSERT_TRUE(oracle) << plain;
        EXPECT_EQ(Helper::Encrypt(plain, passPhrase), *oracle) << plain;
        EXPECT_EQ(Helper::Decrypt(*oracle, passPhrase), plain);
    }
    std::filesystem::remove_all(dir);
}

TEST(Cipher, PadsToWholeBlocksAndAFullBlockOnExactMultiples) {
    SaveCipher::Key key = SaveCipher::Md5("pad");
    for (std::size_t length = 0; length <= 24; ++length) {
        std::string plain(length, 'x');
        SaveCipher::Bytes cipher = SaveCipher::Encipher(BytesOf(plain), key);
        // The integer division rounds down before one block is added: 0 and 7 give 8, 8 gives 16
        // and 24 gives 32.
        EXPECT_EQ(cipher.size(), (length / 8 + 1) * 8) << "length " << length;
    }
    // The length that counts is the UTF-8 one: four two-byte letters are one whole block.
    std::string accents = "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9";
    auto decoded = SaveCipher::FromBase64(Helper::Encrypt(accents, "pad"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->size(), 16u);
}

TEST(Cipher, AWrongPassPhraseDoesNotDecipher) {
    std::string stored = Helper::Encrypt("<SaveState><cash>5</cash></SaveState>", "right#one@1");
    int failures = 0;
    for (const char* other : {"wrong#one@1", "right#one@2", "", "Right#one@1"}) {
        ReadFault fault = ReadFault::None;
        auto plain = Helper::Decrypt(stored, other, &fault);
        // One wrong key in 256 may leave valid-looking padding; the record's parser then rejects it.
        if (!plain) {
            EXPECT_EQ(fault, ReadFault::DoesNotDecipher);
            ++failures;
        } else {
            EXPECT_NE(*plain, "<SaveState><cash>5</cash></SaveState>");
        }
    }
    // Allows one of the four keys to hit valid-looking padding by chance. The inputs are fixed, so
    // the count does not vary from run to run.
    EXPECT_GE(failures, 3);
}

TEST(Base64, WritesStandardPaddedTextWithoutLineBreaks) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // The last case, fb ff, splits into the six-bit values 62, 63 and 60, so it reaches both + and
    // /, the two characters in which the URL-safe alphabet differs.
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                          Case{"foob", "Zm9vYg=="}, Case{"\xfb\xff", "+/8="}}) {
        EXPECT_EQ(SaveCipher::ToBase64(BytesOf(c.bytes)), c.text);
        auto back = SaveCipher::FromBase64(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(std::string(back->begin(), back->end()), c.bytes);
    }
    // 300 bytes are 100 groups of three, each giving four characters, so no padding is needed.
    std::string longText = SaveCipher::ToBase64(BytesOf(std::string(300, 'a')));
    EXPECT_EQ(longText.size(), 400u);
    EXPECT_EQ(longText.find('\n'), std::string::npos);
}

TEST(Base64, RefusesAnythingButTheStandardForm) {
    // Covers short, missing and excess padding, white space, data after the padding, and the
    // URL-safe - and _ characters.
    for (const char* text : {"Zg=", "Zg", "Zm9v\n", " Zm9v", "Zm9v Yg==", "Zg==Zm9v", "Z===", "Zm-v", "Zm_v",
                             "Zm9v\r\n", "****"}) {
        EXPECT_FALSE(SaveCipher::FromBase64(text)) << text;
        ReadFault fault = ReadFault::None;
        EXPECT_FALSE(Helper::Decrypt(text, "any", &fault));
        EXPECT_EQ(fault, ReadFault::NotBase64) << text;
    }
}

TEST(Cipher, CipherTextOfTheWrongLengthDoesNotDecipher) {
    SaveCipher::Key key = SaveCipher::Md5("len");
    // Padding makes even an empty text 8 bytes long, so length 0 is refused along with the lengths
    // that are not multiples of 8.
    for (std::size_t length : {0u, 1u, 7u, 9u, 15u}) {
        SaveCipher::Bytes bytes(length, 0x41);
        EXPECT_FALSE(SaveCipher::Decipher(bytes, key)) << length;
    }
}

}  // namespace
