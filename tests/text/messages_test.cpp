/*
 * Checks the message table directly, by message id and language, without the language override. A
 * small UTF-8 decoder turns each text into code points, which one test matches against the script
 * of the language and another searches for the replacement character that marks broken bytes. The
 * last test covers which languages have texts and what the others receive.
 */
#include "text/messages.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using zorvane::MessageId;
using zv::SystemLanguage;

// Code points of a UTF-8 string; a malformed sequence yields 0xFFFD.
std::u32string decode(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte give the length of the sequence; 0 marks a byte that
        // cannot start one. For "é", bytes C3 A9, C3 >> 5 is 6, so the length is 2. The mask 0x7F
        // >> 2 keeps 3, and (3 << 6) | 0x29 gives U+00E9.
        const std::size_t len = b < 0x80           ? 1
                                : (b >> 5) == 0x6  ? 2
                                : (b >> 4) == 0xE  ? 3
                                : (b >> 3) == 0x1E ? 4
                                                   : 0;
        // Must come before the loop below, which reads len - 1 bytes ahead. Stepping a single byte
        // lets decoding pick up again at the next valid start.
        if (len == 0 || i + len > s.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? b : b & (0x7F >> len);
        bool ok = true;
        for (std::size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            // A wrong continuation byte does not stop the loop; the whole sequence is consumed and
            // yields one U+FFFD.
            ok = ok && (c >> 6) == 0x2;
            cp = (cp << 6) | (c & 0x3F);
        }
        out += ok ? cp : U'\uFFFD';
        i += len;
    }
    return out;
}

bool inRange(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}

// A column shifted by one in the table would put, say, Russian under Portuguese: every message in
// a language with its own script must be written in that script.
TEST(MessagesTest, EveryColumnIsWrittenInItsLanguagesScript) {
    struct Script {
        SystemLanguage language;
        bool (*isLetter)(char32_t);
    };
    // Lambdas without captures convert to the plain function pointer in Script. Japanese accepts
    // kana as well as ideographs, since a short text may use only one of them.
    const Script scripts[] = {
        {SystemLanguage::Arabic, [](char32_t c) { return inRange(c, 0x0600, 0x06FF); }},
        {SystemLanguage::Russian, [](char32_t c) { return inRange(c, 0x0400, 0x04FF); }},
        {SystemLanguage::Japanese,
         [](char32_t c) { return inRange(c, 0x3040, 0x30FF) || inRange(c, 0x4E00, 0x9FFF); }},
        {SystemLanguage::Chinese, [](char32_t c) { return inRange(c, 0x4E00, 0x9FFF); }},
    };
    for (const auto& script : scripts) {
        for (std::size_t i = 0; i < zorvane::kMessageCount; ++i) {
            const auto id = static_cast<MessageId>(i);
            const auto text = zorvane::message(id, script.language);
            if (script.language == SystemLanguage::Japanese && id == MessageId::Okay) continue;  // "OK"
            // One letter of the script is enough, because texts also hold spaces, punctuation and
            // digits.
            bool found = false;
            for (const char32_t c : decode(text)) found = found || script.isLetter(c);
            EXPECT_TRUE(found) << "message " << i << " in language " << static_cast<int>(script.language)
                               << ": " << text;
        }
    }
}

TEST(MessagesTest, EveryTextIsWellFormedUtf8) {
    // Casting the counter to SystemLanguage relies on the languages with texts being numbered from
    // 0 without gaps.
    for (int language = 0; language < static_cast<int>(zorvane::kTextLanguageCount); ++language) {
        for (std::size_t i = 0; i < zorvane::kMessageCount; ++i) {
            const auto text =
                zorvane::message(static_cast<MessageId>(i), static_cast<SystemLanguage>(language));
            EXPECT_EQ(decode(text).find(U'\uFFFD'), std::u32string::npos) << i << " " << language;
        }
    }
}

TEST(MessagesTest, OnlyTheThirteenHaveTexts) {
    EXPECT_TRUE(zorvane::hasTexts(SystemLanguage::English));
    EXPECT_TRUE(zorvane::hasTexts(SystemLanguage::Chinese));
    EXPECT_FALSE(zorvane::hasTexts(SystemLanguage::Korean));
    EXPECT_FALSE(zorvane::hasTexts(SystemLanguage::Unknown));
    // message still answers for a language without texts, with the English wording.
    EXPECT_EQ(zorvane::message(MessageId::Exit, SystemLanguage::Korean), "Exit");
}

}  // namespace
