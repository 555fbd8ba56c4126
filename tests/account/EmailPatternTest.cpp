#include "account/EmailPattern.h"

#include <gtest/gtest.h>

#include <string>

namespace fairo {
namespace {

TEST(EmailPattern, JudgesAddressesByLocalPartAndDomain) {
    struct Case {
        std::string address;
        bool valid;
    };
    const Case cases[] = {
        {"ada@example.org", true},
        {"ada@example.info", true},    // a top-level label of 4 letters
        {"ada@example.email", false},  // of 5 letters
        {"ada@example.c", false},
        {"ada@192.168.0.1", true},  // a dotted IPv4 domain
        {"ada@255.255.255.255", true},
        {"ada@1.2.3.256", false},  // an octet of 256
        {"ada@x.org", false},      // a one-character label
        {"ada@xy.org", true},
        {"ada@mail.x.org", false},
        {" ada@example.org", false},  // a leading space
        {"ada@example.org ", false},
        {"ada@example.org\n", false},
        {"a@example.org", true},   // one letter
        {"1@example.org", false},  // one digit is not enough
        {"12@example.org", true},
        {"first.last@sub.example.com", true},
        {"first.@example.com", false},
        {"ada-l_x@ex_am-ple.org", true},
        {"ada@-example.org", false},
        {"ada@Example.ORG", true},
        {"ada@example.org.", false},
        {"ada@@example.org", false},
        {"ada.example.org", false},
        {"", false},
        {"ad\xC3\xA9@example.org", false},
        {std::string("ada\0@example.org", 16), false},
    };
    for (const Case& c : cases) EXPECT_EQ(EmailPattern::Matches(c.address), c.valid) << c.address;
}

// A backtracking matcher takes time exponential in some inputs, or recursion as deep as the
// input; these are judged at once.
TEST(EmailPattern, LongAndCraftedAddressesAreJudgedWithoutHanging) {
    std::string dotted;
    for (int i = 0; i < 10000; ++i) dotted += "a.";
    std::string labels;
    for (int i = 0; i < 5000; ++i) labels += "ab.";
    struct Long {
        std::string address;
        bool valid;
    };
    const Long cases[] = {
        {std::string(20000, 'a') + "@example.org", true},
        {std::string(20000, 'a'), false},
        {dotted + "a@" + labels + "org", true},
        {dotted + "@" + labels + "org", false},     // the local part ends in a dot
        {dotted + "a@" + labels + "abcde", false},  // a 5-letter top-level label at the very end
        {"ada@" + labels + "a", false},
        {std::string(20000, '-') + "@" + std::string(20000, '1') + ".org", false},
        {"ada@" + std::string(20000, '1'), false},
    };
    for (const Long& c : cases)
        EXPECT_EQ(EmailPattern::Matches(c.address), c.valid) << c.address.substr(0, 40);
}

}  // namespace
}  // namespace fairo
