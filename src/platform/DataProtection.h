#pragma once

#include <QString>

namespace vantrelo {

// Per-user protection of a remembered secret (the auto-login password). A random 32-byte key is
// kept in a key file only its owner can read; a protected text is "vtp1:" followed by the
// base64 of a fresh nonce and the authenticated ciphertext, so it is printable and is told apart
// from a plain value written by earlier versions, which reads back unchanged.
class DataProtection
{
public:
    static constexpr const char* kTag = "vtp1:";
    static constexpr const char* kKeyFileName = "protection.key";

    // Keeps its key in $XDG_CONFIG_HOME/vantrelo (~/.config/vantrelo when unset).
    DataProtection();
    // Keeps its key in the given folder instead (tests use a temporary one).
    explicit DataProtection(QString keyFolder);

    static QString defaultKeyFolder();
    QString keyFilePath() const;

    // The protected form of plain; creates the key file on first use. Empty when no key can be
    // had (the folder cannot be written): the secret is then not kept at all, never in clear.
    QString protect(const QString& plain) const;

    // The plain text of a protected form. An untagged text comes back as is. A tagged text that
    // does not open (another user's key, a missing key, a damaged value) gives the empty text and
    // sets *ok to false. Never creates a key.
    QString unprotect(const QString& stored, bool* ok = nullptr) const;

    static bool isProtected(const QString& stored);

private:
    QString m_keyFolder;
};

} // namespace vantrelo
