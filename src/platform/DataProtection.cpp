/*
 * Seals a remembered secret with libsodium's secretbox under a random per-user key kept in a file
 * in the key folder. protect loads the key, installing a new one when it is missing or unusable,
 * and returns the tag plus base64 of nonce, MAC and ciphertext. unprotect reverses that but only
 * loads a key and never creates one. A key file is opened without following symlinks and accepted
 * only as a regular file of the effective user with exactly the key's size. Keys and UTF-8 copies
 * of the secret are wiped after use.
 */
#include "DataProtection.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <optional>
#include <utility>

#include <cerrno>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrelo {

namespace {

// The key in memory; wiped when it goes.
struct SecretKey
{
    std::array<unsigned char, crypto_secretbox_KEYBYTES> bytes{};
    // Wipes on every way out, the early returns of loadKey and protect included.
    ~SecretKey() { sodium_memzero(bytes.data(), bytes.size()); }
};

// Owns a POSIX descriptor and closes it when destroyed; a negative value means none is held.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now and tells whether everything written reached the file.
    bool close()
    {
        const int fd = m_fd;
        // m_fd is cleared first, so the destructor does not close the same number again after it
        // may have been reused for another file.
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool sodiumReady()
{
    return sodium_init() >= 0;
}

bool readAll(int fd, unsigned char* buffer, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A read of 0, meaning end of file before size bytes, fails like an error, so a short file
        // never gives a partial key.
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool writeAll(int fd, const unsigned char* buffer, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 counts as failure too, so the loop cannot spin without progress.
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The key from an existing key file: a regular file of this user holding exactly one key. A
// file others could read is narrowed to its owner first.
std::optional<SecretKey> loadKey(const QString& path)
{
    // O_NOFOLLOW makes a symlink at the key path fail to open, so protect treats it as unusable
    // and replaces it.
    const FileDescriptor fd(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid())
        return std::nullopt;
    struct stat info
    {
    };
    // The checks run on the open descriptor, so the file tested is the file read; the size must
    // equal the key length exactly.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        info.st_size != static_cast<off_t>(crypto_secretbox_KEYBYTES))
        return std::nullopt;
    // Any group or other permission bit (077) triggers narrowing to 0600; if that fails the key is
    // not used.
    if ((info.st_mode & 077) != 0 && ::fchmod(fd.get(), S_IRUSR | S_IWUSR) != 0)
        return std::nullopt;
    std::optional<SecretKey> key(std::in_place);
    if (!readAll(fd.get(), key->bytes.data(), key->bytes.size()))
        return std::nullopt;
    return key;
}

// Creates the folder (owner only) and puts a new random key file in place atomically: the key
// is written to a private temporary file that is then linked in under its name, so no reader
// ever sees a partial key. An existing key file is kept, unless replaceExisting is set (it
// holds no usable key).
bool installNewKey(const QString& folder, const QString& path, bool replaceExisting)
{
    const QByteArray folderName = QFile::encodeName(folder);
    // mkpath creates the parents with default permissions; only the last folder gets owner-only
    // mode, through mkdir below.
    if (!QDir().mkpath(QFileInfo(folder).absolutePath()))
        return false;
    // An existing folder is accepted as it stands; its mode is not changed.
    if (::mkdir(folderName.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return false;
    // Catches an EEXIST that came from something other than a folder at that path.
    if (!QFileInfo(folder).isDir())
        return false;

    QByteArray temporary = folderName + "/.key-XXXXXX";
    FileDescriptor fd(::mkstemp(temporary.data())); // mode 0600
    if (!fd.valid())
        return false;
    SecretKey key;
    randombytes_buf(key.bytes.data(), key.bytes.size());
    const bool written =
        writeAll(fd.get(), key.bytes.data(), key.bytes.size()) && ::fsync(fd.get()) == 0;
    // The close result counts as well as write and fsync, since some write errors appear only at
    // close; the temporary file is removed on any failure.
    if (!fd.close() || !written) {
        ::unlink(temporary.constData());
        return false;
    }
    const QByteArray target = QFile::encodeName(path);
    bool placed = false;
    if (replaceExisting) {
        // rename replaces whatever stands at the target in one step, a symlink or a bad file
        // included.
        placed = ::rename(temporary.constData(), target.constData()) == 0;
    } else {
        // Another run may have put its key in place meanwhile; that one then stands.
        placed = ::link(temporary.constData(), target.constData()) == 0 || errno == EEXIST;
    }
    ::unlink(temporary.constData());
    // After a successful link the temporary name is removed and the key remains under the target
    // name alone.
    return placed;
}

} // namespace

DataProtection::DataProtection() : DataProtection(defaultKeyFolder()) {}

DataProtection::DataProtection(QString keyFolder) : m_keyFolder(std::move(keyFolder)) {}

QString DataProtection::defaultKeyFolder()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An empty or relative XDG_CONFIG_HOME is ignored in favour of ~/.config.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/vantrelo");
}

QString DataProtection::keyFilePath() const
{
    return m_keyFolder + QLatin1Char('/') + QLatin1String(kKeyFileName);
}

bool DataProtection::isProtected(const QString& stored)
{
    return stored.startsWith(QLatin1String(kTag));
}

QString DataProtection::protect(const QString& plain) const
{
    if (!sodiumReady())
        return QString();
    const QString path = keyFilePath();
    std::optional<SecretKey> key = loadKey(path);
    if (!key) {
        // A path that exists but did not load, or a dangling symlink, holds no usable key and is
        // replaced; a missing path gets link, which keeps a key that another run placed first.
        const bool unusable = QFileInfo(path).exists() || QFileInfo(path).isSymLink();
        if (!installNewKey(m_keyFolder, path, unusable))
            return QString();
        // Reloaded from the file instead of reusing the generated key, so the key that actually
        // stands is the one used.
        key = loadKey(path);
        if (!key)
            return QString();
    }

    QByteArray message = plain.toUtf8();
    // Layout is nonce, then MAC and ciphertext as crypto_secretbox_easy writes them; a 5-byte
    // UTF-8 text gives 24 + 16 + 5 = 45 bytes before base64.
    QByteArray sealed(
        static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) +
            message.size(),
        Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    // A fresh random nonce on each call, so sealing the same text twice gives different results.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(message.constData()),
                          static_cast<unsigned long long>(message.size()), nonce,
                          key->bytes.data());
    sodium_memzero(message.data(), static_cast<size_t>(message.size()));
    return QLatin1String(kTag) + QString::fromLatin1(sealed.toBase64());
}

QString DataProtection::unprotect(const QString& stored, bool* ok) const
{
    if (ok)
        *ok = false;
    if (!isProtected(stored)) {
        if (ok)
            *ok = true;
        return stored;
    }
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        stored.mid(qsizetype(qstrlen(kTag))).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Fewer bytes than nonce plus MAC cannot hold even an empty message; this also keeps the sizes
    // computed below from going negative.
    if (!decoded || decoded.decoded.size() < overhead || !sodiumReady())
        return QString();
    const std::optional<SecretKey> key = loadKey(keyFilePath());
    if (!key)
        return QString();

    const auto* nonce = reinterpret_cast<const unsigned char*>(decoded.decoded.constData());
    const qsizetype cipherSize = decoded.decoded.size() - qsizetype(crypto_secretbox_NONCEBYTES);
    // The message is the ciphertext less the MAC: 45 decoded bytes give cipherSize 21 and a 5-byte
    // message.
    QByteArray message(cipherSize - qsizetype(crypto_secretbox_MACBYTES), Qt::Uninitialized);
    // A wrong key or any changed byte fails authentication, giving the empty text with *ok left
    // false.
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char*>(message.data()), nonce + crypto_secretbox_NONCEBYTES,
            static_cast<unsigned long long>(cipherSize), nonce, key->bytes.data()) != 0)
        return QString();
    const QString plain = QString::fromUtf8(message);
    sodium_memzero(message.data(), static_cast<size_t>(message.size()));
    if (ok)
        *ok = true;
    return plain;
}

} // namespace vantrelo
