/*
 * Builds the feedback mail link. Build checks the address first and joins it unescaped; the
 * subject and body both pass through MyEscapeURL, so a typed '&' or '?' cannot start a new part of
 * the link.
 */
#include "promotion/mail_link.h"

#include "platform/engine/device.h"

std::string MailLink::EscapeURL(const std::string& text) {
    static const char* const HEX = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char c : text) {
        // The unsigned byte keeps both table indexes within 0 to 15 even where char is signed:
        // byte 0xC3 gives HEX[12] and HEX[3], so "%C3".
        const auto b = static_cast<unsigned char>(c);
        const bool kept = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' ||
                          b == '_' || b == '.' || b == '*';
        if (kept) {
            out += c;
        } else if (b == ' ') {
            out += '+';
        } else {
            out += '%';
            out += HEX[b >> 4];
            out += HEX[b & 15];
        }
    }
    return out;
}

std::string MailLink::MyEscapeURL(const std::string& text) {
    std::string out;
    // A '+' here can only stand for a space, because EscapeURL has already turned a typed plus
    // into "%2B".
    for (char c : EscapeURL(text)) {
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

std::string MailLink::Subject() {
    return engine::Device::ProductName() + " Ver: " + engine::Device::Version() + " (" + STORE_NAME + ")";
}

bool MailLink::IsMailAddress(const std::string& address) {
    const size_t at = address.find('@');
    // Both sides of the '@' need at least one character: "@b" fails on at == 0, and "a@" fails
    // because at + 1 equals the size, 2.
    if (at == std::string::npos || at == 0 || at + 1 >= address.size()) return false;
    if (address.find('@', at + 1) != std::string::npos) return false;
    for (char c : address) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-' || c == '+' || c == '@';
        if (!plain) return false;
    }
    return true;
}

std::optional<std::string> MailLink::Build(const std::string& address, const std::string& subject,
                                           const std::string& body) {
    if (!IsMailAddress(address)) return std::nullopt;
    return "mailto:" + address + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body);
}
