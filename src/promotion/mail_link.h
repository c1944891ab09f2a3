#pragma once
// The feedback mail's link: "mailto:" + address + "?subject=" + escaped subject + "&body=" + escaped text.
// Escaping is form-style over the UTF-8 bytes (letters, digits and "-_.*" stay, a space becomes '+', every
// other byte, the plus sign included, becomes '%' and two upper-case hex digits), and then every '+' becomes
// "%20": a typed "a b+c" reads a%20b%2Bc. Whatever the user types therefore stays inside the body.
#include <optional>
#include <string>

struct MailLink {
    static constexpr const char* STORE_NAME = "Google";

    // Form-style escaping, spaces as '+'.
    static std::string EscapeURL(const std::string& text);
    // EscapeURL with each '+' as "%20".
    static std::string MyEscapeURL(const std::string& text);
    // The product name, " Ver: ", the version, " (Google)".
    static std::string Subject();
    // The link, or nothing when `address` is not a plain mail address (it would change the link's parts).
    static std::optional<std::string> Build(const std::string& address, const std::string& subject,
                                            const std::string& body);
    static bool IsMailAddress(const std::string& address);
};
