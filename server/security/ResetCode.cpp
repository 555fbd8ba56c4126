/*
 * Draws new codes and brings typed ones to the same dashed form, so equal codes become equal
 * strings.
 */
#include "security/ResetCode.h"

#include <sodium.h>

namespace fairo::server {

namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::size_t kSymbols = 12;
constexpr std::size_t kGroup = 4;

std::string Grouped(std::string_view symbols) {
    std::string written;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        // Dashes go before symbols 4 and 8, counted from zero, so 12 symbols become 14 characters.
        if (i > 0 && i % kGroup == 0) {
            written += '-';
        }
        written += symbols[i];
    }
    return written;
}

}  // namespace

std::string NewResetCode() {
    std::string symbols;
    for (std::size_t i = 0; i < kSymbols; ++i) {
        // randombytes_uniform picks each index with equal chance.
        symbols += kAlphabet[randombytes_uniform(static_cast<std::uint32_t>(kAlphabet.size()))];
    }
    return Grouped(symbols);
}

std::optional<std::string> ReadResetCode(std::string_view typed) {
    std::string symbols;
    for (char c : typed) {
        if (c == ' ' || c == '-') {
            continue;
        }
        // Capitals come first, so the look-alike test below also catches small i, l and o.
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (c == 'I' || c == 'L') {
            c = '1';
        } else if (c == 'O') {
            c = '0';
        }
        // A U or a thirteenth symbol ends the reading, while "k7qm 4xpa9r2t" becomes
        // "K7QM-4XPA-9R2T".
        if (kAlphabet.find(c) == std::string_view::npos || symbols.size() == kSymbols) {
            return std::nullopt;
        }
        symbols += c;
    }
    if (symbols.size() != kSymbols) {
        return std::nullopt;
    }
    return Grouped(symbols);
}

}  // namespace fairo::server
