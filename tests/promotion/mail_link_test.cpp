// The feedback mail's link: form-style escaping with spaces as %20, over UTF-8 bytes, and the parts of the
// link, which typed text can never change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "promotion/mail_link.h"

namespace {

// The text is a C string, so a case can't hold a zero byte.
struct EscapeCase {
    const char* text;
    const char* escaped;
};

TEST(MailLinkTest, EscapesEachByteAsTheFormRuleAndSpacesAsPercent20) {
    // Letters, digits and - _ . * pass unchanged, and other bytes become % with two upper-case hex
    // digits. The percent sign is escaped too, so "%20" typed by a user becomes "%2520" and reads
    // back as typed.
    const std::vector<EscapeCase> cases = {
        {"a b+c", "a%20b%2Bc"},
        {"", ""},
        {"plain", "plain"},
        {"AZaz09-_.*", "AZaz09-_.*"},
        {"  ", "%20%20"},
        {"+", "%2B"},
        {"%20", "%2520"},
        {"&body=x?cc=y#z", "%26body%3Dx%3Fcc%3Dy%23z"},
        {"~!'()/:;@,$", "%7E%21%27%28%29%2F%3A%3B%40%2C%24"},
        {"line\nnext\ttab", "line%0Anext%09tab"},
        {"\xc3\xbc", "%C3%BC"},                 // ü
        {"\xe2\x82\xac 5", "%E2%82%AC%205"},    // € 5
        {"\xf0\x9f\x98\x80", "%F0%9F%98%80"},   // an emoji, four bytes
        {"\xd0\x9f\xd1\x80\xd0\xb8", "%D0%9F%D1%80%D0%B8"},  // Cyrillic
    };
    for (const EscapeCase& c : cases) EXPECT_EQ(MailLink::MyEscapeURL(c.text), c.escaped) << c.text;
}

// A typed plus is already %2B here, so a plus in the result can only stand for a space; that is
// what lets MyEscapeURL write spaces as %20 without touching typed pluses.
TEST(MailLinkTest, TheFormEscapeItselfWritesSpacesAsPlus) {
    EXPECT_EQ(MailLink::EscapeURL("a b+c"), "a+b%2Bc");
}

TEST(MailLinkTest, TheSubjectNamesTheProductVersionAndStore) {
    EXPECT_EQ(MailLink::Subject(), "ABC Tracing Ver: 2.41 (Google)");
}

TEST(MailLinkTest, TheLinkIsMailtoAddressSubjectAndBody) {
    // The address goes in as it stands, while subject and body are escaped, so the only ? and & in
    // the link are its own separators.
    const auto link = MailLink::Build("help@example.org", "P Ver: 1.2 (Google)", "a b+c");
    ASSERT_TRUE(link);
    EXPECT_EQ(*link, "mailto:help@example.org?subject=P%20Ver%3A%201.2%20%28Google%29&body=a%20b%2Bc");
}

TEST(MailLinkTest, AnAddressThatWouldChangeTheLinkIsRefused) {
    // Refused are an empty address, a missing side of the @, a second @, link separators, white
    // space and non-ASCII bytes.
    for (const char* address : {"", "help", "@example.org", "help@", "a@b@c", "help@example.org?cc=x@y",
                                "help@example.org&body=x", "he lp@example.org", "help@example.org#", "h\n@x.y",
                                "h\xc3\xbc@x.y"})
        EXPECT_FALSE(MailLink::Build(address, "s", "b")) << address;
    // Plus, dot, hyphen and underscore are ordinary address characters and must not be caught by
    // the same check.
    for (const char* address : {"help@example.org", "first.last+tag@mail.example-site.org", "a_b-c@x.y"})
        EXPECT_TRUE(MailLink::Build(address, "s", "b")) << address;
}

}  // namespace
